#include "batch/chunk_source.h"

#include <algorithm>

namespace kbc::batch {

ChunkSource::ChunkSource(QIODevice& device, qsizetype chunkSize, QByteArray pending)
    : device_(&device)
    , start_(device.pos())
    , pending_(std::move(pending))
    , rewindable_(pending_.isEmpty() && !device.isSequential())
    , chunkSize_(std::max<qsizetype>(chunkSize, 1))
{
}

ChunkSource::ChunkSource(QByteArrayView bytes, qsizetype chunkSize)
    : memory_(bytes)
    , chunkSize_(std::max<qsizetype>(chunkSize, 1))
{
}

bool ChunkSource::readMore(ByteBuffer& buffer)
{
    if (failed())
        return false;
    if (!pending_.isEmpty()) {
        // Handed on as it is, however short: the readers take chunks of any size.
        buffer.append({pending_.constData(), std::size_t(pending_.size())});
        pending_.clear();
        return true;
    }
    char* const into = buffer.extend(std::size_t(chunkSize_));
    const qint64 size = device_->read(into, chunkSize_);
    if (size < 0) {
        error_ = device_->errorString();
        return false;
    }
    buffer.keep(into + size);
    return size > 0;
}

bool ChunkSource::rewind()
{
    if (inMemory())
        return true;
    if (!rewindable_) {
        error_ = QStringLiteral("cannot be read a second time");
        return false;
    }
    if (!device_->seek(start_)) {
        error_ = device_->errorString();
        return false;
    }
    return true;
}

bool writeAll(QIODevice& device, std::string_view bytes)
{
    // A write cut short (the disk filled up) is tried again for the rest, so that the
    // device gets to report the reason; a short count alone comes without one.
    while (!bytes.empty()) {
        const qint64 written = device.write(bytes.data(), qint64(bytes.size()));
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace kbc::batch
