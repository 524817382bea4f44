#pragma once

// What both export formats say of an entry beyond its own fields.

#include "statements/gvc_codes.h"
#include "statements/structured_information.h"
#include "statements/statement.h"
#include "statements/statement_figures.h"

#include <string_view>
#include <vector>

namespace kbc::statements {

std::string_view statusName(EntryStatus status);

// What the :86: of an entry read from MT940 gives the columns camt fills from elements of
// its own: in the German banks' structured form, the booking text ?00 and the purpose
// (SVWZ+ and text under no keyword) as lines of information, and ?30 ?31 ?32 ?33 as the
// counterparty; any other text is information as it is written.
struct InformationTexts {
    std::vector<std::string_view> information;
    Party counterparty;
};
// Texts that had to be joined are kept in `texts`.
InformationTexts informationTexts(const Statement& s, const Transaction& entry, TextArena& texts);

// What the columns of an MT940 line hold for an entry read from camt, which has no such
// line: the reference of its first transaction, the type of a German proprietary code
// ("NTRF" of "NTRF+166+9310+997"), and its additional information and remittance lines.
// What an entry gives itself comes first.
struct EntryTexts {
    std::string_view customerReference;
    std::string_view type;
    std::vector<std::string_view> information;
    const Party* counterparty = nullptr;

    EntryTexts(const Statement& s, const Transaction& entry)
        : customerReference(entry.customerReference), type(entry.type)
    {
        const std::span<const TransactionDetails> details = s.details(entry);
        const std::span<const std::string_view> own = s.lines(entry.information);
        information.assign(own.begin(), own.end());
        if (type.empty())
            type = swiftTypeOf(entry.code.proprietary);
        if (!entry.additionalInfo.empty())
            information.push_back(entry.additionalInfo);
        for (const TransactionDetails& d : details) {
            const std::span<const std::string_view> remittance = s.lines(d.remittance);
            information.insert(information.end(), remittance.begin(), remittance.end());
        }
        if (details.empty())
            return;
        const TransactionDetails& first = details.front();
        if (customerReference.empty())
            customerReference = first.endToEndId.empty() || first.endToEndId == kNotProvided ? first.instructionId : first.endToEndId;
        // The other side: who paid a credit, whom a debit paid (a reversal keeps the sides of what it reverses).
        const bool credited = entry.mark == "C" || entry.mark == "RC";
        counterparty = credited ? &first.debtor : &first.creditor;
        if (counterparty->empty())
            counterparty = nullptr;
    }
};

} // namespace kbc::statements
