#pragma once

// What the reader, the check and every writer decide alike about a statement's
// values: one rule each, so that a file checked, exported and converted says the same.

#include "statements/statement.h"

#include <algorithm>
#include <string_view>

namespace kbc::statements {

// True for the empty text too: a caller to whom no digits is wrong says so itself.
inline bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Three capital letters, as "EUR".
inline bool isCurrency(std::string_view text)
{
    return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The statement's currency: its account's, else its balances', its entry sums', its
// entries' or its floor limit's; empty where none is a currency.
std::string_view currencyOf(const Statement& statement);

} // namespace kbc::statements
