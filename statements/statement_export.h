#pragma once

// The entries of a statement text for a spreadsheet or an accounting system: JSON
// (every statement with its fields and entries, and the check's problems) or CSV (one
// row an entry). Both in UTF-8; amounts as signed decimal strings with a point and
// the decimals as written ("-11.59", "9"); dates as YYYY-MM-DD.

#include "statements/csv_writer.h"
#include "statements/mt940_writer.h"
#include "statements/ordered_writer.h"
#include "statements/statement_check.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <string_view>
#include <vector>

namespace kbc::statements {

enum class ExportFormat { Json, Csv };

// `parts` one after another, copied into one array.
QByteArray joinedParts(const std::vector<std::string_view>& parts);

// The export of what any check gives its visitors: `check` runs checkStatementText or
// checkStatements with them, and says what it found.
using CheckedReading = std::function<CheckSummary(const PieceVisitors& visitorFor)>;

struct StreamedExport {
    CheckSummary check;
    bool written = false; // every byte reached the sink
};

// The export written to `sink` while the text is read, through an OrderedWriter: it holds
// the pieces being read and a few waiting for their turn, whatever the size of the text.
// `csv` says how a CSV is written; JSON has one form.
StreamedExport exportStatements(const CheckedReading& check, ExportFormat format, const ByteSink& sink,
                                const CsvStyle& csv = {});

// The statements written again as MT940 (writeMt940's text and problems, the problems to
// `problems`) to `sink` while the text is read, through an OrderedWriter: each piece writes
// its own statements, on the thread that reads it.
StreamedExport exportMt940(const CheckedReading& check, const Mt940Options& options, ProblemList& problems,
                           std::size_t maxProblems, const ByteSink& sink);

// The whole export in memory, for the callers that want it whole.
struct StatementExport {
    std::vector<std::string_view> parts; // into `text`
    CheckSummary check;
    QByteArray joined() const { return text; }
    QByteArray text;
};

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems = 1000,
                                 ReadSettings settings = {}, const CsvStyle& csv = {});
StatementExport exportStatements(const CheckedReading& check, ExportFormat format, const CsvStyle& csv = {});

} // namespace kbc::statements
