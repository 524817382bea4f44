#pragma once

// What the reader, the check and every writer decide alike about a statement's
// values: one rule each, so that a file checked, exported and converted says the same.

#include "statements/statement.h"
#include "statements/swift_limits.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace kbc::statements {

// A :13D: date and time, YYMMDDHHMM and its offset from UTC, as "1405071512+0200".
inline bool isDateTime(std::string_view text)
{
    return text.size() == 15 && allDigits(text.substr(0, 10)) && (text[10] == '+' || text[10] == '-') && allDigits(text.substr(11));
}

// Three capital letters, as "EUR".
inline bool isCurrency(std::string_view text)
{
    return text.size() == 3 && std::all_of(text.begin(), text.end(), isUpper);
}

// A credit by its mark (C, or RD: a debit reversed), by its amount's sign where it has none.
inline bool isCredit(const Transaction& entry)
{
    if (!entry.mark.empty())
        return entry.mark == "C" || entry.mark == "RD";
    return entry.amount && entry.amount->units >= 0;
}

// The entries' amounts added up exactly. An entry without an amount adds nothing.
struct EntryTotal {
    qint64 count = 0; // the entries added
    Amount sum;
    qsizetype tooLarge = 0; // the line of the entry the sum stopped at, as too large to add exactly
    bool incomplete = false; // an entry had no amount, or one without its form, so the sum is a guess
};

enum class EntrySide { All, Debits, Credits };

inline const Transaction& entryOf(const Transaction& entry) { return entry; }
inline const Transaction& entryOf(const Transaction* entry) { return *entry; }

// All entries signed, or the magnitudes of one side's (a reversal counted on the side it is
// booked to), of those entries that `counts` takes.
template <typename Entries, typename Counts>
EntryTotal totalOf(const Entries& entries, EntrySide side, const Counts& counts)
{
    EntryTotal total;
    for (const auto& each : entries) {
        const Transaction& entry = entryOf(each);
        if (!counts(entry))
            continue;
        total.incomplete = total.incomplete || entry.faulty || !entry.amount;
        if (!entry.amount || (side != EntrySide::All && isCredit(entry) != (side == EntrySide::Credits)))
            continue;
        const std::optional<Amount> added = addAmounts(total.sum, side == EntrySide::All ? *entry.amount : magnitude(*entry.amount));
        if (!added) {
            total.tooLarge = entry.line;
            return total;
        }
        total.sum = *added;
        ++total.count;
    }
    return total;
}

template <typename Entries>
EntryTotal totalOf(const Entries& entries, EntrySide side)
{
    return totalOf(entries, side, [](const Transaction&) { return true; });
}

// The year of a :61: entry date, which is only MMDD: the value date's, or the one next to
// it where the months show a turn of the year (value date in December, entry in January,
// or the other way).
inline int entryYear(int valueYear, int valueMonth, int entryMonth)
{
    if (valueMonth - entryMonth > 6)
        return valueYear + 1;
    if (entryMonth - valueMonth > 6)
        return valueYear - 1;
    return valueYear;
}

// The statement's currency: its account's, else its balances', its entry sums', its
// entries' or its floor limit's; empty where none is a currency.
std::string_view currencyOf(const Statement& statement);

// A balance's or an entry's own currency, else the statement's.
inline std::string_view currencyOr(std::string_view own, std::string_view statement) { return own.empty() ? statement : own; }

} // namespace kbc::statements
