#include "statements/statement_export.h"

#include "statements/csv_writer.h"
#include "statements/export_output.h"
#include "statements/json_writer.h"
#include "statements/mt940_writer.h"
#include "statements/ordered_writer.h"
#include "statements/problem_list.h"

#include <atomic>
#include <deque>

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

// About what the statements of tests/data and of the benchmark give (JSON writes a name
// for every value, CSV about the text itself); more starts another block.
std::size_t firstBlockFor(ExportFormat format, std::size_t textBytes)
{
    return (format == ExportFormat::Json ? 4 * textBytes : textBytes + textBytes / 2) + 65536;
}

} // namespace

StreamedExport exportStatements(const CheckedReading& check, ExportFormat format, const ByteSink& sink, const CsvStyle& csv)
{
    StreamedExport result;
    if (!sink(format == ExportFormat::Json ? "{\"statements\": ["sv : std::string_view(csvHeader(csv)))) {
        result.check = check({});
        return result;
    }
    OrderedWriter writer(
        [&](std::size_t, Output& out) { return format == ExportFormat::Json ? jsonStatementWriter(out) : csvStatementWriter(out, csv); },
        [&](std::size_t textBytes) { return firstBlockFor(format, textBytes); }, format == ExportFormat::Json ? ","sv : ""sv, sink);
    result.check = check(writer.visitors());
    if (format == ExportFormat::Json)
        result.written = writer.finish([&](Output& end) { writeJsonProblems(end, result.check.problems); });
    else
        result.written = writer.finish();
    return result;
}

StreamedExport exportMt940(const CheckedReading& check, const Mt940Options& options, ProblemList& problems,
                           std::size_t maxProblems, const ByteSink& sink)
{
    // A list for each piece, kept until every piece is read and then taken in in order;
    // once the pieces before one have counted as many as can be listed, it only counts.
    std::deque<ProblemList> found;
    PieceCounts counted(0);
    const bool swift = options.form == Mt940Form::Swift;
    OrderedWriter writer(
        [&](std::size_t piece, Output& out) {
            return [&options, &out, &problems = found[piece], swift](const Statement& statement) {
                // The CR LF between FIN messages stands before every one (the ordered writer
                // takes it off the first of all), and goes with a statement not written.
                const Output::Mark before = out.mark();
                if (swift)
                    out.put("\r\n");
                if (!writeMt940(statement, options, out, problems, true))
                    out.backTo(before);
            };
        },
        [](std::size_t textBytes) { return textBytes + textBytes / 8 + 65536; }, swift ? "\r\n" : "", sink);
    const PieceVisitors visitors = writer.visitors();
    StreamedExport result;
    result.check = check(PieceVisitors(
        [&](std::size_t piece, std::string_view text) {
            // Every piece's visitor is asked for before any piece is read.
            counted.addPiece();
            found.emplace_back(maxProblems).sharePieces(&counted, piece);
            return visitors(piece, text);
        },
        [&](std::size_t piece, bool read) {
            found[piece].cut(); // on the reading thread, as the check's own lists are
            visitors.done(piece, read);
        }));
    result.written = writer.finish();
    for (ProblemList& piece : found)
        problems.absorb(piece);
    return result;
}

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems, ReadSettings settings,
                                 const CsvStyle& csv)
{
    return exportStatements([&](const PieceVisitors& visitorFor) { return checkStatementText(utf8, maxProblems, visitorFor, settings); },
                            format, csv);
}

StatementExport exportStatements(const CheckedReading& check, ExportFormat format, const CsvStyle& csv)
{
    StatementExport result;
    result.check = exportStatements(
                       check, format,
                       [&](std::string_view bytes) {
                           result.text.append(bytes.data(), qsizetype(bytes.size()));
                           return true;
                       },
                       csv)
                       .check;
    result.parts.emplace_back(result.text.constData(), std::size_t(result.text.size()));
    return result;
}

QByteArray joinedParts(const std::vector<std::string_view>& parts)
{
    QByteArray text;
    for (const std::string_view part : parts)
        text.append(part.data(), qsizetype(part.size()));
    return text;
}

} // namespace kbc::statements
