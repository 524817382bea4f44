#include "statements/statement_check.h"

#include "core/number_text.h"

#include <QCoreApplication>

namespace kbc::statements {

// In the words and figures of the transforms' report next to it in the status bar.
QString checkSummaryText(const CheckSummary& summary)
{
    const QLatin1StringView comma(", ");
    if (summary.errors > 0 || summary.warnings > 0)
        return countedText(summary.errors, Counted::Error) + comma + countedText(summary.warnings, Counted::Warning);
    QString text = countedText(summary.statements, Counted::Statement) + comma + countedText(summary.entries, Counted::Entry);
    if (summary.balancesAddUp)
        //: Follows "3 statements, 41 entries" in the status bar and after --check -v.
        text += comma + QCoreApplication::translate("kbc::CheckSummary", "balances add up");
    return text;
}

} // namespace kbc::statements
