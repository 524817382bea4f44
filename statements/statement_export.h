#pragma once

// The entries of a statement text for a spreadsheet or an accounting system: JSON
// (every statement with its fields and entries, and the check's problems) or CSV (one
// row an entry). Both in UTF-8; amounts as signed decimal strings with a point and
// the decimals as written ("-11.59", "9"); dates as YYYY-MM-DD.

#include "statements/statement_check.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kbc::statements {

enum class ExportFormat { Json, Csv };

// `parts` one after another, copied into one array.
QByteArray joinedParts(const std::vector<std::string_view>& parts);

// The export is `parts`, one after another: pieces of the text are exported at the same
// time into blocks of memory, and a 300 MB export is not copied once more to join them.
struct StatementExport {
    std::vector<std::string_view> parts;
    CheckSummary check;
    QByteArray joined() const;

    // The memory that `parts` are in.
    struct FreeBlock {
        void operator()(char* block) const { std::free(block); }
    };
    using Block = std::unique_ptr<char[], FreeBlock>;

    StatementExport() = default;
    StatementExport(StatementExport&&) = default; // `parts` stay valid: the blocks do not move
    StatementExport& operator=(StatementExport&&) = default;

private:
    friend StatementExport exportStatements(const std::function<CheckSummary(const PieceVisitors&)>&, ExportFormat);
    std::vector<Block> blocks_;
};

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems = 1000,
                                 ReadSettings settings = {});

// The export of what any check gives its visitors: `check` runs checkStatementText or
// checkStatements with them, and says what it found.
using CheckedReading = std::function<CheckSummary(const PieceVisitors& visitorFor)>;
StatementExport exportStatements(const CheckedReading& check, ExportFormat format);

} // namespace kbc::statements
