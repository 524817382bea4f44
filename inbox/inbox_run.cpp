#include "inbox/inbox_run.h"

#include "batch/batch_run.h"
#include "batch/statement_file.h"
#include "batch/statement_report.h"
#include "inbox/arrival_conversion.h"
#include "inbox/arrival_rules.h"
#include "inbox/desktop_notice.h"
#include "inbox/durable_files.h"
#include "platform/file_facts.h"
#include "platform/file_paths.h"
#include "platform/file_replacement.h"
#include "core/number_text.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QDateTime>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <map>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

const QByteArray kLockName = ".kestrelbrookline-inbox.lock";
// A wait between tries that doubles from a second to five minutes.
constexpr qint64 kFirstRetryMs = 1000;
constexpr qint64 kLongestRetryMs = 5 * 60 * 1000;

// For the tests of a crash: KBC_INBOX_KILL_AT=STEP kills the process when it gets there.
void stepReached(const char* step)
{
    static const QByteArray killAt = qgetenv("KBC_INBOX_KILL_AT");
    if (!killAt.isEmpty() && killAt == step)
        std::raise(SIGKILL);
}

QString text(const QByteArray& name) { return fileNameFromBytes(name); }

QByteArray folderOf(const QByteArray& path) { return path.left(std::max<qsizetype>(path.lastIndexOf('/'), 1)); }
QByteArray baseOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// A path given on the command line, absolute and with its links followed by the rule of
// the batch tool, so that a name in a shared folder cannot be turned elsewhere.
Refusal followed(const QString& given, QByteArray& path)
{
    const FollowedPath followedPath = followPath(given);
    if (!followedPath.ok())
        return followedPath.refusal;
    path = followedPath.path;
    return std::nullopt;
}

// The SHA-256 of what `path` holds: a file's bytes, read in pieces whatever its size, or
// the target of a symbolic link, which is not followed.
std::optional<QByteArray> hashOf(const QByteArray& path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt;
    if (S_ISLNK(status.st_mode)) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        return length < 0 ? std::nullopt : std::optional(sha256Hex(QByteArrayView(target, length)));
    }
    QFile file;
    if (openRegularFile(text(path), file))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

bool sameContent(const QByteArray& path, const QByteArray& sha256) { return hashOf(path) == sha256; }

// `name` in `folder`, or with -2, -3 ... where that is taken (also by a name in `reserved`).
QByteArray freeNameIn(const QByteArray& folder, const QString& name, const QList<QByteArray>& reserved = {},
                      const QByteArray& companion = {})
{
    const QString chosen = freeName(name, [&](const QString& candidate) {
        const QByteArray bytes = fileNameBytes(candidate);
        return reserved.contains(bytes) || exists(folder + '/' + bytes) || (!companion.isEmpty() && exists(folder + '/' + bytes + companion));
    });
    return fileNameBytes(chosen);
}

NameFields fieldsOf(const StatementFacts* facts, const QString& source)
{
    NameFields fields;
    fields.source = source;
    fields.kind = QStringLiteral("940");
    if (facts) {
        fields.account = facts->account;
        fields.number = facts->number ? QString::number(*facts->number) : QString();
        fields.date = facts->closingDate.toString(Qt::ISODate);
        fields.kind = facts->interim ? QStringLiteral("942") : QStringLiteral("940");
    }
    return fields;
}

// The problems as --check prints them, then why the arrival was refused.
QString reasonsText(const QByteArray& name, const ArrivalConversion& conversion, const QStringList& more)
{
    QString reasons;
    for (const statements::Problem& problem : conversion.problems)
        reasons += batch::problemLine(text(name), problem) + QLatin1Char('\n');
    for (const QString& line : more)
        reasons += text(name) + QStringLiteral(": ") + line + QLatin1Char('\n');
    return reasons;
}

} // namespace

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

InboxRun::InboxRun(const InboxOptions& options, Journal& journal, std::FILE* messages)
    : options_(options), journal_(journal), messages_(messages)
{
}

