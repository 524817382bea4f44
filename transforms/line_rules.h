#pragma once

// The two statement transforms, written once over the code unit: char16_t for the
// document text and char for the bytes of UTF-8 and ISO-8859-1 files. Both rules
// look only at ASCII characters, which every one of these encodings stores as the
// same single unit, so the same code gives the same result on either form.

#include <QStringView>

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kbc::rules {

template <typename Unit>
concept CodeUnit = std::same_as<Unit, char> || std::same_as<Unit, char16_t>;

inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';

// First occurrence of `unit` in [first, last), or `last`. Uses the vectorised
// searches of the C library and of Qt, for the short rests the block loops leave.
template <CodeUnit Unit>
const Unit* findUnit(const Unit* first, const Unit* last, Unit unit)
{
    if (first == last)
        return last;
    if constexpr (std::same_as<Unit, char>) {
        const void* hit = std::memchr(first, unit, static_cast<std::size_t>(last - first));
        return hit ? static_cast<const Unit*>(hit) : last;
    } else {
        const qsizetype at = QStringView(first, last - first).indexOf(QChar(unit));
        return at < 0 ? last : first + at;
    }
}

// The hot loops look at a text a block of 32 units at a time: comparisons of whole
// blocks, combined, then turned into a mask whose bit i stands for unit i of the block.
// A line is ~31 units long, so a call of the C library per line would cost more than
// the rule itself; the blocks go over the text with a few instructions per 32 units
// and stop only at the places to change. SSE2, which every x86-64 processor has,
// compares 16 bytes in one instruction; elsewhere plain loops give the same masks.
inline constexpr std::ptrdiff_t kBlockUnits = 32;

#if defined(__SSE2__)
template <CodeUnit Unit>
struct Block {
    __m128i part[2 * sizeof(Unit)]; // -1 in every unit that compared equal, else 0
};

template <CodeUnit Unit>
Block<Unit> unitsEqual(const Unit* at, Unit unit)
{
    const auto part = [at, unit](int i) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at) + i);
        if constexpr (sizeof(Unit) == 1)
            return _mm_cmpeq_epi8(units, _mm_set1_epi8(unit));
        else
            return _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(unit)));
    };
    // Written out rather than looped, so that the parts stay in registers.
    if constexpr (sizeof(Unit) == 1)
        return {{part(0), part(1)}};
    else
        return {{part(0), part(1), part(2), part(3)}};
}

template <CodeUnit Unit>
Block<Unit> operator&(const Block<Unit>& a, const Block<Unit>& b)
{
    const auto part = [&](int i) { return _mm_and_si128(a.part[i], b.part[i]); };
    if constexpr (sizeof(Unit) == 1)
        return {{part(0), part(1)}};
    else
        return {{part(0), part(1), part(2), part(3)}};
}

template <CodeUnit Unit>
std::uint32_t maskOf(const Block<Unit>& block)
{
    const auto bits = [](__m128i bytes) { return std::uint32_t(_mm_movemask_epi8(bytes)); };
    if constexpr (sizeof(Unit) == 1)
        return bits(block.part[0]) | bits(block.part[1]) << 16;
    else // 16-bit lanes of 0 or -1 pack to bytes of 0 or -1
        return bits(_mm_packs_epi16(block.part[0], block.part[1]))
            | bits(_mm_packs_epi16(block.part[2], block.part[3])) << 16;
}
#else
template <CodeUnit Unit>
struct Block {
    std::uint32_t bits;
};

template <CodeUnit Unit>
Block<Unit> unitsEqual(const Unit* at, Unit unit)
{
    Block<Unit> block{0};
    for (int i = 0; i < kBlockUnits; ++i)
        block.bits |= std::uint32_t(at[i] == unit) << i;
    return block;
}

template <CodeUnit Unit>
Block<Unit> operator&(const Block<Unit>& a, const Block<Unit>& b)
{
    return {a.bits & b.bits};
}

