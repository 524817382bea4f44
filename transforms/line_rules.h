#pragma once

// The two statement transforms, written once over the code unit: char16_t for the
// document text and char for the bytes of UTF-8 and ISO-8859-1 files. Both rules
// look only at ASCII characters, which every one of these encodings stores as the
// same single unit, so the same code gives the same result on either form.

#include <QStringView>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace kbc::rules {

template <typename Unit>
concept CodeUnit = std::same_as<Unit, char> || std::same_as<Unit, char16_t>;

inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';

// First occurrence of `unit` in [first, last), or `last`. Uses the vectorised
// searches of the C library and of Qt: the line scan is the hot loop of both rules.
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
    for (const Unit* lf = findUnit(begin, end, Unit(kLf)); lf != end;
         lf = findUnit(lf + 1, end, Unit(kLf))) {
        const Unit before = lf == begin ? previous : lf[-1];
        if (before == Unit(kCr))
            ++count.crLf;
        else
            ++count.bareLf;
    }
    return count;
}

// Writes `text` to `out` with CR LF in the place of every LF; every other unit, a
// bare CR included, is copied as it is. `out` must hold text.size() plus the number
// of LF units. Gives the end of what was written.
template <CodeUnit Unit>
Unit* copyWithCrLf(std::basic_string_view<Unit> text, Unit* out)
{
    const Unit* from = text.data();
    const Unit* const end = from + text.size();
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

// Zeros that fill the line [line, lineEnd) (its CR LF excluded): a line tagged
// ":25:" or ":28:" whose value is one to nine ASCII digits gets as many zeros as
// make the value ten digits long. Any other line gets none.
template <CodeUnit Unit>
std::ptrdiff_t zerosForLine(const Unit* line, const Unit* lineEnd)
{
    constexpr std::ptrdiff_t tagLength = 4;
    const std::ptrdiff_t valueLength = (lineEnd - line) - tagLength;
    if (valueLength < 1 || valueLength >= kFilledValueLength)
        return 0;
    if (line[0] != Unit(':') || line[1] != Unit('2') || (line[2] != Unit('5') && line[2] != Unit('8'))
        || line[3] != Unit(':'))
        return 0;
    const bool allDigits = std::all_of(line + tagLength, lineEnd,
                                       [](Unit u) { return u >= Unit('0') && u <= Unit('9'); });
    return allDigits ? kFilledValueLength - valueLength : 0;
}

// Where zeros go: `zeros` units of '0' are inserted before position `at` of the text.
struct ZeroFill {
    std::size_t at;
    std::ptrdiff_t zeros;
};

// Finds every value to fill. Lines are separated by CR LF only (a bare CR or LF is an
// ordinary character of its line), and whatever follows the last CR LF is a line as
// well: it is filled like any other, so no character of the text is ever dropped.
// Gives the number of units the fills add.
template <CodeUnit Unit>
std::size_t findZeroFills(std::basic_string_view<Unit> text, std::vector<ZeroFill>& fills)
{
    std::size_t added = 0;
    const Unit* const begin = text.data();
    const Unit* const end = begin + text.size();
    const Unit* line = begin;
    for (;;) {
        const Unit* lf = findUnit(line, end, Unit(kLf));
        while (lf != end && (lf == line || lf[-1] != Unit(kCr)))
            lf = findUnit(lf + 1, end, Unit(kLf));
        const Unit* const lineEnd = lf == end ? end : lf - 1;
        if (const std::ptrdiff_t zeros = zerosForLine(line, lineEnd)) {
            fills.push_back({static_cast<std::size_t>(line - begin) + 4, zeros});
            added += static_cast<std::size_t>(zeros);
        }
        if (lf == end)
            return added;
        line = lf + 1;
    }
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

} // namespace kbc::rules
