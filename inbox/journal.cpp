/*
 * Keeps the record of arrivals in an SQLite file. Opening takes a lock, checks the file, sets a
 * damaged one aside for a new one, and brings the tables up to the newest layout; a read-only
 * opening does none of this but the check. An arrival is then inserted once and updated as its
 * step changes, and where several tables change together they do so in one transaction, so a crash
 * leaves either the old state or the new. Every read of arrivals goes through one function that
 * also loads their outputs and warnings. Most failures leave their text in error_ for lastError().
 */
#include "inbox/journal.h"

#include "inbox/arrival_rules.h"
#include "inbox/durable_files.h"
#include "platform/file_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

#include <array>
#include <optional>

#include <unistd.h>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

// Indexed by the value of Step, so the order here must be that of the enum. The names are stored
// in the journal and repeated in the SQL conditions below ('done', 'started'), so changing one
// would leave existing rows unrecognised.
constexpr std::array kStepNames = {"started", "waiting", "written", "published", "refusing", "repeating", "done"};
// Indexed by the value of Outcome in the same way. The empty first name is Outcome::None, and
// equals the column's default.
constexpr std::array kOutcomeNames = {"", "published", "refused", "repeat", "waiting", "interrupted", "vanished"};

// Each step from version N to N + 1, in order: a journal of any version is brought up
// to the newest by the steps it lacks.
const std::array<QStringList, kJournalVersion> kMigrations = {
    // 1: the arrivals and their outputs.
    QStringList{
        QStringLiteral("CREATE TABLE arrivals (id INTEGER PRIMARY KEY, name BLOB NOT NULL, size INTEGER NOT NULL, "
                       "modified_ns INTEGER NOT NULL, sha256 TEXT NOT NULL, arrived TEXT NOT NULL, updated TEXT NOT NULL, "
                       "step TEXT NOT NULL, outcome TEXT NOT NULL DEFAULT '', account TEXT NOT NULL DEFAULT '', "
                       "statements INTEGER NOT NULL DEFAULT 0, entries INTEGER NOT NULL DEFAULT 0, "
                       "reasons TEXT NOT NULL DEFAULT '', moved_to BLOB)"),
        QStringLiteral("CREATE INDEX arrivals_sha256 ON arrivals (sha256)"),
        QStringLiteral("CREATE TABLE outputs (arrival INTEGER NOT NULL REFERENCES arrivals (id), piece INTEGER NOT NULL, "
                       "temporary BLOB NOT NULL, name BLOB NOT NULL, sha256 TEXT NOT NULL, PRIMARY KEY (arrival, piece))"),
    },
    // 2: continuity across files (each statement's number and closing balance) and its
    // warnings, and refusals mended by a later arrival.
    QStringList{
        QStringLiteral("ALTER TABLE arrivals ADD COLUMN mended_by INTEGER"),
        QStringLiteral("CREATE TABLE statements (arrival INTEGER NOT NULL REFERENCES arrivals (id), piece INTEGER NOT NULL, "
                       "account TEXT NOT NULL, currency TEXT NOT NULL, number INTEGER, sequence INTEGER NOT NULL, "
                       "closing_units INTEGER, closing_decimals INTEGER, closing_date TEXT)"),
        QStringLiteral("CREATE INDEX statements_account ON statements (account, currency)"),
        QStringLiteral("CREATE TABLE warnings (arrival INTEGER NOT NULL REFERENCES arrivals (id), message TEXT NOT NULL)"),
    },
    // 3: the INBOX of each arrival, so that one journal may serve several in turn and the
    // window knows where a mended file goes; an account's last statement and the refusals
    // not mended found without reading every row, which each arrival asks for.
    QStringList{
        QStringLiteral("ALTER TABLE arrivals ADD COLUMN inbox BLOB"),
        QStringLiteral("CREATE INDEX statements_last ON statements (account, currency, arrival, piece)"),
        QStringLiteral("CREATE INDEX arrivals_unmended ON arrivals (id) WHERE outcome = 'refused' AND mended_by IS NULL"),
    },
};

