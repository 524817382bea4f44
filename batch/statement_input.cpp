#include "batch/statement_input.h"

#include "batch/batch_run.h"
#include "batch/statement_file.h"
#include "iso20022/camt_reader.h"
#include "platform/text_file.h"

#include <QCoreApplication>

#include <algorithm>

namespace kbc::batch {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::batch)
};

// Enough of the start to tell XML or ZIP from MT940 text.
constexpr qsizetype kHeadSize = 64;

// What a file without a statement is, said instead of its problems as MT940.
QString neitherFormat(QByteArrayView utf8)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (std::all_of(utf8.begin(), utf8.end(), blank))
        return Texts::tr("it is empty");
    // Online banking offers its statements as PDF documents too.
    if (utf8.startsWith("%PDF-"))
        return Texts::tr("it is a PDF document, neither MT940 text nor camt (ISO 20022 XML, or a ZIP file of it)");
    // Text has no control characters but line ends, tabs and the end-of-file mark of old PCs.
    const QByteArrayView head = utf8.first(std::min(utf8.size(), qsizetype(4096)));
    const bool binary = std::any_of(head.begin(), head.end(), [](char c) {
        return (c >= 0 && c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\x1a') || c == 0x7f;
    });
    return binary ? Texts::tr("it is binary data, neither MT940 text nor camt (ISO 20022 XML, or a ZIP file of it)")
                  : Texts::tr("it is text, but neither MT940 (it has no field such as :20:) nor camt (ISO 20022 XML)");
}

// Every MT940 statement has field lines (":20:", ":25:", ...); text without a line that
// starts with ":" is refused before anything is written of it.
// Lines may end in a bare CR, which the reader takes with a warning.
bool holdsFieldLine(QByteArrayView utf8) { return utf8.startsWith(':') || utf8.contains("\n:") || utf8.contains("\r:"); }

// After what tells that a file is in another encoding than it was read in.
QString encodingHint() { return Texts::tr(": give its encoding with --encoding"); }

} // namespace

StatementSource::StatementSource(const QString& input, const QByteArray& encoding)
{
    if (const Refusal refusal = input == kStandardStream ? std::nullopt : refusalOfType(input)) {
        failure_ = Texts::tr("not read: ") + *refusal;
        return;
    }
    if (const Refusal refusal = input_.open(input)) {
        failure_ = readRefusal(refusal);
        return;
    }
    const QByteArrayView bytes = input_.bytes();
    if (input_.mapped()) {
        const QString line = errorLine(displayName(input), Texts::tr("cannot read: ") + cutShortFile());
        cutShort_.emplace(std::string_view(bytes.data(), std::size_t(bytes.size())),
                          fileNameBytes(line + QLatin1Char('\n')).toStdString());
    }
    take(bytes, encoding);
}

StatementSource::StatementSource(QByteArrayView bytes, const QByteArray& encoding) { take(bytes, encoding); }

void StatementSource::take(QByteArrayView bytes, const QByteArray& encoding)
{
    camt_ = iso20022::looksLikeCamt(bytes.first(std::min(bytes.size(), kHeadSize)));
    if (camt_) {
        text_ = bytes;
        encoding_ = encoding;
        return;
    }
    // MT940 text is decoded as the editor reads it.
    origin_ = QStringLiteral("MT940");
    DecodedView decoded;
    if (encoding.isEmpty())
        decoded = decodeView(bytes);
    else
        decoded.decoded = decodeText(bytes, encoding);
    if (!decoded.decoded.ok()) {
        failure_ = Texts::tr("cannot read: ") + *decoded.decoded.refusal;
        return;
    }
    decoded_ = std::move(decoded.decoded.utf8);
    text_ = decoded_.isNull() ? decoded.utf8 : QByteArrayView(decoded_);
    if (!holdsFieldLine(text_)) {
        failure_ = Texts::tr("not read: ") + neitherFormat(text_);
        return;
    }
    if (encoding.isEmpty() && decoded.decoded.encoding == TextEncoding::Latin1)
        codePageHint_ = otherCodePageHint(text_);
}

// A mapped file written to meanwhile gave statements of neither version.
void StatementSource::noteChange()
{
    if (!input_.unchanged())
        failure_ = Texts::tr("cannot read: ") + changingFile();
}

statements::CheckSummary StatementSource::check(std::size_t maxProblems, const statements::PieceVisitors& visitorFor,
                                                statements::ReadSettings settings)
{
    if (!camt_) {
        statements::CheckSummary summary = statements::checkStatementText(text_, maxProblems, visitorFor, settings);
        if (codePageHint_) {
            // Said once, with the problems, where the first telling byte is.
            const statements::Problem hint{codePageHint_->line, statements::Severity::Warning, QStringLiteral("encoding"),
                                           codePageHint_->message + encodingHint()};
            ++summary.warnings;
            statements::insertInLineOrder(summary.problems, hint, maxProblems);
        }
        noteChange();
        if (summary.statements == 0 && !failure_)
            failure_ = Texts::tr("not read: ") + neitherFormat(text_);
        return summary;
    }
    // The export sizes its first block by the text it is shown: the entries of camt take
    // about a quarter of its XML.
    const std::string_view quarter(text_.data(), std::size_t(text_.size() / 4));
    const statements::StatementVisitor visit = visitorFor ? visitorFor(0, quarter) : statements::StatementVisitor();
    iso20022::CamtRead read;
    statements::CheckSummary summary = statements::checkStatements(
        [&](statements::ProblemList& problems, const statements::StatementVisitor& checked) {
            read = iso20022::readCamt(text_, problems, checked, {}, encoding_);
        },
        maxProblems, visit);
    origin_ = read.message;
    if (!read.ok())
        failure_ = Texts::tr("not read: ") + *read.refusal;
    else if (read.statements == 0)
        failure_ = Texts::tr("not read: it holds no statement (Stmt) or report (Rpt)");
    if (read.refusal.cause() == Refusal::Cause::UndeclaredEncoding)
        *failure_ += encodingHint();
    noteChange();
    return summary;
}

iso20022::Mt940Conversion StatementSource::convertCamt(const iso20022::Mt940ConversionSettings& settings,
                                                       const statements::ByteSink& sink)
{
    iso20022::Mt940ConversionSettings withEncoding = settings;
    withEncoding.encoding = encoding_;
    iso20022::Mt940Conversion conversion = iso20022::convertToMt940(text_, withEncoding, sink);
    origin_ = conversion.message;
    if (conversion.notWritten == iso20022::NotWritten::Refused) {
        failure_ = Texts::tr("not read: ") + *conversion.refusal;
        if (conversion.refusal.cause() == Refusal::Cause::UndeclaredEncoding)
            *failure_ += encodingHint();
    }
    noteChange();
    return conversion;
}

} // namespace kbc::batch
