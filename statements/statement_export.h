#pragma once

// The entries of a statement text for a spreadsheet or an accounting system: JSON
// (every statement with its fields and entries, and the check's problems) or CSV (one
// row an entry). Both in UTF-8; amounts as signed decimal strings with a point and
// the decimals as written ("-11.59", "9"); dates as YYYY-MM-DD.

#include "statements/statement_check.h"

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kbc::statements {

enum class ExportFormat { Json, Csv };

// The export is `parts`, one after another: pieces of the text are exported at the same
// time, and a 300 MB export is not copied once more to join them.
struct StatementExport {
    std::vector<std::string_view> parts;
    CheckSummary check;
    QByteArray joined() const;

    StatementExport() = default;
    StatementExport(StatementExport&&) = default; // `parts` stay valid: the buffers do not move
    StatementExport& operator=(StatementExport&&) = default;

private:
    friend StatementExport exportStatements(QByteArrayView, ExportFormat, std::size_t, ReadSettings);
    std::deque<std::string> buffers_;
};

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems = 1000,
                                 ReadSettings settings = {});

} // namespace kbc::statements