// An empty text, not NULL, for the columns that are NOT NULL.
QString notNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// UTC, so stored times do not shift with the time zone or with summer time; rows() parses the same
// format back.
QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// The reverse of stepName() and outcomeName(): the position of the name becomes the enum value, so
// "written", at index 2, gives Step(2). A name not in the list gives `fallback`.
template <typename Names, typename Value>
Value byName(const Names& names, const QString& name, Value fallback)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i]))
            return Value(i);
    }
    return fallback;
}

// The damaged file and its WAL beside it, renamed out of the way; the new name, or
// nothing when the file itself could not be renamed (`why` then says why).
std::optional<QString> setAsideDamaged(const QString& path, QString& why)
{
    // The stamp is exact to the second. QFile::rename never overwrites, so if that name is already
    // taken the rename fails and the damaged file stays where it is.
    const QString aside = path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QFile journal(path);
    if (!journal.rename(aside)) {
        why = journal.errorString();
        return std::nullopt;
    }
    // A WAL left behind would lie beside the new database, to which it does not belong. Under the
    // new name it still matches the file set aside, so SQLite can find it there. Either file may
    // be absent, so these results are not checked.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::rename(path + suffix, aside + suffix);
    return aside;
}

// What SQLite says of a file that is not a database, or one whose pages are damaged;
// anything else (a full disk, a lock, no permission) says nothing of the journal itself.
bool isDamage(const QSqlError& error)
{
    constexpr int kCorrupt = 11; // SQLITE_CORRUPT
    constexpr int kNotADatabase = 26; // SQLITE_NOTADB
    // For example 779, a damaged index, is 11 + 3 * 256, and the mask leaves 11. An error without
    // a number converts to 0, which is not damage.
    const int code = error.nativeErrorCode().toInt() & 0xff; // extended codes keep the primary in the low byte
    return code == kCorrupt || code == kNotADatabase;
}

} // namespace

QString stepName(Step step) { return QLatin1String(kStepNames[std::size_t(step)]); }
QString outcomeName(Outcome outcome) { return QLatin1String(kOutcomeNames[std::size_t(outcome)]); }

// For display only, as it changes with the user's language; what is stored and compared is
// outcomeName().
QString outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::None:
        return Texts::tr("in progress");
    case Outcome::Published:
        return Texts::tr("published");
    case Outcome::Refused:
        return Texts::tr("refused");
    case Outcome::Repeat:
        return Texts::tr("repeat");
    case Outcome::Waiting:
        return Texts::tr("waiting");
    case Outcome::Interrupted:
        return Texts::tr("interrupted");
    case Outcome::Vanished:
        return Texts::tr("vanished");
    }
    return {};
}

QString defaultJournalPath()
{
    // A relative path would make the journal depend on the folder the program was started in, so
    // it is ignored just like an empty one.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kestrelbrookline/inbox.sqlite");
}

Journal::Journal(QString connection, QString path) : connection_(std::move(connection)), path_(std::move(path)) {}

// The order matters: the temporary handle of the first line is gone before removeDatabase(), which
// needs that no handle is in use, and the lock is released last, so that no other program can take
// over a journal still open here.
Journal::~Journal()
{
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
    if (lock_ >= 0)
        ::close(lock_);
}

