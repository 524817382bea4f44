#pragma once

// What a check of a statement text tells its callers: counts for a one-line summary
// and a bounded list of problems, so that a 100 MB statement with a fault on every
// line costs the window a few counters and a short list, not a copy of every field.

#include "statements/statement_reader.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <vector>

namespace kbc::statements {

enum class Severity { Error, Warning };

struct Problem {
    qsizetype line = 0; // 1-based line of the text
    Severity severity = Severity::Error;
    QString rule;    // short name, as "balance"
    QString message; // what is wrong, with the figures
    bool operator==(const Problem&) const = default;
};

struct CheckSummary {
    qsizetype statements = 0;
    qsizetype entries = 0; // :61: statement lines
    qsizetype errors = 0;
    qsizetype warnings = 0;
    bool balancesAddUp = false; // every statement's opening + entries == closing
    std::vector<Problem> problems; // in line order, at most the limit given
};

// Reads and checks UTF-8 text (the editor's form of the document).
CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems = 1000);
// The same, showing every statement to `visit` as it is read (for the export).
CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems, const StatementVisitor& visit);

} // namespace kbc::statements
