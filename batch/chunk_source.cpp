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

std::string_view ChunkSource::next(ByteBuffer& buffer)
{
    if (failed())
        return {};
    if (!device_) {
        const qsizetype size = std::min(chunkSize_, memory_.size() - memoryAt_);
        const std::string_view piece(memory_.data() + memoryAt_, std::size_t(size));
        memoryAt_ += size;
        return piece;
    }
    buffer.clear();
    if (!pending_.isEmpty()) {
        // Handed out as it is, however short: the pipeline takes pieces of any size.
        buffer.append({pending_.constData(), std::size_t(pending_.size())});
        pending_.clear();
        return buffer.view();
    }
    char* const into = buffer.extend(std::size_t(chunkSize_));
    const qint64 size = device_->read(into, chunkSize_);
    if (size < 0) {
        error_ = device_->errorString();
        return {};
    }
    buffer.keep(into + size);
    return buffer.view();
}

bool ChunkSource::rewind()
{
    if (!device_) {
        memoryAt_ = 0;
        return true;
    }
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