template <CodeUnit Unit>
std::uint32_t maskOf(const Block<Unit>& block)
{
    return block.bits;
}
#endif

// Mask of the units of the block at `at` that equal `unit`.
template <CodeUnit Unit>
std::uint32_t equalMask(const Unit* at, Unit unit)
{
    return maskOf(unitsEqual(at, unit));
}

// Bits set in a mask, without a branch (a count loop would mispredict on every line
// end) and without the library call std::popcount makes for a processor of unknown kind.
inline std::size_t bitCount(std::uint32_t mask)
{
    mask -= (mask >> 1) & 0x55555555u;
    mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
    mask = (mask + (mask >> 4)) & 0x0F0F0F0Fu;
    return (mask * 0x01010101u) >> 24;
}

// Finds the line ends of a text one after the other, a block at a time, for a reader
// that stops at every line: a search of the library per line costs more than its line.
template <CodeUnit Unit>
class UnitFinder {
public:
    UnitFinder(const Unit* begin, const Unit* end, Unit unit) : block_(begin), end_(end), unit_(unit) { load(); }

    // The first `unit` at or after `from`, or the end; `from` never goes back.
    const Unit* next(const Unit* from)
    {
        for (;;) {
            if (end_ - block_ < kBlockUnits)
                return findUnit(std::max(from, block_), end_, unit_);
            const std::ptrdiff_t skip = from - block_;
            const std::uint32_t mask = skip <= 0 ? mask_ : skip < kBlockUnits ? mask_ & (~0u << skip) : 0;
            if (mask != 0) {
                mask_ = mask & (mask - 1);
                return block_ + std::countr_zero(mask);
            }
            block_ += kBlockUnits;
            load();
        }
    }

private:
    void load() { mask_ = end_ - block_ >= kBlockUnits ? equalMask(block_, unit_) : 0; }

    const Unit* block_;
    const Unit* const end_;
    const Unit unit_;
    std::uint32_t mask_ = 0; // the units of the block at block_ not yet given
};

// Copies [from, to) to `out` in steps of 16 bytes, the first two always, and so reads
// and writes up to 32 bytes past `to` and past what it writes; for the block loops,
// which keep more than that of the text and of the room for it ahead. Gives the end
// of the copy.
template <CodeUnit Unit>
Unit* copyAhead(const Unit* from, const Unit* to, Unit* out)
{
    constexpr std::ptrdiff_t step = 16 / sizeof(Unit);
    std::memcpy(out, from, 32);
    for (std::ptrdiff_t at = 2 * step; at < to - from; at += step)
        std::memcpy(out + at, from + at, 16);
    return out + (to - from);
}

struct LineEndCount {
    std::size_t crLf = 0;   // CR directly followed by LF
    std::size_t bareLf = 0; // LF not preceded by CR
};

// Counts the line ends of `text`. `previous` is the unit just before the text (for a
// text read in pieces), so that a CR at the end of one piece pairs with an LF at the
// start of the next.
template <CodeUnit Unit>
LineEndCount countLineEnds(std::basic_string_view<Unit> text, Unit previous = Unit(0))
{
    LineEndCount count;
    const Unit* const begin = text.data();
    const Unit* const end = begin + text.size();
    const Unit* at = begin;
    // The CR of a CR LF may be the last unit of the block before.
    std::uint32_t crBefore = previous == Unit(kCr);
    for (; end - at >= kBlockUnits; at += kBlockUnits) {
        const std::uint32_t lfs = equalMask(at, Unit(kLf));
        const std::uint32_t crs = equalMask(at, Unit(kCr));
        const std::uint32_t crLfs = lfs & (crs << 1 | crBefore);
        // A text has one kind of line end as a rule, so these branches are foreseen.
        if (crLfs != 0)
            count.crLf += bitCount(crLfs);
        if (lfs != crLfs)
            count.bareLf += bitCount(lfs ^ crLfs);
        crBefore = crs >> (kBlockUnits - 1);
    }
    for (const Unit* lf = findUnit(at, end, Unit(kLf)); lf != end; lf = findUnit(lf + 1, end, Unit(kLf))) {
        const Unit before = lf == begin ? previous : lf[-1];
        if (before == Unit(kCr))
            ++count.crLf;
        else
            ++count.bareLf;
    }
    return count;
}

