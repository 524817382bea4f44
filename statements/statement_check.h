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

// A large text is read in pieces at the same time, each starting at a :20: line.
struct ReadSettings {
    qsizetype smallestPiece = qsizetype(1) << 20;
    int mostPieces = 8;
};

// The visitor of piece `piece` (0, 1, ...) of `text`, which sees that piece's
// statements in order. Every visitor is asked for before any piece is read; what the
// visitors make, taken in piece order, follows the order of the text.
using PieceVisitors = std::function<StatementVisitor(std::size_t piece, std::string_view text)>;

// The same check, showing every statement to a visitor as it is read (for the export).
CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems, const PieceVisitors& visitorFor,
                                ReadSettings settings = {});

// A reader of another format: it gives every statement to `visit` in order and reports
// what does not have its form to `problems`.
using StatementReading = std::function<void(ProblemList& problems, const StatementVisitor& visit)>;

// The same check of the statements another reader gives, each shown to `visit` once checked.
CheckSummary checkStatements(const StatementReading& read, std::size_t maxProblems, const StatementVisitor& visit = {});

} // namespace kbc::statements
