/*
 * Names an entry's status and splits its information into text lines and a counterparty; the lines
 * may be views into the statement's text or the arena, so both must outlive the result.
 */
#include "statements/export_texts.h"

#include "statements/structured_information.h"

namespace kbc::statements {

std::string_view statusName(EntryStatus status)
{
    switch (status) {
    case EntryStatus::Booked:
        return "booked";
    case EntryStatus::Pending:
        return "pending";
    case EntryStatus::Information:
        break;
    }
    return "information";
}

InformationTexts informationTexts(const Statement& s, const Transaction& entry, TextArena& texts)
{
    InformationTexts result;
    const std::span<const std::string_view> lines = s.lines(entry.information);
    // Only the side decides where the parser puts the counterparty: read as a credit,
    // it is the debtor.
    const StructuredInformation info = parseInformation(lines, true, texts);
    // Free text keeps its lines as they are, and the counterparty stays empty.
    if (!info.structured) {
        result.information.assign(lines.begin(), lines.end());
        return result;
    }
    // A blank text gives no line, so a structured entry has none, one or two.
    for (const std::string_view line : {trimmedSpaces(info.bookingText), trimmedSpaces(info.remittance)}) {
        if (!line.empty())
            result.information.push_back(line);
    }
    result.counterparty = info.details.debtor;
    return result;
}

} // namespace kbc::statements
