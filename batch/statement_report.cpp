#include "batch/statement_report.h"

#include "batch/fin_addresses.h"
#include "batch/statement_input.h"
#include "iso20022/camt_conversion.h"
#include "iso20022/camt_writer.h"
#include "platform/file_paths.h"
#include "platform/file_replacement.h"
#include "platform/text_file.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"
#include "transforms/statement_transforms.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

namespace kbc::batch {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::batch)
};

// Enough to fix a file by; a text with a fault on every line would otherwise print
// (and hold) millions of lines. The counts still cover every problem.
constexpr std::size_t kMostListedProblems = 10'000;

void print(std::FILE* stream, const QString& text) { printText(stream, text); }

// How OUTPUT is called in messages.
QString outputName(const QString& output) { return output == kStandardStream ? Texts::tr("standard output") : output; }

void printFailure(std::FILE* messages, const QString& file, const QString& reason)
{
    print(messages, errorLine(file, reason) + QLatin1Char('\n'));
}

// Whether `source` could not be read or its statements were refused; says why when so.
bool failedToRead(const StatementSource& source, const QString& name, std::FILE* messages)
{
    if (source.failure())
        printFailure(messages, name, *source.failure());
    return source.failure().has_value();
}

// Quiet leaves the errors alone, and the count of them when not all are listed.
void printProblems(std::FILE* messages, const QString& name, const statements::CheckSummary& summary, bool quiet = false)
{
    // Each line in the bytes printText() writes as it is made, rather than ten thousand
    // gathered in one text to be converted whole.
    QByteArray bytes;
    qsizetype listed = 0;
    for (const statements::Problem& problem : summary.problems) {
        if (quiet && problem.severity != statements::Severity::Error)
            continue;
        bytes += fileNameBytes(problemLine(name, problem));
        bytes += '\n';
        ++listed;
    }
    if (listed < summary.errors + (quiet ? 0 : summary.warnings)) {
        //: %1 the file, %2 "12,000 errors", %3 "1 warning", %4 the count listed, "10,000".
        bytes += fileNameBytes(Texts::tr("%1: %2 and %3 in all; the first %4 are listed")
                                   .arg(name, countedText(summary.errors, Counted::Error),
                                        countedText(summary.warnings, Counted::Warning), countText(listed))
                               + QLatin1Char('\n'));
    }
    printBytes(messages, bytes);
}

ExitStatus checkFiles(const BatchOptions& options, std::FILE* messages)
{
    bool failed = false;
    for (const QString& input : options.inputs) {
        StatementSource source(input, options.encoding);
        // Quiet shows only the errors: the warnings' messages are not made.
        statements::ReadSettings settings;
        settings.warningMessages = !options.quiet;
        const statements::CheckSummary summary =
            !source.failure() ? source.check(kMostListedProblems, {}, settings) : statements::CheckSummary{};
        if (failedToRead(source, displayName(input), messages)) {
            failed = true;
            continue;
        }
        printProblems(messages, displayName(input), summary, options.quiet);
        // Verbose says of every file what it holds, so that a clean one is seen to be checked.
        if (options.verbose)
            print(messages, displayName(input) + QStringLiteral(": ") + statements::checkSummaryText(summary) + QLatin1Char('\n'));
        failed = failed || summary.errors > 0;
    }
    return failed ? kSomeFailed : kAllConverted;
}

// An export written over the statement it reads (by -o, a link to it, or ">> FILE")
// would put a list of entries in the statement's place: refused, and said so.
bool outputIsInput(const QString& input, const ResolvedOutput& output, std::FILE* messages)
{
    if (!output.sameAsInput)
        return false;
    printFailure(messages, displayName(input), Texts::tr("input file is output file"));
    return true;
}

// An export's PARTS written whole to OUTPUT, or the reason it was not, named.
bool writeExport(const QString& input, const ResolvedOutput& output, const std::vector<std::string_view>& parts,
                 std::FILE* messages)
{
    if (outputIsInput(input, output, messages))
        return false;
    if (const Refusal reason = writeWholeOutput(output, parts)) {
        printFailure(messages, outputName(output.name), *reason);
        return false;
    }
    return true;
}

