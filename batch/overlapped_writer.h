#pragma once

#include <QIODevice>

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace kbc::batch {

// Writes on a thread of its own, so that the next piece of a statement is read and
// transformed while the last one goes to the disk, instead of the two taking turns.
// The device must not be used elsewhere until finish() has returned.
class OverlappedWriter {
public:
    explicit OverlappedWriter(QIODevice& device);
    ~OverlappedWriter();
    OverlappedWriter(const OverlappedWriter&) = delete;
    OverlappedWriter& operator=(const OverlappedWriter&) = delete;

    // Waits until the bytes given before are written, then starts on `bytes`, which must
    // stay as they are until the next write() or finish(). False once a write has failed.
    bool write(std::string_view bytes);
    // Waits until everything is written; false when any write failed.
    bool finish();

private:
    void writeAsTheyCome();

    QIODevice& device_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string_view bytes_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread thread_;
};

} // namespace kbc::batch
