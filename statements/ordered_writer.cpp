/*
 * Turns statements read in parallel into one byte stream in text order. Reading threads fill one
 * output per piece and mark it finished through done(), while a single thread started in the
 * constructor drains the outputs by index into the sink. The mutex guards the queue, the spare
 * outputs and the position next_. All visitors must be requested before reading starts, and
 * finish() comes last, once reading is over.
 */
#include "statements/ordered_writer.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace kbc::statements {

// The thread starts here and uses the other members at once, so writer_ has to stay the last one
// declared. With 8 hardware threads the window is 10 pieces.
OrderedWriter::OrderedWriter(PieceWriterFor writerFor, FirstBlockFor firstBlock, std::string_view separator,
                             const ByteSink& sink)
    : writerFor_(std::move(writerFor))
    , firstBlock_(std::move(firstBlock))
    , separator_(separator)
    , sink_(sink)
    , window_(std::size_t(std::max(QThread::idealThreadCount(), 1)) + 2)
    , writer_([this] { writeInTurn(); })
{
}

OrderedWriter::~OrderedWriter()
{
    // Without finish(), pieces not yet written are dropped; after it, the thread is already
    // joined.
    stop();
    if (writer_.joinable())
        writer_.join();
}

void OrderedWriter::stop()
{
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    ready_.notify_all();
    for (Piece& piece : pieces_)
        piece.written.notify_all();
}

StatementVisitor OrderedWriter::visitorFor(std::size_t piece, std::string_view text)
{
    {
        const std::lock_guard lock(mutex_);
        pieces_.emplace_back(firstBlock_(text.size()));
    }
    // The memory is taken when the piece's first statement is written: a piece without
    // one needs none.
    return [this, piece, write = StatementVisitor()](const Statement& s) mutable {
        if (!write)
            write = writerFor_(piece, outputOf(piece));
        write(s);
    };
}

PieceVisitors OrderedWriter::visitors()
{
    return PieceVisitors([this](std::size_t piece, std::string_view text) { return visitorFor(piece, text); },
                         [this](std::size_t piece, bool read) { done(piece, read); });
}

void OrderedWriter::done(std::size_t piece, bool read)
{
    if (!read) {
        stop();
        return;
    }
    std::unique_lock lock(mutex_);
    pieces_[piece].finished = true;
    if (piece == next_)
        ready_.notify_one();
    // With a window of 10, the reader of piece 10 sleeps on piece 0 until next_ is 1.
    if (piece >= window_)
        pieces_[piece - window_].written.wait(lock, [&] { return stopped_ || piece < next_ + window_; });
}

bool OrderedWriter::finish(const std::function<void(Output&)>& end)
{
    {
        const std::lock_guard lock(mutex_);
        for (Piece& piece : pieces_)
            piece.finished = true;
        closed_ = true;
    }
    ready_.notify_one();
    writer_.join();
    // The join above lets thrown_ and failed_ be read without the lock.
    if (thrown_)
        std::rethrow_exception(thrown_);
    if (end && !failed_) {
        Output last(65536);
        end(last);
        failed_ = !write(last);
    }
    return !failed_;
}

Output& OrderedWriter::outputOf(std::size_t piece)
{
    const std::lock_guard lock(mutex_);
    std::unique_ptr<Output>& out = pieces_[piece].out;
    if (!spare_.empty()) {
        out = std::move(spare_.back());
        spare_.pop_back();
    } else {
        // Only a new output uses the piece's first block size; a spare one comes as it is.
        out = std::make_unique<Output>(pieces_[piece].firstBlock);
    }
    return *out;
}

// The writing thread: each piece as soon as it and those before it are read, the write
// overlapping the reading of the pieces after.
void OrderedWriter::writeInTurn()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ready_.wait(lock, [&] { return stopped_ || (next_ < pieces_.size() && pieces_[next_].finished) || closed_; });
        if (stopped_ || next_ == pieces_.size())
            return;
        if (!pieces_[next_].finished)
            continue;
        std::unique_ptr<Output> out = std::move(pieces_[next_].out);
        lock.unlock();
        bool failed = true;
        try {
            // A piece without statements has no output and counts as written. After a refusal the
            // sink is not called again, yet next_ still advances, so waiting readers are released.
            failed = failed_ || (out && !write(*out));
        } catch (...) {
            // Out of memory in the sink: the readers waiting for their turn go on, and
            // finish() says what stopped it.
            lock.lock();
            thrown_ = std::current_exception();
            stopped_ = true;
            for (Piece& piece : pieces_)
                piece.written.notify_all();
            return;
        }
        lock.lock();
        failed_ = failed;
        if (out)
            spare_.push_back(std::move(out));
        pieces_[next_++].written.notify_one();
    }
}

bool OrderedWriter::write(Output& out)
{
    return out.drain([&](std::string_view bytes) {
        // With "," as separator, a first chunk ",{}" reaches the sink as "{}"; later chunks keep
        // theirs.
        if (std::exchange(first_, false) && bytes.starts_with(separator_))
            bytes.remove_prefix(separator_.size());
        return bytes.empty() || sink_(bytes);
    });
}

} // namespace kbc::statements
