#pragma once

// Where the export writers write, and the numbers, dates and amounts they write.

#include "statements/amount.h"
#include "statements/export_memory.h"
#include "statements/statement.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kbc::statements {

// Where the bytes a writer made go, in order: a file, a pipe, a buffer. False when they
// could not be taken, and then nothing more is given. Every writer that hands its text on
// as it goes (JSON, CSV, MT940) takes this.
using ByteSink = std::function<bool(std::string_view bytes)>;

// Where a writer writes: blocks of memory that are never moved once written, so that
// a view of what was written stays valid while the writer writes on. A block that is
// full starts the next, twice as large. What was written is handed on with drain(),
// which keeps the blocks for what is written next: an export of any size reuses a few.
// Every write first asks for room, which within a block is one comparison: the writers
// write a dozen small pieces for every entry.
class Output {
public:
    explicit Output(std::size_t firstBlock);

    // At least `bytes` free at the place returned; advance() past what was written there.
    char* room(std::size_t bytes)
    {
        if (std::size_t(end_ - at_) < bytes)
            nextBlock(bytes);
        return at_;
    }
    void advance(char* to) { at_ = to; }

    void put(char c)
    {
        *room(1) = c;
        ++at_;
    }
    void put(std::string_view text) { at_ = std::copy(text.begin(), text.end(), room(text.size())); }

    // Where the writing stands, so that what was written after it can be taken back (a
    // statement that fails halfway); good until the next drain().
    struct Mark {
        std::size_t block = 0;
        char* at = nullptr;
    };
    Mark mark() const { return {current_, at_}; }
    void backTo(Mark mark)
    {
        current_ = mark.block;
        at_ = mark.at;
        end_ = blocks_[current_].memory.get() + blocks_[current_].size;
    }

    // What was written, in order, to `write`; then empty again, its blocks kept. False
    // when a write failed (the rest is not handed on).
    bool drain(const ByteSink& write);

private:
    void nextBlock(std::size_t bytes);

    struct FreeBlock {
        void operator()(char* block) const;
    };
    struct Block {
        std::unique_ptr<char[], FreeBlock> memory;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    std::vector<Block> blocks_;
    std::size_t current_ = 0;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

void putNumber(Output& out, qint64 number);
// YYYY-MM-DD
void putIsoDate(Output& out, const Date& date);
// "-11.59", "9": a point (or `decimalMark`) and the decimals as written.
void putAmount(Output& out, Amount amount, char decimalMark = '.');

} // namespace kbc::statements
