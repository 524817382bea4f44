// The journal as a file: brought up from the first schema with its rows kept, and a
// damaged one set aside, never silently reset.

#include "inbox/journal.h"

#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace kbc::inbox;

// Writes a journal file in a known state, hands it to `Journal::open` and checks what comes back:
// an open journal, the path a damaged file was moved to, or a refusal with its reason. Qt Test
// runs a slot once for each row of the slot named like it with `_data`. A failed QVERIFY or
// QCOMPARE returns from the slot at once, so cleanup that must happen sits in scope guards.
class JournalTest : public QObject {
    Q_OBJECT

private slots:
    void migratesFromTheFirstVersion();
    void setsADamagedJournalAside_data();
    void setsADamagedJournalAside();
    void keepsAJournalItCannotCheck_data();
    void keepsAJournalItCannotCheck();
};

// A journal the first version wrote, with one published arrival.
void JournalTest::migratesFromTheFirstVersion()
{
    kbc::test::TemporaryFolder folder;
    const QString path = folder.filePath(u"inbox.sqlite"_s);
    {
        // The inner block ends the query and the handle before `removeDatabase`, which needs a
        // connection nobody holds any more.
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"first"_s);
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        // Order matters: the tables come before their rows, and the output row points at arrival
        // 1, the id SQLite gives the first insert. The version is stamped last.
        for (const QString& sql : {
                 u"CREATE TABLE arrivals (id INTEGER PRIMARY KEY, name BLOB NOT NULL, size INTEGER NOT NULL, modified_ns INTEGER NOT NULL, "
                 "sha256 TEXT NOT NULL, arrived TEXT NOT NULL, updated TEXT NOT NULL, step TEXT NOT NULL, outcome TEXT NOT NULL DEFAULT '', "
                 "account TEXT NOT NULL DEFAULT '', statements INTEGER NOT NULL DEFAULT 0, entries INTEGER NOT NULL DEFAULT 0, "
                 "reasons TEXT NOT NULL DEFAULT '', moved_to BLOB)"_s,
                 u"CREATE INDEX arrivals_sha256 ON arrivals (sha256)"_s,
                 u"CREATE TABLE outputs (arrival INTEGER NOT NULL REFERENCES arrivals (id), piece INTEGER NOT NULL, "
                 "temporary BLOB NOT NULL, name BLOB NOT NULL, sha256 TEXT NOT NULL, PRIMARY KEY (arrival, piece))"_s,
                 u"INSERT INTO arrivals (name, size, modified_ns, sha256, arrived, updated, step, outcome, account, statements) "
                 "VALUES (x'4dfc6c6c65722e737461', 10, 0, 'ab', '2027-01-04T06:00:00.000Z', '2027-01-04T06:00:01.000Z', 'done', "
                 "'published', 'DE89', 1)"_s,
                 u"INSERT INTO outputs VALUES (1, 0, '.t', 'M\u00fcller.sta', 'cd')"_s,
                 u"PRAGMA user_version=1"_s})
            QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
        database.close();
    }
    QSqlDatabase::removeDatabase(u"first"_s);

    // An old schema is no damage: the same file must be opened and brought up, with nothing set
    // aside.
    Journal::Opened opened = Journal::open(path);
    QVERIFY(opened.ok());
    QVERIFY(opened.setAside.isEmpty());
    const std::vector<ArrivalRow> rows = opened.journal->latest(10);
    QCOMPARE(rows.size(), std::size_t(1));
    // The name comes back byte for byte. 0xFC alone is not valid UTF-8, so a detour through text
    // would have lost it.
    QCOMPARE(rows[0].name, QByteArray("M\xfcller.sta"));
    QCOMPARE(rows[0].outcome, Outcome::Published);
    QCOMPARE(rows[0].outputs.size(), std::size_t(1));
    // 'ab' is the checksum of the arrival itself; its output carries 'cd'.
    QVERIFY(opened.journal->publishedWith("ab"));
    // What the second version added works on the old rows.
    QVERIFY(opened.journal->unmendedRefusals().empty());
    // The old row names account DE89 but the first schema has no column for a currency or a
    // statement number, so there is no last statement to report.
    QCOMPARE(opened.journal->lastStatement(u"DE89"_s, u"EUR"_s), std::nullopt);
    // The journal is closed first, so that the version is then read from the file through a
    // connection of its own.
    opened.journal.reset();
    QSqlDatabase check = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"check"_s);
    check.setDatabaseName(path);
    QVERIFY(check.open());
    QSqlQuery version(u"PRAGMA user_version"_s, check);
    QVERIFY(version.next());
    QCOMPARE(version.value(0).toInt(), kJournalVersion);
}

void JournalTest::setsADamagedJournalAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not a database") << QByteArray("this is not SQLite at all, but a statement someone saved here\n").repeated(100);
    // The length is given because the header's sixteenth byte is a NUL, which a plain C string
    // would drop. With 4080 filler bytes the file is 4096 long.
    QByteArray header("SQLite format 3\0", 16);
    QTest::newRow("an SQLite header over garbage") << header + QByteArray(4080, '\x7f');
}