// Gives either a journal or a refusal. A writer makes the folder, takes the lock, checks, and then
// migrates; a reader changes nothing and refuses a damaged file instead of setting it aside.
// `setAside` is filled as soon as a damaged file has been renamed, so it can accompany a refusal
// if the second attempt fails.
Journal::Opened Journal::open(const QString& path, bool readOnly)
{
    Opened opened;
    if (!readOnly && !QDir().mkpath(QFileInfo(path).absolutePath())) {
        opened.refusal = Texts::tr("%1: cannot make its folder").arg(path);
        return opened;
    }
    // Taken before the journal is checked, set aside or migrated: by one program only.
    FileLock lock;
    // Readers take no lock, so the journal can be read while another program writes to it. The
    // lock is on a file of its own, which stays in place when the journal is renamed.
    if (!readOnly) {
        lock = takeLock(QFile::encodeName(path + QStringLiteral(".lock")));
        if (lock.refusal) {
            opened.refusal = Texts::tr("%1: cannot make its lock file: %2").arg(path, *lock.refusal);
            return opened;
        }
        if (!lock.taken()) {
            //: %2 the process id of the other program.
            opened.refusal = Texts::tr("%1: another kestrelbrookline-inbox (process %2) is using this journal; one at a time")
                                 .arg(path, lock.holder);
            return opened;
        }
    }
    // Closed with the journal, or here when it is not opened.
    auto releaseLock = qScopeGuard([&] {
        if (lock.taken())
            ::close(lock.fd);
    });
    // The second attempt is for the new file after a damaged one was set aside: SQLite creates it
    // empty, and migrate() builds all its tables. Damage found again is refused, so this cannot go
    // on setting files aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Qt keeps connections by name for the whole process, and adding a name again would
        // replace the one in use. A fresh name lets several journals be open side by side.
        const QString connection = QStringLiteral("kbc-journal-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(path);
            // A reader waits for the writer's commit rather than fail at once.
            database.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                                : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        }
        // From here the Journal owns the connection, and each early return closes and removes it
        // through the destructor. It does not own the lock yet; the guard above still does.
        std::unique_ptr<Journal> journal(new Journal(connection, path));
        // Declared after `journal`, so on return this handle is destroyed first, and the
        // destructor finds the connection no longer in use.
        QSqlDatabase database = QSqlDatabase::database(connection, false);
        if (!database.open()) {
            opened.refusal = Texts::tr("%1: cannot open the journal: %2").arg(path, database.lastError().text());
            return opened;
        }
        // Damaged only when the check finds damage, or SQLite finds no database: a check
        // that fails for another reason keeps the journal as it is, and the program stops.
        bool intact = true;
        {
            // The check gives the single row "ok" for a sound file, and otherwise a row for each
            // problem. SQLite reads the file only when it must, so a file that is no database can
            // pass open() and fail here. The query has its own block so that it is gone before the
            // connection is removed.
            QSqlQuery check(database);
            const bool ran = check.exec(QStringLiteral("PRAGMA integrity_check"));
            bool rows = false;
            while (ran && check.next()) {
                rows = true;
                intact = intact && check.value(0).toString() == QStringLiteral("ok");
            }
            // Either the check did not run, or it failed before its first row. A locked file, for
            // instance, ends in a refusal here and is not renamed.
            if (!ran || (!rows && check.lastError().isValid())) {
                if (!isDamage(check.lastError())) {
                    opened.refusal = Texts::tr("%1: cannot check the journal: %2").arg(path, check.lastError().text());
                    return opened;
                }
                intact = false;
            }
        }
        if (!intact) {
            // Lets go of this handle so that journal.reset() can remove the connection. The file
            // has to be closed before it is renamed, or SQLite would go on using it under the new
            // name.
            database = QSqlDatabase();
            if (readOnly || attempt > 0) {
                opened.refusal = Texts::tr("%1: the journal is damaged").arg(path);
                return opened;
            }
            journal.reset();
            QString why;
            const std::optional<QString> aside = setAsideDamaged(path, why);
            if (!aside) {
                opened.refusal = Texts::tr("%1: the journal is damaged, and cannot be set aside: %2").arg(path, why);
                return opened;
            }
            opened.setAside = *aside;
            continue;
        }
        // In WAL mode the weaker NORMAL setting may lose the last commits when power fails; FULL
        // syncs the log at each commit. Both settings come before migrate(), so its commits are
        // covered too.
        if (!readOnly) {
            // Every commit is on the disk before the step it records is taken.
            if (!journal->exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !journal->exec(QStringLiteral("PRAGMA synchronous=FULL"))
                || !journal->migrate()) {
                opened.refusal = Texts::tr("%1: cannot bring the journal up to date: %2").arg(path, journal->lastError());
                return opened;
            }
        }
        // The lock passes to the journal, whose destructor closes it. The two lines belong
        // together: without the dismiss, the guard would close the descriptor on return, and the
        // lock would be lost while the journal is in use.
        journal->lock_ = lock.fd;
        releaseLock.dismiss();
        opened.journal = std::move(journal);
        return opened;
    }
    return opened;
}

