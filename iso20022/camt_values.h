#pragma once

// The values of camt elements as the statement model holds them: xs:decimal amounts
// ("8547.25", "2564") exact in minor units, and the date of an xs:date or xs:dateTime.

#include "statements/amount.h"
#include "statements/statement.h"

#include <QString>

#include <optional>
#include <string_view>

namespace kbc::iso20022 {

struct DecimalRead {
    std::optional<statements::Amount> amount;
    QString fault; // to follow "amount 1,5 ": "is not a decimal number"
};

// Digits with at most one decimal point and no sign: camt gives the sign in CdtDbtInd.
DecimalRead parseDecimal(std::string_view text);

// The date of "2025-11-03", "2025-11-03+01:00" or "2025-11-03T06:00:00.000": whatever
// follows the day is left to the time stamp it belongs to.
std::optional<statements::Date> parseIsoDate(std::string_view text);

} // namespace kbc::iso20022
