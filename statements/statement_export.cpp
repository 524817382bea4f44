#include "statements/statement_export.h"

#include "statements/csv_writer.h"
#include "statements/export_output.h"
#include "statements/json_writer.h"

#include <QThread>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

// The pieces' outputs, handed to the sink in piece order. Whichever thread finishes the
// piece next in turn writes it, and the pieces after it that are ready, while the
// others read on; a thread whose piece is far ahead of the one written waits before it
// takes another, so that the outputs waiting stay few.
class OrderedWriter {
public:
    OrderedWriter(ExportFormat format, const CsvStyle& csv, const ExportSink& sink)
        : format_(format), csv_(csv), sink_(sink), window_(std::size_t(std::max(QThread::idealThreadCount(), 1)) + 2)
    {
    }

    // Asked for every piece, in order, before any is read.
    StatementVisitor visitorFor(std::size_t piece, std::string_view text)
    {
        // About what the statements of tests/data and of the benchmark give (JSON writes
        // a name for every value, CSV about the text itself); more starts another block.
        pieces_.push_back({nullptr, false, (format_ == ExportFormat::Json ? 4 * text.size() : text.size() + text.size() / 2) + 65536});
        // The memory is taken when the piece's first statement is written: a piece without
        // one needs none.
        return [this, piece, write = StatementVisitor()](const Statement& s) mutable {
            if (!write) {
                Output& out = outputOf(piece);
                write = format_ == ExportFormat::Json ? jsonStatementWriter(out) : csvStatementWriter(out, csv_);
            }
            write(s);
        };
    }

    void done(std::size_t piece, bool read)
    {
        std::unique_lock lock(mutex_);
        if (!read) {
            stopped_ = true;
            turn_.notify_all();
            return;
        }
        pieces_[piece].finished = true;
        turn_.wait(lock, [&] { return stopped_ || piece < next_ + window_; });
        writeReady(lock);
    }

    // The pieces no one said were done (a reader that does not tell), and the end.
    bool finish(const std::vector<Problem>& problems)
    {
        std::unique_lock lock(mutex_);
        for (Piece& piece : pieces_)
            piece.finished = true;
        writeReady(lock);
        if (format_ == ExportFormat::Json && !failed_) {
            Output end(65536);
            writeJsonProblems(end, problems);
            failed_ = !write(end);
        }
        return !failed_;
    }

private:
    Output& outputOf(std::size_t piece)
    {
        const std::lock_guard lock(mutex_);
        std::unique_ptr<Output>& out = pieces_[piece].out;
        if (!spare_.empty()) {
            out = std::move(spare_.back());
            spare_.pop_back();
        } else {
            out = std::make_unique<Output>(pieces_[piece].expectedBytes);
        }
        return *out;
    }

    void writeReady(std::unique_lock<std::mutex>& lock)
    {
        if (writing_)
            return;
        writing_ = true;
        while (!stopped_ && next_ < pieces_.size() && pieces_[next_].finished) {
            std::unique_ptr<Output> out = std::move(pieces_[next_].out);
            lock.unlock();
            bool failed = true;
            try {
                failed = failed_ || (out && !write(*out));
            } catch (...) {
                // Out of memory in the sink: the threads waiting for their turn stop too.
                lock.lock();
                stopped_ = true;
                writing_ = false;
                turn_.notify_all();
                throw;
            }
            lock.lock();
            failed_ = failed;
            if (out)
                spare_.push_back(std::move(out));
            ++next_;
            turn_.notify_all();
        }
        writing_ = false;
    }

    // Every statement is written after a comma; the first of all has none.
    bool write(Output& out)
    {
        return out.drain([&](std::string_view bytes) {
            if (format_ == ExportFormat::Json && firstStatement_) {
                firstStatement_ = false;
                if (bytes.starts_with(','))
                    bytes.remove_prefix(1);
            }
            return bytes.empty() || sink_(bytes);
        });
    }

    struct Piece {
        std::unique_ptr<Output> out;
        bool finished = false;
        std::size_t expectedBytes = 0;
    };

    const ExportFormat format_;
    const CsvStyle csv_;
    const ExportSink& sink_;
    const std::size_t window_; // pieces read ahead of the one written, at most
    std::deque<Piece> pieces_;
    std::vector<std::unique_ptr<Output>> spare_;
    std::mutex mutex_;
    std::condition_variable turn_;
    std::size_t next_ = 0; // the first piece not written
    bool writing_ = false;
    bool stopped_ = false; // a piece could not be read: the check throws
    bool failed_ = false;  // the sink refused a write; only the thread writing sets it
    bool firstStatement_ = true;
};

} // namespace

StreamedExport exportStatements(const CheckedReading& check, ExportFormat format, const ExportSink& sink, const CsvStyle& csv)
{
    StreamedExport result;
    if (!sink(format == ExportFormat::Json ? "{\"statements\": ["sv : std::string_view(csvHeader(csv)))) {
        result.check = check({});
        return result;
    }
    OrderedWriter writer(format, csv, sink);
    result.check = check(PieceVisitors([&](std::size_t piece, std::string_view text) { return writer.visitorFor(piece, text); },
                                       [&](std::size_t piece, bool read) { writer.done(piece, read); }));
    result.written = writer.finish(result.check.problems);
    return result;
}

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems, ReadSettings settings,
                                 const CsvStyle& csv)
{
    return exportStatements([&](const PieceVisitors& visitorFor) { return checkStatementText(utf8, maxProblems, visitorFor, settings); },
                            format, csv);
}

StatementExport exportStatements(const CheckedReading& check, ExportFormat format, const CsvStyle& csv)
{
    StatementExport result;
    result.check = exportStatements(
                       check, format,
                       [&](std::string_view bytes) {
                           result.text.append(bytes.data(), qsizetype(bytes.size()));
                           return true;
                       },
                       csv)
                       .check;
    result.parts.emplace_back(result.text.constData(), std::size_t(result.text.size()));
    return result;
}

QByteArray joinedParts(const std::vector<std::string_view>& parts)
{
    QByteArray text;
    for (const std::string_view part : parts)
        text.append(part.data(), qsizetype(part.size()));
    return text;
}

} // namespace kbc::statements
