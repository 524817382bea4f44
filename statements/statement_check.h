#pragma once

// What a check of a statement text tells its callers: counts for a one-line summary
// and a bounded list of problems, so that a 100 MB statement with a fault on every
// line costs the window a few counters and a short list, not a copy of every field.

#include "statements/statement_reader.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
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

// "3 statements, 41 entries, balances add up" for a clean text; "2 errors, 1 warning"
// once there is a problem: the window's status bar and --check -v say it alike.
QString checkSummaryText(const CheckSummary& summary);

// Reads and checks UTF-8 text (the editor's form of the document).
CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems = 1000);

// A large text is read in pieces, each starting at a :20: line, by as many threads as
// there are cores (each taking the next piece), so that a caller that writes what the
// pieces give, in order, holds only the pieces being read.
struct ReadSettings {
    qsizetype smallestPiece = qsizetype(1) << 20;
    int mostPieces = 4096;
    // False for a caller that shows only the errors: warnings are still counted and kept
    // in their place among the problems, but their messages are left empty, never made.
    bool warningMessages = true;
    // True for a caller whose writing of the pieces, in order, is slower than one thread's
    // reading (camt): the pieces after the first small ones grow to the full size, so that
    // the writer has the first ones to write while the larger ones are read; and there are
    // at least sixteen a thread, so that the output waiting to be written stays small.
    bool growingPieces = false;
};

// The visitor of piece `piece` (0, 1, ...) of `text`, which sees that piece's
// statements in order. Every visitor is asked for, in piece order, before any piece is
// read; what the visitors make, taken in piece order, follows the order of the text.
// `done`, when given, is told on the reading thread when a piece has been read whole
// (`read`), or could not be (false: the check then throws what stopped it).
class PieceVisitors {
public:
    using VisitorFor = std::function<StatementVisitor(std::size_t piece, std::string_view text)>;
    using PieceDone = std::function<void(std::size_t piece, bool read)>;

    PieceVisitors() = default;
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, PieceVisitors> && std::is_constructible_v<VisitorFor, F>)
    PieceVisitors(F&& visitorFor, PieceDone done = {}) // NOLINT: a plain function of a piece is a PieceVisitors
        : visitorFor_(std::forward<F>(visitorFor)), done_(std::move(done))
    {
    }

    explicit operator bool() const { return bool(visitorFor_); }
    StatementVisitor operator()(std::size_t piece, std::string_view text) const { return visitorFor_(piece, text); }
    void done(std::size_t piece, bool read) const
    {
        if (done_)
            done_(piece, read);
    }

private:
    VisitorFor visitorFor_;
    PieceDone done_;
};

// The same check, showing every statement to a visitor as it is read (for the export).
CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems, const PieceVisitors& visitorFor,
                                ReadSettings settings = {});

// Puts `problem` among `problems`, which are in line order and at most `maxProblems`,
// after those of its line, as one found after them; past the last of a full list it is
// left out, and otherwise the last one is.
void insertInLineOrder(std::vector<Problem>& problems, Problem problem, std::size_t maxProblems);

// A reader of another format: it gives every statement to `visit` in order and reports
// what does not have its form to `problems`.
using StatementReading = std::function<void(ProblemList& problems, const StatementVisitor& visit)>;

// The same check of the statements another reader gives, each shown to `visit` once checked.
CheckSummary checkStatements(const StatementReading& read, std::size_t maxProblems, const StatementVisitor& visit = {});

} // namespace kbc::statements
