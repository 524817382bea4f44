#include "batch/chunk_source.h"

#include "core/huge_pages.h"
#include "platform/file_facts.h"
#include <QCoreApplication>

#include <algorithm>
#include <cstring>

#include <sys/mman.h>

namespace kbc::batch {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::batch)
};
} // namespace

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

qint64 ChunkSource::readDevice(char* into, qint64 count)
{
    const qint64 size = readFully(*device_, into, count);
    if (size < 0) {
        error_ = device_->errorString();
        return -1;
    }
    given_ += size;
    return size;
}

bool ChunkSource::readMore(ByteBuffer& buffer)
{
    if (failed())
        return false;
    if (!pending_.isEmpty()) {
        // Handed on as it is, however short: the readers take chunks of any size.
        buffer.append({pending_.constData(), std::size_t(pending_.size())});
        given_ += pending_.size();
        pending_.clear();
        return true;
    }
    char* const into = buffer.extend(std::size_t(chunkSize_));
    const qint64 size = readDevice(into, chunkSize_);
    if (size < 0)
        return false;
    buffer.keep(into + size);
    return size > 0;
}

void HeldMemory::operator()(char* memory) const
{
    ::munmap(memory, size);
}

bool ChunkSource::holdAll(qint64 limit, const std::function<void(std::string_view)>& look)
{
    // Room for the limit and one chunk more, to tell a text over the limit, reserved
    // without memory behind it: pages come as they are written, in large pages where the
    // system has them, so that 100 MB do not take 25,000 page faults.
    const std::size_t room = std::size_t(limit + chunkSize_) + 1;
    void* const reserved = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) {
        error_ = Texts::tr("out of memory");
        return false;
    }
    adviseHugePages(reserved, room);
    held_ = std::unique_ptr<char, HeldMemory>(static_cast<char*>(reserved), HeldMemory{room});
    char* const begin = held_.get();
    qint64 size = 0;
    const auto add = [&](qint64 count) {
        look({begin + size, std::size_t(count)});
        size += count;
    };
    if (!pending_.isEmpty()) {
        std::memcpy(begin, pending_.constData(), std::size_t(pending_.size()));
        add(pending_.size());
        pending_.clear();
    }
    for (;;) {
        if (size > limit) {
            keptTooMuch_ = true;
            error_ = Texts::tr("too large");
            return false;
        }
        const qint64 count = readDevice(begin + size, chunkSize_);
        if (count < 0)
            return false;
        if (count == 0)
            break;
        add(count);
    }
    memory_ = QByteArrayView(begin, size);
    device_ = nullptr;
    return true;
}

bool ChunkSource::rewind()
{
    given_ = 0;
    if (inMemory())
        return true;
    if (!seekable_) {
        error_ = Texts::tr("cannot be read a second time");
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