// For fixed SQL without values; run() is its counterpart for prepared queries. Both store the
// reason of a failure in error_.
bool Journal::exec(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (query.exec(sql))
        return true;
    error_ = query.lastError().text();
    return false;
}

bool Journal::run(QSqlQuery& query)
{
    if (query.exec())
        return true;
    error_ = query.lastError().text();
    return false;
}

// Meaningful only right after a call that failed, since a later success does not clear the text.
QString Journal::lastError() const { return error_; }

// NULL where no INBOX was set: then every row is of it.
QVariant Journal::inboxValue() const { return inbox_.isEmpty() ? QVariant() : QVariant(inbox_); }

bool Journal::startTransaction(QSqlDatabase& database)
{
    if (database.transaction())
        return true;
    error_ = database.lastError().text();
    return false;
}

// A commit that fails, on a full disk for example, can leave the transaction open, and the next
// one could not start; hence the rollback. The error is copied first, because the rollback may
// replace it.
bool Journal::commit(QSqlDatabase& database)
{
    if (database.commit())
        return true;
    error_ = database.lastError().text();
    database.rollback();
    return false;
}

// The layout's version is SQLite's user_version, which is 0 in a new file. A journal of version 1
// runs kMigrations[1] and then kMigrations[2]; one already at the newest version runs none.
bool Journal::migrate()
{
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    QSqlQuery version(database);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        error_ = version.lastError().text();
        return false;
    }
    const int from = version.value(0).toInt();
    // Ends the read, so that this query is not still active while the tables are changed.
    version.finish();
    // The steps lead upwards only, so a newer layout is refused before any table is touched.
    if (from > kJournalVersion) {
        //: %1 and %2 are numbers of the journal's layout.
        error_ = Texts::tr("it is of version %1, written by a newer kestrelbrookline-inbox; this one knows up to %2")
                     .arg(from)
                     .arg(kJournalVersion);
        return false;
    }
    for (int step = from; step < kJournalVersion; ++step) {
        if (!startTransaction(database))
            return false;
        for (const QString& sql : kMigrations[std::size_t(step)]) {
            if (!exec(sql)) {
                database.rollback();
                return false;
            }
        }
        if (!exec(QStringLiteral("PRAGMA user_version=%1").arg(step + 1))) {
            database.rollback();
            return false;
        }
        if (!commit(database))
            return false;
    }
    return true;
}

// Returns the id of the new row, which the caller must put into its ArrivalRow, since the later
// updates find the row by it. The INBOX comes from this journal and not from `arrival`; columns
// not named here take their defaults.
std::optional<qint64> Journal::begin(const ArrivalRow& arrival)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("INSERT INTO arrivals (inbox, name, size, modified_ns, sha256, arrived, updated, step, outcome) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Read once, so a new row has equal arrival and update times.
    const QString time = now();
    for (const QVariant& value : QVariantList{inboxValue(), arrival.name, arrival.size, arrival.modifiedNs, QString::fromLatin1(arrival.sha256),
                                              time, time, stepName(arrival.step), outcomeName(arrival.outcome)})
        query.addBindValue(value);
    if (!run(query))
        return std::nullopt;
    return query.lastInsertId().toLongLong();
}

