/*
 * Turns the argument list into a single result that says what to do: run with these options, print
 * a text, or report a usage error. The code itself prints nothing and does not exit. The table of
 * options is given to Qt's parser, and the answers are then tested in a fixed order: syntax, help,
 * version, the status query, the two folders, and finally the values that need checking. The first
 * test that settles the matter returns, so later ones may assume the earlier ones passed. Options
 * are filled in place along the way, and an error returns a fresh result instead of the
 * half-filled one.
 */
#include "inbox/inbox_options.h"

#include "inbox/arrival_rules.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    // Gives the struct a static tr() whose translation context is kbc::inbox, the same context
    // inbox_run.cpp declares for its own texts.
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

// The names here must match the strings that readChoices and parseInboxCommandLine ask for: Qt
// answers an undeclared name with a warning and "not set". The help lists the options in this
// order. The table is built on each call, so its texts use the translators installed at that
// moment.
QList<QCommandLineOption> optionTable()
{
    // An empty `value` makes the option a plain switch. A non-empty one, such as MS, makes Qt
    // require an argument and shows that name in the help.
    const auto option = [](const QStringList& names, const QString& description, const QString& value = {}) {
        return QCommandLineOption(names, description, value);
    };
    return {
        option({QStringLiteral("h"), QStringLiteral("help")}, Texts::tr("Show this help.")),
        option({QStringLiteral("version")}, Texts::tr("Show the version.")),
        option({QStringLiteral("once")}, Texts::tr("Convert what is waiting in INBOX and exit, rather than watch it.")),
        option({QStringLiteral("settle")},
               Texts::tr("A file has arrived once it has not changed for MS milliseconds (default 2000)."), QStringLiteral("MS")),
        option({QStringLiteral("name")},
               Texts::tr("Name the outputs by PATTERN, with {account}, {date} (of the closing balance), {number}, "
                         "{source} (the arrival's name) and {kind} (940 or 942); default {source}.sta. An existing "
                         "name is never replaced: -2, -3 ... are added."),
               QStringLiteral("PATTERN")),
        option({QStringLiteral("split")}, Texts::tr("Write one output per statement rather than one per arrival.")),
        option({QStringLiteral("archive")},
               Texts::tr("Move converted arrivals to DIR (default INBOX/archive/YYYY-MM)."), QStringLiteral("DIR")),
        option({QStringLiteral("refused")},
               Texts::tr("Move refused arrivals to DIR (default INBOX/refused), each with NAME.txt of its reasons."),
               QStringLiteral("DIR")),
        option({QStringLiteral("journal")},
               Texts::tr("Keep the journal in FILE (default $XDG_STATE_HOME/kestrelbrookline/inbox.sqlite)."),
               QStringLiteral("FILE")),
        option({QStringLiteral("publish-with-errors")},
               Texts::tr("Publish an arrival whose statements have errors, recording them, rather than refuse it.")),
        option({QStringLiteral("again")}, Texts::tr("Convert an arrival whose content was published before.")),
        option({QStringLiteral("strict-continuity")},
               Texts::tr("Refuse a statement that does not follow the last one of its account (number or balance), "
                         "rather than publish it with a warning.")),
        option({QStringLiteral("format-text")}, Texts::tr("MT940 arrivals: \"Format text\", bare LF line ends become CR LF.")),
        option({QStringLiteral("add-zeros")}, Texts::tr("\"Add Zeros\": fill the :25: and :28: values with leading zeros to ten digits.")),
        option({QStringLiteral("mt940-form")},
               Texts::tr("camt arrivals: sta (the default) for the .STA files of accounting imports, swift for SWIFT's FIN messages."),
               QStringLiteral("FORM")),
        option({QStringLiteral("charset")},
               Texts::tr("camt arrivals: swift (the default) spells out umlauts and ß, latin1 writes ISO-8859-1."),
               QStringLiteral("CHARSET")),
        option({QStringLiteral("q"), QStringLiteral("quiet")}, Texts::tr("Say only what went wrong.")),
        option({QStringLiteral("status")},
               Texts::tr("Show the latest arrivals of the journal, refusals not mended first. Exit status 1 while one is not mended.")),
        option({QStringLiteral("json")}, Texts::tr("With --status, for scripts.")),
    };
}

// Every result starts here. The options keep their defaults, so a caller that gets help, a version
// or an error sees nothing of what was parsed.
ParsedInboxCommandLine answer(ParsedInboxCommandLine::Outcome outcome, const QString& text)
{
    ParsedInboxCommandLine parsed;
    parsed.outcome = outcome;
    parsed.text = text;
    return parsed;
}

