#pragma once

// Where a statement's bytes come from: a file, a pipe or bytes already in memory.

#include "batch/byte_buffer.h"
#include "batch/mapped_access.h"
#include "platform/file_facts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

namespace kbc::batch {

// Large enough that system calls and thread hand-overs cost next to nothing, small
// enough that a piece stays in cache on its way through.
inline constexpr qsizetype kDefaultChunkSize = qsizetype(1) << 20;

// Address space for what ChunkSource::holdAll reads, given back when the source goes.
struct HeldMemory {
    std::size_t size = 0;
    void operator()(char* memory) const;
};

class ChunkSource {
public:
    // Reads `device` from where it stands; `pending` holds bytes already taken from it
    // (to look at its first bytes) that come first.
    ChunkSource(QIODevice& device, qsizetype chunkSize, QByteArray pending = {});
    // Bytes already in memory, which must outlive the source; nothing is copied. `mapped`:
    // they are a file's mapping, which another program may cut short.
    ChunkSource(QByteArrayView bytes, qsizetype chunkSize, bool mapped = false);

    qsizetype chunkSize() const { return chunkSize_; }
    bool inMemory() const { return device_ == nullptr; }
    // Whether the device can be read again from the start (a file, not a pipe).
    bool seekable() const { return seekable_; }
    // With inMemory(): all the bytes.
    std::string_view memory() const { return {memory_.data(), std::size_t(memory_.size())}; }

    // Reads the next chunk (at most chunkSize bytes) onto the end of `buffer`; false at
    // the end and after a read error. Not for a source in memory.
    bool readMore(ByteBuffer& buffer);
    // Reads all that is left of the device into memory, for a source that cannot be read
    // twice, handing each chunk to look() as it arrives; the source is then in memory.
    // False after a read error and beyond `limit` bytes (keptTooMuch()).
    bool holdAll(qint64 limit, const std::function<void(std::string_view)>& look);
    bool keptTooMuch() const { return keptTooMuch_; }
    // Back to where the source started, for a source in memory or a seekable device.
    bool rewind();
    // Bytes given out since the start or the last rewind.
    qint64 bytesGiven() const { return given_; }

    // Runs `access` to the bytes in memory, on any thread. A mapped file cut short stops
    // it and fails the source (see touchMapped for what `access` may do).
    template <typename Access>
    bool access(Access&& access)
    {
        if (!mapped_) {
            access();
            return true;
        }
        if (touchMapped(memory(), access))
            return true;
        cutShort_ = true;
        return false;
    }

    bool failed() const { return cutShort_ || !error_.isEmpty(); }
    QString error() const { return cutShort_ ? cutShortFile() : error_; }

private:
    // Reads `count` bytes from the device into `into`, fewer only at its end.
    qint64 readDevice(char* into, qint64 count);

    QIODevice* device_ = nullptr;
    qint64 start_ = 0;
    QByteArray pending_;
    bool seekable_ = true;
    std::unique_ptr<char, HeldMemory> held_;
    bool keptTooMuch_ = false;
    qint64 given_ = 0;
    QByteArrayView memory_;
    bool mapped_ = false;
    std::atomic<bool> cutShort_ = false;
    qsizetype chunkSize_;
    QString error_;
};

// Writes all of `bytes`; false when the device failed, with its errorString() saying why.
bool writeAll(QIODevice& device, std::string_view bytes);

} // namespace kbc::batch
