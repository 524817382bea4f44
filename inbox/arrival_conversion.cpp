#include "inbox/arrival_conversion.h"

#include "batch/fin_addresses.h"
#include "batch/statement_input.h"
#include "statements/problem_list.h"
#include "transforms/statement_transforms.h"

#include <QCoreApplication>

#include <algorithm>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

// Where each statement of MT940 text starts, as lines: a SWIFT block header before its
// first field ("{1:...}{2:...}{4:") belongs to it, the trailer "-}" to the one before.
std::vector<qsizetype> cutsBefore(QByteArrayView text, const std::vector<qsizetype>& firstLines)
{
    std::vector<qsizetype> lineStarts{0};
    for (qsizetype at = 0; (at = text.indexOf('\n', at)) >= 0; ++at)
        lineStarts.push_back(at + 1);
    std::vector<qsizetype> cuts;
    for (std::size_t i = 1; i < firstLines.size(); ++i) {
        qsizetype line = std::clamp<qsizetype>(firstLines[i], 1, qsizetype(lineStarts.size()));
        while (line > firstLines[i - 1] + 1 && text.sliced(lineStarts[std::size_t(line - 2)]).startsWith('{'))
            --line;
        cuts.push_back(lineStarts[std::size_t(line - 1)]);
    }
    return cuts;
}

// The text cut into one piece per statement.
std::vector<QByteArray> piecesOf(const QByteArray& text, const std::vector<qsizetype>& firstLines)
{
    std::vector<QByteArray> pieces;
    qsizetype from = 0;
    for (const qsizetype cut : cutsBefore(text, firstLines)) {
        pieces.push_back(text.sliced(from, cut - from));
        from = cut;
    }
    pieces.push_back(text.sliced(from));
    return pieces;
}

// MT940 as it came, in its own encoding, with the two buttons applied.
std::vector<QByteArray> mt940Output(QByteArrayView bytes, const ConversionOptions& options,
                                    const std::vector<qsizetype>& firstLines)
{
    QByteArray text = bytes.toByteArray();
    if (options.formatText) {
        // A file that has CR LF already is left as it is, as the button leaves it.
        Unix2DosResult<QByteArray> converted = Unix2Dos(text);
        if (!converted.refused)
            text = std::move(converted.text);
    }
    if (options.addZeros)
        text = AddZeros(text).text;
    return piecesOf(text, firstLines);
}

void takeSummary(ArrivalConversion& conversion, statements::CheckSummary summary)
{
    conversion.statements = summary.statements;
    conversion.entries = summary.entries;
    conversion.errors = summary.errors;
    conversion.warnings = summary.warnings;
    conversion.problems = std::move(summary.problems);
}

} // namespace

QByteArray ArrivalConversion::whole() const
{
    QByteArray bytes;
    for (const QByteArray& piece : pieces)
        bytes += piece;
    return bytes;
}

ArrivalConversion convertArrival(const QString& path, QByteArrayView bytes, const ConversionOptions& options,
                                 std::size_t maxProblems)
{
    ArrivalConversion conversion;
    batch::StatementSource source(path);
    if (source.failure()) {
        conversion.refusal = source.failure();
        return conversion;
    }
    statements::Mt940Options mt940 = options.mt940;
    if (source.camt() && mt940.form == statements::Mt940Form::Swift) {
        const batch::FinAddresses addresses = batch::finAddressesOf(bytes.first(std::min(bytes.size(), qsizetype(1) << 16)));
        mt940.senderBic = addresses.sender;
        mt940.receiverBic = addresses.receiver;
        mt940.created = addresses.created;
    }
    statements::ProblemList written(maxProblems);
    std::vector<qsizetype> firstLines;
    bool writtenWhole = true;
    // One piece, so that the statements come in their order.
    const statements::PieceVisitors visitors = [&](std::size_t, std::string_view) -> statements::StatementVisitor {
        return [&](const statements::Statement& statement) {
            firstLines.push_back(statement.line);
            if (!source.camt())
                return;
            QByteArray piece;
            writtenWhole = statements::writeMt940(statement, mt940, piece, written) && writtenWhole;
            if (options.addZeros)
                piece = AddZeros(piece).text;
            conversion.pieces.push_back(std::move(piece));
        };
    };
    takeSummary(conversion, source.check(maxProblems, visitors, {qsizetype(1) << 20, 1}));
    conversion.origin = source.origin();
    if (source.camt()) {
        conversion.errors += written.errors();
        conversion.warnings += written.warnings();
        for (statements::Problem& problem : written.take())
            conversion.problems.push_back(std::move(problem));
        std::stable_sort(conversion.problems.begin(), conversion.problems.end(),
                         [](const statements::Problem& a, const statements::Problem& b) { return a.line < b.line; });
        if (conversion.problems.size() > maxProblems)
            conversion.problems.resize(maxProblems);
    }
    if (source.failure())
        conversion.refusal = source.failure();
    else if (conversion.statements == 0)
        conversion.refusal = Texts::tr("not published: it holds no statement");
    else if (!writtenWhole)
        conversion.refusal = Texts::tr("not published: a statement could not be written whole as MT940 (see its problems)");
    else if (conversion.errors > 0 && !options.publishWithErrors)
        conversion.refusal = Texts::tr("not published: it has errors (listed with it); --publish-with-errors publishes them");
    if (!conversion.ok()) {
        conversion.pieces.clear();
        return conversion;
    }
    if (!source.camt())
        conversion.pieces = mt940Output(bytes, options, firstLines);
    return conversion;
}

} // namespace kbc::inbox
