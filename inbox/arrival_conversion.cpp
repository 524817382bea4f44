#include "inbox/arrival_conversion.h"

#include "batch/fin_addresses.h"
#include "batch/statement_input.h"
#include "batch/whole_text.h"
#include "iso20022/camt_conversion.h"
#include "platform/text_file.h"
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

// MT940 as it came, in its own encoding, with the two buttons applied. UTF-16 is
// transformed and cut in its UTF-8 form, as the batch tool transforms it, and each piece
// encoded back without the byte order mark, which goes before each output.
void mt940Output(QByteArrayView bytes, const ConversionOptions& options, const std::vector<qsizetype>& firstLines,
                 ArrivalConversion& conversion)
{
    const batch::Commands commands{options.formatText, options.addZeros};
    batch::TransformReport report;
    const std::optional<TextEncoding> head = encodingOfHead(bytes.first(std::min(bytes.size(), kEncodingSampleSize)));
    DecodedText decoded;
    if (head && isUtf16(*head))
        decoded = decodeText(bytes);
    if (!decoded.ok() || !isUtf16(decoded.encoding)) {
        conversion.pieces = piecesOf(batch::transformWholeText(bytes.toByteArray(), commands, report), firstLines);
        return;
    }
    const TextEncoding encoding = decoded.encoding;
    const QByteArray text = batch::transformWholeText(std::move(decoded.utf8), commands, report);
    conversion.bom = encodeText({}, encoding).bytes;
    const TextEncoding withoutBom = encoding == TextEncoding::Utf16LE ? TextEncoding::Utf16LENoBom
        : encoding == TextEncoding::Utf16BE                          ? TextEncoding::Utf16BENoBom
                                                                      : encoding;
    for (const QByteArray& piece : piecesOf(text, firstLines)) {
        EncodedText encoded = encodeText(piece, withoutBom);
        if (!encoded.ok()) {
            conversion.pieces.clear();
            conversion.refusal = Texts::tr("not published: cannot encode it again: %1").arg(*encoded.refusal);
            return;
        }
        conversion.pieces.push_back(std::move(encoded.bytes));
    }
}

QString noStatement() { return Texts::tr("not published: it holds no statement"); }
QString hasErrors() { return Texts::tr("not published: it has errors (listed with it); --publish-with-errors publishes them"); }

void takeSummary(ArrivalConversion& conversion, statements::CheckSummary summary)
{
    conversion.statements = summary.statements;
    conversion.entries = summary.entries;
    conversion.errors = summary.errors;
    conversion.warnings = summary.warnings;
    conversion.problems = std::move(summary.problems);
}

// The first line of each statement in MT940 written from camt: the writer starts no other
// line with a colon.
std::vector<qsizetype> statementLines(QByteArrayView mt940)
{
    std::vector<qsizetype> lines;
    qsizetype line = 1;
    for (qsizetype at = 0; at < mt940.size(); ++line) {
        if (mt940.sliced(at).startsWith(":20:"))
            lines.push_back(line);
        const qsizetype end = mt940.indexOf('\n', at);
        if (end < 0)
            break;
        at = end + 1;
    }
    return lines;
}

// camt through the one conversion the window and the batch tool use.
void convertCamt(batch::StatementSource& source, QByteArrayView bytes, const ConversionOptions& options,
                 std::size_t maxProblems, ArrivalConversion& conversion)
{
    iso20022::Mt940ConversionSettings settings;
    settings.mt940 = options.mt940;
    settings.maxProblems = maxProblems;
    settings.allowErrors = options.publishWithErrors;
    if (settings.mt940.form == statements::Mt940Form::Swift) {
        const batch::FinAddresses addresses = batch::finAddressesOf(bytes.first(std::min(bytes.size(), qsizetype(1) << 16)));
        settings.mt940.senderBic = addresses.sender;
        settings.mt940.receiverBic = addresses.receiver;
        settings.mt940.created = addresses.created;
    }
    iso20022::Mt940Conversion converted = source.convertCamt(settings);
    conversion.statements = converted.statements;
    conversion.entries = converted.entries;
    conversion.errors = converted.errors();
    conversion.warnings = converted.warnings();
    conversion.problems = std::move(converted.problems);
    conversion.origin = source.origin();
    switch (converted.notWritten) {
    case iso20022::NotWritten::No:
        break;
    case iso20022::NotWritten::Refused:
        conversion.refusal = source.failure();
        return;
    case iso20022::NotWritten::NoStatement:
        conversion.refusal = noStatement();
        return;
    case iso20022::NotWritten::Errors:
        conversion.refusal = hasErrors();
        return;
    default:
        conversion.refusal = Texts::tr("not published: a statement could not be written whole as MT940 (see its problems)");
        return;
    }
    QByteArray mt940 = std::move(converted.mt940);
    if (options.addZeros)
        mt940 = AddZeros(mt940).text;
    conversion.pieces = piecesOf(mt940, statementLines(mt940));
}

} // namespace

QByteArray ArrivalConversion::whole() const
{
    QByteArray bytes = bom;
    for (const QByteArray& piece : pieces)
        bytes += piece;
    return bytes;
}

ArrivalConversion convertArrival(QByteArrayView bytes, const ConversionOptions& options, std::size_t maxProblems)
{
    ArrivalConversion conversion;
    // The bytes hashed are the bytes converted, whatever happens to the file meanwhile.
    batch::StatementSource source(bytes);
    if (source.failure()) {
        conversion.refusal = source.failure();
        return conversion;
    }
    if (source.camt()) {
        convertCamt(source, bytes, options, maxProblems, conversion);
        return conversion;
    }
    // MT940 is published as it came, with the buttons applied, once the check passes it.
    std::vector<qsizetype> firstLines;
    const statements::PieceVisitors visitors = [&](std::size_t, std::string_view) -> statements::StatementVisitor {
        return [&](const statements::Statement& statement) {
            firstLines.push_back(statement.line);
            if (conversion.account.isEmpty())
                conversion.account = QString::fromUtf8(statement.account.value.data(), qsizetype(statement.account.value.size()));
        };
    };
    takeSummary(conversion, source.check(maxProblems, visitors, {qsizetype(1) << 20, 1}));
    conversion.origin = source.origin();
    if (source.failure())
        conversion.refusal = source.failure();
    else if (conversion.statements == 0)
        conversion.refusal = noStatement();
    else if (conversion.errors > 0 && !options.publishWithErrors)
        conversion.refusal = hasErrors();
    if (conversion.ok())
        mt940Output(bytes, options, firstLines, conversion);
    return conversion;
}

} // namespace kbc::inbox