void JournalTest::setsADamagedJournalAside()
{
    QFETCH(QByteArray, bytes);
    kbc::test::TemporaryFolder folder;
    const QString path = folder.filePath(u"inbox.sqlite"_s);
    kbc::test::writeBytesOrStop(path, bytes);

    Journal::Opened opened = Journal::open(path);
    // Damage does not stop the opening: a fresh journal takes the place of the damaged file.
    QVERIFY2(opened.ok(), qPrintable(opened.refusal.value_or(QString())));
    QVERIFY(opened.setAside.startsWith(path + u".damaged-"_s));
    // Kept as it was, for whoever looks into it.
    QCOMPARE(kbc::test::readBytes(opened.setAside), bytes);
    // One row written and one row read back show that the new journal takes writes and started out
    // empty.
    ArrivalRow row;
    row.name = "day.sta";
    row.sha256 = "ab";
    QVERIFY(opened.journal->begin(row));
    QCOMPARE(opened.journal->latest(10).size(), std::size_t(1));
}

void JournalTest::keepsAJournalItCannotCheck_data()
{
    // `kind` picks how the file is prepared below; `reason` is text the refusal has to contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("locked by another program") << u"locked"_s << u"cannot check the journal: database is locked"_s;
    QTest::newRow("damaged, its folder read-only") << u"read-only folder"_s << u"cannot make its lock file"_s;
    QTest::newRow("written by a newer version") << u"newer"_s << u"it is of version 99, written by a newer"_s;
}

// Refused with the reason, and the file left where it is: nothing is set aside that is
// not known to be damaged, nor said to be kept where it is not.
void JournalTest::keepsAJournalItCannotCheck()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    kbc::test::TemporaryFolder folder;
    // A folder inside the temporary one, so that it can be made read-only without touching its
    // parent.
    const QString state = folder.filePath(u"state"_s);
    const QString path = state + u"/inbox.sqlite"_s;
    QVERIFY(QDir().mkpath(state));
    // Another program in the middle of a write to a journal without WAL: the check
    // waits for it, and then fails, with the journal whole.
    QSqlDatabase locker = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"locker"_s);
    // The handle is emptied before the connection is removed, since it would still count as a user
    // of it. This guard is declared first and so runs after `restore`.
    const auto closeLocker = qScopeGuard([&] {
        locker = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"locker"_s);
    });
    if (kind != u"read-only folder"_s) {
        locker.setDatabaseName(path);
        QVERIFY(locker.open());
        // The query ends with this block, but the transaction belongs to the connection, so the
        // lock lasts while `locker` stays open.
        QSqlQuery lock(locker);
        if (kind == u"locked"_s)
            QVERIFY(lock.exec(u"CREATE TABLE t (x)"_s) && lock.exec(u"BEGIN EXCLUSIVE"_s) && lock.exec(u"INSERT INTO t VALUES (1)"_s));
        else
            QVERIFY(lock.exec(u"PRAGMA user_version=99"_s));
    } else {
        kbc::test::writeBytesOrStop(path, QByteArray("not SQLite\n").repeated(100));
        // Permission bits do not hold root back, so the folder is bind-mounted onto itself
        // instead. The second mount is what turns the bind read-only where the first ignored `ro`.
        if (::geteuid() == 0) {
            // root renames in a read-only folder: a read-only file system, where the system lets it mount one
            if (QProcess::execute(u"mount"_s, {u"--bind"_s, u"-o"_s, u"ro"_s, state, state}) != 0)
                QSKIP("a read-only folder for root needs a read-only bind mount");
            QProcess::execute(u"mount"_s, {u"-o"_s, u"remount,ro,bind"_s, state});
        } else {
            // The execute bit stays so that the file inside can still be reached; without the
            // write bit nothing can be created or renamed there.
            QVERIFY(QFile::setPermissions(state, QFile::ReadOwner | QFile::ExeOwner));
        }
    }
    // Unmounts before giving the write permission back, as a read-only mount would refuse the
    // change. The temporary folder can then be removed, also after a failed check.
    const auto restore = qScopeGuard([&] {
        if (::geteuid() == 0 && kind == u"read-only folder"_s)
            QProcess::execute(u"umount"_s, {state});
        QFile::setPermissions(state, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });

    Journal::Opened opened = Journal::open(path);
    QVERIFY(!opened.ok());
    QVERIFY(opened.setAside.isEmpty());
    QVERIFY2(opened.refusal->startsWith(path + u": "_s) && opened.refusal->contains(reason), qPrintable(*opened.refusal));
    // Entries are sorted by name, so the journal comes before any longer name such as
    // `inbox.sqlite-journal`, which SQLite may keep beside it during the locked write.
    QCOMPARE(QDir(state).entryList({u"inbox.sqlite*"_s}, QDir::AllEntries | QDir::Hidden).first(), u"inbox.sqlite"_s);
    QVERIFY(QDir(state).entryList({u"*damaged*"_s}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A core application without a GUI is enough, and Qt needs one to load the SQL driver plugin.
QTEST_GUILESS_MAIN(JournalTest)
#include "tst_journal.moc"
