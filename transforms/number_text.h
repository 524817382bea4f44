#pragma once

// How the program writes numbers: counts grouped as the language of the sentence around
// them groups them, whatever the locale's number settings, so that an English log reads
// alike everywhere; amounts as the statement writes them, so that one can be compared
// with the line it names.

#include <QString>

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

} // namespace kbc
