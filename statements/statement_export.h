#pragma once

// The entries of a statement text for a spreadsheet or an accounting system: JSON
// (every statement with its fields and entries, and the check's problems) or CSV (one
// row an entry). Both in UTF-8; amounts as signed decimal strings with a point and
// the decimals as written ("-11.59", "9"); dates as YYYY-MM-DD.

#include "statements/statement_check.h"

#include <QByteArray>
#include <QByteArrayView>

namespace kbc::statements {

enum class ExportFormat { Json, Csv };

struct StatementExport {
    QByteArray text;
    CheckSummary check;
};

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems = 1000);

} // namespace kbc::statements
