#include "batch/statement_report.h"

#include "batch/fin_addresses.h"
#include "batch/statement_input.h"
#include "iso20022/camt_writer.h"
#include "platform/text_file.h"
#include "statements/mt940_writer.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"
#include "transforms/statement_transforms.h"

#include <QDateTime>
#include <QFile>

namespace kbc::batch {
namespace {

// Enough to fix a file by; a text with a fault on every line would otherwise print
// (and hold) millions of lines. The counts still cover every problem.
constexpr std::size_t kMostListedProblems = 10'000;

void print(std::FILE* stream, const QString& text)
{
    printText(stream, text);
}

void printFailure(std::FILE* messages, const QString& file, const QString& reason)
{
    StatementOutcome outcome;
    outcome.failedFile = file;
    outcome.refusal = reason;
    print(messages, errorLine(outcome) + QLatin1Char('\n'));
}

void printProblems(std::FILE* messages, const QString& name, const statements::CheckSummary& summary)
{
    QString text;
    for (const statements::Problem& problem : summary.problems)
        text += problemLine(name, problem) + QLatin1Char('\n');
    if (qsizetype(summary.problems.size()) < summary.errors + summary.warnings) {
        text += QStringLiteral("%1: %L2 errors and %L3 warnings in all; the first %L4 are listed\n")
                    .arg(name)
                    .arg(summary.errors)
                    .arg(summary.warnings)
                    .arg(summary.problems.size());
    }
    print(messages, text);
}

ExitStatus checkFiles(const BatchOptions& options, std::FILE* messages)
{
    bool failed = false;
    for (const QString& input : options.inputs) {
        StatementSource source(input, options.encoding);
        const statements::CheckSummary summary =
            source.failure().isEmpty() ? source.check(kMostListedProblems) : statements::CheckSummary{};
        if (!source.failure().isEmpty()) {
            printFailure(messages, displayName(input), source.failure());
            failed = true;
            continue;
        }
        printProblems(messages, displayName(input), summary);
        failed = failed || summary.errors > 0;
    }
    return failed ? kSomeFailed : kAllConverted;
}

// An export's PARTS written whole to OUTPUT, or the reason it was not, named.
bool writeExport(const QString& input, const QString& output, const std::vector<std::string_view>& parts,
                 std::FILE* messages)
{
    // An export written over the statement it reads (by -o, a link to it, or ">> FILE")
    // would put a list of entries in the statement's place.
    if (isSameFile(input, output)) {
        printFailure(messages, displayName(input), QStringLiteral("input file is output file"));
        return false;
    }
    if (const Refusal reason = writeWholeOutput(output, parts)) {
        printFailure(messages, output == kStandardStream ? QStringLiteral("standard output") : output, *reason);
        return false;
    }
    return true;
}

// The document's creation time: the run's, or SOURCE_DATE_EPOCH's, as reproducible builds
// set it, so that the same statements give the same bytes.
Refusal creationTime(QDateTime& time)
{
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty()) {
        time = QDateTime::currentDateTimeUtc();
        return std::nullopt;
    }
    bool isNumber = false;
    const qint64 seconds = epoch.toLongLong(&isNumber);
    time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    if (isNumber && seconds >= 0 && time.date().year() <= 9999)
        return std::nullopt;
    return QStringLiteral("SOURCE_DATE_EPOCH is not a number of seconds since 1970: '%1'").arg(QString::fromLocal8Bit(epoch));
}

// Statements as one camt document; nothing written when the check finds an error or camt
// cannot hold a statement as it is.
ExitStatus exportCamt(const BatchOptions& options, const QString& input, StatementSource& source, const QString& output,
                      std::FILE* messages)
{
    // The writer knows MT940's fields; what a camt file holds beyond them would be lost.
    if (source.camt()) {
        printFailure(messages, displayName(input),
                     QStringLiteral("not written: it is ISO 20022 camt already; --export camt053 and camt052 write MT940 "
                                    "statements and MT942 reports as camt"));
        return kSomeFailed;
    }
    iso20022::CamtWriteSettings settings;
    settings.message = options.report == Report::ExportCamt052 ? iso20022::CamtMessage::Report : iso20022::CamtMessage::Statement;
    settings.maxProblems = kMostListedProblems;
    if (const Refusal refusal = creationTime(settings.createdAt)) {
        printFailure(messages, displayName(input), *refusal);
        return kSomeFailed;
    }
    const iso20022::CamtExport exported = iso20022::exportCamt(
        [&](const statements::PieceVisitors& visitorFor) { return source.check(kMostListedProblems, visitorFor); }, settings);
    if (!source.failure().isEmpty()) {
        printFailure(messages, displayName(input), source.failure());
        return kSomeFailed;
    }
    if (!exported.ok()) {
        printProblems(messages, displayName(input), exported.check);
        printFailure(messages, displayName(input), *exported.refusal);
        return kSomeFailed;
    }
    if (!writeExport(input, output, exported.parts, messages))
        return kSomeFailed;
    if (!options.quiet)
        printProblems(messages, displayName(input), exported.check);
    return kAllConverted;
}

ExitStatus exportFile(const BatchOptions& options, std::FILE* messages)
{
    const QString& input = options.inputs.constFirst();
    StatementSource source(input, options.encoding);
    if (!source.failure().isEmpty()) {
        printFailure(messages, displayName(input), source.failure());
        return kSomeFailed;
    }
    const QString output = options.destination == Destination::OutputFile ? options.output : kStandardStream;
    if (options.report == Report::ExportCamt053 || options.report == Report::ExportCamt052)
        return exportCamt(options, input, source, output, messages);
    const auto format = options.report == Report::ExportJson ? statements::ExportFormat::Json : statements::ExportFormat::Csv;
    const statements::StatementExport exported = statements::exportStatements(
        [&](const statements::PieceVisitors& visitorFor) { return source.check(kMostListedProblems, visitorFor); }, format);
    // Refused statements (hostile XML, another message) are not written, not even in part.
    if (!source.failure().isEmpty()) {
        printFailure(messages, displayName(input), source.failure());
        return kSomeFailed;
    }
    if (!writeExport(input, output, exported.parts, messages))
        return kSomeFailed;
    if (!options.quiet)
        printProblems(messages, displayName(input), exported.check);
    return kAllConverted;
}

void printProblems(std::FILE* messages, const QString& name, statements::ProblemList& problems)
{
    statements::CheckSummary summary;
    summary.errors = problems.errors();
    summary.warnings = problems.warnings();
    summary.problems = problems.take();
    printProblems(messages, name, summary);
}

// The check's findings about a statement's figures do not stop its MT940: it is written
// as it is. Any other error is a value that could not be read, which would be lost.
bool unreadable(const statements::CheckSummary& summary)
{
    static const QStringList kFigures = {QStringLiteral("balance"), QStringLiteral("missing-field"),
                                         QStringLiteral("other-currency"), QStringLiteral("continuity")};
    return std::any_of(summary.problems.begin(), summary.problems.end(), [](const statements::Problem& problem) {
        return problem.severity == statements::Severity::Error && !kFigures.contains(problem.rule);
    });
}

// The head of a camt file, for the AppHdr before its Document; standard input is read
// once, so its header is not known.
QByteArray headOf(const QString& input)
{
    QFile file;
    if (input == kStandardStream || openRegularFile(input, file))
        return {};
    return file.read(qint64(1) << 16);
}

// The statements of FILE written as MT940 / MT942. A statement the reader could not
// read whole, or the writer could not write whole, stops it: nothing is written then.
ExitStatus exportMt940(const BatchOptions& options, std::FILE* messages)
{
    const QString& input = options.inputs.constFirst();
    const QString name = displayName(input);
    StatementSource source(input, options.encoding);
    if (!source.failure().isEmpty()) {
        printFailure(messages, name, source.failure());
        return kSomeFailed;
    }
    statements::Mt940Options mt940Options = options.mt940;
    if (source.camt() && mt940Options.form == statements::Mt940Form::Swift) {
        const FinAddresses addresses = finAddressesOf(headOf(input));
        mt940Options.senderBic = addresses.sender;
        mt940Options.receiverBic = addresses.receiver;
        mt940Options.created = addresses.created;
    }
    statements::ProblemList written(kMostListedProblems);
    QByteArray mt940;
    qsizetype statements = 0;
    // One piece, so that the statements are written in their order.
    const statements::CheckSummary read = source.check(
        kMostListedProblems,
        [&](std::size_t, std::string_view) -> statements::StatementVisitor {
            return [&](const statements::Statement& statement) {
                ++statements;
                statements::writeMt940(statement, mt940Options, mt940, written);
            };
        },
        {qsizetype(1) << 20, 1});
    if (!source.failure().isEmpty()) {
        printFailure(messages, name, source.failure());
        return kSomeFailed;
    }
    if (unreadable(read) || written.errors() > 0 || statements == 0) {
        if (unreadable(read))
            printProblems(messages, name, read);
        else
            printProblems(messages, name, written);
        printFailure(messages, name,
                     statements == 0 ? QStringLiteral("not written: it holds no statement")
                                     : QStringLiteral("not written: it has errors (listed above); --check lists them all"));
        return kSomeFailed;
    }
    qsizetype filled = 0;
    if (options.commands.addZeros) {
        AddZerosResult<QByteArray> zeros = AddZeros(mt940);
        mt940 = std::move(zeros.text);
        filled = zeros.valuesFilled;
    }
    const QString output = options.destination == Destination::OutputFile ? options.output : kStandardStream;
    if (!writeExport(input, output, {std::string_view(mt940.constData(), std::size_t(mt940.size()))}, messages))
        return kSomeFailed;
    if (!options.quiet) {
        printProblems(messages, name, written);
        if (options.commands.addZeros)
            print(messages, name + QStringLiteral(": ") + valuesFilledText(filled) + QLatin1Char('\n'));
    }
    return kAllConverted;
}

} // namespace

QString problemLine(const QString& name, const statements::Problem& problem)
{
    return QStringLiteral("%1:%2: %3: %4")
        .arg(name)
        .arg(problem.line)
        .arg(problem.severity == statements::Severity::Error ? QStringLiteral("error") : QStringLiteral("warning"),
             problem.message);
}

ExitStatus runStatementReport(const BatchOptions& options, std::FILE* messages)
{
    switch (options.report) {
    case Report::Check:
        return checkFiles(options, messages);
    case Report::ExportMt940:
        return exportMt940(options, messages);
    default:
        return exportFile(options, messages);
    }
}

} // namespace kbc::batch
