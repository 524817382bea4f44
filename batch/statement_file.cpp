#include "batch/statement_file.h"

#include "batch/file_names.h"
#include "batch/whole_text.h"
#include "iso20022/camt_reader.h"
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kbc::batch {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::batch)
};

// What tells the encoding: a byte order mark, or the zero bytes of UTF-16 without one.
constexpr qint64 kHeadSize = kEncodingSampleSize;

Refusal changedMeanwhile()
{
    return {Texts::tr("not replaced: another program changed it while it was converted"), Refusal::Cause::ChangedMeanwhile};
}

QString sizeRefusal()
{
    return Texts::tr("not read: ") + *tooLargeFile();
}

// In the system's words where the system refuses the write (a read-only file system,
// another user's file): "read-only" would send the user to the file's permissions.
Refusal readOnlyRefusal(const QString& path)
{
    int systemError = 0;
    if (!isReadOnlyFile(path, &systemError))
        return std::nullopt;
    return systemError != 0 ? Refusal::fromErrno(systemError).prefixed(Texts::tr("cannot write: "))
                            : Texts::tr("not written: it is read-only");
}

// The original of a file about to be rewritten, kept next to it as a hard link: the very
// file, with its bytes, permissions, owner and date, whatever then happens to the rewrite,
// which puts a new file in its place. The link is made from `original`, the descriptor of
// the file that was read, never from its name, which another program may have pointed
// elsewhere since. Why there is none, or nothing.
Refusal keepBackup(int original, const QString& name, const RewriteOptions& rewrite)
{
    const QString backupName = name + rewrite.backupSuffix;
    const QByteArray backupBytes = fileNameBytes(backupName);
    const qsizetype slash = backupBytes.lastIndexOf('/');
    const QByteArray folderName = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : backupBytes.first(slash);
    const FollowedPath folder = followPath(folderName);
    if (!folder.ok())
        return folder.refusal.prefixed(Texts::tr("not rewritten: cannot keep a backup: "));
    const QByteArray backup = folder.path + '/' + backupBytes.sliced(slash + 1);
    const auto link = [&] {
        if (::linkat(AT_FDCWD, descriptorPath(original).constData(), AT_FDCWD, backup.constData(), AT_SYMLINK_FOLLOW)
            == 0)
            return true;
        // No /proc: the direct way, which needs more rights.
        return errno == ENOENT && ::linkat(original, "", AT_FDCWD, backup.constData(), AT_EMPTY_PATH) == 0;
    };
    if (link())
        return std::nullopt;
    if (errno != EEXIST)
        return Refusal::fromErrno(errno).prefixed(Texts::tr("not rewritten: cannot keep a backup: "));
    // A backup left by a rewrite that failed is this very file: it stays as it is. The
    // backup itself is looked at, not what it may point to: a symbolic link to the file
    // would keep nothing once the file is rewritten.
    struct stat originalInfo {}, backupInfo {};
    if (::lstat(backup.constData(), &backupInfo) != 0)
        return Refusal::fromErrno(errno).prefixed(Texts::tr("not rewritten: cannot keep a backup: "));
    const bool regular = S_ISREG(backupInfo.st_mode);
    if (regular && ::fstat(original, &originalInfo) == 0 && sameFile(originalInfo, backupInfo))
        return std::nullopt;
    if (!rewrite.overwriteBackup) {
        return regular
            ? Texts::tr("not rewritten: its backup %1 already exists (--force replaces it)").arg(backupName)
            : Texts::tr("not rewritten: its backup %1 already exists and is not a regular file "
                             "(--force replaces it)")
                  .arg(backupName);
    }
    if (::unlink(backup.constData()) != 0 || !link())
        return Refusal::fromErrno(errno).prefixed(Texts::tr("not rewritten: cannot replace its backup: "));
    return std::nullopt;
}

// The sink of a dry run: takes every byte and keeps none.
class DiscardDevice final : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

// Where a result goes. A regular file (or a name not yet taken) is written through
// FileReplacement, so that it is replaced only by a complete result; standard output and a
// pipe or device named as the output are written directly.
class ResultSink {
public:
    bool openDiscard()
    {
        discard_ = std::make_unique<DiscardDevice>();
        return discard_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    Refusal openStandardOutput()
    {
        plain_ = std::make_unique<QFile>();
        return openedOrWhy(
            plain_->open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle));
    }

