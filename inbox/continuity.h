#pragma once

// Statements follow one another across files and days, per account and currency: each
// opens with the balance the one before closed with, and carries the next number. What
// the inbox knows of the last one comes from its journal; these rules say what is wrong.

#include "statements/amount.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kbc::inbox {

// What an output's statement says, read back from the MT940 the import gets.
struct StatementFacts {
    QString account;
    QString currency;
    std::optional<qint64> number;   // :28C: before its "/"
    qint64 sequence = 0;            // after it, 0 when none
    std::optional<statements::Amount> opening;
    std::optional<statements::Amount> closing;
    QDate closingDate;
    bool interim = false; // an MT942 report: its balances are no closing balances
    qsizetype entries = 0;
};

// The statements of MT940 text (UTF-8, ISO-8859-1 or the SWIFT set), in order.
std::vector<StatementFacts> factsOf(QByteArrayView mt940);

// The last statement the journal knows of an account in a currency.
struct AccountState {
    qint64 number = 0;
    qint64 sequence = 0;
    statements::Amount closing;
    QDate date;
};

// "statement 47 of DE89...: opening 1234,00 but statement 46 closed at 1200,00 on 2027-01-04",
// or nothing when the statement follows the last one (or there is none to follow).
std::optional<QString> continuityWarning(const std::optional<AccountState>& last, const StatementFacts& statement);

// What the statement leaves for the next one, or nothing for a statement that has no
// number or closing balance to go by.
std::optional<AccountState> stateAfter(const StatementFacts& statement);

} // namespace kbc::inbox