// Overwrites all the columns it names, so the row passed must be complete: an account left empty
// would erase the stored one. Name, hash, arrival time, INBOX and mended_by stay as they are.
// Called alone it commits by itself; inside recordWritten() and recordPublished() it is part of
// their transaction. An unknown id changes nothing and still returns true.
bool Journal::record(const ArrivalRow& arrival)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("UPDATE arrivals SET step = ?, outcome = ?, account = ?, statements = ?, entries = ?, "
                                 "reasons = ?, moved_to = ?, updated = ? WHERE id = ?"));
    for (const QVariant& value : QVariantList{stepName(arrival.step), outcomeName(arrival.outcome), notNull(arrival.account),
                                              arrival.statements, arrival.entries, notNull(arrival.reasons),
                                              arrival.movedTo.isNull() ? QVariant() : QVariant(arrival.movedTo), now(), arrival.id})
        query.addBindValue(value);
    return run(query);
}

// Stores the outputs, the statements' facts, the warnings and the arrival's new step together, so
// no row can claim a step whose outputs are not recorded. For one arrival this can succeed only
// once if it has outputs: a second call meets the same (arrival, piece) keys, fails and is rolled
// back.
bool Journal::recordWritten(const ArrivalRow& arrival, const std::vector<StatementFacts>& facts)
{
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    if (!startTransaction(database))
        return false;
    QSqlQuery query(database);
    bool ok = true;
    for (std::size_t piece = 0; ok && piece < arrival.outputs.size(); ++piece) {
        const OutputRow& output = arrival.outputs[piece];
        query.prepare(QStringLiteral("INSERT INTO outputs (arrival, piece, temporary, name, sha256) VALUES (?, ?, ?, ?, ?)"));
        for (const QVariant& value : QVariantList{arrival.id, qint64(piece), output.temporary, output.name, QString::fromLatin1(output.sha256)})
            query.addBindValue(value);
        ok = run(query);
    }
    // Absent numbers, balances and dates become NULL, which lastStatement() relies on to pass over
    // statements it cannot continue from. Account and currency must not be NULL, so a null text is
    // stored as an empty one.
    for (std::size_t piece = 0; ok && piece < facts.size(); ++piece) {
        const StatementFacts& fact = facts[piece];
        query.prepare(QStringLiteral("INSERT INTO statements (arrival, piece, account, currency, number, sequence, closing_units, "
                                     "closing_decimals, closing_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant& value :
             QVariantList{arrival.id, qint64(piece), notNull(fact.account), notNull(fact.currency), fact.number ? QVariant(*fact.number) : QVariant(),
                          fact.sequence, fact.closing ? QVariant(qint64(fact.closing->units)) : QVariant(),
                          fact.closing ? QVariant(fact.closing->decimals) : QVariant(),
                          fact.closingDate.isValid() ? QVariant(fact.closingDate.toString(Qt::ISODate)) : QVariant()})
            query.addBindValue(value);
        ok = run(query);
    }
    for (const QString& warning : arrival.warnings) {
        if (!ok)
            break;
        query.prepare(QStringLiteral("INSERT INTO warnings (arrival, message) VALUES (?, ?)"));
        query.addBindValue(arrival.id);
        query.addBindValue(warning);
        ok = run(query);
    }
    ok = ok && record(arrival);
    if (!ok) {
        database.rollback();
        return false;
    }
    return commit(database);
}

// Opens no transaction; both callers do, so that several names change together or not at all. An
// output is found by its position, the third being piece 2, so the vector must keep the order in
// which recordWritten() stored it. Only the final name changes, not the temporary one.
bool Journal::updateOutputNames(const ArrivalRow& arrival)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("UPDATE outputs SET name = ? WHERE arrival = ? AND piece = ?"));
    bool ok = true;
    for (std::size_t piece = 0; ok && piece < arrival.outputs.size(); ++piece) {
        // The query is prepared once: after each execution, binding starts again at the first
        // placeholder.
        query.addBindValue(arrival.outputs[piece].name);
        query.addBindValue(arrival.id);
        query.addBindValue(qint64(piece));
        ok = run(query);
    }
    return ok;
}

