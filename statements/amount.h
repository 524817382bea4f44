#pragma once

// Exact decimal amounts as statements write them ("11,59", "9,", "000000001000,00"):
// whole minor units and the number of decimals written, never floating point, so that
// a sum of a million entries is exact to the cent and "11,8" is exported as "11.8".

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kbc::statements {

struct Amount {
    std::int64_t units = 0; // the value times 10^decimals, signed
    int decimals = 0;       // the digits written after the comma
};

enum class AmountFault { None, Empty, NoComma, NoWholeDigit, NotANumber, TooManyDigits };

struct ParsedAmount {
    std::optional<Amount> amount;
    AmountFault fault = AmountFault::None;
};

// Digits with one decimal comma and at least one digit before it, as "9," or "11,59".
ParsedAmount parseAmount(std::string_view text);

// What is wrong with an amount, to follow "amount 1.5 ": "is not a number ...".
QString amountFaultText(AmountFault fault);

// The same value with `decimals` digits after the point; nothing when it would not fit.
std::optional<Amount> withDecimals(Amount amount, int decimals);
// a + b at the larger of their decimals; nothing on overflow.
std::optional<Amount> addAmounts(Amount a, Amount b);
// The amount without its sign.
Amount magnitude(Amount amount);
// Same value, whatever the decimals written ("9," equals "9,00").
bool sameValue(Amount a, Amount b);

// "-3236.28", "9", "0.5": a point and the decimals as written, no leading zeros.
QString plainText(Amount amount);
// "-3236,28", "9,": as statements write it, for messages in every language.
QString messageText(Amount amount);

} // namespace kbc::statements