// Whether `text` holds a CR LF; `previous` is the unit just before the text. Looks for
// the CR, which a text with bare LF line ends rarely holds, so that the library's search
// runs over the whole text at once instead of stopping at every line end.
template <CodeUnit Unit>
bool holdsCrLf(std::basic_string_view<Unit> text, Unit previous = Unit(0))
{
    const Unit* const begin = text.data();
    const Unit* const end = begin + text.size();
    if (previous == Unit(kCr) && begin != end && *begin == Unit(kLf))
        return true;
    for (const Unit* cr = findUnit(begin, end, Unit(kCr)); cr != end; cr = findUnit(cr + 1, end, Unit(kCr))) {
        if (cr + 1 != end && cr[1] == Unit(kLf))
            return true;
    }
    return false;
}

// Writes `text` to `out` with CR LF in the place of every LF; every other unit, a
// bare CR included, is copied as it is. `out` must hold text.size() plus the number
// of LF units. Gives the end of what was written.
template <CodeUnit Unit>
Unit* copyWithCrLf(std::basic_string_view<Unit> text, Unit* out)
{
    const Unit* from = text.data();
    const Unit* const end = from + text.size();
    // Whole blocks while a block more lies ahead, for copyAhead; the room in `out` ahead
    // is never less than the text ahead.
    for (const Unit* block = from; end - block >= 2 * kBlockUnits; block += kBlockUnits) {
        for (std::uint32_t lfs = equalMask(block, Unit(kLf)); lfs != 0; lfs &= lfs - 1) {
            const Unit* const lf = block + std::countr_zero(lfs);
            out = copyAhead(from, lf, out);
            *out++ = Unit(kCr);
            *out++ = Unit(kLf);
            from = lf + 1;
        }
    }
    for (;;) {
        const Unit* lf = findUnit(from, end, Unit(kLf));
        out = std::copy(from, lf, out);
        if (lf == end)
            return out;
        *out++ = Unit(kCr);
        *out++ = Unit(kLf);
        from = lf + 1;
    }
}

inline constexpr std::ptrdiff_t kFilledValueLength = 10;

// Zeros that fill the line starting at `line` of a text ending at `end`: a line tagged
// ":25:" or ":28:" whose value is one to nine ASCII digits, up to the line's CR LF or
// the end of the text, gets as many zeros as make the value ten digits long. Any
// other line gets none.
template <CodeUnit Unit>
std::ptrdiff_t zerosForLine(const Unit* line, const Unit* end)
{
    constexpr std::ptrdiff_t tagLength = 4;
    if (end - line <= tagLength || line[0] != Unit(':') || line[1] != Unit('2')
        || (line[2] != Unit('5') && line[2] != Unit('8')) || line[3] != Unit(':'))
        return 0;
    const Unit* const value = line + tagLength;
    const Unit* const valueEnd = std::find_if(value, std::min(end, value + kFilledValueLength),
                                              [](Unit u) { return u < Unit('0') || u > Unit('9'); });
    const std::ptrdiff_t digits = valueEnd - value;
    if (digits < 1 || digits >= kFilledValueLength)
        return 0;
    // The digits must be all of the value: the text ends there, or the line's CR LF follows.
    const bool lineEnds = valueEnd == end || (end - valueEnd >= 2 && valueEnd[0] == Unit(kCr) && valueEnd[1] == Unit(kLf));
    return lineEnds ? kFilledValueLength - digits : 0;
}

