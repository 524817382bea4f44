#include "statements/mt940_pipe.h"

#include <utility>

namespace kbc::statements {

namespace {

// A batch: enough that handing it over costs nothing beside writing it, few enough
// that the writer starts soon and has little left once the reader is done. At most a
// few batches wait, so memory stays bounded; small ones keep that memory in pages
// already touched (with 32, a 10 MB file took 1,300 page faults more).
constexpr std::size_t kBatchStatements = 8;
constexpr std::size_t kBatchEntries = 1024;
constexpr std::size_t kWaitingBatches = 2;

} // namespace

Mt940Pipe::Mt940Pipe(const Mt940Options& options, ProblemList& problems, ByteSink sink, Mt940Written written)
    : options_(options), problems_(problems), sink_(std::move(sink)), written_(std::move(written)), writer_([this] { write(); })
{
}

Mt940Pipe::~Mt940Pipe()
{
    if (writer_.joinable())
        finish();
}

void Mt940Pipe::add(const Statement& statement)
{
    // Into a statement the writer is done with where there is one: its lists keep their
    // room, so that the copy allocates nothing.
    if (used_ < gathered_.size())
        gathered_[used_] = statement;
    else
        gathered_.push_back(statement);
    ++used_;
    gatheredEntries_ += statement.transactions.size();
    if (used_ >= kBatchStatements || gatheredEntries_ >= kBatchEntries)
        handOver();
}

void Mt940Pipe::handOver()
{
    gathered_.resize(used_);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kWaitingBatches; });
    waiting_.push_back(std::exchange(gathered_, {}));
    if (!spare_.empty()) {
        gathered_ = std::move(spare_.back());
        spare_.pop_back();
    }
    used_ = 0;
    gatheredEntries_ = 0;
    changed_.notify_all();
}

QByteArray Mt940Pipe::finish()
{
    if (used_ > 0)
        handOver();
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
    writer_.join();
    return std::move(out_);
}

void Mt940Pipe::write()
{
    for (;;) {
        std::vector<Statement> batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !waiting_.empty() || closed_; });
            if (waiting_.empty())
                return;
            batch = std::move(waiting_.front());
            waiting_.pop_front();
        }
        changed_.notify_all();
        for (const Statement& statement : batch) {
            const qsizetype before = out_.size();
            writeMt940(statement, options_, out_, problems_);
            if (written_)
                written_(statement, QByteArrayView(out_).sliced(before));
        }
        if (sink_) {
            sinkFailed_ = sinkFailed_ || !sink_(std::string_view(out_.constData(), std::size_t(out_.size())));
            out_.resize(0); // its room kept for the next batch
        }
        // Back to the reader to be filled again; the texts it shares are let go now.
        for (Statement& statement : batch)
            statement.owned = {};
        const std::lock_guard lock(mutex_);
        if (spare_.size() < kWaitingBatches)
            spare_.push_back(std::move(batch));
    } // a batch not given back is freed after the lock
}

} // namespace kbc::statements
