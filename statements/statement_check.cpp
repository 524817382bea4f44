#include "statements/statement_check.h"

namespace kbc::statements {

// Placeholder until the reader lands: every text is reported as holding no statement.
CheckSummary checkStatementText(QByteArrayView, std::size_t maxProblems)
{
    CheckSummary summary;
    summary.errors = 1;
    if (maxProblems > 0)
        summary.problems.push_back({1, Severity::Error, QStringLiteral("no-statement"),
                                    QStringLiteral("the text holds no statement")});
    return summary;
}

} // namespace kbc::statements