// Checks the options whose values can be wrong and stores them, returning the first fault found.
// It may already have changed `options` by then, so the caller must drop them on a refusal.
Refusal readChoices(const QCommandLineParser& parser, InboxOptions& options)
{
    // The table declares no default values, so value() is empty for an absent option; isSet()
    // tells that apart from an explicit empty value. No --mt940-form gives sta, while
    // --mt940-form= gives '' and is refused below.
    const QString form = parser.isSet(QStringLiteral("mt940-form")) ? parser.value(QStringLiteral("mt940-form")) : QStringLiteral("sta");
    if (form != QStringLiteral("sta") && form != QStringLiteral("swift"))
        return Texts::tr("--mt940-form is sta or swift, not '%1'").arg(form);
    const QString charset = parser.isSet(QStringLiteral("charset")) ? parser.value(QStringLiteral("charset")) : QStringLiteral("swift");
    if (charset != QStringLiteral("swift") && charset != QStringLiteral("latin1"))
        return Texts::tr("--charset is swift or latin1, not '%1'").arg(charset);
    // Only the two accepted words reach this point, so whatever is not swift must be sta. A third
    // form would need both the check above and this choice extended.
    options.conversion.mt940.form = form == QStringLiteral("swift") ? statements::Mt940Form::Swift : statements::Mt940Form::Sta;
    options.conversion.mt940.charset =
        charset == QStringLiteral("latin1") ? statements::Mt940Charset::Latin1 : statements::Mt940Charset::Swift;
    if (parser.isSet(QStringLiteral("settle"))) {
        bool isNumber = false;
        // toInt() yields 0 when it fails, so settleMs is overwritten even for bad input. "2s" and
        // "3000000000" (beyond int) clear isNumber; "-5" parses but is caught by the sign test;
        // "0" is accepted. If the option is repeated, the last value counts.
        options.settleMs = parser.value(QStringLiteral("settle")).toInt(&isNumber);
        if (!isNumber || options.settleMs < 0)
            return Texts::tr("--settle needs a whole number of milliseconds, not '%1'").arg(parser.value(QStringLiteral("settle")));
    }
    if (parser.isSet(QStringLiteral("name"))) {
        options.namePattern = parser.value(QStringLiteral("name"));
        // Only a pattern the user gave is tested; without --name the default stays as it is.
        if (const Refusal fault = patternFault(options.namePattern))
            return fault;
    }
    return std::nullopt;
}

} // namespace

// Needs the program name as the first element, because Qt's parser skips it: without it, INBOX
// would be lost.
ParsedInboxCommandLine parseInboxCommandLine(const QStringList& arguments)
{
    using Outcome = ParsedInboxCommandLine::Outcome;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Texts::tr("Watches INBOX and turns every bank statement file that arrives there (camt.053 / camt.052 as XML or "
                  "ZIP, or MT940) into the MT940 of an accounting import in OUTBOX, exactly once, checked and recorded "
                  "in a journal. What it cannot convert is put aside with its reasons.\n"
                  "Exit status: 0 when every arrival was published, 1 when any was refused or could not be published, "
                  "2 for a usage error."));
    parser.addOptions(optionTable());
    // Positional arguments are declared for the help text only. Qt does not enforce their number,
    // which is why the folders are counted further down.
    parser.addPositionalArgument(QStringLiteral("INBOX"), Texts::tr("The folder the bank's files arrive in."));
    parser.addPositionalArgument(QStringLiteral("OUTBOX"), Texts::tr("The folder the import reads MT940 from."));
    // parse() reports errors through its return value, where process() would end the program. An
    // unknown option or a missing value is therefore an error even beside --help.
    if (!parser.parse(arguments))
        return answer(Outcome::UsageError, parser.errorText());
    // Tested before the folders are counted, so --help works alone, and it wins over --version. -h
    // is found too, being another name of the same option.
    if (parser.isSet(QStringLiteral("help")))
        return answer(Outcome::ShowHelp, parser.helpText());
    if (parser.isSet(QStringLiteral("version")))
        return answer(Outcome::ShowVersion, QStringLiteral("kestrelbrookline-inbox %1\n").arg(QStringLiteral(KBC_VERSION)));

    ParsedInboxCommandLine parsed = answer(Outcome::Run, {});
    InboxOptions& options = parsed.options;
    options.status = parser.isSet(QStringLiteral("status"));
    options.json = parser.isSet(QStringLiteral("json"));
    // Read before the status branch returns, since a status query needs to know which journal to
    // open.
    options.journal = parser.value(QStringLiteral("journal"));
    const QStringList folders = parser.positionalArguments();
    if (options.json && !options.status)
        return answer(Outcome::UsageError, Texts::tr("--json goes with --status"));
    // A status query is complete here: the remaining options keep their defaults and their values
    // are not checked, so --status --settle abc is accepted.
    if (options.status) {
        if (!folders.isEmpty())
            return answer(Outcome::UsageError, Texts::tr("--status reads the journal: it takes no INBOX or OUTBOX"));
        return parsed;
    }
    if (folders.size() != 2)
        return answer(Outcome::UsageError, Texts::tr("name INBOX and OUTBOX"));
    options.inbox = folders[0];
    options.outbox = folders[1];
    // Left empty when not given; InboxRun tests for that to pick the folders inside INBOX.
    options.archive = parser.value(QStringLiteral("archive"));
    options.refused = parser.value(QStringLiteral("refused"));
    options.once = parser.isSet(QStringLiteral("once"));
    options.split = parser.isSet(QStringLiteral("split"));
    options.again = parser.isSet(QStringLiteral("again"));
    options.strictContinuity = parser.isSet(QStringLiteral("strict-continuity"));
    options.quiet = parser.isSet(QStringLiteral("quiet"));
    options.conversion.formatText = parser.isSet(QStringLiteral("format-text"));
    options.conversion.addZeros = parser.isSet(QStringLiteral("add-zeros"));
    options.conversion.publishWithErrors = parser.isSet(QStringLiteral("publish-with-errors"));
    // `options` refers into `parsed`, so these choices land in the result returned below. On a
    // refusal, answer() builds another result and the partly filled one is discarded.
    if (const Refusal refusal = readChoices(parser, options))
        return answer(Outcome::UsageError, *refusal);
    return parsed;
}

} // namespace kbc::inbox
