/*
 * Hands one piece at a time from the caller to a writing thread: busy_, guarded by the mutex, says
 * whose turn it is.
 */
#include "batch/overlapped_writer.h"

#include "batch/chunk_source.h"

namespace kbc::batch {

// thread_ is declared last, so the members it uses exist before it starts.
OverlappedWriter::OverlappedWriter(QIODevice& device)
    : device_(device)
    , thread_([this] { writeAsTheyCome(); })
{
}

OverlappedWriter::~OverlappedWriter()
{
    finish();
}

bool OverlappedWriter::write(std::string_view bytes)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    // The failure is an earlier piece's; the new bytes are then not taken.
    if (failed_)
        return false;
    bytes_ = bytes;
    busy_ = true;
    changed_.notify_all();
    return true;
}

bool OverlappedWriter::finish()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        stopping_ = true;
        changed_.notify_all();
    }
    // The destructor calls this again after an explicit finish(), with nothing left to join.
    if (thread_.joinable())
        thread_.join();
    return !failed_;
}

void OverlappedWriter::writeAsTheyCome()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_)
            return;
        const std::string_view bytes = bytes_;
        lock.unlock();
        const bool written = writeAll(device_, bytes);
        lock.lock();
        failed_ = failed_ || !written;
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace kbc::batch