    // With `unchangedSince`, the file is replaced only while it is still that version.
    Refusal openFile(const ResolvedOutput& output, std::optional<ReadVersion> unchangedSince = std::nullopt)
    {
        const FollowedPath& followed = output.followed;
        const struct stat& info = output.status;
        // A looping or unreadable symbolic link is not a free name: replacing it would lose it.
        if (!output.exists && (!followed.ok() || output.lookError != ENOENT))
            return (followed.ok() ? Refusal::fromErrno(output.lookError) : followed.refusal)
                .prefixed(Texts::tr("cannot write: "));
        if (output.exists && S_ISDIR(info.st_mode))
            return Texts::tr("not written: ") + *notRegularFile(info.st_mode);
        if (output.exists && !S_ISREG(info.st_mode))
            return openSpecialFile(output, S_ISFIFO(info.st_mode));
        if (output.exists) {
            if (Refusal refusal = readOnlyRefusal(output.name))
                return refusal;
        }
        unchangedSince_ = unchangedSince;
        saveFile_ = std::make_unique<FileReplacement>(output.name);
        return openedOrWhy(saveFile_->open());
    }

    QIODevice& device()
    {
        if (discard_)
            return *discard_;
        return saveFile_ ? saveFile_->device() : *plain_;
    }

    // The modification time the written file gets (a regular file only).
    void keepModificationTime(const struct timespec& time) { modificationTime_ = time; }

    Refusal writeFailure() const
    {
        return (saveFile_ ? saveFile_->refusal() : Refusal(plain_->errorString())).prefixed(Texts::tr("cannot write: "));
    }

    Refusal commit()
    {
        // Set before the file takes its name, so that it never shows another time.
        if (saveFile_ && modificationTime_) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, *modificationTime_};
            if (::futimens(saveFile_->handle(), times) != 0)
                return Refusal::fromErrno(errno).prefixed(Texts::tr("cannot keep the modification time: "));
        }
        if (saveFile_ ? saveFile_->commit(unchangedSince_) : plain_->error() == QFileDevice::NoError)
            return std::nullopt;
        const bool changed = saveFile_ && saveFile_->refusal().cause() == Refusal::Cause::ChangedMeanwhile;
        return changed ? changedMeanwhile() : writeFailure();
    }

private:
    Refusal openedOrWhy(bool opened)
    {
        if (!opened)
            return writeFailure();
        return std::nullopt;
    }

    // A pipe or a device. Opened without waiting, so that a named pipe that nothing reads
    // fails at once instead of holding the run up until something does.
    Refusal openSpecialFile(const ResolvedOutput& output, bool namedPipe)
    {
        const int fd = openFollowed(output.followed, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return namedPipe && errno == ENXIO ? Texts::tr("not written: it is a named pipe that nothing reads")
                                               : Refusal::fromErrno(errno).prefixed(Texts::tr("cannot write: "));
        }
        // A regular file put in its place since it was looked at would be written over in
        // place, not replaced: left as it is. The type is compared too, since the new file
        // may be given the number the old one had.
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !sameFile(opened, output.status)
            || (opened.st_mode & S_IFMT) != (output.status.st_mode & S_IFMT)) {
            ::close(fd);
            return changedMeanwhile();
        }
        plain_ = std::make_unique<QFile>();
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
            || !plain_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            const Refusal reason = Refusal::fromErrno(errno).prefixed(Texts::tr("cannot write: "));
            ::close(fd);
            return reason;
        }
        return std::nullopt;
    }

    std::unique_ptr<FileReplacement> saveFile_; // discards its temporary file unless committed
    std::optional<ReadVersion> unchangedSince_;
    std::unique_ptr<QFile> plain_;
    std::unique_ptr<DiscardDevice> discard_;
    std::optional<struct timespec> modificationTime_;
};

// Whether the plan changes the bytes of a source in memory. Yes when a mapping cut short
// stops the look: the conversion then goes on to fail with the reason.
bool changesMemory(ChunkSource& source, const StreamPlan& plan)
{
    bool changes = true;
    source.access([&] { changes = changesBytes(source.memory(), plan); });
    return changes;
}

class StatementConversion {
public:
    StatementConversion(const StatementJob& job, Commands commands, StreamSettings settings)
        : job_(job)
        , commands_(commands)
        , settings_(settings)
    {
    }

    StatementOutcome run()
    {
        if (!openInput())
            return outcome_;
        QByteArray head;
        if (const Refusal refusal = readUpTo(input_, head, kHeadSize))
            return failInput(Texts::tr("cannot read: ") + *refusal);
        // The buttons are for MT940 text: a bank's XML or ZIP file would be changed, or broken.
        if (iso20022::looksLikeCamt(head))
            return failInput(Texts::tr("not converted: it is ISO 20022 XML or a ZIP file, not MT940 text (--check and --export read it)"));
        const std::optional<TextEncoding> marked = encodingOfHead(head);
        if (marked && isUtf16(*marked))
            return convertWholeText(std::move(head));
        return convertStream(std::move(head), marked == TextEncoding::Utf8Bom);
    }

private:
    bool readsStandardInput() const { return job_.input == kStandardStream; }

