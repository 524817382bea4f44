/*
 * Names an entry's status for the exports; a value outside the listed cases also gives
 * "information".
 */
#include "statements/export_texts.h"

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

} // namespace kbc::statements
