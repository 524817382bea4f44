#pragma once

// Statements written as MT940 on a thread of their own while the reader reads on: the
// reader's pass and the writer's then take the time of the slower, not of both. The
// text and the problems are those writeMt940 gives for the statements in the order
// they were handed over; with a sink, the text goes to it as it is made, a batch of
// statements at a time, so that it is never held whole.

#include "statements/export_output.h"
#include "statements/mt940_writer.h"

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kbc::statements {

// Told on the writer's thread of each statement once written: its text (empty where it
// could not be written), before the text goes to the sink.
using Mt940Written = std::function<void(const Statement& statement, QByteArrayView text)>;

class Mt940Pipe {
public:
    // `problems` and `sink` are the writer's until finish() returns.
    Mt940Pipe(const Mt940Options& options, ProblemList& problems, ByteSink sink = {}, Mt940Written written = {});
    ~Mt940Pipe();
    Mt940Pipe(const Mt940Pipe&) = delete;
    Mt940Pipe& operator=(const Mt940Pipe&) = delete;

    // A copy is kept (its texts shared, not copied), so the reader may reuse its statement.
    void add(const Statement& statement);
    // Waits until every statement is written; the text of those writeMt940 wrote whole,
    // or with a sink, nothing.
    QByteArray finish();
    // A sink that said it could not take the text.
    bool sinkFailed() const { return sinkFailed_; }

private:
    void handOver();
    void write();

    const Mt940Options options_;
    ProblemList& problems_;
    const ByteSink sink_;
    const Mt940Written written_;
    bool sinkFailed_ = false;
    std::vector<Statement> gathered_; // handed over a batch at a time, so the threads seldom meet
    std::size_t used_ = 0;            // of gathered_: the rest are the writer's, given back to fill
    std::size_t gatheredEntries_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<Statement>> waiting_;
    std::vector<std::vector<Statement>> spare_; // batches written, given back
    bool closed_ = false;
    QByteArray out_;
    std::thread writer_;
};

} // namespace kbc::statements