// For new names alone, with the arrival's step and outcome left as they are.
bool Journal::recordOutputNames(const ArrivalRow& arrival)
{
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    if (!startTransaction(database))
        return false;
    if (!updateOutputNames(arrival)) {
        database.rollback();
        return false;
    }
    return commit(database);
}

// The final names, the refusals this arrival mends and its own new state are committed as one, so
// a refusal is never marked as mended by an arrival whose record failed.
bool Journal::recordPublished(const ArrivalRow& arrival, const std::vector<qint64>& mended)
{
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    if (!startTransaction(database))
        return false;
    bool ok = updateOutputNames(arrival);
    QSqlQuery query(database);
    // A refusal already mended keeps the arrival that mended it first. An id that no longer
    // matches changes no row and is not an error.
    query.prepare(QStringLiteral("UPDATE arrivals SET mended_by = ? WHERE id = ? AND outcome = 'refused' AND mended_by IS NULL"));
    for (std::size_t i = 0; ok && i < mended.size(); ++i) {
        query.addBindValue(arrival.id);
        query.addBindValue(mended[i]);
        ok = run(query);
    }
    ok = ok && record(arrival);
    if (!ok) {
        database.rollback();
        return false;
    }
    return commit(database);
}

// The last statement is the one that came last, not the one with the highest number or latest
// date: after arrival 7 with pieces 0 and 1, and arrival 9 with piece 0, it is that of arrival 9.
// All INBOXes count. Nothing is returned when there is none, and also when the query fails.
std::optional<AccountState> Journal::lastStatement(const QString& account, const QString& currency)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // Only what was published counts: an arrival undone after a crash left its rows behind.
    query.prepare(QStringLiteral("SELECT s.number, s.sequence, s.closing_units, s.closing_decimals, s.closing_date "
                                 "FROM statements s JOIN arrivals a ON a.id = s.arrival "
                                 "WHERE s.account = ? AND s.currency = ? AND a.outcome = 'published' "
                                 "AND s.number IS NOT NULL AND s.closing_units IS NOT NULL "
                                 "ORDER BY s.arrival DESC, s.piece DESC LIMIT 1"));
    query.addBindValue(account);
    query.addBindValue(currency);
    if (!query.exec() || !query.next())
        return std::nullopt;
    AccountState state;
    state.number = query.value(0).toLongLong();
    state.sequence = query.value(1).toLongLong();
    state.closing = {query.value(2).toLongLong(), query.value(3).toInt()};
    // The date may be NULL even where number and balance are not; it then becomes an invalid
    // QDate.
    state.date = QDate::fromString(query.value(4).toString(), Qt::ISODate);
    return state;
}

// Appends to the row's lists, so they must be empty before. Ordering by piece makes each output's
// position equal its piece again, as updateOutputNames() needs.
void Journal::fill(ArrivalRow& row)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT temporary, name, sha256 FROM outputs WHERE arrival = ? ORDER BY piece"));
    query.addBindValue(row.id);
    if (query.exec()) {
        while (query.next())
            row.outputs.push_back({query.value(0).toByteArray(), query.value(1).toByteArray(), query.value(2).toString().toLatin1()});
    }
    query.prepare(QStringLiteral("SELECT message FROM warnings WHERE arrival = ? ORDER BY rowid"));
    query.addBindValue(row.id);
    if (query.exec()) {
        while (query.next())
            row.warnings.push_back(query.value(0).toString());
    }
}

