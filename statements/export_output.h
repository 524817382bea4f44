#pragma once

// Where the export writers write, and the numbers, dates and amounts they write.

#include "statements/amount.h"
#include "statements/export_memory.h"
#include "statements/statement.h"
#include "statements/statement_export.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kbc::statements {

// Where a writer writes: blocks of memory that are never moved or copied once
// written, so that an export of millions of entries does not grow by copying. The
// first block holds what the text is expected to give; should it not, each next block
// is twice the one before. Every write first asks for room, which within a block is
// one comparison: the writers write a dozen small pieces for every entry.
class Output {
public:
    explicit Output(std::size_t expectedBytes) : blockSize_(expectedBytes) { startBlock(0); }

    // At least `bytes` free at the place returned; advance() past what was written there.
    char* room(std::size_t bytes)
    {
        if (std::size_t(end_ - at_) < bytes)
            startBlock(bytes);
        return at_;
    }
    void advance(char* to) { at_ = to; }

    void put(char c)
    {
        *room(1) = c;
        ++at_;
    }
    void put(std::string_view text) { at_ = std::copy(text.begin(), text.end(), room(text.size())); }

    // Hands what was written, in order, to the export that keeps it.
    void moveTo(std::vector<std::string_view>& parts, std::vector<StatementExport::Block>& blocks)
    {
        parts_.emplace_back(blockStart_, std::size_t(at_ - blockStart_));
        parts.insert(parts.end(), parts_.begin(), parts_.end());
        std::move(blocks_.begin(), blocks_.end(), std::back_inserter(blocks));
        blocks_.clear();
        parts_.clear();
        blockStart_ = at_ = end_ = nullptr;
    }

private:
    void startBlock(std::size_t bytes)
    {
        if (!blocks_.empty()) {
            parts_.emplace_back(blockStart_, std::size_t(at_ - blockStart_));
            blockSize_ *= 2;
        }
        blockSize_ = std::max(blockSize_, bytes);
        blocks_.emplace_back(newBlock(blockSize_));
        blockStart_ = at_ = blocks_.back().get();
        end_ = at_ + blockSize_;
    }

    std::size_t blockSize_;

    char* blockStart_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
    std::vector<StatementExport::Block> blocks_;
    std::vector<std::string_view> parts_; // of the blocks before the last
};

void putNumber(Output& out, qint64 number);
// YYYY-MM-DD
void putIsoDate(Output& out, const Date& date);
// "-11.59", "9": a point and the decimals as written.
void putAmount(Output& out, Amount amount);

} // namespace kbc::statements