Refusal InboxRun::prepare()
{
    if (const Refusal refusal = followed(options_.inbox, inbox_))
        return options_.inbox + QStringLiteral(": ") + *refusal;
    struct stat status {};
    if (::stat(inbox_.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return options_.inbox + QStringLiteral(": ") + Texts::tr("not a folder");
    // OUTBOX may be gone for a while (a share not mounted yet): its arrivals then wait.
    if (const Refusal refusal = followed(options_.outbox, outbox_))
        return options_.outbox + QStringLiteral(": ") + *refusal;
    refused_ = inbox_ + "/refused";
    if (!options_.refused.isEmpty()) {
        if (const Refusal refusal = followed(options_.refused, refused_))
            return options_.refused + QStringLiteral(": ") + *refusal;
    }
    temporaryPrefix_ = ".kbc-inbox-" + sha256Hex(inbox_).left(8) + '-';
    journal_.setInbox(inbox_);
    const QByteArray lockPath = inbox_ + '/' + kLockName;
    const FileLock lock = takeLock(lockPath);
    if (lock.refusal)
        return options_.inbox + QStringLiteral(": ") + Texts::tr("cannot make its lock file %1").arg(text(lockPath));
    if (!lock.taken()) {
        //: %1 the process id of the other program.
        return options_.inbox + QStringLiteral(": ")
            + Texts::tr("another kestrelbrookline-inbox (process %1) is converting this folder; one at a time").arg(lock.holder);
    }
    lock_ = lock.fd;
    return std::nullopt;
}

QList<QByteArray> InboxRun::candidates() const
{
    QList<QByteArray> names;
    if (DIR* listing = ::opendir(inbox_.constData())) {
        while (const dirent* entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            if (!isLeftAlone(name))
                names.append(name);
        }
        ::closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray InboxRun::temporaryName(qint64 id, std::size_t piece) const
{
    return temporaryPrefix_ + QByteArray::number(id) + '-' + QByteArray::number(qulonglong(piece)) + ".tmp";
}

QByteArray InboxRun::archiveTarget(const QByteArray& name) const
{
    QByteArray folder;
    if (options_.archive.isEmpty() || followed(options_.archive, folder))
        folder = fileNameBytes(archiveFolder(text(inbox_), QDate::currentDate()));
    return folder + '/' + freeNameIn(folder, text(name));
}

QByteArray InboxRun::refusedTarget(const QByteArray& name) const
{
    return refused_ + '/' + freeNameIn(refused_, text(name), {}, ".txt");
}

void InboxRun::say(const QByteArray& name, const QString& line, Priority priority) const
{
    if (!options_.quiet)
        printLogged(messages_, priority, text(name) + QStringLiteral(": ") + line + QLatin1Char('\n'));
}

void InboxRun::complain(const QByteArray& name, const QString& line, Priority priority) const
{
    printLogged(messages_, priority, QStringLiteral("kestrelbrookline-inbox: %1: %2\n").arg(text(name), line));
}

void InboxRun::removeTemporaries(qint64 id)
{
    const auto prefixOf = [&](qint64 arrival) { return temporaryPrefix_ + QByteArray::number(arrival) + '-'; };
    const QByteArray prefix = id > 0 ? prefixOf(id) : temporaryPrefix_;
    // Those of a written arrival are left to its rename: their being gone means published.
    QList<QByteArray> kept;
    if (id == 0) {
        for (const ArrivalRow& row : journal_.unfinished()) {
            if (row.step == Step::Written)
                kept.append(prefixOf(row.id));
        }
    }
    if (DIR* listing = ::opendir(outbox_.constData())) {
        while (const dirent* entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            const bool keep = std::any_of(kept.begin(), kept.end(), [&](const QByteArray& of) { return name.startsWith(of); });
            if (name.startsWith(prefix) && !keep)
                ::unlink((outbox_ + '/' + name).constData());
        }
        ::closedir(listing);
    }
}

Look InboxRun::handle(const QByteArray& name, qint64 lastEventMs)
{
    if (isLeftAlone(name))
        return {};
    const QByteArray path = inbox_ + '/' + name;
    struct stat before {};
    if (::lstat(path.constData(), &before) != 0)
        return {};
    // A link is not followed: what it points to may change under it, and only a file of
    // its own can be archived once converted.
    if (S_ISLNK(before.st_mode))
        return refuseUnread(name, before, Texts::tr("not read: it is a symbolic link; put the file itself into INBOX"));
    if (!S_ISREG(before.st_mode))
        return {};
    const FileIdentity identity = identityFrom(before);
    const qint64 modifiedNs = identity.modifiedSeconds * 1'000'000'000 + identity.modifiedNanoseconds;
    const qint64 lastChange = std::max(modifiedNs / 1'000'000, lastEventMs);
    if (!hasSettled(nowMs(), lastChange, options_.settleMs))
        return {Handled::NotYet, settlesAt(lastChange, options_.settleMs)};
    if (identity.size > kMaxTextFileSize)
        return refuseUnread(name, before, batch::readRefusal(tooLargeFile()));
    // A writer that paused longer than the settle time still has it open: the system
    // grants no read lease then, and breaks the one held when a writer opens it.
    QFile watched;
    ReadLease lease;
    if (!openRegularFile(text(path), watched)) {
        errno = 0;
        if (!lease.take(watched.handle()) && errno == EAGAIN)
            return {Handled::NotYet, nowMs() + std::max(options_.settleMs, 100)};
    }
    QByteArray bytes;
    std::optional<FileIdentity> version;
    // Changed while it was read, or put in place of another: not arrived after all.
    if (readFileVersion(text(path), bytes, version) || lease.broken() || version != identity)
        return {Handled::NotYet, nowMs() + std::max(options_.settleMs, 100)};
    const QByteArray sha256 = sha256Hex(bytes);

    ArrivalRow row;
    if (std::optional<ArrivalRow> unfinished = journal_.unfinished(name, sha256)) {
        row = std::move(*unfinished);
        // Past its conversion already (a rename that failed): only the rest is left to do.
        if (row.step != Step::Waiting)
            return finishLater(row);
    } else {
        row.name = name;
        row.inbox = inbox_;
        row.size = identity.size;
        row.modifiedNs = modifiedNs;
        row.sha256 = sha256;
        const std::optional<qint64> id = journal_.begin(row);
        if (!id) {
            complain(name, Texts::tr("not converted: the journal cannot record it: %1").arg(journal_.lastError()));
            return {Handled::Failed, retryAt(name)};
        }
        row.id = *id;
    }
    stepReached("read");
    if (!options_.again) {
        if (const std::optional<ArrivalRow> earlier = journal_.publishedWith(sha256))
            return repeat(row, *earlier);
    }
    return publish(row, bytes);
}

// An arrival refused before it is read (too large, a link): journalled and put aside.
Look InboxRun::refuseUnread(const QByteArray& name, const struct stat& status, const QString& reason)
{
    const std::optional<QByteArray> sha256 = hashOf(inbox_ + '/' + name);
    if (!sha256)
        return {};
    ArrivalRow row;
    if (std::optional<ArrivalRow> unfinished = journal_.unfinished(name, *sha256)) {
        row = std::move(*unfinished);
        return finishLater(row);
    }
    row.name = name;
    row.size = qint64(status.st_size);
    row.modifiedNs = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    row.sha256 = *sha256;
    const std::optional<qint64> id = journal_.begin(row);
    if (!id) {
        complain(name, Texts::tr("not converted: the journal cannot record it: %1").arg(journal_.lastError()));
        return {Handled::Failed, retryAt(name)};
    }
    row.id = *id;
    return refuse(row, text(name) + QStringLiteral(": ") + reason + QLatin1Char('\n'));
}

Look InboxRun::publish(ArrivalRow& row, QByteArrayView bytes)
{
    const ArrivalConversion conversion = convertArrival(bytes, options_.conversion);
    row.statements = conversion.statements;
    row.entries = conversion.entries;
    row.account = conversion.account;
    if (!conversion.ok())
        return refuse(row, reasonsText(row.name, conversion, {*conversion.refusal}));

    // Continuity, statement by statement, against the journal and the statements before.
    std::vector<StatementFacts> facts;
    for (const QByteArray& piece : conversion.pieces) {
        std::vector<StatementFacts> found = factsOf(conversion.bom + piece);
        facts.insert(facts.end(), found.begin(), found.end());
    }
    std::map<std::pair<QString, QString>, std::optional<AccountState>> known;
    row.warnings.clear();
    for (const StatementFacts& fact : facts) {
        const auto key = std::pair(fact.account, fact.currency);
        if (!known.contains(key))
            known[key] = journal_.lastStatement(fact.account, fact.currency);
        if (const std::optional<QString> warning = continuityWarning(known[key], fact))
            row.warnings.push_back(*warning);
        if (const std::optional<AccountState> after = stateAfter(fact))
            known[key] = after;
    }
    if (!facts.empty())
        row.account = facts.front().account;
    if (options_.strictContinuity && !row.warnings.empty()) {
        QStringList lines(row.warnings.begin(), row.warnings.end());
        lines.append(Texts::tr("not published: it does not follow the last statement (--strict-continuity)"));
        row.warnings.clear();
        return refuse(row, reasonsText(row.name, conversion, lines));
    }

    // The outputs: one, or one a statement, under temporary names until each is whole.
    std::vector<QByteArray> bytesOf;
    if (options_.split) {
        for (const QByteArray& piece : conversion.pieces)
            bytesOf.push_back(conversion.bom + piece);
    } else {
        bytesOf.push_back(conversion.whole());
    }
    const QString source = sourceName(text(row.name));
    QList<QByteArray> reserved;
    row.outputs.clear();
    for (std::size_t i = 0; i < bytesOf.size(); ++i) {
        const StatementFacts* fact = facts.empty() ? nullptr : &facts[std::min(i, facts.size() - 1)];
        const QByteArray name = freeNameIn(outbox_, outputName(options_.namePattern, fieldsOf(fact, source)), reserved);
        reserved.append(name);
        row.outputs.push_back({temporaryName(row.id, i), name, sha256Hex(bytesOf[i])});
    }
    for (std::size_t i = 0; i < bytesOf.size(); ++i) {
        if (const Refusal refusal = writeNewFile(outbox_ + '/' + row.outputs[i].temporary, bytesOf[i])) {
            removeTemporaries(row.id);
            return waiting(row, text(outbox_) + QStringLiteral(": ") + *refusal);
        }
    }
    stepReached("temporary");
    // The temporaries' names on the disk before the journal says they are there.
    if (const Refusal refusal = syncFolder(outbox_)) {
        removeTemporaries(row.id);
        return waiting(row, text(outbox_) + QStringLiteral(": ") + *refusal);
    }
    row.reasons = reasonsText(row.name, conversion, {});
    row.movedTo = archiveTarget(row.name);
    row.step = Step::Written;
    if (!journal_.recordWritten(row, facts)) {
        removeTemporaries(row.id);
        complain(row.name, Texts::tr("not published: the journal cannot record it: %1").arg(journal_.lastError()));
        return {Handled::Failed, retryAt(row.name)};
    }
    stepReached("written");
    if (!renameOutputs(row))
        return {Handled::Waiting, retryAt(row.name)};
    for (const QString& warning : row.warnings)
        complain(row.name, QStringLiteral("warning: ") + warning, Priority::Warning);
    QStringList names;
    for (const OutputRow& output : row.outputs)
        names.append(text(output.name));
    //: %1 the output's names, %2 "3 statements", %3 "120 entries".
    say(row.name, Texts::tr("published as %1 (%2, %3)")
                      .arg(names.join(QStringLiteral(", ")), countedText(row.statements, Counted::Statement),
                           countedText(row.entries, Counted::Entry)));
    return done(row, finishPublished(row), Handled::Published);
}

// The temporaries renamed to their names, each only to a name no file has.
bool InboxRun::renameOutputs(ArrivalRow& row)
{
    for (OutputRow& output : row.outputs) {
        const QByteArray temporary = outbox_ + '/' + output.temporary;
        for (;;) {
            // Nothing but this rename takes a written arrival's temporary away: gone, it was
            // published before a crash, and the import may have taken it since. Unless OUTBOX
            // itself is gone (a share not mounted): then it waits.
            if (!exists(temporary)) {
                if (const Refusal refusal = syncFolder(outbox_)) {
                    complain(row.name, Texts::tr("not published yet: %1").arg(*refusal));
                    return false;
                }
                break;
            }
            const MoveResult moved = moveNoReplace(temporary, outbox_ + '/' + output.name);
            if (moved.moved == Moved::Done)
                break;
            if (moved.moved == Moved::Failed) {
                complain(row.name, Texts::tr("not published yet: %1").arg(*moved.refusal));
                return false;
            }
            // Another file took the name meanwhile: the next free one, journalled before the
            // rename, so that a restart knows the name its output has.
            output.name = freeNameIn(outbox_, text(output.name));
            if (!journal_.recordOutputNames(row)) {
                complain(row.name, Texts::tr("not published yet: the journal cannot record it: %1").arg(journal_.lastError()));
                return false;
            }
        }
    }
    if (const Refusal refusal = syncFolder(outbox_))
        complain(row.name, Texts::tr("OUTBOX not synced: %1").arg(*refusal));
    stepReached("rename");
    row.step = Step::Published;
    row.outcome = Outcome::Published;
    // A refusal is mended by its very content published, or by a file of its name (a refused
    // camt file comes back from the window as the MT940 it became: the same name with another
    // extension) once the refused file was taken back or mended where it was put aside; not by
    // any later file that only has its name.
    std::vector<qint64> mended;
    const QString source = sourceName(text(row.name));
    for (const ArrivalRow& refusal : journal_.unmendedRefusals()) {
        const bool ofThisInbox = refusal.inbox.isEmpty() || refusal.inbox == inbox_;
        const bool itsName = refusal.name == row.name || sourceName(text(refusal.name)) == source;
        const bool takenOrMended = refusal.movedTo.isEmpty() || !exists(refusal.movedTo) || !sameContent(refusal.movedTo, refusal.sha256);
        if (ofThisInbox && (refusal.sha256 == row.sha256 || (itsName && takenOrMended)))
            mended.push_back(refusal.id);
    }
    if (!journal_.recordPublished(row, mended)) {
        complain(row.name, Texts::tr("published, but the journal cannot record it: %1").arg(journal_.lastError()));
        return false;
    }
    stepReached("commit");
    return true;
}

bool InboxRun::finishPublished(ArrivalRow& row)
{
    if (!moveArrival(row))
        return false;
    stepReached("archive");
    row.step = Step::Done;
    return journal_.record(row);
}

// The arrival to row.movedTo, unless it went there before a crash.
bool InboxRun::moveArrival(ArrivalRow& row)
{
    const QByteArray path = inbox_ + '/' + row.name;
    if (!exists(path) || !sameContent(path, row.sha256))
        return true; // moved before, or replaced by another file of that name, which is an arrival of its own
    if (const Refusal refusal = makeFolders(folderOf(row.movedTo))) {
        complain(row.name, Texts::tr("not moved to %1: %2").arg(text(folderOf(row.movedTo)), *refusal));
        return false;
    }
    for (;;) {
        const MoveResult moved = moveNoReplace(path, row.movedTo);
        if (moved.moved == Moved::Done)
            break;
        if (moved.moved == Moved::Failed) {
            complain(row.name, Texts::tr("not moved to %1: %2").arg(text(row.movedTo), *moved.refusal));
            return false;
        }
        // The new name journalled before the move to it, so that a restart looks there.
        row.movedTo = folderOf(row.movedTo) + '/' + freeNameIn(folderOf(row.movedTo), text(baseOf(row.movedTo)));
        if (!journal_.record(row)) {
            complain(row.name, Texts::tr("not moved to %1: the journal cannot record it: %2").arg(text(row.movedTo), journal_.lastError()));
            return false;
        }
    }
    for (const QByteArray& folder : {folderOf(row.movedTo), inbox_}) {
        if (const Refusal refusal = syncFolder(folder))
            complain(row.name, Texts::tr("%1 not synced: %2").arg(text(folder), *refusal));
    }
    return true;
}

Look InboxRun::refuse(ArrivalRow& row, const QString& reasons)
{
    row.step = Step::Refusing;
    row.outcome = Outcome::Refused;
    row.reasons = reasons;
    row.movedTo = refusedTarget(row.name);
    if (!journal_.record(row)) {
        complain(row.name, Texts::tr("not converted: the journal cannot record it: %1").arg(journal_.lastError()));
        return {Handled::Failed, retryAt(row.name)};
    }
    for (const QString& line : reasons.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        printLogged(messages_, line.contains(QStringLiteral(": warning: ")) ? Priority::Warning : Priority::Error, line + QLatin1Char('\n'));
    complain(row.name, Texts::tr("refused; put aside as %1").arg(text(row.movedTo)));
    noticeRefusal(text(row.name), reasons);
    return done(row, putAside(row), Handled::Refused);
}

// The reasons beside the refused arrival, then the arrival itself.
bool InboxRun::putAside(ArrivalRow& row)
{
    if (const Refusal refusal = makeFolders(refused_)) {
        complain(row.name, Texts::tr("not moved to %1: %2").arg(text(refused_), *refusal));
        return false;
    }
    const QByteArray reasons = row.movedTo + ".txt";
    const QByteArray temporary = refused_ + "/." + baseOf(reasons) + ".tmp";
    ::unlink(temporary.constData());
    if (const Refusal refusal = writeNewFile(temporary, row.reasons.toUtf8())) {
        complain(row.name, Texts::tr("its reasons not written to %1: %2").arg(text(reasons), *refusal));
        return false;
    }
    if (::rename(temporary.constData(), reasons.constData()) != 0)
        return false;
    return finishPublished(row);
}

Look InboxRun::repeat(ArrivalRow& row, const ArrivalRow& before)
{
    row.step = Step::Repeating;
    row.outcome = Outcome::Repeat;
    QStringList outputs;
    for (const OutputRow& output : before.outputs)
        outputs.append(text(output.name));
    //: %1 the earlier arrival's name, %2 when, %3 its outputs.
    row.reasons = Texts::tr("the same content as %1, published on %2 as %3: not published again (--again converts it)")
                      .arg(text(before.name), before.arrived.toLocalTime().toString(Qt::ISODate), outputs.join(QStringLiteral(", ")));
    row.movedTo = archiveTarget(row.name);
    if (!journal_.record(row)) {
        complain(row.name, Texts::tr("not converted: the journal cannot record it: %1").arg(journal_.lastError()));
        return {Handled::Failed, retryAt(row.name)};
    }
    say(row.name, row.reasons, Priority::Notice);
    return done(row, finishPublished(row), Handled::Repeat);
}

qint64 InboxRun::retryAt(const QByteArray& name)
{
    const int attempt = attempts_.value(name);
    attempts_[name] = attempt + 1;
    return nowMs() + std::min(kFirstRetryMs << std::min(attempt, 20), kLongestRetryMs);
}

// How the step ended: `handled` when it is done, else tried again after a while.
Look InboxRun::done(const ArrivalRow& row, bool finished, Handled handled)
{
    if (!finished)
        return {Handled::Failed, retryAt(row.name)};
    attempts_.remove(row.name);
    return {handled, 0};
}

// The rest of an arrival a failure or a crash stopped, and how it ends.
Look InboxRun::finishLater(ArrivalRow& row)
{
    const Handled handled = row.step == Step::Refusing ? Handled::Refused
        : row.step == Step::Repeating                  ? Handled::Repeat
                                                       : Handled::Published;
    return done(row, finish(row), handled);
}

Look InboxRun::waiting(ArrivalRow& row, const QString& reason)
{
    const qint64 again = retryAt(row.name);
    const qint64 delay = again - nowMs();
    row.step = Step::Waiting;
    row.outcome = Outcome::Waiting;
    row.reasons = reason;
    if (!journal_.record(row))
        complain(row.name, Texts::tr("the journal cannot record why it waits: %1").arg(journal_.lastError()));
    // Nothing is lost and it is tried again: a warning, not an error.
    complain(row.name,
             options_.once ? Texts::tr("not published: %1; it stays in INBOX").arg(reason)
                           : Texts::tr("not published: %1; it stays in INBOX and is tried again in %2 s").arg(reason).arg(delay / 1000),
             Priority::Warning);
    return {Handled::Waiting, again};
}

bool InboxRun::finish(ArrivalRow& row)
{
    switch (row.step) {
    case Step::Written:
        return renameOutputs(row) && finishPublished(row);
    case Step::Published:
    case Step::Repeating:
        return finishPublished(row);
    case Step::Refusing:
        return putAside(row);
    default:
        return true;
    }
}

void InboxRun::recover()
{
    for (ArrivalRow& row : journal_.unfinished()) {
        const bool there = exists(inbox_ + '/' + row.name);
        switch (row.step) {
        case Step::Started:
        case Step::Waiting:
            // Nothing was published: converted again as a new arrival, or as the one that
            // waits; one that is gone meanwhile waits no more.
            removeTemporaries(row.id);
            if (row.step == Step::Waiting && there)
                break;
            row.step = Step::Done;
            row.outcome = there ? Outcome::Interrupted : Outcome::Vanished;
            if (!journal_.record(row))
                complain(row.name, Texts::tr("the journal cannot record it: %1").arg(journal_.lastError()));
            break;
        default:
            finish(row);
            break;
        }
    }
    removeTemporaries(0);
}

} // namespace kbc::inbox
