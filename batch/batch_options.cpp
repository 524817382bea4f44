#include "batch/batch_options.h"

#include "platform/text_file.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QThread>

#include <algorithm>
#include <optional>
#include <utility>

namespace kbc::batch {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::batch)
};
} // namespace
namespace {

ParsedCommandLine usageError(const QString& reason)
{
    ParsedCommandLine parsed;
    parsed.outcome = ParsedCommandLine::Outcome::UsageError;
    parsed.text = reason;
    return parsed;
}

const QString kBackupWithSuffix = QStringLiteral("--backup=");
const QString kDefaultBackupSuffix = QStringLiteral(".orig");

// "--backup=SUFFIX" becomes "--backup" and the suffix; only before a "--", which ends the options.
QStringList takeBackupSuffix(QStringList arguments, std::optional<QString>& suffix)
{
    for (QString& argument : arguments) {
        if (argument == QStringLiteral("--"))
            break;
        if (argument.startsWith(kBackupWithSuffix)) {
            suffix = argument.mid(kBackupWithSuffix.size());
            argument.chop(suffix->size() + 1);
        }
    }
    return arguments;
}

// --check and --export read only: they go with no option that writes the statement.
QString readReport(const QCommandLineParser& parser, const QCommandLineOption& check, const QCommandLineOption& exportAs,
                   const QCommandLineOption& output, const QList<QCommandLineOption>& writers, BatchOptions& options)
{
    if (!parser.isSet(check) && !parser.isSet(exportAs))
        return {};
    if (parser.isSet(check) && parser.isSet(exportAs))
        return Texts::tr("--check and --export exclude each other");
    const bool mt940 = parser.isSet(exportAs) && parser.value(exportAs) == QStringLiteral("mt940");
    for (const QCommandLineOption& writer : writers) {
        // The MT940 written may have its values filled, as a statement file would.
        if (mt940 && writer.names().constLast() == QStringLiteral("add-zeros"))
            continue;
        if (parser.isSet(writer))
            return Texts::tr("--%1 reads only: it does not go with --%2")
                .arg(parser.isSet(check) ? QStringLiteral("check") : QStringLiteral("export"), writer.names().constLast());
    }
    if (parser.isSet(check)) {
        if (parser.isSet(output))
            return Texts::tr("--check writes nothing: it does not go with -o");
        options.report = Report::Check;
        return {};
    }
    static const QList<std::pair<QString, Report>> forms = {{QStringLiteral("json"), Report::ExportJson},
                                                            {QStringLiteral("csv"), Report::ExportCsv},
                                                            {QStringLiteral("mt940"), Report::ExportMt940},
                                                            {QStringLiteral("camt053"), Report::ExportCamt053},
                                                            {QStringLiteral("camt052"), Report::ExportCamt052}};
    const QString form = parser.value(exportAs);
    const auto known = std::find_if(forms.begin(), forms.end(), [&](const auto& known) { return known.first == form; });
    if (known == forms.end())
        return Texts::tr("--export writes json, csv, mt940, camt053 or camt052, not '%1'").arg(form);
    if (parser.positionalArguments().size() > 1)
        return Texts::tr("--export reads one FILE");
    options.report = known->second;
    return {};
}

// --mt940-form and --charset choose how the MT940 of --export mt940 is written.
QString mt940Choices(const QCommandLineParser& parser, const QCommandLineOption& form, const QCommandLineOption& charset,
                     BatchOptions& options)
{
    for (const QCommandLineOption* option : {&form, &charset}) {
        if (parser.isSet(*option) && options.report != Report::ExportMt940)
            return Texts::tr("--%1 goes with --export mt940 only").arg(option->names().constLast());
    }
    const QString formName = parser.isSet(form) ? parser.value(form) : QStringLiteral("sta");
    if (formName != QStringLiteral("sta") && formName != QStringLiteral("swift"))
        return Texts::tr("--mt940-form is sta or swift, not '%1'").arg(formName);
    const QString charsetName = parser.isSet(charset) ? parser.value(charset) : QStringLiteral("swift");
    if (charsetName != QStringLiteral("swift") && charsetName != QStringLiteral("latin1"))
        return Texts::tr("--charset is swift or latin1, not '%1'").arg(charsetName);
    options.mt940.form = formName == QStringLiteral("swift") ? statements::Mt940Form::Swift : statements::Mt940Form::Sta;
    options.mt940.charset =
        charsetName == QStringLiteral("latin1") ? statements::Mt940Charset::Latin1 : statements::Mt940Charset::Swift;
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& givenArguments)
{
    std::optional<QString> backupSuffix;
    const QStringList arguments = takeBackupSuffix(givenArguments, backupSuffix);
    QCommandLineParser parser;
    parser.setApplicationDescription(Texts::tr("Converts bank statement files (SWIFT MT940 style tagged lines) the way the buttons\n"
        "of Kestrelbrookline Converter do, for scripts and scheduled jobs.\n"
        "Exit status: 0 when every file was converted, 1 when any failed (the others are\n"
        "still converted, the failed ones left as they were), 2 for a usage error.\n"
        "With --dry-run: 0 when no file would change, 3 when some file would change,\n"
        "1 when any failed."));
    // Plain options rather than the parser's own: those add --help-all, which shows Qt's
    // options, and -v for the version, where a dos2unix user types it for --verbose.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        Texts::tr("Show this help."));
    const QCommandLineOption versionOption(QStringLiteral("version"), Texts::tr("Show the version."));
    const QCommandLineOption formatText(
        QStringLiteral("format-text"),
        Texts::tr("\"Format text\": turn bare LF line ends into CR LF. A file that already has "
                       "CR LF line ends is left as it is."));
    const QCommandLineOption addZeros(
        QStringLiteral("add-zeros"),
        Texts::tr("\"Add Zeros\": fill the one- to nine-digit values of the :25: and :28: lines "
                       "with leading zeros to ten digits. With --format-text, runs second."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    Texts::tr("Write the result to OUTPUT ('-' for standard output). "
                                                   "One FILE only."),
                                    QStringLiteral("OUTPUT"));
    const QCommandLineOption inPlace(QStringLiteral("in-place"),
                                     Texts::tr("Rewrite every FILE in place, atomically, in its own "
                                                    "encoding and keeping its permissions."));
    const QCommandLineOption jobs({QStringLiteral("j"), QStringLiteral("jobs")},
                                  Texts::tr("With --in-place, convert up to N files at a time "
                                                 "(default: the number of processor cores)."),
                                  QStringLiteral("N"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   Texts::tr("No summary lines and no closing tally (errors are still shown)."));
    const QCommandLineOption verbose({QStringLiteral("v"), QStringLiteral("verbose")},
                                     Texts::tr("Say also where the result of each file went, or that "
                                                    "it was left as it was."));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    Texts::tr("Say which files the commands would change and how; write "
                                                   "nothing."));
    const QCommandLineOption backup(QStringLiteral("backup"),
                                    Texts::tr("With --in-place, keep the original of a rewritten FILE as "
                                                   "FILE.orig (--backup=SUFFIX: FILE and SUFFIX). An existing "
                                                   "backup is not replaced, and its FILE not rewritten, "
                                                   "without --force."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   Texts::tr("With --backup, replace a backup left by an earlier run."));
    const QCommandLineOption keepDate({QStringLiteral("k"), QStringLiteral("keep-date")},
                                      Texts::tr("A written file keeps the modification time of its FILE."));
    const QCommandLineOption check(QStringLiteral("check"),
                                   Texts::tr("Check every FILE as an import would and list its problems on standard "
                                                  "error, one a line. Exit status 1 when a file has an error."));
    const QCommandLineOption exportAs(QStringLiteral("export"),
                                      Texts::tr("Write the entries of FILE as json or csv, or its statements as "
                                                     "mt940 (MT942 for interim reports) or as an ISO 20022 camt.053.001.08 "
                                                     "document (camt053; camt052 for MT942 interim reports), to standard "
                                                     "output, or OUTPUT with -o."),
                                      QStringLiteral("FORMAT"));
    const QCommandLineOption mt940Form(QStringLiteral("mt940-form"),
                                       Texts::tr("With --export mt940: sta (the default) for the .STA files of "
                                                      "accounting imports, swift for SWIFT's FIN messages."),
                                       QStringLiteral("FORM"));
    const QCommandLineOption charset(QStringLiteral("charset"),
                                     Texts::tr("With --export mt940: swift (the default) spells out umlauts and "
                                                    "ß, latin1 writes ISO-8859-1 and keeps them."),
                                     QStringLiteral("CHARSET"));
    const QCommandLineOption encoding(QStringLiteral("encoding"),
                                      Texts::tr("With --check or --export, read MT940 text that is not UTF-8 in "
                                                     "the code page NAME (ISO-8859-2, windows-1250, IBM852, ...) "
                                                     "rather than ISO-8859-1."),
                                      QStringLiteral("NAME"));
    parser.addOptions({helpOption, versionOption, formatText, addZeros, output, inPlace, jobs, quiet, verbose,
                       dryRun, backup, force, keepDate, check, exportAs, mt940Form, charset, encoding});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 Texts::tr("Statement files; none, or '-', reads standard input and "
                                                "writes standard output."),
                                 QStringLiteral("[FILE...]"));

    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    ParsedCommandLine parsed;
    if (parser.isSet(helpOption)) {
        parsed.outcome = ParsedCommandLine::Outcome::ShowHelp;
        parsed.text = parser.helpText();
        return parsed;
    }
    if (parser.isSet(versionOption)) {
        parsed.outcome = ParsedCommandLine::Outcome::ShowVersion;
        parsed.text = QStringLiteral("kestrelbrookline-batch %1\n").arg(QStringLiteral(KBC_VERSION));
        return parsed;
    }

    BatchOptions& options = parsed.options;
    options.commands = {parser.isSet(formatText), parser.isSet(addZeros)};
    if (const QString refusal = readReport(parser, check, exportAs, output,
                                              {formatText, addZeros, inPlace, dryRun, backup, keepDate}, options);
        !refusal.isEmpty())
        return usageError(refusal);
    if (const QString refusal = mt940Choices(parser, mt940Form, charset, options); !refusal.isEmpty())
        return usageError(refusal);
    if (options.report == Report::None && !options.commands.formatText && !options.commands.addZeros)
        return usageError(Texts::tr("choose --format-text, --add-zeros or both"));
    if (parser.isSet(encoding)) {
        // The conversions keep a file's bytes and its encoding: only the readers decode.
        if (options.report == Report::None)
            return usageError(Texts::tr("--encoding reads statements: it goes with --check or --export"));
        options.encoding = parser.value(encoding).toLatin1();
        if (!isKnownCodePage(options.encoding))
            return usageError(Texts::tr("--encoding: '%1' is not an encoding known here").arg(parser.value(encoding)));
    }

    options.inputs = parser.positionalArguments();
    if (options.inputs.isEmpty())
        options.inputs.append(kStandardStream);

    if (parser.isSet(output) && parser.isSet(inPlace))
        return usageError(Texts::tr("-o and --in-place exclude each other"));
    if (parser.isSet(inPlace)) {
        if (parser.positionalArguments().isEmpty() || options.inputs.contains(kStandardStream))
            return usageError(Texts::tr("--in-place rewrites files: name them, standard input cannot be rewritten"));
        options.destination = Destination::SameFile;
    } else if (options.inputs.size() > 1 && options.report != Report::Check) {
        return usageError(Texts::tr("several files need --in-place"));
    } else if (parser.isSet(output)) {
        options.output = parser.value(output);
        if (options.output.isEmpty())
            return usageError(Texts::tr("-o needs a file name, or '-' for standard output"));
        options.destination = Destination::OutputFile;
    }

    options.jobs = QThread::idealThreadCount();
    if (parser.isSet(jobs)) {
        bool isNumber = false;
        options.jobs = parser.value(jobs).toInt(&isNumber);
        if (!isNumber || options.jobs < 1)
            return usageError(Texts::tr("-j needs a whole number of at least 1, not '%1'").arg(parser.value(jobs)));
    }
    options.quiet = parser.isSet(quiet);
    options.verbose = parser.isSet(verbose);
    if (options.quiet && options.verbose)
        return usageError(Texts::tr("-q and -v exclude each other"));
    options.dryRun = parser.isSet(dryRun);
    options.rewrite.keepDate = parser.isSet(keepDate);
    if (backupSuffix || parser.isSet(backup)) {
        if (!parser.isSet(inPlace))
            return usageError(Texts::tr("--backup keeps the original of a file rewritten in place: "
                                             "it needs --in-place"));
        options.rewrite.backupSuffix = backupSuffix.value_or(kDefaultBackupSuffix);
        if (options.rewrite.backupSuffix.isEmpty() || options.rewrite.backupSuffix.contains(QLatin1Char('/')))
            return usageError(Texts::tr("--backup=SUFFIX needs a suffix without '/', not '%1'")
                                  .arg(options.rewrite.backupSuffix));
    }
    if (parser.isSet(force) && options.rewrite.backupSuffix.isEmpty())
        return usageError(Texts::tr("--force replaces backups: it needs --backup"));
    options.rewrite.overwriteBackup = parser.isSet(force);
    parsed.outcome = ParsedCommandLine::Outcome::Run;
    return parsed;
}

} // namespace kbc::batch
