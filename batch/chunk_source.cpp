#include "batch/chunk_source.h"

#include <algorithm>

namespace kbc::batch {

ChunkSource::ChunkSource(QIODevice& device, qsizetype chunkSize, QByteArray pending)
    : device_(&device)
    , start_(device.pos())
    , pending_(std::move(pending))
    , rewindable_(pending_.isEmpty() && !device.isSequential())
    , chunkSize_(std::max<qsizetype>(chunkSize, 1))
    , buffer_(new char[std::size_t(chunkSize_)])
{
}

ChunkSource::ChunkSource(QByteArrayView bytes, qsizetype chunkSize)
    : memory_(bytes)
    , chunkSize_(std::max<qsizetype>(chunkSize, 1))
{
}

std::string_view ChunkSource::next()
{
    if (failed())
        return {};
    if (!device_) {
        const qsizetype size = std::min(chunkSize_, memory_.size() - memoryAt_);
        const std::string_view piece(memory_.data() + memoryAt_, std::size_t(size));
        memoryAt_ += size;
        return piece;
    }
    if (!pending_.isEmpty()) {
        // Handed out as it is, however short: the pipeline takes pieces of any size.
        std::copy(pending_.cbegin(), pending_.cend(), buffer_.get());
        const std::string_view piece(buffer_.get(), std::size_t(pending_.size()));
        pending_.clear();
        return piece;
    }
    const qint64 size = device_->read(buffer_.get(), chunkSize_);
    if (size < 0) {
        error_ = device_->errorString();
        return {};
    }
    return {buffer_.get(), std::size_t(size)};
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
    if (bytes.empty())
        return true;
    return device.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace kbc::batch
