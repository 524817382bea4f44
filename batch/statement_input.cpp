#include "batch/statement_input.h"

#include "batch/statement_file.h"
#include "iso20022/camt_reader.h"
#include "platform/text_file.h"

#include <QFile>

#include <unistd.h>

namespace kbc::batch {
namespace {

// Enough of the start to tell XML or ZIP from MT940 text.
constexpr qint64 kHeadSize = 64;

} // namespace

StatementSource::StatementSource(const QString& input)
{
    QFile file;
    const bool standard = input == kStandardStream;
    if (standard && !file.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        failure_ = QStringLiteral("cannot read: ") + file.errorString();
        return;
    }
    // A file that cannot be opened is left to the text reader, which says why.
    QByteArray bytes;
    if (standard || openRegularFile(input, file).isEmpty()) {
        bytes = file.read(kHeadSize);
        camt_ = iso20022::looksLikeCamt(bytes);
    }
    if (camt_ || standard) {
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
    if (standard) {
        DecodedText decoded = decodeText(bytes);
        if (!decoded.ok)
            failure_ = QStringLiteral("cannot decode: ") + decoded.error;
        bytes_ = std::move(decoded.utf8);
        return;
    }
    file.close();
    TextFileRead read = readTextFile(input);
    if (!read.ok)
        failure_ = QStringLiteral("cannot read: ") + read.error;
    bytes_ = std::move(read.utf8);
}

statements::CheckSummary StatementSource::check(std::size_t maxProblems, const statements::PieceVisitors& visitorFor,
                                                statements::ReadSettings settings)
{
    if (!camt_)
        return statements::checkStatementText(bytes_, maxProblems, visitorFor, settings);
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
        failure_ = QStringLiteral("not read: ") + read.error;
    return summary;
}

} // namespace kbc::batch
