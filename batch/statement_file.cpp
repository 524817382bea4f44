#include "batch/statement_file.h"

#include "platform/text_file.h"
#include "transforms/statement_transforms.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kbc::batch {
namespace {

// The longest byte order mark.
constexpr qint64 kHeadSize = 3;

QString systemReason(int error)
{
    // std::error_code gives the operating system's text without the thread hazards of strerror.
    return QString::fromStdString(std::generic_category().message(error));
}

QString sizeRefusal()
{
    return QStringLiteral("not read: it is larger than the %1 MB limit").arg(kMaxTextFileSize / (1024 * 1024));
}

// Why a named input is not read, or empty, said for its type. Only regular files are
// opened: opening a named pipe would wait for a writer, and a device has no end.
QString refusalOfInput(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("cannot open: ") + systemReason(errno);
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("not read: it is a directory");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("not read: it is a named pipe (FIFO)");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("not read: it is a device");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not read: it is not a regular file");
    return {};
}

// Up to `count` bytes from the start of `device`; fewer only at its end.
bool readHead(QIODevice& device, qint64 count, QByteArray& head)
{
    head.resize(count);
    const qint64 size = device.read(head.data(), count);
    if (size < 0)
        return false;
    head.resize(size);
    return true;
}

// Appends to `bytes` from `device` until it holds `count` bytes or the device ends.
bool readUpTo(QIODevice& device, QByteArray& bytes, qsizetype count)
{
    while (bytes.size() < count) {
        const qsizetype at = bytes.size();
        bytes.resize(count);
        const qint64 size = device.read(bytes.data() + at, count - at);
        if (size < 0)
            return false;
        bytes.resize(at + size);
        if (size == 0)
            break;
    }
    return true;
}

// Appends what is left of `device` to `bytes`, refusing more than the size limit in all.
bool readRest(QIODevice& device, QByteArray& bytes, QString& reason)
{
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + kDefaultChunkSize);
        const qint64 size = device.read(bytes.data() + at, kDefaultChunkSize);
        if (size < 0) {
            reason = QStringLiteral("cannot read: ") + device.errorString();
            return false;
        }
        bytes.resize(at + size);
        if (bytes.size() > kMaxTextFileSize) {
            reason = sizeRefusal();
            return false;
        }
        if (size == 0)
            return true;
    }
}

// Where a result goes. A regular file (or a name not yet taken) is written through
// QSaveFile, so that it is replaced only by a complete result; standard output and a
// pipe or device named as the output are written directly.
class ResultSink {
public:
    bool openStandardOutput(QString& reason)
    {
        plain_ = std::make_unique<QFile>();
        return openedOrReason(plain_->open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered,
                                           QFileDevice::DontCloseHandle),
                              reason);
    }

    bool openFile(const QString& path, QString& reason)
    {
        struct stat info {};
        const bool exists = ::stat(QFile::encodeName(path).constData(), &info) == 0;
        if (exists && S_ISDIR(info.st_mode)) {
            reason = QStringLiteral("not written: it is a directory");
            return false;
        }
        if (exists && !S_ISREG(info.st_mode)) {
            plain_ = std::make_unique<QFile>(path);
            return openedOrReason(plain_->open(QIODevice::WriteOnly | QIODevice::Unbuffered), reason);
        }
        if (exists && isReadOnlyFile(path)) {
            reason = QStringLiteral("not written: it is read-only");
            return false;
        }
        saveFile_ = std::make_unique<QSaveFile>(path);
        return openedOrReason(openReplacement(*saveFile_, QIODevice::WriteOnly | QIODevice::Unbuffered), reason);
    }

    QIODevice& device() { return saveFile_ ? static_cast<QIODevice&>(*saveFile_) : *plain_; }

    QString writeFailure() const
    {
        return QStringLiteral("cannot write: ") + (saveFile_ ? saveFile_->errorString() : plain_->errorString());
    }

    bool commit(QString& reason)
    {
        if (saveFile_ ? saveFile_->commit() : plain_->error() == QFileDevice::NoError)
            return true;
        reason = writeFailure();
        return false;
    }

private:
    bool openedOrReason(bool opened, QString& reason)
    {
        if (!opened)
            reason = QStringLiteral("cannot write: ") + device().errorString();
        return opened;
    }

    std::unique_ptr<QSaveFile> saveFile_; // discards its temporary file unless committed
    std::unique_ptr<QFile> plain_;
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
        if (!readHead(input_, kHeadSize, head))
            return failInput(QStringLiteral("cannot read: ") + input_.errorString());
        const std::optional<TextEncoding> bom = encodingOfBom(head);
        if (bom == TextEncoding::Utf16LE || bom == TextEncoding::Utf16BE)
            return convertWholeText(std::move(head));
        return convertStream(std::move(head), bom == TextEncoding::Utf8Bom);
    }

