/*
 * Reads amounts written with a decimal comma into a whole number of units and a count of decimals,
 * then adds, compares and prints them in that form, so no binary fraction rounds them. Parsing
 * reports a fault instead of a partial amount, and amountFaultText words that fault. Sums and
 * comparisons first bring both amounts to the same decimals through withDecimals, which gives
 * nothing on overflow.
 */
#include "statements/amount.h"

#include "statements/swift_limits.h"
#include "core/number_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace kbc::statements {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::statements)
};

} // namespace

ParsedAmount parseAmount(std::string_view text)
{
    if (text.empty())
        return {{}, AmountFault::Empty};
    const std::size_t comma = text.find(',');
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == ','; });
    // Tested before the missing comma, so "12a" is NotANumber, not NoComma. A sign or a space
    // fails here too.
    if (!digitsOnly || (comma != std::string_view::npos && text.find(',', comma + 1) != std::string_view::npos))
        return {{}, AmountFault::NotANumber};
    if (comma == std::string_view::npos)
        return {{}, AmountFault::NoComma};
    if (comma == 0)
        return {{}, AmountFault::NoWholeDigit};
    Amount amount;
    // "12,50" gives 5 - 2 - 1 = 2 decimals; "12," gives 0 and is accepted.
    amount.decimals = int(text.size() - comma - 1);
    int significant = 0;
    for (const char c : text) {
        if (c == ',')
            continue;
        // Leading zeros are not counted: "0001,20" has three significant digits.
        if (significant > 0 || c != '0')
            ++significant;
        if (significant > kMostExactDigits)
            return {{}, AmountFault::TooManyDigits};
        amount.units = amount.units * 10 + (c - '0');
    }
    // The loop does not count the zeros of "0,000", however many there are, so the decimals need a
    // limit of their own.
    if (amount.decimals > kMostExactDigits)
        return {{}, AmountFault::TooManyDigits};
    return {amount, AmountFault::None};
}

QString amountFaultText(AmountFault fault)
{
    switch (fault) {
    case AmountFault::None:
        break;
    case AmountFault::Empty:
        return Texts::tr("is missing");
    case AmountFault::NoComma:
        return Texts::tr("has no decimal comma");
    case AmountFault::NoWholeDigit:
        return Texts::tr("has no digit before its decimal comma");
    case AmountFault::NotANumber:
        return Texts::tr("is not a number (digits with one decimal comma)");
    case AmountFault::TooManyDigits:
        return Texts::tr("has more digits than can be added up exactly");
    }
    return {};
}

// Only widens: 15 units with 1 decimal become 1500 with 3. An amount that already has more
// decimals than asked gives nothing, as digits would be lost.
std::optional<Amount> withDecimals(Amount amount, int decimals)
{
    for (; amount.decimals < decimals; ++amount.decimals) {
        if (__builtin_mul_overflow(amount.units, 10, &amount.units))
            return std::nullopt;
    }
    return amount.decimals == decimals ? std::optional(amount) : std::nullopt;
}

std::optional<Amount> addAmounts(Amount a, Amount b)
{
    const int decimals = std::max(a.decimals, b.decimals);
    const std::optional<Amount> x = withDecimals(a, decimals);
    const std::optional<Amount> y = withDecimals(b, decimals);
    Amount sum{0, decimals};
    if (!x || !y || __builtin_add_overflow(x->units, y->units, &sum.units))
        return std::nullopt;
    return sum;
}

// An amount that overflows when widened cannot equal the other, whose units fit at those decimals,
// so false is right there.
bool sameValue(Amount a, Amount b)
{
    const int decimals = std::max(a.decimals, b.decimals);
    const std::optional<Amount> x = withDecimals(a, decimals);
    const std::optional<Amount> y = withDecimals(b, decimals);
    return x && y && x->units == y->units;
}

Amount magnitude(Amount amount)
{
    amount.units = amount.units < 0 ? -amount.units : amount.units;
    return amount;
}

QString plainText(Amount amount) { return decimalText(amount.units, amount.decimals, {.mark = '.'}); }
QString messageText(Amount amount) { return kbc::amountText(amount.units, amount.decimals); }

} // namespace kbc::statements