    bool openInput()
    {
        if (readsStandardInput()) {
            if (input_.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
                return settleInput();
            failInput(Texts::tr("cannot read: ") + input_.errorString());
            return false;
        }
        if (const Refusal refusal = refusalOfType(job_.input)) {
            failInput(Texts::tr("not read: ") + *refusal);
            return false;
        }
        if (const Refusal reason = openRegularFile(job_.input, input_, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            failInput(Texts::tr("cannot open: ") + *reason);
            return false;
        }
        return settleInput();
    }

    // Where the opened input stands and its size. Standard input may be a file as well,
    // read like a named one; a pipe has no size.
    bool settleInput()
    {
        if (input_.isSequential()) {
            // Advice only: a pipe of 1 MB, where the system allows, takes a sixteenth of
            // the reads and hand-overs between the writer and this program.
            (void)::fcntl(input_.handle(), F_SETPIPE_SZ, int(kDefaultChunkSize));
            return true;
        }
        start_ = input_.pos();
        sizeAtOpen_ = input_.size() - start_;
        if (sizeAtOpen_ > kMaxTextFileSize) {
            failInput(sizeRefusal());
            return false;
        }
        // A file to be rewritten is leased where the system grants it: another program
        // that opens it to write meanwhile breaks the lease, and the rewrite backs out.
        if (job_.destination == Destination::SameFile && !job_.dryRun && !readsStandardInput())
            (void)lease_.take(input_.handle());
        inputIdentity_ = identityOf(input_);
        return true;
    }

    // UTF-8 and ISO-8859-1: the bytes go through the rules as they are, in pieces. A UTF-8
    // BOM is set aside, so that a tag on the first line is seen, and written back first.
    StatementOutcome convertStream(QByteArray head, bool bom)
    {
        const QByteArrayView bomBytes = byteOrderMark(TextEncoding::Utf8Bom);
        const qint64 bomSize = bom ? bomBytes.size() : 0;
        std::optional<ChunkSource> source;
        QByteArray held;
        bool whole = false;
        if (!input_.isSequential()) {
            // A file of at most one piece is read whole, whatever size it gives (a file of
            // the system's gives 0): converted on this thread, and known to change or
            // not before anything is written. A larger one is mapped, or else read again
            // from the start by each reading.
            held = std::move(head);
            if (const Refusal refusal = readUpTo(input_, held, bomSize + settings_.chunkSize + 1))
                return failInput(Texts::tr("cannot read: ") + *refusal);
            whole = held.size() <= bomSize + settings_.chunkSize;
            if (whole) {
                source.emplace(QByteArrayView(held).sliced(bomSize), settings_.chunkSize);
            } else if (const QByteArrayView mapped = settings_.mapFiles ? mapInput() : QByteArrayView(); !mapped.isNull()) {
                source.emplace(mapped.sliced(bomSize), settings_.chunkSize, true);
            } else {
                if (!input_.seek(start_ + bomSize))
                    return failInput(Texts::tr("cannot read: ") + input_.errorString());
                source.emplace(input_, settings_.chunkSize);
            }
        } else {
            // A pipe: Format text's first reading holds it in memory for the second.
            source.emplace(input_, settings_.chunkSize, head.mid(bomSize));
        }

        const StreamPlan plan = planStatement(*source, commands_, whole ? 1 : settings_.readers);
        if (plan.readFailed)
            return failInput(source->keptTooMuch() ? sizeRefusal() : Texts::tr("cannot read: ") + source->error());
        outcome_.report.lineEndsRefused = plan.lineEndsRefused;
        // In place, a file left as it was is not written at all: its folder may not take a
        // new file. For a mapped file that is known before writing; a read one may still
        // turn out unchanged, and then the written copy is dropped (see finish). A dry run
        // needs to go on only for a file that would change, to count what would.
        if ((job_.destination == Destination::SameFile || job_.dryRun)
            && (plan.changesNothing() || (source->inMemory() && !changesMemory(*source, plan))))
            return succeed();

        ResultSink sink;
        if (!openOutput(sink))
            return outcome_;
        if (bom && !writeAll(sink.device(), {bomBytes.data(), std::size_t(bomBytes.size())}))
            return failOutput(sink.writeFailure());
        const StreamResult result =
            streamStatement(*source, sink.device(), plan, whole ? 0 : settings_.workers, settings_.afterPiece);
        if (result.failure == StreamFailure::Reading)
            return failInput(Texts::tr("cannot read: ") + source->error());
        if (result.failure == StreamFailure::Writing)
            return failOutput(sink.writeFailure());
        // A file that another program made shorter or longer while it was read gave a
        // result that is neither the old text nor the new one.
        if (!source->inMemory() && sizeAtOpen_ > 0 && bomSize + source->bytesGiven() != sizeAtOpen_)
            return failInput(Texts::tr("cannot read: its size changed while it was read"));
        outcome_.report = result.report;
        return finish(sink);
    }

    // A file larger than a piece is mapped rather than read: Format text goes over it
    // twice, and the mapping spares copying it into the program each time. Null where
    // it has no size or its file system cannot map; it is then read in pieces.
    QByteArrayView mapInput()
    {
        if (sizeAtOpen_ == 0)
            return {};
        const uchar* mapped = input_.map(start_, sizeAtOpen_);
        if (!mapped)
            return {};
        // Advice only: read ahead and drop behind, as for a file read from start to end.
        (void)::madvise(const_cast<uchar*>(mapped), std::size_t(sizeAtOpen_), MADV_SEQUENTIAL);
        return {reinterpret_cast<const char*>(mapped), qsizetype(sizeAtOpen_)};
    }

    // UTF-16: read whole, decoded by the text file layer, transformed in its UTF-8 form,
    // and encoded back to the same UTF-16.
    StatementOutcome convertWholeText(QByteArray bytes)
    {
        if (const Refusal refusal = readToEnd(input_, bytes))
            return failInput(readRefusal(refusal));
        DecodedText decoded = decodeText(bytes);
        bytes = QByteArray();
        if (!decoded.ok())
            return failInput(Texts::tr("cannot decode: ") + *decoded.refusal);
        const TextEncoding encoding = decoded.encoding;
        QByteArray text = transformWholeText(std::move(decoded.utf8), commands_, outcome_.report);
        if (job_.destination == Destination::SameFile && !outcome_.report.changedText())
            return succeed();
        const EncodedText encoded = encodeText(text, encoding);
        text = QByteArray();
        if (!encoded.ok())
            return failOutput(Texts::tr("cannot encode: ") + *encoded.refusal);

        ResultSink sink;
        if (!openOutput(sink))
            return outcome_;
        if (!writeAll(sink.device(), {encoded.bytes.constData(), std::size_t(encoded.bytes.size())}))
            return failOutput(sink.writeFailure());
        return finish(sink);
    }

    bool openOutput(ResultSink& sink)
    {
        if (job_.dryRun) {
            // A file the program itself would refuse to write is said to fail in a dry run as well.
            if (job_.destination == Destination::SameFile) {
                if (const Refusal refusal = readOnlyRefusal(job_.input)) {
                    failOutput(*refusal);
                    return false;
                }
            }
            return sink.openDiscard();
        }
        // Standard output appended to the very file being read would grow it until the disk is full.
        if (writesStandardOutput() && writesOwnInput()) {
            failInput(Texts::tr("input file is output file"));
            return false;
        }
        const Refusal refusal = [&] {
            switch (job_.destination) {
            case Destination::SameFile:
                return sink.openFile(resolveOutput(job_.input), readVersion());
            case Destination::OutputFile:
                if (job_.output != kStandardStream)
                    return sink.openFile(resolveOutput(job_.output));
                break;
            case Destination::StandardOutput:
                break;
            }
            return sink.openStandardOutput();
        }();
        if (refusal) {
            failOutput(*refusal);
            return false;
        }
        struct stat input {};
        if (job_.rewrite.keepDate && ::fstat(input_.handle(), &input) == 0 && S_ISREG(input.st_mode))
            sink.keepModificationTime(input.st_mtim);
        return true;
    }

    bool writesStandardOutput() const
    {
        return job_.destination == Destination::StandardOutput
            || (job_.destination == Destination::OutputFile && job_.output == kStandardStream);
    }

    bool writesOwnInput() const
    {
        struct stat input {}, output {};
        return ::fstat(input_.handle(), &input) == 0 && ::fstat(STDOUT_FILENO, &output) == 0
            && S_ISREG(output.st_mode) && sameFile(input, output);
    }

    StatementOutcome finish(ResultSink& sink)
    {
        // In place, a text the commands left as it was is not rewritten.
        const bool inPlace = job_.destination == Destination::SameFile;
        if (job_.dryRun || (inPlace && !outcome_.report.changedText()))
            return succeed();
        // Written to while it was read, the file gave a result that is neither its old text
        // nor its new one: neither it nor its backup may take the place of anything.
        if (inputIdentity_ && identityOf(input_) != inputIdentity_)
            return failInput(Texts::tr("cannot read: another program changed it while it was read"));
        // The original is kept before the new file takes its name; a file put in its place
        // meanwhile is neither backed up nor replaced.
        if (inPlace && !job_.rewrite.backupSuffix.isEmpty()) {
            if (identityOf(job_.input) != inputIdentity_ || lease_.broken())
                return failOutput(changedMeanwhile());
            if (const Refusal reason = keepBackup(input_.handle(), inputName(), job_.rewrite))
                return failOutput(*reason);
        }
        if (const Refusal reason = sink.commit())
            return failOutput(*reason);
        return succeed();
    }

    QString inputName() const { return job_.inputName.isEmpty() ? job_.input : job_.inputName; }

    std::optional<ReadVersion> readVersion() const
    {
        if (!inputIdentity_)
            return std::nullopt;
        return ReadVersion{*inputIdentity_, input_.handle(), &lease_};
    }

    QString outputName() const
    {
        switch (job_.destination) {
        case Destination::SameFile:
            return inputName();
        case Destination::OutputFile:
            if (job_.output != kStandardStream)
                return job_.outputName.isEmpty() ? job_.output : job_.outputName;
            break;
        case Destination::StandardOutput:
            break;
        }
        return Texts::tr("standard output");
    }

    StatementOutcome succeed()
    {
        outcome_.refusal.reset();
        return outcome_;
    }
    StatementOutcome failInput(const Refusal& reason) { return fail(displayName(inputName()), reason); }
    StatementOutcome failOutput(const Refusal& reason) { return fail(outputName(), reason); }
    StatementOutcome fail(const QString& file, const Refusal& reason)
    {
        outcome_.failedFile = file;
        outcome_.refusal = reason;
        return outcome_;
    }

    const StatementJob& job_;
    const Commands commands_;
    const StreamSettings settings_;
    QFile input_;
    std::optional<FileIdentity> inputIdentity_; // as it was opened, for an in-place rewrite
    ReadLease lease_;       // of an input rewritten in place, given up before input_ closes
    qint64 start_ = 0;      // where the input stood when opened
    qint64 sizeAtOpen_ = 0; // of a file, from start_ on; 0 when it has no size
    StatementOutcome outcome_;
};

} // namespace

QString readRefusal(const Refusal& reason)
{
    return reason.cause() == Refusal::Cause::TooLarge ? sizeRefusal() : Texts::tr("cannot read: ") + *reason;
}

StatementOutcome convertStatement(const StatementJob& job, Commands commands, StreamSettings settings)
{
    return StatementConversion(job, commands, settings).run();
}

ResolvedOutput resolveOutput(const QString& output, const QString& input)
{
    ResolvedOutput resolved;
    resolved.name = output;
    if (output == kStandardStream) {
        resolved.exists = ::fstat(STDOUT_FILENO, &resolved.status) == 0;
    } else {
        resolved.followed = followPath(output);
        resolved.exists = !resolved.followed.path.isEmpty() && ::stat(resolved.followed.path.constData(), &resolved.status) == 0;
    }
    resolved.lookError = resolved.exists ? 0 : errno;
    struct stat in {};
    resolved.sameAsInput = resolved.exists && S_ISREG(resolved.status.st_mode) && !input.isEmpty()
        && statusOf(input, STDIN_FILENO, in) && sameFile(in, resolved.status);
    return resolved;
}

bool ResolvedOutput::takesBack() const
{
    if (standardOutput() || followed.path.isEmpty() || followed.throughProc)
        return false;
    return exists ? S_ISREG(status.st_mode) : lookError == ENOENT;
}

Refusal writeOutput(const ResolvedOutput& output, const std::function<Written(QIODevice&)>& write)
{
    ResultSink sink;
    if (Refusal refusal = output.standardOutput() ? sink.openStandardOutput() : sink.openFile(output))
        return refusal;
    switch (write(sink.device())) {
    case Written::Whole:
        return sink.commit();
    case Written::Failed:
        return sink.writeFailure();
    case Written::Abandoned:
        break;
    }
    return std::nullopt;
}

Refusal writeWholeOutput(const ResolvedOutput& output, const std::vector<std::string_view>& parts)
{
    return writeOutput(output, [&](QIODevice& device) {
        const bool written =
            std::all_of(parts.begin(), parts.end(), [&](std::string_view part) { return writeAll(device, part); });
        return written ? Written::Whole : Written::Failed;
    });
}

QString displayName(const QString& path)
{
    return path == kStandardStream ? Texts::tr("standard input") : path;
}

} // namespace kbc::batch
