#pragma once

// The German banks' business transaction codes (GVC, "Geschäftsvorfallcode") of a
// structured :86:, found by the ISO bank transaction code of a camt entry. German
// readers split out ?00, ?20-?29 and ?30-?34 only when the GVC is not 999, so an entry
// written without one loses its counterparty and purpose there.

#include "statements/statement.h"

#include <optional>
#include <string>
#include <string_view>

namespace kbc::statements {

// In German MT940, GVC 999 marks a :86: of free text, without ?-subfields.
inline constexpr std::string_view kUnstructuredGvc = "999";

// Three digits, as a GVC is.
bool isGvc(std::string_view gvc);

// A German bank's own transaction code, "NTRF+166+9310+997": the :61: type, the
// business-transaction code (GVC), the primanota and the text-key extension; and the
// posting text the GVC has where the entry gives none (not part of the code's text).
struct DkCode {
    std::string_view type;
    std::string_view gvc;
    std::string_view primanota;
    std::string_view extension;
    std::string_view postingText;
};

// The :61: type a German bank's own code begins with: "NTRF" of "NTRF+166+9310+997"
// (N, F or S and three letters or digits); empty where the code is not of that form.
std::string_view swiftTypeOf(std::string_view code);

// The parts of "NTRF+166+9310+997", those it lacks empty; nothing where it does not
// begin with a :61: type. Views into `code`.
std::optional<DkCode> parseDkCode(std::string_view code);

// "NTRF+166+9310+997" from its parts: the GVC always, the primanota where it or an
// extension is given, the extension where it is.
std::string dkCodeText(const DkCode& code);

// What an entry is written with: the :61: type ("NTRF"), the GVC ("166") and a posting
// text for ?00 where the entry has none of its own ("GUTSCHRIFT").
struct GvcCode {
    std::string_view type;
    std::string_view gvc;
    std::string_view postingText;
};

// The code for an ISO domain, family and sub-family. `credited` tells the side of the
// business (a reversal keeps the side of what it reverses), which some families need;
// `batch` an entry of several transactions. Nothing where no rule covers the code.
std::optional<GvcCode> gvcFor(const TransactionCode& code, bool credited, bool batch);

// The posting text the table gives a GVC ("105": "LASTSCHRIFT"), or empty.
std::string_view postingTextOf(std::string_view gvc);

} // namespace kbc::statements
