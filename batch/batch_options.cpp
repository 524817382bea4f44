/*
 * Turns the arguments of a batch run into filled BatchOptions, or into a help, version or error
 * text to show instead. One table describes the options; it feeds both the parser and the lookup
 * of each option by its enumerator. After parsing, a fixed list of rules runs over the result,
 * each checking one group of options and writing it into the same BatchOptions. Later rules read
 * what earlier ones stored, above all the report mode, so their order matters. The first rule that
 * returns a reason ends the run as a usage error.
 */
#include "batch/batch_options.h"

#include "core/refusal.h"
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace kbc::batch {

namespace {
// This file's texts, in the user's language.
struct Texts {
    // The macro supplies a static tr() bound to the context kbc::batch, so that free functions and
    // lambdas can translate without being part of a QObject.
    Q_DECLARE_TR_FUNCTIONS(kbc::batch)
};

// The enumerators serve as indexes into Given::names_, which is why this is a plain enum that
// converts to an integer. kOptionCount must stay last, as it sets the size of that array.
enum Option {
    Help, Version, FormatText, AddZeros, Output, InPlace, Jobs, Quiet, Verbose, DryRun, Backup, Force, KeepDate,
    Check, ExportAs, Mt940Form, Charset, AllowErrors, CsvStyle, Encoding, kOptionCount
};

// An empty valueName makes the parser treat the option as a switch; any other name makes it demand
// a value.
struct OptionRow {
    Option option;
    QStringList names; // the long name last
    QString description;
    QString valueName = {}; // none for a switch
};

// Every option, in the order the help lists them; made at each call, so that its texts are
// those of the language of the moment. Plain options rather than the parser's own help and
// version: those add --help-all, which shows Qt's options, and -v for the version, where a
// dos2unix user types it for --verbose.
QList<OptionRow> optionTable()
{
    // Every enumerator of Option needs a row here: one without a row would keep an empty name in
    // Given::names_, and asking for it would look up an option the parser does not know.
    return {
        {Help, {QStringLiteral("h"), QStringLiteral("help")}, Texts::tr("Show this help.")},
        {Version, {QStringLiteral("version")}, Texts::tr("Show the version.")},
        {FormatText, {QStringLiteral("format-text")},
         Texts::tr("\"Format text\": turn bare LF line ends into CR LF. A file that already has "
                        "CR LF line ends is left as it is.")},
        {AddZeros, {QStringLiteral("add-zeros")},
         Texts::tr("\"Add Zeros\": fill the one- to nine-digit values of the :25: and :28: lines "
                        "with leading zeros to ten digits. With --format-text, runs second.")},
        {Output, {QStringLiteral("o"), QStringLiteral("output")},
         Texts::tr("Write the result to OUTPUT ('-' for standard output). "
                        "One FILE only, but with --export: several, or a name ending in '/', "
                        "write each export into the folder OUTPUT, named after its FILE."),
         QStringLiteral("OUTPUT")},
        {InPlace, {QStringLiteral("in-place")},
         Texts::tr("Rewrite every FILE in place, atomically, in its own "
                        "encoding and keeping its permissions.")},
        {Jobs, {QStringLiteral("j"), QStringLiteral("jobs")},
         Texts::tr("With --in-place, or --export into a folder, convert up to N files at a time "
                        "(default: the number of processor cores)."),
         QStringLiteral("N")},
        {Quiet, {QStringLiteral("q"), QStringLiteral("quiet")},
         Texts::tr("No summary lines and no closing tally (errors are still shown); with --check, "
                        "errors only.")},
        {Verbose, {QStringLiteral("v"), QStringLiteral("verbose")},
         Texts::tr("Say also where the result of each file went, or that "
                        "it was left as it was; with --check, one line a file.")},
        {DryRun, {QStringLiteral("dry-run")},
         Texts::tr("Say which files the commands would change and how; write "
                        "nothing.")},
        {Backup, {QStringLiteral("backup")},
         Texts::tr("With --in-place, keep the original of a rewritten FILE as "
                        "FILE.orig (--backup=SUFFIX: FILE and SUFFIX). An existing "
                        "backup is not replaced, and its FILE not rewritten, "
                        "without --force.")},
        {Force, {QStringLiteral("force")}, Texts::tr("With --backup, replace a backup left by an earlier run.")},
        {KeepDate, {QStringLiteral("k"), QStringLiteral("keep-date")},
         Texts::tr("A written file keeps the modification time of its FILE.")},
        {Check, {QStringLiteral("check")},
         Texts::tr("Check every FILE as an import would and list its problems on standard "
                        "error, one a line. Exit status 1 when a file has an error.")},
        {ExportAs, {QStringLiteral("export")},
         Texts::tr("Write the entries of FILE as json or csv, or its statements as "
                        "mt940 (MT942 for interim reports) or as an ISO 20022 camt.053.001.08 "
                        "document (camt053; camt052 for MT942 interim reports), to standard "
                        "output, or OUTPUT with -o."),
         QStringLiteral("FORMAT")},
        {Mt940Form, {QStringLiteral("mt940-form")},
         Texts::tr("With --export mt940: sta (the default) for the .STA files of "
                        "accounting imports, swift for SWIFT's FIN messages."),
         QStringLiteral("FORM")},
        {Charset, {QStringLiteral("charset")},
         Texts::tr("With --export mt940: swift (the default) spells out umlauts and "
                        "ß, latin1 writes ISO-8859-1 and keeps them."),
         QStringLiteral("CHARSET")},
        {AllowErrors, {QStringLiteral("allow-errors")},
         Texts::tr("With --export mt940: write the statements even where the check finds "
                        "errors (they are still listed, and the exit status is 1).")},
        {CsvStyle, {QStringLiteral("csv-style")},
         Texts::tr("With --export csv: rfc4180 (the default) for scripts, or spreadsheet "
                        "for a spreadsheet under this computer's regional settings (their "
                        "decimal mark, a semicolon between cells where that is a comma, "
                        "dates as they write them)."),
         QStringLiteral("STYLE")},
        {Encoding, {QStringLiteral("encoding")},
         Texts::tr("With --check or --export, read MT940 text that is not UTF-8 in "
                        "the code page NAME (ISO-8859-2, windows-1250, IBM852, ...) "
                        "rather than ISO-8859-1."),
         QStringLiteral("NAME")},
    };
}

// The closing '=' tells this form from a bare --backup, which is left for the parser and gets the
// default suffix.
const QString kBackupWithSuffix = QStringLiteral("--backup=");
const QString kDefaultBackupSuffix = QStringLiteral(".orig");

// "--backup=SUFFIX" becomes "--backup" and the suffix; only before a "--", which ends the options.
QStringList takeBackupSuffix(QStringList arguments, std::optional<QString>& suffix)
{
    // The list was taken by value, so the edits through this reference change only the copy that
    // is returned.
    for (QString& argument : arguments) {
        if (argument == QStringLiteral("--"))
            break;
        // "--backup=.bak" gives the suffix ".bak", four characters, and chopping five takes the
        // '=' off too, leaving "--backup". "--backup=" gives an empty suffix that still counts as
        // given, so that backups() can refuse it. When the option is repeated, the last suffix
        // stays.
        if (argument.startsWith(kBackupWithSuffix)) {
            suffix = argument.mid(kBackupWithSuffix.size());
            argument.chop(suffix->size() + 1);
        }
    }
    // The parser still sees a plain --backup switch for each one taken apart, so isSet(Backup) is
    // true for both forms.
    return arguments;
}

// The command line as parsed, asked by option.
class Given {
public:
    // Prepares the parser but does not run it: parse() has to be called before the options or
    // files are asked for.
    explicit Given(const QStringList& arguments)
    {
        // The suffix has to come off before parsing, since --backup is declared as a switch and
        // the parser reports a value given to a switch as an error.
        arguments_ = takeBackupSuffix(arguments, backupSuffix);
        parser_.setApplicationDescription(Texts::tr(
            "Converts bank statement files (SWIFT MT940 style tagged lines) the way the buttons\n"
            "of Kestrelbrookline Converter do, for scripts and scheduled jobs.\n"
            "--check and --export also read ISO 20022 camt.053 / camt.052 statements\n"
            "(XML, or ZIP files of them), as banks send them.\n"
            "Exit status: 0 when every file was converted, 1 when any failed (the others are\n"
            "still converted, the failed ones left as they were), 2 for a usage error.\n"
            "With --dry-run: 0 when no file would change, 3 when some file would change,\n"
            "1 when any failed."));
        // One pass over the table both declares the option and notes its long name, so the two
        // cannot drift apart. A short form needs no entry of its own: "-o" sets the same option
        // that is asked for as "output".
        for (const OptionRow& row : optionTable()) {
            parser_.addOption(QCommandLineOption(row.names, row.description, row.valueName));
            names_[row.option] = row.names.constLast();
        }
        parser_.addPositionalArgument(QStringLiteral("FILE"),
                                      Texts::tr("Statement files; none, or '-', reads standard input and "
                                                     "writes standard output."),
                                      QStringLiteral("[FILE...]"));
    }

    // Returns false on an unknown option or a missing value and leaves the telling to the caller,
    // where QCommandLineParser::process() would print and end the program.
    bool parse() { return parser_.parse(arguments_); }
    QString errorText() const { return parser_.errorText(); }
    QString helpText() const { return parser_.helpText(); }

    bool isSet(Option option) const { return parser_.isSet(names_[option]); }
    // An option given more than once yields its last value, and one not given yields an empty
    // string, as no row sets a default. Rules that must tell "absent" from "empty" ask isSet() as
    // well.
    QString value(Option option) const { return parser_.value(names_[option]); }
    const QString& longName(Option option) const { return names_[option]; }
    QStringList files() const { return parser_.positionalArguments(); }

    // Also empty for a bare --backup; isSet(Backup) tells that case from no backup at all.
    std::optional<QString> backupSuffix; // from "--backup=SUFFIX"

private:
    QStringList arguments_;
    QCommandLineParser parser_;
    std::array<QString, kOptionCount> names_;
};

// One rule of the command line: it reads its options into `options`, or gives what is
// wrong with them. The rules run in a fixed order, so a command line with several
// faults is always told the same first one.
using Rule = Refusal (*)(const Given& given, BatchOptions& options);

// --check and --export read only: they go with no option that writes the statement.
Refusal readReport(const Given& given, BatchOptions& options)
{
    // Leaves options.report at None, which the later rules take to mean a conversion.
    if (!given.isSet(Check) && !given.isSet(ExportAs))
        return {};
    if (given.isSet(Check) && given.isSet(ExportAs))
        return Texts::tr("--check and --export exclude each other");
    // Looks at the raw value because options.report is not set until the end of this rule.
    const bool mt940 = given.isSet(ExportAs) && given.value(ExportAs) == QStringLiteral("mt940");
    // Output is missing from this list on purpose: an export may go to a file or folder, and
    // --check refuses it separately below.
    for (const Option writer : {FormatText, AddZeros, InPlace, DryRun, Backup, KeepDate}) {
        // The MT940 written may have its values filled, as a statement file would.
        if (mt940 && writer == AddZeros)
            continue;
        // Only one of the two modes can be set by now, so the message can name the one that was
        // typed. "--check --dry-run" is told that --check does not go with --dry-run.
        if (given.isSet(writer))
            return Texts::tr("--%1 reads only: it does not go with --%2")
                .arg(given.isSet(Check) ? QStringLiteral("check") : QStringLiteral("export"), given.longName(writer));
    }
    if (given.isSet(Check)) {
        if (given.isSet(Output))
            return Texts::tr("--check writes nothing: it does not go with -o");
        options.report = Report::Check;
        return {};
    }
    static const QList<std::pair<QString, Report>> forms = {{QStringLiteral("json"), Report::ExportJson},
                                                            {QStringLiteral("csv"), Report::ExportCsv},
                                                            {QStringLiteral("mt940"), Report::ExportMt940},
                                                            {QStringLiteral("camt053"), Report::ExportCamt053},
                                                            {QStringLiteral("camt052"), Report::ExportCamt052}};
    // The comparison is exact, so "JSON" or an empty value is refused with the list of known
    // formats.
    const QString form = given.value(ExportAs);
    const auto known = std::find_if(forms.begin(), forms.end(), [&](const auto& known) { return known.first == form; });
    if (known == forms.end())
        return Texts::tr("--export writes json, csv, mt940, camt053 or camt052, not '%1'").arg(form);
    options.report = known->second;
    return {};
}

// --mt940-form and --charset choose how the MT940 of --export mt940 is written, and
// --allow-errors whether a statement with errors is written at all.
Refusal mt940Choices(const Given& given, BatchOptions& options)
{
    // Depends on readReport having set options.report. Each of these options is refused outside
    // --export mt940 rather than ignored.
    for (const Option option : {Mt940Form, Charset, AllowErrors}) {
        if (given.isSet(option) && options.report != Report::ExportMt940)
            return Texts::tr("--%1 goes with --export mt940 only").arg(given.longName(option));
    }
    // The default is filled in before the check, so one test covers both a typed value and none.
    // An explicit empty value is not replaced by the default and is refused.
    const QString formName = given.isSet(Mt940Form) ? given.value(Mt940Form) : QStringLiteral("sta");
    if (formName != QStringLiteral("sta") && formName != QStringLiteral("swift"))
        return Texts::tr("--mt940-form is sta or swift, not '%1'").arg(formName);
    const QString charsetName = given.isSet(Charset) ? given.value(Charset) : QStringLiteral("swift");
    if (charsetName != QStringLiteral("swift") && charsetName != QStringLiteral("latin1"))
        return Texts::tr("--charset is swift or latin1, not '%1'").arg(charsetName);
    // From here on the values are known to be good, so each comparison below needs to look for one
    // name only and can take the other as the rest.
    options.allowErrors = given.isSet(AllowErrors);
    options.mt940.form = formName == QStringLiteral("swift") ? statements::Mt940Form::Swift : statements::Mt940Form::Sta;
    options.mt940.charset =
        charsetName == QStringLiteral("latin1") ? statements::Mt940Charset::Latin1 : statements::Mt940Charset::Swift;
    return {};
}

// --csv-style: how the cells of --export csv are written.
Refusal csvChoice(const Given& given, BatchOptions& options)
{
    if (!given.isSet(CsvStyle))
        return {};
    // This also refuses --csv-style in a plain conversion, where the report is None.
    if (options.report != Report::ExportCsv)
        return Texts::tr("--csv-style goes with --export csv only");
    const QString style = given.value(CsvStyle);
    if (style != QStringLiteral("rfc4180") && style != QStringLiteral("spreadsheet"))
        return Texts::tr("--csv-style is rfc4180 or spreadsheet, not '%1'").arg(style);
    options.spreadsheetCsv = style == QStringLiteral("spreadsheet");
    return {};
}

// A conversion needs at least one command, while a report may have none. After readReport, a
// report can carry only --add-zeros, and only with --export mt940.
Refusal chosenCommands(const Given& given, BatchOptions& options)
{
    options.commands = {given.isSet(FormatText), given.isSet(AddZeros)};
    if (options.report == Report::None && !options.commands.formatText && !options.commands.addZeros)
        return Texts::tr("choose --format-text, --add-zeros or both");
    return {};
}

// The conversions keep a file's bytes and its encoding: only the readers decode.
Refusal readEncoding(const Given& given, BatchOptions& options)
{
    if (!given.isSet(Encoding))
        return {};
    if (options.report == Report::None)
        return Texts::tr("--encoding reads statements: it goes with --check or --export");
    // Stored before it is checked, which does no harm: on a refusal parseCommandLine() returns a
    // fresh answer without these options.
    options.encoding = given.value(Encoding).toLatin1();
    if (!isKnownCodePage(options.encoding))
        return Texts::tr("--encoding: '%1' is not an encoding known here").arg(given.value(Encoding));
    return {};
}

// Settles where results go, in this order: back into the inputs, into a folder of exports, or to
// one named output. When no branch sets a destination, the default of standard output remains.
// --check may take several files and passes through to that default.
Refusal inputsAndDestination(const Given& given, BatchOptions& options)
{
    // With no FILE the list becomes just "-", which keeps the promise that inputs is never empty
    // and lets the tests below treat both ways of naming standard input alike.
    options.inputs = given.files();
    if (options.inputs.isEmpty())
        options.inputs.append(kStandardStream);
    if (given.isSet(Output) && given.isSet(InPlace))
        return Texts::tr("-o and --in-place exclude each other");
    // A report never gets into this branch, as readReport has already refused --in-place beside
    // --check and --export.
    if (given.isSet(InPlace)) {
        if (given.files().isEmpty() || options.inputs.contains(kStandardStream))
            return Texts::tr("--in-place rewrites files: name them, standard input cannot be rewritten");
        options.destination = Destination::SameFile;
    } else if (options.report != Report::None && options.report != Report::Check
               && (options.inputs.size() > 1 || given.value(Output).endsWith(QLatin1Char('/')))) {
        // Several exports go into a folder, each named after its input.
        if (!given.isSet(Output) || given.value(Output) == kStandardStream)
            return Texts::tr("--export of several files writes into a folder: give it with -o FOLDER");
        // Even one "-" among named files is refused here, since there would be nothing to call its
        // export.
        if (options.inputs.contains(kStandardStream))
            return Texts::tr("--export into a folder names each export after its FILE: standard input has no name");
        // The folder must already exist; it is not created here. For a single input the ending '/'
        // decides: "-o out/" asks for a folder, while "-o out" goes on to the last branch and
        // names a file.
        if (!QFileInfo(given.value(Output)).isDir())
            return Texts::tr("-o: '%1' is not a folder").arg(given.value(Output));
        options.output = given.value(Output);
        options.destination = Destination::OutputFile;
        options.intoFolder = true;
    } else if (options.inputs.size() > 1 && options.report != Report::Check) {
        // Reached by conversions only, because several exports were taken by the folder branch.
        return Texts::tr("several files need --in-place");
    } else if (given.isSet(Output)) {
        // "-o -" also ends up as Destination::OutputFile, with "-" as the output, so code that
        // acts on the destination has to compare the name with kStandardStream too.
        options.output = given.value(Output);
        if (options.output.isEmpty())
            return Texts::tr("-o needs a file name, or '-' for standard output");
        options.destination = Destination::OutputFile;
    }
    return {};
}

// Accepts -j in every mode; jobsGiven records that the number was typed rather than taken from the
// machine.
Refusal jobCount(const Given& given, BatchOptions& options)
{
    options.jobs = QThread::idealThreadCount();
    if (!given.isSet(Jobs))
        return {};
    options.jobsGiven = true;
    bool isNumber = false;
    // toInt() clears isNumber for text such as "abc" or "2.5", and also for a number too large for
    // an int.
    options.jobs = given.value(Jobs).toInt(&isNumber);
    // A count below 1 must not get through: runBatch() divides the cores by the smaller of this
    // number and the number of files, so 0 would be a division by zero.
    if (!isNumber || options.jobs < 1)
        return Texts::tr("-j needs a whole number of at least 1, not '%1'").arg(given.value(Jobs));
    return {};
}

// Besides the two levels of output, this takes over --dry-run and --keep-date. Neither is checked
// against the report mode here, since readReport has done that.
Refusal talk(const Given& given, BatchOptions& options)
{
    options.quiet = given.isSet(Quiet);
    options.verbose = given.isSet(Verbose);
    if (options.quiet && options.verbose)
        return Texts::tr("-q and -v exclude each other");
    options.dryRun = given.isSet(DryRun);
    options.rewrite.keepDate = given.isSet(KeepDate);
    return {};
}

// Keeps the rule that a non-empty rewrite.backupSuffix means backups are wanted and an empty one
// means none.
Refusal backups(const Given& given, BatchOptions& options)
{
    // Both conditions hold for "--backup=.bak", which stores ".bak"; a bare "--backup" meets only
    // the second and falls back to ".orig".
    if (given.backupSuffix || given.isSet(Backup)) {
        if (!given.isSet(InPlace))
            return Texts::tr("--backup keeps the original of a file rewritten in place: "
                                  "it needs --in-place");
        options.rewrite.backupSuffix = given.backupSuffix.value_or(kDefaultBackupSuffix);
        // The suffix is appended to the file name, so an empty one would name the FILE itself and
        // a '/' would turn the backup into a path in some other place.
        if (options.rewrite.backupSuffix.isEmpty() || options.rewrite.backupSuffix.contains(QLatin1Char('/')))
            return Texts::tr("--backup=SUFFIX needs a suffix without '/', not '%1'").arg(options.rewrite.backupSuffix);
    }
    // An empty suffix given by the user was refused above, so here it can only mean that no backup
    // was asked for.
    if (given.isSet(Force) && options.rewrite.backupSuffix.isEmpty())
        return Texts::tr("--force replaces backups: it needs --backup");
    options.rewrite.overwriteBackup = given.isSet(Force);
    return {};
}

// readReport has to stay first, because the rules from mt940Choices to inputsAndDestination read
// options.report. A new rule that depends on another's result belongs after it.
constexpr Rule kRules[] = {readReport, mt940Choices, csvChoice, chosenCommands, readEncoding, inputsAndDestination, jobCount, talk,
                           backups};

// The options keep their defaults; only a run goes on to fill them.
ParsedCommandLine answer(ParsedCommandLine::Outcome outcome, const QString& text)
{
    ParsedCommandLine parsed;
    parsed.outcome = outcome;
    parsed.text = text;
    return parsed;
}

} // namespace

// A parse error wins over everything, even beside --help. Help and version come before the rules,
// so "--help --check --export json" shows the help instead of complaining about the clash.
ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    using Outcome = ParsedCommandLine::Outcome;
    Given given(arguments);
    if (!given.parse())
        return answer(Outcome::UsageError, given.errorText());
    if (given.isSet(Help))
        return answer(Outcome::ShowHelp, given.helpText());
    if (given.isSet(Version))
        return answer(Outcome::ShowVersion, QStringLiteral("kestrelbrookline-batch %1\n").arg(QStringLiteral(KBC_VERSION)));

    // Starts with default options and no text; the rules then fill parsed.options in place, each
    // seeing what those before it stored.
    ParsedCommandLine parsed = answer(Outcome::Run, {});
    for (const Rule rule : kRules) {
        // An empty Refusal means the rule is content. On a reason, the half-filled options are
        // dropped and only the text is returned.
        if (const Refusal refusal = rule(given, parsed.options))
            return answer(Outcome::UsageError, *refusal);
    }
    return parsed;
}

} // namespace kbc::batch