// Where zeros go: `zeros` units of '0' are inserted before position `at` of the text.
struct ZeroFill {
    std::size_t at;
    std::ptrdiff_t zeros;
};

// Calls visit(ZeroFill) for every value to fill, in the order of the text. Lines are
// separated by CR LF only (a bare CR or LF is an ordinary character of its line), and
// whatever follows the last CR LF is a line as well: it is filled like any other, so no
// character of the text is ever dropped.
template <CodeUnit Unit, typename Visit>
void forEachZeroFill(std::basic_string_view<Unit> text, Visit&& visit)
{
    const Unit* const begin = text.data();
    const Unit* const end = begin + text.size();
    const auto fillLine = [&](const Unit* line) {
        if (const std::ptrdiff_t zeros = zerosForLine(line, end))
            visit(ZeroFill{static_cast<std::size_t>(line - begin) + 4, zeros});
    };
    fillLine(begin);
    if (text.size() < 2)
        return;
    // Every other line starts just after a CR LF; the blocks stop only where an LF is
    // followed by ":2", which few lines start with, and the CR is looked at there.
    const Unit* at = begin + 2;
    for (; end - at > kBlockUnits; at += kBlockUnits) {
        std::uint32_t starts =
            maskOf(unitsEqual(at - 1, Unit(kLf)) & unitsEqual(at, Unit(':')) & unitsEqual(at + 1, Unit('2')));
        for (; starts != 0; starts &= starts - 1) {
            const Unit* const line = at + std::countr_zero(starts);
            if (line[-2] == Unit(kCr))
                fillLine(line);
        }
    }
    for (; at < end; ++at) {
        if (at[-2] == Unit(kCr) && at[-1] == Unit(kLf))
            fillLine(at);
    }
}

// Finds every value to fill (see forEachZeroFill). Gives the number of units the fills add.
template <CodeUnit Unit>
std::size_t findZeroFills(std::basic_string_view<Unit> text, std::vector<ZeroFill>& fills)
{
    std::size_t added = 0;
    forEachZeroFill(text, [&](ZeroFill fill) {
        fills.push_back(fill);
        added += static_cast<std::size_t>(fill.zeros);
    });
    return added;
}

// Writes `text` to `out` with the zeros of `fills` inserted. `out` must hold
// text.size() plus the units the fills add. Gives the end of what was written.
template <CodeUnit Unit>
Unit* copyWithZeroFills(std::basic_string_view<Unit> text, const std::vector<ZeroFill>& fills, Unit* out)
{
    std::size_t from = 0;
    for (const ZeroFill& fill : fills) {
        out = std::copy(text.data() + from, text.data() + fill.at, out);
        out = std::fill_n(out, fill.zeros, Unit('0'));
        from = fill.at;
    }
    return std::copy(text.data() + from, text.data() + text.size(), out);
}

// The most units Add Zeros can add to a text of `size` units: a filled line takes five
// units at least and, but for the first, a CR LF before it, and gets nine zeros at most.
inline std::size_t mostZerosAdded(std::size_t size)
{
    return std::size_t(kFilledValueLength - 1) * ((size + 2) / 7 + 1);
}

// Finds the values to fill and writes the filled text in one pass, for a text that is
// read once: `out` must hold text.size() plus mostZerosAdded(text.size()). Gives the
// end of what was written and the number of values filled.
template <CodeUnit Unit>
std::pair<Unit*, std::size_t> copyFillingZeros(std::basic_string_view<Unit> text, Unit* out)
{
    std::size_t from = 0;
    std::size_t filled = 0;
    forEachZeroFill(text, [&](ZeroFill fill) {
        out = std::copy(text.data() + from, text.data() + fill.at, out);
        out = std::fill_n(out, fill.zeros, Unit('0'));
        from = fill.at;
        ++filled;
    });
    return {std::copy(text.data() + from, text.data() + text.size(), out), filled};
}

} // namespace kbc::rules
