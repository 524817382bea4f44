#pragma once

// The entries of a statement text for a spreadsheet or an accounting system: JSON
// (every statement with its fields and entries, and the check's problems) or CSV (one
// row an entry). Both in UTF-8; amounts as signed decimal strings with a point and
// the decimals as written ("-11.59", "9"); dates as YYYY-MM-DD.

#include "statements/csv_writer.h"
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

// Where an export goes, in order; false when a write failed, and nothing more is given.
using ExportSink = std::function<bool(std::string_view bytes)>;

struct StreamedExport {
    CheckSummary check;
    bool written = false; // every byte reached the sink
};

// The export written to `sink` while the text is read: the pieces, read at the same
// time, each write into memory of their own that is handed on in the order of the
// text as soon as the pieces before are written, and then reused. It holds the pieces
// being read and a few waiting for their turn, whatever the size of the text.
// `csv` says how a CSV is written; JSON has one form.
StreamedExport exportStatements(const CheckedReading& check, ExportFormat format, const ExportSink& sink,
                                const CsvStyle& csv = {});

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
