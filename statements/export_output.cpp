/*
 * Keeps what the writers write in a series of memory blocks and hands it on in order. at_ and end_
 * bound the free part of the current block, whose `used` is set only when it is left or drained.
 * The helpers below ask for room first, write in place, then advance.
 */
#include "statements/export_output.h"

#include "statements/export_memory.h"
#include "core/number_text.h"

#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <iterator>

namespace kbc::statements {

Output::Output(std::size_t firstBlock)
{
    Block& block = blocks_.emplace_back();
    block.size = firstBlock;
    block.memory.reset(newBlock(block.size));
    at_ = block.memory.get();
    end_ = at_ + block.size;
}

void Output::FreeBlock::operator()(char* block) const { std::free(block); }

void Output::nextBlock(std::size_t bytes)
{
    blocks_[current_].used = std::size_t(at_ - blocks_[current_].memory.get());
    ++current_;
    // A block kept from before that is too small for this write gives way to a larger one.
    if (current_ == blocks_.size() || blocks_[current_].size < bytes) {
        Block block;
        // After a block of 1000 bytes this asks for 2000, or for 5000 when a single write needs
        // that many, so no write is split.
        block.size = std::max(2 * blocks_[current_ - 1].size, bytes);
        block.memory.reset(newBlock(block.size));
        if (current_ == blocks_.size())
            blocks_.push_back(std::move(block));
        else
            blocks_[current_] = std::move(block);
    }
    at_ = blocks_[current_].memory.get();
    end_ = at_ + blocks_[current_].size;
}

bool Output::drain(const ByteSink& write)
{
    blocks_[current_].used = std::size_t(at_ - blocks_[current_].memory.get());
    bool written = true;
    for (std::size_t i = 0; i <= current_ && written; ++i)
        written = blocks_[i].used == 0 || write(std::string_view(blocks_[i].memory.get(), blocks_[i].used));
    // Done after a failed write too: what was not handed on is dropped, and later writes overwrite
    // the blocks from the first.
    current_ = 0;
    at_ = blocks_[0].memory.get();
    end_ = at_ + blocks_[0].size;
    return written;
}

void putNumber(Output& out, qint64 number)
{
    // The longest 64-bit number takes 20 characters, a sign and 19 digits, so to_chars() does not
    // run out of room.
    char* const at = out.room(24);
    out.advance(std::to_chars(at, at + 24, number).ptr);
}

void putIsoDate(Output& out, const Date& date)
{
    char* const at = out.room(10);
    writeDigits(at, date.year, 4);
    at[4] = '-';
    writeDigits(at + 5, date.month, 2);
    at[7] = '-';
    writeDigits(at + 8, date.day, 2);
    out.advance(at + 10);
}

void putAmount(Output& out, Amount amount, char decimalMark)
{
    out.advance(writeDecimal(out.room(decimalRoom(amount.decimals)), amount.units, amount.decimals, {.mark = decimalMark}));
}

} // namespace kbc::statements
