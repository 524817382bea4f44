#include "statements/statement_export.h"

#include "statements/csv_writer.h"
#include "statements/export_output.h"
#include "statements/json_writer.h"

#include <algorithm>
#include <deque>

namespace kbc::statements {

using namespace std::string_view_literals;

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems, ReadSettings settings)
{
    return exportStatements([&](const PieceVisitors& visitorFor) { return checkStatementText(utf8, maxProblems, visitorFor, settings); },
                            format);
}

StatementExport exportStatements(const CheckedReading& check, ExportFormat format)
{
    // Each piece of the text is written to its own output while it is read; the deque
    // keeps the outputs where they are as it grows.
    std::deque<Output> outputs;
    const auto visitorFor = [&](std::size_t, std::string_view text) -> StatementVisitor {
        // About what the statements of tests/data and of the benchmark give (JSON writes
        // a name for every value, CSV about the text itself); more starts another block.
        const std::size_t expected = format == ExportFormat::Json ? 4 * text.size() : text.size() + text.size() / 2;
        Output& out = outputs.emplace_back(expected + 65536);
        return format == ExportFormat::Json ? jsonStatementWriter(out) : csvStatementWriter(out);
    };
    StatementExport result;
    result.check = check(visitorFor);
    if (format == ExportFormat::Json)
        writeJsonProblems(outputs.emplace_back(65536), result.check.problems);

    result.parts.push_back(format == ExportFormat::Json ? "{\"statements\": ["sv : kCsvHeader);
    for (Output& out : outputs)
        out.moveTo(result.parts, result.blocks_);
    // Every statement is written after a comma; the first of all has none.
    if (format == ExportFormat::Json) {
        const auto first = std::find_if(result.parts.begin() + 1, result.parts.end(), [](std::string_view part) { return !part.empty(); });
        if (first != result.parts.end() && first->starts_with(','))
            first->remove_prefix(1);
    }
    return result;
}

QByteArray joinedParts(const std::vector<std::string_view>& parts)
{
    QByteArray text;
    for (const std::string_view part : parts)
        text.append(part.data(), qsizetype(part.size()));
    return text;
}

QByteArray StatementExport::joined() const { return joinedParts(parts); }

} // namespace kbc::statements
