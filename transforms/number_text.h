#pragma once

// How the program writes numbers, the same in every language: a message then reads
// alike in any log, the README's figures hold, and an amount can be compared with the
// line it names.

#include <QString>

namespace kbc {

// A count or line number with English thousands separators, whatever the locale: "12,345".
QString countText(qint64 count);

// The things the program counts, each with its word for one and for more.
enum class Counted { Error, Warning, Statement, Entry, File, Line, ValueFilled, LineEndConverted };

// The count and its word in the user's language: "1 error", "1,234 statements",
// "1 Fehler". German and Dutch, like English, use the singular for one only.
QString countedText(qint64 count, Counted what);

// An amount as statements write it: "-3236,28", "9,", "0,05": a decimal comma, the
// decimals as written, no thousands separators. `units` is the value times 10^decimals.
QString amountText(qint64 units, int decimals);

} // namespace kbc
