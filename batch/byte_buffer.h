#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

namespace kbc::batch {

// Bytes of one piece of a statement: grown when a piece needs more room and otherwise
// reused from piece to piece, never zero-filled (everything in it is written first).
class ByteBuffer {
public:
    void clear() { size_ = 0; }
    std::string_view view() const { return {data_.get(), size_}; }

    // Room for `count` more bytes at the end; keep(end) then says where the writing stopped.
    char* extend(std::size_t count)
    {
        reserve(size_ + count);
        return data_.get() + size_;
    }
    void keep(const char* end) { size_ = std::size_t(end - data_.get()); }
    void append(std::string_view bytes) { keep(std::copy(bytes.begin(), bytes.end(), extend(bytes.size()))); }

private:
    void reserve(std::size_t capacity)
    {
        if (capacity <= capacity_)
            return;
        capacity_ = std::max(capacity, 2 * capacity_);
        std::unique_ptr<char[]> larger(new char[capacity_]);
        std::copy(data_.get(), data_.get() + size_, larger.get());
        data_ = std::move(larger);
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace kbc::batch
