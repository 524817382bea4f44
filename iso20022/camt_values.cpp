/*
 * Turns the text of camt amounts and dates into the statement model's values; text that does not
 * fit comes back as a fault to show or an empty optional, and nothing is reported here.
 */
#include "iso20022/camt_values.h"

#include "statements/swift_limits.h"

#include <QCoreApplication>
#include <QDate>

namespace kbc::iso20022 {

using statements::isDigit;
using statements::kMostExactDigits;

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

} // namespace

DecimalRead parseDecimal(std::string_view text)
{
    if (text.empty())
        return {{}, Texts::tr("is empty")};
    if (text.front() == '-' || text.front() == '+')
        return {{}, Texts::tr("has a sign: camt gives the direction in CdtDbtInd")};
    statements::Amount amount;
    bool point = false;
    int significant = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(c))
            return {{}, Texts::tr("is not a decimal number with a point")};
        ++digits;
        // Leading zeros do not count: "0.05" has one significant digit. The limit is tested before
        // the digit goes into units, so units stays within kMostExactDigits digits.
        if (significant > 0 || c != '0')
            ++significant;
        if (significant > kMostExactDigits)
            return {{}, Texts::tr("has more digits than can be added up exactly")};
        // "8547.25" ends as units 854725 with 2 decimals; "5." passes as 5 with none.
        amount.units = amount.units * 10 + (c - '0');
        if (point)
            ++amount.decimals;
    }
    // A lone "." gets through the loop without a digit.
    if (digits == 0)
        return {{}, Texts::tr("is not a decimal number with a point")};
    return {amount, {}};
}

std::optional<statements::Date> parseIsoDate(std::string_view text)
{
    // The length comes first, as places 4 and 7 are read right after.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (int at = starts[i]; at < starts[i] + lengths[i]; ++at) {
            if (!isDigit(text[std::size_t(at)]))
                return std::nullopt;
            parts[i] = parts[i] * 10 + (text[std::size_t(at)] - '0');
        }
    }
    // Ten well-placed characters may still be no day: "2025-02-30" ends here.
    if (!QDate::isValid(parts[0], parts[1], parts[2]))
        return std::nullopt;
    return statements::Date{parts[0], parts[1], parts[2]};
}

} // namespace kbc::iso20022
