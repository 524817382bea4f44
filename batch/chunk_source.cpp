#include "batch/chunk_source.h"

#include <algorithm>

namespace kbc::batch {

ChunkSource::ChunkSource(QIODevice& device, qsizetype chunkSize, QByteArray pending)
    : device_(&device)
    , start_(device.pos())
    , pending_(std::move(pending))
    , seekable_(pending_.isEmpty() && !device.isSequential())
    , chunkSize_(std::max<qsizetype>(chunkSize, 1))
{
}

ChunkSource::ChunkSource(QByteArrayView bytes, qsizetype chunkSize, bool mapped)
    : memory_(bytes)
    , mapped_(mapped)
    , chunkSize_(std::max<qsizetype>(chunkSize, 1))
{
}

qint64 ChunkSource::readDevice(char* into)
{
    const qint64 size = device_->read(into, chunkSize_);
    if (size < 0) {
        error_ = device_->errorString();
        return -1;
    }
    given_ += size;
    if (afterRead_)
        afterRead_();
    return size;
}

bool ChunkSource::readMore(ByteBuffer& buffer)
{
    if (failed())
        return false;
    if (nextKept_ < kept_.size()) {
        // A kept chunk is given out once more and then let go.
        QByteArray& chunk = kept_[nextKept_++];
        buffer.append({chunk.constData(), std::size_t(chunk.size())});
        given_ += chunk.size();
        chunk = QByteArray();
        return true;
    }
    if (!pending_.isEmpty()) {
        // Handed on as it is, however short: the readers take chunks of any size.
        buffer.append({pending_.constData(), std::size_t(pending_.size())});
        given_ += pending_.size();
        pending_.clear();
        return true;
    }
    char* const into = buffer.extend(std::size_t(chunkSize_));
    const qint64 size = readDevice(into);
    if (size < 0)
        return false;
    buffer.keep(into + size);
    return size > 0;
}

std::string_view ChunkSource::readAndKeep(qint64 limit)
{
    if (failed())
        return {};
    QByteArray chunk;
    if (!pending_.isEmpty()) {
        chunk = std::move(pending_);
        pending_.clear();
    } else {
        chunk.resize(chunkSize_);
        const qint64 size = readDevice(chunk.data());
        if (size <= 0)
            return {};
        chunk.resize(size);
    }
    keptSize_ += chunk.size();
    if (keptSize_ > limit) {
        keptTooMuch_ = true;
        error_ = QStringLiteral("too large");
        return {};
    }
    kept_.push_back(std::move(chunk));
    return {kept_.back().constData(), std::size_t(kept_.back().size())};
}

bool ChunkSource::rewind()
{
    given_ = 0;
    if (inMemory())
        return true;
    if (!kept_.empty()) {
        nextKept_ = 0;
        return true;
    }
    if (!seekable_) {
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
