#pragma once

// How the program writes numbers: counts grouped as the language of the sentence around
// them groups them, whatever the locale's number settings, so that an English log reads
// alike everywhere; amounts as the statement writes them, so that one can be compared
// with the line it names.

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace kbc {

// A count or line number grouped in thousands as the messages' language does: "12,345"
// in English (and under C), "12.345" in German and Dutch.
QString countText(qint64 count);

// The things the program counts, each with its word for one and for more.
enum class Counted { Error, Warning, Statement, Entry, File, Line, ValueFilled, LineEndConverted };

// The count and its word in the user's language: "1 error", "1,234 statements",
// "1 Fehler". German and Dutch, like English, use the singular for one only.
QString countedText(qint64 count, Counted what);

// An amount as statements write it: "-3236,28", "9,", "0,05": a decimal comma, the
// decimals as written, no thousands separators. `units` is the value times 10^decimals.
QString amountText(qint64 units, int decimals);

// How a decimal is written besides its digits: its mark, whether the mark stands where
// there are no decimals (SWIFT's "9,"; camt and the exports write "9"), and whether a
// negative value gets its minus (MT940 and camt give the direction apart).
struct DecimalForm {
    char mark = '.';
    bool markAlways = false;
    bool sign = true;
};

// The most characters writeDecimal() writes for `decimals` decimals: a sign, the 20
// digits of the largest value, a leading zero, the mark and the decimals.
constexpr std::size_t decimalRoom(int decimals) { return std::size_t(decimals < 0 ? 0 : decimals) + 23; }

// The value units / 10^decimals at `to`, all its decimals written, no leading zeros, no
// thousands separators: "-3236,28", "0.05", "9,". Returns the end of what was written.
char* writeDecimal(char* to, qint64 units, int decimals, DecimalForm form);
QString decimalText(qint64 units, int decimals, DecimalForm form);

// The last `count` digits of `value` (not negative) at `to`, led by zeros: dates and times
// in fixed-width fields ("0830", "261224", "2026-12-24"). Returns the end of what was written.
constexpr char* writeDigits(char* to, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10)
        to[i] = char('0' + value % 10);
    return to + count;
}
QByteArray decimalBytes(qint64 units, int decimals, DecimalForm form);

} // namespace kbc
