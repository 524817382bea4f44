#pragma once

// Reading a statement in pieces, from a file, a pipe or bytes already in memory.

#include "batch/byte_buffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <string_view>

namespace kbc::batch {

// Large enough that system calls cost next to nothing, small enough to stay in cache.
inline constexpr qsizetype kDefaultChunkSize = qsizetype(1) << 20;

class ChunkSource {
public:
    // Reads `device` from where it stands; `pending` holds bytes already taken from it
    // (to look at its first bytes) that come first.
    ChunkSource(QIODevice& device, qsizetype chunkSize, QByteArray pending = {});
    // Hands out slices of `bytes`, which must outlive the source; nothing is copied.
    ChunkSource(QByteArrayView bytes, qsizetype chunkSize);

    // The next piece, at most chunkSize bytes, read into `buffer` where it has to be read;
    // empty at the end and after a read error.
    std::string_view next(ByteBuffer& buffer);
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
    qsizetype memoryAt_ = 0;
    qsizetype chunkSize_;
    QString error_;
};

// Writes all of `bytes`; false when the device failed, with its errorString() saying why.
bool writeAll(QIODevice& device, std::string_view bytes);

} // namespace kbc::batch