// Pieces of the text small enough that the export of those being read, and of those
// waiting for their turn to be written, stays a few megabytes a core.
constexpr statements::ReadSettings kExportPieces{qsizetype(256) << 10, 1 << 16};
// camt is written slower than it is read: the first pieces small, growing to those.
constexpr statements::ReadSettings kCamtPieces{.smallestPiece = qsizetype(256) << 10, .mostPieces = 1 << 16, .growingPieces = true};

// An export of SOURCE written to OUTPUT as it is made by `write`, which writes it to the
// device it is given and says whether it is whole: a file gets it through its replacement,
// which is put in place only when it is whole and the source was read whole; why not, or
// nothing.
Refusal streamInto(StatementSource& source, const ResolvedOutput& output, const std::function<Written(QIODevice&)>& write)
{
    return writeOutput(output, [&](QIODevice& device) {
        const Written written = write(device);
        // A refused source leaves its replacement uncommitted: the old file stays as it was.
        return source.failure() ? Written::Abandoned : written;
    });
}

// JSON or CSV of SOURCE streamed to OUTPUT; `exported` gets what the check found.
Refusal streamExport(StatementSource& source, const ResolvedOutput& output, statements::ExportFormat format,
                     const statements::CsvStyle& csv, statements::CheckSummary& exported)
{
    return streamInto(source, output, [&](QIODevice& device) {
        const statements::StreamedExport streamed = statements::exportStatements(
            [&](const statements::PieceVisitors& visitorFor) {
                return source.check(kMostListedProblems, visitorFor, kExportPieces);
            },
            format, [&](std::string_view bytes) { return writeAll(device, bytes); }, csv);
        exported = streamed.check;
        return streamed.written ? Written::Whole : Written::Failed;
    });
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
    return Texts::tr("SOURCE_DATE_EPOCH is not a number of seconds since 1970: '%1'").arg(QString::fromLocal8Bit(epoch));
}

