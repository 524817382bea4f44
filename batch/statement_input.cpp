#include "batch/statement_input.h"

#include "batch/statement_file.h"
#include "iso20022/camt_reader.h"
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

#include <unistd.h>

namespace kbc::batch {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::batch)
};
} // namespace
namespace {

// Enough of the start to tell XML or ZIP from MT940 text.
constexpr qint64 kHeadSize = 64;

} // namespace

StatementSource::StatementSource(const QString& input, const QByteArray& encoding)
{
    QFile file;
    const bool standard = input == kStandardStream;
    if (standard && !file.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        failure_ = Texts::tr("cannot read: ") + file.errorString();
        return;
    }
    // A file that cannot be opened is left to the text reader, which says why.
    QByteArray bytes;
    if (standard || openRegularFile(input, file).isEmpty()) {
        bytes = file.read(kHeadSize);
        camt_ = iso20022::looksLikeCamt(bytes);
    }
    if (camt_ || standard || (!encoding.isEmpty() && file.isOpen())) {
        if (QString reason; !readRest(file, bytes, reason)) {
            failure_ = reason;
            return;
        }
    }
    if (camt_) {
        bytes_ = std::move(bytes);
        return;
    }
    // MT940 text is read, and decoded, as the editor reads it.
    origin_ = QStringLiteral("MT940");
    if (standard || !encoding.isEmpty()) {
        if (!standard && !file.isOpen()) {
            // The text reader says why the file could not be opened.
            failure_ = Texts::tr("cannot read: ") + readTextFile(input).error;
            return;
        }
        DecodedText decoded = encoding.isEmpty() ? decodeText(bytes) : decodeText(bytes, encoding);
        if (!decoded.ok)
            failure_ = Texts::tr("cannot read: ") + decoded.error;
        else if (encoding.isEmpty() && decoded.encoding == TextEncoding::Latin1)
            codePageHint_ = otherCodePageHint(decoded.utf8);
        bytes_ = std::move(decoded.utf8);
        return;
    }
    file.close();
    TextFileRead read = readTextFile(input);
    if (!read.ok)
        failure_ = Texts::tr("cannot read: ") + read.error;
    else if (read.encoding == TextEncoding::Latin1)
        codePageHint_ = otherCodePageHint(read.utf8);
    bytes_ = std::move(read.utf8);
}

statements::CheckSummary StatementSource::check(std::size_t maxProblems, const statements::PieceVisitors& visitorFor,
                                                statements::ReadSettings settings)
{
    if (!camt_) {
        statements::CheckSummary summary = statements::checkStatementText(bytes_, maxProblems, visitorFor, settings);
        if (codePageHint_) {
            // Said once, with the problems, where the first telling byte is.
            const statements::Problem hint{codePageHint_->line, statements::Severity::Warning, QStringLiteral("encoding"),
                                           codePageHint_->message + Texts::tr(": give its encoding with --encoding")};
            ++summary.warnings;
            const auto at = std::upper_bound(summary.problems.begin(), summary.problems.end(), hint,
                                             [](const statements::Problem& a, const statements::Problem& b) { return a.line < b.line; });
            if (summary.problems.size() < maxProblems || at != summary.problems.end())
                summary.problems.insert(at, hint);
            if (summary.problems.size() > maxProblems)
                summary.problems.pop_back();
        }
        return summary;
    }
    // The export sizes its first block by the text it is shown: the entries of camt take
    // about a quarter of its XML.
    const std::string_view quarter(bytes_.constData(), std::size_t(bytes_.size() / 4));
    const statements::StatementVisitor visit = visitorFor ? visitorFor(0, quarter) : statements::StatementVisitor();
    iso20022::CamtRead read;
    statements::CheckSummary summary = statements::checkStatements(
        [&](statements::ProblemList& problems, const statements::StatementVisitor& checked) {
            read = iso20022::readCamt(bytes_, problems, checked);
        },
        maxProblems, visit);
    origin_ = read.message;
    if (!read.ok)
        failure_ = Texts::tr("not read: ") + read.error;
    return summary;
}

} // namespace kbc::batch
