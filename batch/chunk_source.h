#pragma once

// Where a statement's bytes come from: a file, a pipe or bytes already in memory.

#include "batch/byte_buffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <string_view>

namespace kbc::batch {

// Large enough that system calls and thread hand-overs cost next to nothing, small
// enough that a piece stays in cache on its way through.
inline constexpr qsizetype kDefaultChunkSize = qsizetype(1) << 20;

class ChunkSource {
public:
    // Reads `device` from where it stands; `pending` holds bytes already taken from it
    // (to look at its first bytes) that come first.
    ChunkSource(QIODevice& device, qsizetype chunkSize, QByteArray pending = {});
    // Bytes already in memory, which must outlive the source; nothing is copied.
    ChunkSource(QByteArrayView bytes, qsizetype chunkSize);

    qsizetype chunkSize() const { return chunkSize_; }
    bool inMemory() const { return device_ == nullptr; }
    // With inMemory(): all the bytes.
    std::string_view memory() const { return {memory_.data(), std::size_t(memory_.size())}; }

    // Reads the next chunk (at most chunkSize bytes) onto the end of `buffer`; false at
    // the end and after a read error. Not for a source in memory.
    bool readMore(ByteBuffer& buffer);
    // Back to where the source started. Only for seekable devices without pending bytes.
    bool rewind();

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    QIODevice* device_ = nullptr;
    qint64 start_ = 0;
    QByteArray pending_;
    bool rewindable_ = true;
    QByteArrayView memory_;
    qsizetype chunkSize_;
    QString error_;
};

// Writes all of `bytes`; false when the device failed, with its errorString() saying why.
bool writeAll(QIODevice& device, std::string_view bytes);

} // namespace kbc::batch