// Statements as one camt document; nothing written when the check finds an error or camt
// cannot hold a statement as it is.
ExitStatus exportCamt(const BatchOptions& options, const QString& input, StatementSource& source, const ResolvedOutput& output,
                      std::FILE* messages)
{
    // The writer knows MT940's fields; what a camt file holds beyond them would be lost.
    if (source.camt()) {
        printFailure(messages, displayName(input),
                     Texts::tr("not written: it is ISO 20022 camt already; --export camt053 and camt052 write MT940 "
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
    const iso20022::CheckedStatements checked = [&](const statements::PieceVisitors& visitorFor) {
        return source.check(kMostListedProblems, visitorFor, kCamtPieces);
    };
    // A file gets the document as it is made, through its replacement, which is put in
    // place only when the document is whole and accepted; an output that cannot take back
    // what it was given gets it whole, once it is known to be accepted.
    iso20022::StreamedCamt judged;
    iso20022::CamtExport whole;
    Refusal notWritten;
    bool streamed = false;
    if (output.takesBack() && !output.sameAsInput) {
        notWritten = streamInto(source, output, [&](QIODevice& device) {
            streamed = true;
            // A replacement file gets the message id into its place last, so that the
            // document does not wait for the whole text to be hashed.
            auto* const file = dynamic_cast<DescriptorWriter*>(&device);
            const qint64 start = file ? file->written() : 0;
            const iso20022::ByteRewrite rewrite = [&](std::size_t offset, std::string_view bytes) {
                return file->writeAt(start + qint64(offset), bytes);
            };
            judged = iso20022::exportCamt(
                checked, settings, [&](std::string_view bytes) { return writeAll(device, bytes); },
                file ? rewrite : iso20022::ByteRewrite());
            return !judged.ok() ? Written::Abandoned : judged.written ? Written::Whole : Written::Failed;
        });
    }
    if (!output.takesBack()) {
        whole = iso20022::exportCamt(checked, settings);
        judged.check = std::move(whole.check);
        judged.refusal = whole.refusal;
    } else if (!streamed) {
        // Not written (the input, or an output that could not be opened): judged all the
        // same, so that a refused text says why as it does to any output.
        judged = iso20022::exportCamt(checked, settings, [](std::string_view) { return true; });
    }
    if (failedToRead(source, displayName(input), messages))
        return kSomeFailed;
    if (!judged.ok()) {
        printProblems(messages, displayName(input), judged.check);
        printFailure(messages, displayName(input), *judged.refusal);
        return kSomeFailed;
    }
    if (notWritten) {
        printFailure(messages, outputName(output.name), *notWritten);
        return kSomeFailed;
    }
    // writeExport refuses the input as output before it writes.
    if (!streamed && !writeExport(input, output, whole.parts, messages))
        return kSomeFailed;
    if (!options.quiet)
        printProblems(messages, displayName(input), judged.check);
    return kAllConverted;
}

ExitStatus exportFile(const BatchOptions& options, const QString& input, const ResolvedOutput& output, std::FILE* messages)
{
    StatementSource source(input, options.encoding);
    if (failedToRead(source, displayName(input), messages))
        return kSomeFailed;
    if (options.report == Report::ExportCamt053 || options.report == Report::ExportCamt052)
        return exportCamt(options, input, source, output, messages);
    const auto format = options.report == Report::ExportJson ? statements::ExportFormat::Json : statements::ExportFormat::Csv;
    const statements::CsvStyle csv = options.spreadsheetCsv ? statements::spreadsheetCsvStyle(QLocale::system()) : statements::CsvStyle();
    statements::CheckSummary check;
    // An output that cannot take back what it was given gets camt, which may be refused
    // halfway (hostile XML, another message), exported whole before it is written; MT940
    // text, read from memory, is written as it is made to every output.
    if (!source.camt() || output.takesBack()) {
        if (outputIsInput(input, output, messages))
            return kSomeFailed;
        const Refusal refusal = streamExport(source, output, format, csv, check);
        if (failedToRead(source, displayName(input), messages))
            return kSomeFailed;
        if (refusal) {
            printFailure(messages, outputName(output.name), *refusal);
            return kSomeFailed;
        }
    } else {
        statements::StatementExport exported = statements::exportStatements(
            [&](const statements::PieceVisitors& visitorFor) { return source.check(kMostListedProblems, visitorFor); }, format, csv);
        // Refused statements (hostile XML, another message) are not written, not even in part.
        if (failedToRead(source, displayName(input), messages))
            return kSomeFailed;
        if (!writeExport(input, output, exported.parts, messages))
            return kSomeFailed;
        check = std::move(exported.check);
    }
    if (!options.quiet)
        printProblems(messages, displayName(input), check);
    return kAllConverted;
}

// MT940 text written again as --export mt940 writes camt, and judged by the same rule: in
// pieces, each written by the thread that reads it, handed on in the order of the text.
iso20022::Mt940Conversion convertMt940Text(StatementSource& source, const iso20022::Mt940ConversionSettings& settings,
                                           const statements::ByteSink& sink)
{
    iso20022::Mt940Conversion conversion;
    statements::ProblemList written(settings.maxProblems);
    // Without a sink the text is kept whole.
    const statements::ByteSink whole = [&](std::string_view bytes) {
        conversion.mt940.append(bytes.data(), qsizetype(bytes.size()));
        return true;
    };
    statements::StreamedExport exported = statements::exportMt940(
        [&](const statements::PieceVisitors& visitorFor) { return source.check(settings.maxProblems, visitorFor, kExportPieces); },
        settings.mt940, written, settings.maxProblems, sink ? sink : whole);
    statements::CheckSummary read = std::move(exported.check);
    conversion.statements = read.statements;
    conversion.entries = read.entries;
    conversion.check = {read.errors, read.warnings};
    conversion.conversion = {written.errors(), written.warnings()};
    std::vector<std::pair<statements::Problem, bool>> found;
    for (statements::Problem& problem : read.problems)
        found.emplace_back(std::move(problem), true);
    for (statements::Problem& problem : written.take())
        found.emplace_back(std::move(problem), false);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first.line < b.first.line; });
    found.resize(std::min(found.size(), settings.maxProblems));
    for (auto& [problem, byCheck] : found) {
        conversion.problems.push_back(std::move(problem));
        conversion.byCheck.push_back(byCheck);
    }
    iso20022::decide(conversion, !exported.written, written.errors() == 0, settings.allowErrors);
    return conversion;
}

// With `checked`, what the check found as well as the writing.
void printProblems(std::FILE* messages, const QString& name, const iso20022::Mt940Conversion& conversion, bool checked)
{
    statements::CheckSummary summary;
    summary.errors = checked ? conversion.errors() : conversion.conversion.errors;
    summary.warnings = checked ? conversion.warnings() : conversion.conversion.warnings;
    for (std::size_t index = 0; index < conversion.problems.size(); ++index) {
        if (checked || !conversion.byCheck[index])
            summary.problems.push_back(conversion.problems[index]);
    }
    printProblems(messages, name, summary);
}

// Why --export mt940 wrote nothing, for the last line of its messages.
QString notWrittenText(const iso20022::Mt940Conversion& conversion)
{
    switch (conversion.notWritten) {
    case iso20022::NotWritten::NoStatement:
        return Texts::tr("not written: it holds no statement");
    case iso20022::NotWritten::Errors:
        return Texts::tr("not written: it has errors (listed above); --allow-errors writes it all the same");
    default:
        return Texts::tr("not written: it has errors (listed above); --check lists them all");
    }
}

// The statements of FILE written as MT940 / MT942, every problem the reading, the check and
// the writing find listed. A statement that could not be read or written whole, or in which
// the check finds an error (unless --allow-errors), stops it: nothing is written then.
ExitStatus exportMt940(const BatchOptions& options, const QString& input, const ResolvedOutput& output, std::FILE* messages)
{
    const QString name = displayName(input);
    StatementSource source(input, options.encoding);
    if (failedToRead(source, name, messages))
        return kSomeFailed;
    iso20022::Mt940ConversionSettings settings;
    settings.mt940 = options.mt940;
    settings.maxProblems = kMostListedProblems;
    settings.allowErrors = options.allowErrors;
    if (source.camt() && settings.mt940.form == statements::Mt940Form::Swift) {
        // The AppHdr stands before the Document, within the first few kilobytes.
        const QByteArrayView head = source.text().first(std::min(source.text().size(), qsizetype(1) << 16));
        const FinAddresses addresses = finAddressesOf(head);
        settings.mt940.senderBic = addresses.sender;
        settings.mt940.receiverBic = addresses.receiver;
        settings.mt940.created = addresses.created;
    }
    // A file gets the text as it is written, through its replacement, put in place only when
    // every statement was; standard output, which cannot take back what it was given, and
    // Add Zeros, which goes over the whole text, get it whole at the end.
    const bool streamed = !options.commands.addZeros && output.takesBack();
    if (streamed && outputIsInput(input, output, messages))
        return kSomeFailed;
    iso20022::Mt940Conversion converted;
    const auto convert = [&](const statements::ByteSink& sink) {
        converted = source.camt() ? source.convertCamt(settings, sink) : convertMt940Text(source, settings, sink);
    };
    Refusal notWritten;
    if (streamed) {
        notWritten = writeOutput(output, [&](QIODevice& device) {
            convert([&](std::string_view bytes) { return writeAll(device, bytes); });
            if (converted.notWritten == iso20022::NotWritten::SinkFailed)
                return Written::Failed;
            return converted.written() && !source.failure() ? Written::Whole : Written::Abandoned;
        });
    } else {
        convert({});
    }
    if (failedToRead(source, name, messages))
        return kSomeFailed;
    if (notWritten) {
        printFailure(messages, outputName(output.name), *notWritten);
        return kSomeFailed;
    }
    const bool errors = converted.errors() > 0;
    // MT940 read again was checked as such before; camt is checked here, and whatever stops
    // or spoils the export is listed whole.
    const bool checked = source.camt() || errors || !converted.written();
    if (!options.quiet || errors || !converted.written())
        printProblems(messages, name, converted, checked);
    if (!converted.written()) {
        printFailure(messages, name, notWrittenText(converted));
        return kSomeFailed;
    }
    if (!streamed) {
        qsizetype filled = 0;
        if (options.commands.addZeros) {
            AddZerosResult<QByteArray> zeros = AddZeros(converted.mt940);
            converted.mt940 = std::move(zeros.text);
            filled = zeros.valuesFilled;
        }
        const QByteArray& mt940 = converted.mt940;
        if (!writeExport(input, output, {std::string_view(mt940.constData(), std::size_t(mt940.size()))}, messages))
            return kSomeFailed;
        if (!options.quiet && options.commands.addZeros)
            print(messages, name + QStringLiteral(": ") + valuesFilledText(filled) + QLatin1Char('\n'));
    }
    return errors ? kSomeFailed : kAllConverted;
}

ExitStatus exportOne(const BatchOptions& options, const QString& input, const QString& output, std::FILE* messages)
{
    // Looked at once: what decides how the export is written is what it is written to.
    const ResolvedOutput resolved = resolveOutput(output, input);
    return options.report == Report::ExportMt940 ? exportMt940(options, input, resolved, messages)
                                                 : exportFile(options, input, resolved, messages);
}

// The name of the export of INPUT in a folder: the input's, its last suffix replaced by
// the format's ("day1.xml" becomes "day1.sta" with mt940).
QString exportName(const QString& input, Report report)
{
    QString name = input.mid(input.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    switch (report) {
    case Report::ExportJson:
        return name + QStringLiteral(".json");
    case Report::ExportCsv:
        return name + QStringLiteral(".csv");
    case Report::ExportCamt053:
        return name + QStringLiteral(".camt053.xml");
    case Report::ExportCamt052:
        return name + QStringLiteral(".camt052.xml");
    default:
        return name + QStringLiteral(".sta");
    }
}

// Why the export of input INDEX may not be written to OUTPUTS[INDEX]: the output of an
// input before it (two inputs of one name), or a file read in this run, which a job at the
// same time would be reading while it is replaced.
Refusal clashOf(const QStringList& inputs, const QStringList& outputs, qsizetype index,
                const std::map<std::pair<dev_t, ino_t>, qsizetype>& read)
{
    const QString& output = outputs[index];
    for (qsizetype before = 0; before < index; ++before) {
        if (outputs[before] == output)
            return Texts::tr("not written: %1 is also the name of the export of %2").arg(output, displayName(inputs[before]));
    }
    const auto identity = fileIdentity(output);
    const auto found = identity ? read.find(*identity) : read.end();
    if (found != read.end() && found->second != index)
        return Texts::tr("not written: %1 is %2, which this run reads").arg(output, inputs[found->second]);
    return std::nullopt;
}

// What one export said on standard error, kept until those of the files before it are said.
QByteArray exportMessages(const BatchOptions& options, const QString& input, const QString& output, ExitStatus& status)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* kept = ::open_memstream(&text, &size);
    if (kept == nullptr) {
        const Refusal why = Refusal::fromErrno(errno); // before the texts are made, which may change errno
        status = kSomeFailed;
        return fileNameBytes(errorLine(displayName(input), *why.prefixed(Texts::tr("not exported: "))) + QLatin1Char('\n'));
    }
    try {
        status = exportOne(options, input, output, kept);
    } catch (const std::exception& error) {
        // A failure that is not the file's (memory ran out) still fails only that file.
        status = kSomeFailed;
        print(kept, errorLine(displayName(input), Texts::tr("not exported: ") + QString::fromLocal8Bit(error.what())) + QLatin1Char('\n'));
    }
    std::fclose(kept);
    QByteArray bytes(text, qsizetype(size));
    std::free(text);
    return bytes;
}

// Files exported at a time by default where each export uses every core.
constexpr int kJobsOnAllCores = 2;

// Every input exported into the folder of -o, up to -j of them at a time; the messages of
// each file in the order the files were named, and a tally of many at the end.
ExitStatus exportIntoFolder(const BatchOptions& options, std::FILE* messages)
{
    const QStringList inputs = eachFileOnce(options.inputs);
    QStringList outputs;
    std::map<std::pair<dev_t, ino_t>, qsizetype> read;
    const QString folder = options.output.endsWith(QLatin1Char('/')) ? options.output : options.output + QLatin1Char('/');
    for (qsizetype index = 0; index < inputs.size(); ++index) {
        outputs.append(folder + exportName(inputs[index], options.report));
        if (const auto identity = fileIdentity(inputs[index]))
            read.emplace(*identity, index);
    }
    const std::size_t files = std::size_t(inputs.size());
    std::vector<std::optional<QByteArray>> said(files);
    std::vector<ExitStatus> status(files, kAllConverted);
    std::mutex mutex;
    std::size_t next = 0;
    std::atomic<std::size_t> nextFile = 0;
    const auto work = [&] {
        for (std::size_t index = nextFile++; index < files; index = nextFile++) {
            QByteArray text;
            if (const Refusal clash = clashOf(inputs, outputs, qsizetype(index), read)) {
                status[index] = kSomeFailed;
                text = fileNameBytes(errorLine(displayName(inputs[qsizetype(index)]), *clash) + QLatin1Char('\n'));
            } else {
                text = exportMessages(options, inputs[qsizetype(index)], outputs[qsizetype(index)], status[index]);
            }
            const std::lock_guard lock(mutex);
            said[index] = std::move(text);
            for (; next < files && said[next]; ++next) {
                std::fwrite(said[next]->constData(), 1, std::size_t(said[next]->size()), messages);
                said[next].reset();
            }
            std::fflush(messages);
        }
    };
    // JSON and CSV are made by every core already: more than two files at a time only wait
    // for each other (and hold their memory), unless -j says so.
    const bool eachOnAllCores = options.report == Report::ExportJson || options.report == Report::ExportCsv;
    const int jobs = eachOnAllCores && !options.jobsGiven ? std::min(options.jobs, kJobsOnAllCores) : options.jobs;
    {
        std::vector<std::jthread> helpers;
        for (qsizetype i = 1; i < std::min<qsizetype>(jobs, inputs.size()); ++i)
            helpers.emplace_back(work);
        work();
    }
    const auto failed = qsizetype(std::count(status.begin(), status.end(), kSomeFailed));
    if (files > 1 && !options.quiet) {
        //: The closing line of an export of many files: "31 files: 30 exported, 1 failed".
        print(messages, Texts::tr("%1: %2 exported, %3 failed")
                                .arg(countedText(qsizetype(files), Counted::File), countText(qsizetype(files) - failed),
                                     countText(failed))
                            + QLatin1Char('\n'));
    }
    return failed > 0 ? kSomeFailed : kAllConverted;
}

} // namespace

QString problemLine(const QString& name, const statements::Problem& problem)
{
    // Joined rather than filled in one placeholder after another: a name with "%2" in it
    // stays as it is, and ten thousand lines are made in a few allocations.
    const QLatin1StringView severity = problem.severity == statements::Severity::Error ? QLatin1StringView(": error: ")
                                                                                       : QLatin1StringView(": warning: ");
    QString line;
    line.reserve(name.size() + 24 + problem.message.size());
    line += name;
    line += QLatin1Char(':');
    line += QString::number(problem.line);
    line += severity;
    line += problem.message;
    return line;
}

ExitStatus runStatementReport(const BatchOptions& options, std::FILE* messages)
{
    switch (options.report) {
    case Report::Check:
        return checkFiles(options, messages);
    default:
        if (options.intoFolder)
            return exportIntoFolder(options, messages);
        return exportOne(options, options.inputs.constFirst(),
                         options.destination == Destination::OutputFile ? options.output : kStandardStream, messages);
    }
}

} // namespace kbc::batch
