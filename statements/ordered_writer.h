#pragma once

// The pieces of a text, read at the same time, each write their statements into memory of
// their own; one thread hands those outputs on in the order of the text as soon as the
// pieces before are written, and they are then reused. The readers never wait for a write
// but when they are far ahead of it, so the outputs held stay a few whatever the size of
// the text. Every export that is written as it is read (JSON, CSV, MT940) goes through it.

#include "statements/export_output.h"
#include "statements/statement_check.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace kbc::statements {

// The writer of one piece's statements into `out`, made when the piece's first statement
// comes, on the thread that reads the piece.
using PieceWriterFor = std::function<StatementVisitor(std::size_t piece, Output& out)>;
// The first block of a piece's output, from the size of the piece's text.
using FirstBlockFor = std::function<std::size_t(std::size_t textBytes)>;

class OrderedWriter {
public:
    // `separator` stands before every statement a piece writer writes, and is taken off the
    // first bytes of all (JSON's comma; the CR LF between two FIN messages).
    OrderedWriter(PieceWriterFor writerFor, FirstBlockFor firstBlock, std::string_view separator, const ByteSink& sink);
    ~OrderedWriter();
    OrderedWriter(const OrderedWriter&) = delete;
    OrderedWriter& operator=(const OrderedWriter&) = delete;

    // Asked for every piece, in order, before any is read.
    StatementVisitor visitorFor(std::size_t piece, std::string_view text);
    // Told on the reading thread when a piece was read whole (or could not be).
    void done(std::size_t piece, bool read);
    // Both, as a check takes them.
    PieceVisitors visitors();

    // Writes the pieces no one said were done (a reader that does not tell), then what
    // `end` writes, if given; false when the sink refused a write. Throws what the writing
    // thread could not do (memory ran out in the sink).
    bool finish(const std::function<void(Output&)>& end = {});

private:
    Output& outputOf(std::size_t piece);
    void writeInTurn();
    bool write(Output& out);
    void stop();

    struct Piece {
        explicit Piece(std::size_t first) : firstBlock(first) {}
        std::unique_ptr<Output> out;
        bool finished = false;
        std::size_t firstBlock = 0;
        // The reader of the piece `window_` after this one waits here until this one is
        // written: one wake for the one reader whose turn it is, not for all of them.
        std::condition_variable written;
    };

    const PieceWriterFor writerFor_;
    const FirstBlockFor firstBlock_;
    const std::string_view separator_;
    const ByteSink& sink_;
    const std::size_t window_; // pieces read ahead of the one written, at most
    std::deque<Piece> pieces_;
    std::vector<std::unique_ptr<Output>> spare_;
    std::mutex mutex_;
    std::condition_variable ready_; // for the writing thread: the next piece is finished, or the end came
    std::size_t next_ = 0;  // the first piece not written
    bool closed_ = false;   // every piece is finished: the writing thread ends when all are written
    bool stopped_ = false;  // a piece could not be read (the check throws), or the writing failed hard
    bool failed_ = false;   // the sink refused a write
    bool first_ = true;     // no byte written yet: the separator is dropped
    std::exception_ptr thrown_;
    std::thread writer_;
};

} // namespace kbc::statements
