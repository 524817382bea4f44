/*
 * Looks through a statement's fields in a fixed order and returns the first text shaped like a
 * currency, as a view that copies nothing.
 */
#include "statements/statement_figures.h"

namespace kbc::statements {

std::string_view currencyOf(const Statement& statement)
{
    if (isCurrency(statement.accountCurrency))
        return statement.accountCurrency;
    // A malformed code does not end the search: with "Eur" in the opening balance, the closing one
    // is tried next.
    for (const Balance* balance : {&statement.opening, &statement.closing, &statement.available}) {
        if (isCurrency(balance->currency))
            return balance->currency;
    }
    for (const EntrySum* sum : {&statement.debits, &statement.credits}) {
        if (isCurrency(sum->currency))
            return sum->currency;
    }
    for (const Transaction& entry : statement.transactions) {
        if (isCurrency(entry.currency))
            return entry.currency;
    }
    // "EUR100," gives "EUR"; a value under three characters is taken whole and fails isCurrency.
    const std::string_view limit = statement.floorLimit.value.substr(0, std::min<std::size_t>(3, statement.floorLimit.value.size()));
    return isCurrency(limit) ? limit : std::string_view();
}

} // namespace kbc::statements