private:
    bool readsStandardInput() const { return job_.input == kStandardStream; }

    bool openInput()
    {
        if (readsStandardInput()) {
            if (input_.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
                return settleInput();
            failInput(QStringLiteral("cannot read: ") + input_.errorString());
            return false;
        }
        if (const QString refusal = refusalOfInput(job_.input); !refusal.isEmpty()) {
            failInput(refusal);
            return false;
        }
        // The type is looked at again on the opened file, in case the path changed since.
        if (const QString reason = openRegularFile(job_.input, input_, QIODevice::ReadOnly | QIODevice::Unbuffered);
            !reason.isEmpty()) {
            failInput(QStringLiteral("cannot open: ") + reason);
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
            if (!readUpTo(input_, held, bomSize + settings_.chunkSize + 1))
                return failInput(QStringLiteral("cannot read: ") + input_.errorString());
            whole = held.size() <= bomSize + settings_.chunkSize;
            if (whole) {
                source.emplace(QByteArrayView(held).sliced(bomSize), settings_.chunkSize);
            } else if (const QByteArrayView mapped = mapInput(); !mapped.isNull()) {
                source.emplace(mapped.sliced(bomSize), settings_.chunkSize, true);
            } else {
                if (!input_.seek(start_ + bomSize))
                    return failInput(QStringLiteral("cannot read: ") + input_.errorString());
                source.emplace(input_, settings_.chunkSize);
            }
        } else {
            // A pipe: Format text's first reading holds it in memory for the second.
            source.emplace(input_, settings_.chunkSize, head.mid(bomSize));
        }

        const StreamPlan plan = planStatement(*source, commands_, whole ? 1 : settings_.readers);
        if (plan.readFailed)
            return failInput(source->keptTooMuch() ? sizeRefusal() : QStringLiteral("cannot read: ") + source->error());
        outcome_.report.lineEndsRefused = plan.lineEndsRefused;
        // In place, a file left as it was is not written at all: its folder may not take a
        // new file. For a file in memory that is known before writing; a read one may still
        // turn out unchanged, and then the written copy is dropped (see finish).
        if (job_.destination == Destination::SameFile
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
            return failInput(QStringLiteral("cannot read: ") + source->error());
        if (result.failure == StreamFailure::Writing)
            return failOutput(sink.writeFailure());
        // A file that another program made shorter or longer while it was read gave a
        // result that is neither the old text nor the new one.
        if (!source->inMemory() && sizeAtOpen_ > 0 && bomSize + source->bytesGiven() != sizeAtOpen_)
            return failInput(QStringLiteral("cannot read: its size changed while it was read"));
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
        if (QString reason; !readRest(input_, bytes, reason))
            return failInput(reason);
        DecodedText decoded = decodeText(bytes);
        bytes = QByteArray();
        if (!decoded.ok)
            return failInput(QStringLiteral("cannot decode: ") + decoded.error);
        const TextEncoding encoding = decoded.encoding;
        QByteArray text = transformWholeText(std::move(decoded.utf8));
        if (job_.destination == Destination::SameFile && !outcome_.report.changedText())
            return succeed();
        const EncodedText encoded = encodeText(text, encoding);
        text = QByteArray();
        if (!encoded.ok)
            return failOutput(QStringLiteral("cannot encode: ") + encoded.error);

        ResultSink sink;
        if (!openOutput(sink))
            return outcome_;
        if (!writeAll(sink.device(), {encoded.bytes.constData(), std::size_t(encoded.bytes.size())}))
            return failOutput(sink.writeFailure());
        return finish(sink);
    }

    // Format text first, then Add Zeros, like the two buttons; a refused Format text
    // leaves the text for Add Zeros as it was.
    QByteArray transformWholeText(QByteArray text)
    {
        TransformReport& report = outcome_.report;
        if (commands_.formatText) {
            Unix2DosResult<QByteArray> converted = Unix2Dos(text);
            report.lineEndsRefused = converted.refused;
            if (!converted.refused) {
                text = std::move(converted.text);
                report.lineEndsConverted = converted.lineEndsConverted;
            }
        }
        if (commands_.addZeros) {
            AddZerosResult<QByteArray> filled = AddZeros(text);
            text = std::move(filled.text);
            report.valuesFilled = filled.valuesFilled;
        }
        return text;
    }

    bool openOutput(ResultSink& sink)
    {
        QString reason;
        const bool opened = [&] {
            switch (job_.destination) {
            case Destination::SameFile:
                return sink.openFile(job_.input, reason);
            case Destination::OutputFile:
                if (job_.output != kStandardStream)
                    return sink.openFile(job_.output, reason);
                break;
            case Destination::StandardOutput:
                break;
            }
            return sink.openStandardOutput(reason);
        }();
        if (!opened)
            failOutput(reason);
        return opened;
    }

    StatementOutcome finish(ResultSink& sink)
    {
        // In place, a text the commands left as it was is not rewritten.
        if (job_.destination == Destination::SameFile && !outcome_.report.changedText())
            return succeed();
        if (QString reason; !sink.commit(reason))
            return failOutput(reason);
        return succeed();
    }

    QString outputName() const
    {
        switch (job_.destination) {
        case Destination::SameFile:
            return job_.input;
        case Destination::OutputFile:
            if (job_.output != kStandardStream)
                return job_.output;
            break;
        case Destination::StandardOutput:
            break;
        }
        return QStringLiteral("standard output");
    }

    StatementOutcome succeed()
    {
        outcome_.ok = true;
        return outcome_;
    }
    StatementOutcome failInput(const QString& reason) { return fail(displayName(job_.input), reason); }
    StatementOutcome failOutput(const QString& reason) { return fail(outputName(), reason); }
    StatementOutcome fail(const QString& file, const QString& reason)
    {
        outcome_.ok = false;
        outcome_.failedFile = file;
        outcome_.reason = reason;
        return outcome_;
    }

    const StatementJob& job_;
    const Commands commands_;
    const StreamSettings settings_;
    QFile input_;
    qint64 start_ = 0;      // where the input stood when opened
    qint64 sizeAtOpen_ = 0; // of a file, from start_ on; 0 when it has no size
    StatementOutcome outcome_;
};

} // namespace

StatementOutcome convertStatement(const StatementJob& job, Commands commands, StreamSettings settings)
{
    return StatementConversion(job, commands, settings).run();
}

QString displayName(const QString& path)
{
    return path == kStandardStream ? QStringLiteral("standard input") : path;
}

} // namespace kbc::batch