// `where` becomes part of the SQL and must come from this code; anything from outside belongs in
// `values`, which are bound to its question marks in order. A query that fails gives an empty
// list, the same as no match.
std::vector<ArrivalRow> Journal::rows(const QString& where, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT id, name, size, modified_ns, sha256, arrived, updated, step, outcome, account, "
                                 "statements, entries, reasons, moved_to, mended_by, inbox FROM arrivals ")
                  + where);
    for (const QVariant& value : values)
        query.addBindValue(value);
    std::vector<ArrivalRow> rows;
    if (!query.exec())
        return rows;
    while (query.next()) {
        ArrivalRow row;
        // The numbers follow the order of the columns in the SELECT above, so a new column is best
        // added at its end. A NULL mended_by reads as 0, which no stored arrival has as its id.
        row.id = query.value(0).toLongLong();
        row.name = query.value(1).toByteArray();
        row.size = query.value(2).toLongLong();
        row.modifiedNs = query.value(3).toLongLong();
        row.sha256 = query.value(4).toString().toLatin1();
        row.arrived = QDateTime::fromString(query.value(5).toString(), Qt::ISODateWithMs);
        row.updated = QDateTime::fromString(query.value(6).toString(), Qt::ISODateWithMs);
        row.step = byName(kStepNames, query.value(7).toString(), Step::Started);
        row.outcome = byName(kOutcomeNames, query.value(8).toString(), Outcome::None);
        row.account = query.value(9).toString();
        row.statements = query.value(10).toLongLong();
        row.entries = query.value(11).toLongLong();
        row.reasons = query.value(12).toString();
        row.movedTo = query.value(13).toByteArray();
        row.mendedBy = query.value(14).toLongLong();
        row.inbox = query.value(15).toByteArray();
        rows.push_back(std::move(row));
    }
    // The outputs and warnings are loaded only after this query is finished, so no read stays open
    // while fill() runs its own.
    query.finish();
    for (ArrivalRow& row : rows)
        fill(row);
    return rows;
}

// The newest matching arrival that is past 'started' and not done. The INBOX is bound twice, once
// to ask whether one is set and once to compare. Rows without an INBOX, as from before version 3,
// match whichever is set.
std::optional<ArrivalRow> Journal::unfinished(const QByteArray& name, const QByteArray& sha256)
{
    std::vector<ArrivalRow> found = rows(QStringLiteral("WHERE step NOT IN ('done', 'started') AND name = ? AND sha256 = ? "
                                                        "AND (inbox IS NULL OR ? IS NULL OR inbox = ?) ORDER BY id DESC LIMIT 1"),
                                         {name, QString::fromLatin1(sha256), inboxValue(), inboxValue()});
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

// Unlike the search by name, this includes arrivals still at 'started', and gives them oldest
// first.
std::vector<ArrivalRow> Journal::unfinished()
{
    return rows(QStringLiteral("WHERE step <> 'done' AND (inbox IS NULL OR ? IS NULL OR inbox = ?) ORDER BY id"),
                {inboxValue(), inboxValue()});
}

// Compares content only, so the same bytes under another name are found too. If there are several,
// the earliest is returned.
std::optional<ArrivalRow> Journal::publishedWith(const QByteArray& sha256)
{
    std::vector<ArrivalRow> found = rows(QStringLiteral("WHERE outcome = 'published' AND sha256 = ? "
                                                        "AND (inbox IS NULL OR ? IS NULL OR inbox = ?) ORDER BY id LIMIT 1"),
                                         {QString::fromLatin1(sha256), inboxValue(), inboxValue()});
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

std::optional<ArrivalRow> Journal::arrival(qint64 id)
{
    std::vector<ArrivalRow> found = rows(QStringLiteral("WHERE id = ?"), {id});
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

// Newest first, from all INBOXes. `most` is an int, so placing it in the text cannot alter the
// SQL; SQLite takes a negative limit as no limit.
std::vector<ArrivalRow> Journal::latest(int most)
{
    return rows(QStringLiteral("ORDER BY id DESC LIMIT %1").arg(most));
}

// The condition repeats that of the partial index arrivals_unmended; SQLite can use the index only
// while the query implies it, so the two must change together.
std::vector<ArrivalRow> Journal::unmendedRefusals()
{
    return rows(QStringLiteral("WHERE outcome = 'refused' AND mended_by IS NULL ORDER BY id DESC"));
}

} // namespace kbc::inbox
