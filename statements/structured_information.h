#pragma once

// The ":86:" information of a statement line in the German banks' structured form
// ("166?00SEPA-GUTSCHRIFT?109310?20EREF+...?21SVWZ+...?30BIC?31IBAN?32NAME?34997"),
// taken apart into what camt carries in its own elements, and the IBAN check that
// decides whether an account is written as an IBAN. Pure: no XML, no widgets.

#include "statements/statement.h"

#include <span>
#include <string_view>

namespace kbc::statements {

// What camt and the :86: keywords write where a reference was not given: none.
inline constexpr std::string_view kNotProvided = "NOTPROVIDED";

struct StructuredInformation {
    bool structured = false;            // a GVC and ?-subfields; else all of it is `remittance`
    std::string_view gvc;               // "166": the business transaction code; "999" before free text
    std::string_view bookingText;       // ?00
    std::string_view primanota;         // ?10
    std::string_view textKeyExtension;  // ?34
    std::string_view remittance;        // SVWZ+ and any text under no keyword, or the whole free text
    std::string_view otherSubfields;    // subfields camt has no place for, as written ("?38...")
    // EREF+ (NOTPROVIDED is no reference), KREF+ as the instruction id, MREF+, CRED+,
    // the counterparty (?30 BIC, ?31 account, ?32 ?33 name) as the debtor of a credit and
    // the creditor of a debit, ABWA+ / ABWE+ as the ultimate debtor / creditor.
    TransactionDetails details;
};

// TEXT without the spaces that pad fixed-width fields ("EREF+ABC   ").
std::string_view trimmedSpaces(std::string_view text);

// `lines` are the :86: lines as read; they are joined first, as banks wrap the field at
// 65 characters even inside a subfield. Texts that had to be joined are kept in `texts`.
StructuredInformation parseInformation(std::span<const std::string_view> lines, bool credit,
                                       TextArena& texts);

// Two letters, two check digits and up to 30 letters or digits whose check digits are right
// (ISO 13616, modulo 97). Upper-case letters only, as camt's IBAN pattern asks.
bool isValidIban(std::string_view text);

// The IBAN in an account as statements write it: spaces left out, and a trailing currency
// code ("NL91ABNA0417164300EUR", as some Dutch banks write it) too; empty when there is none.
std::string_view ibanIn(std::string_view account, TextArena& texts);

} // namespace kbc::statements
