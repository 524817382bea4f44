// kestrelbrookline-inbox: the bank's files converted as they arrive, exactly once,
// checked and journalled.

#include "batch/batch_run.h"
#include "i18n/translations.h"
#include "inbox/inbox_options.h"
#include "inbox/inbox_run.h"
#include "inbox/inbox_status.h"
#include "inbox/inbox_watch.h"
#include "inbox/journal.h"
#include "inbox/service_log.h"
#include "inbox/service_notify.h"
#include "platform/file_paths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

// Prints one message as a whole line through printLogged, so the priority mark appears only when
// standard error is the journal's stream.
void complain(const QString& text, kbc::inbox::Priority priority = kbc::inbox::Priority::Error)
{
    kbc::inbox::printLogged(stderr, priority, QStringLiteral("kestrelbrookline-inbox: ") + text + QLatin1Char('\n'));
}

// Opens the journal and reports the outcome on standard error; callers look only at the pointer
// and stop when it is null. A journal set aside is reported but is not in itself a failure, so the
// two checks are independent of each other.
std::unique_ptr<kbc::inbox::Journal> openJournal(const QString& path, bool readOnly = false)
{
    kbc::inbox::Journal::Opened opened = kbc::inbox::Journal::open(path, readOnly);
    if (!opened.setAside.isEmpty()) {
        //: Said loudly: the record of what was converted before is not in the new journal.
        complain(Texts::tr("%1: THE JOURNAL WAS DAMAGED. It is kept as %2 and a new one is begun: arrivals converted "
                           "before are not known to the new one as repeats, and continuity starts afresh.")
                     .arg(path, opened.setAside),
                 kbc::inbox::Priority::Critical);
    }
    if (!opened.ok())
        complain(*opened.refusal);
    return std::move(opened.journal);
}

// Returns 0 only when the report was printed and no refusal is left unmended, so a script can test
// the exit code alone. With one unmended refusal the result is 1, even though the whole report was
// printed.
int showStatus(const kbc::inbox::InboxOptions& options, const QString& journalPath)
{
    // A journal that does not exist yet counts as no arrivals, not as an error, and is settled
    // before an open is tried.
    if (!QFileInfo::exists(journalPath)) {
        if (options.json)
            return kbc::batch::printText(stdout, QStringLiteral("{\"unmendedRefusals\": [], \"latest\": [], \"continuityWarnings\": []}\n")) ? 0 : 1;
        kbc::batch::printText(stdout, Texts::tr("No arrivals yet.") + QLatin1Char('\n'));
        return 0;
    }
    // Only read: the service may be writing it, and a damaged one is the service's to set aside.
    const std::unique_ptr<kbc::inbox::Journal> journal = openJournal(journalPath, true);
    if (!journal)
        return 1;
    const bool printed = options.json ? kbc::batch::printText(stdout, QString::fromUtf8(kbc::inbox::statusJson(*journal)))
                                      : kbc::batch::printText(stdout, kbc::inbox::statusText(*journal));
    return printed && journal->unmendedRefusals().empty() ? 0 : 1;
}

// The order matters: command line, journal, prepare, recover, and only then arrivals. Returns 2
// for a wrong command line, 1 when the journal cannot be opened or prepare refuses, and otherwise
// what the chosen mode returns.
int run(int argc, char* argv[])
{
    // Made before the translations, since Qt installs translators on the application object, and
    // the usage error below is already a translated text.
    const QCoreApplication application(argc, argv);
    kbc::installTranslations();
    QStringList arguments;
    // Taken from argv as bytes, through the same conversion that the handled hook uses for arrival
    // names.
    for (int i = 0; i < argc; ++i)
        arguments.append(kbc::fileNameFromBytes(argv[i]));
    const kbc::inbox::ParsedInboxCommandLine parsed = kbc::inbox::parseInboxCommandLine(arguments);
    using Outcome = kbc::inbox::ParsedInboxCommandLine::Outcome;
    switch (parsed.outcome) {
    case Outcome::ShowHelp:
    case Outcome::ShowVersion:
        return kbc::batch::printText(stdout, parsed.text) ? 0 : 1;
    case Outcome::UsageError:
        //: %1 is what is wrong with the command line.
        kbc::batch::printText(stderr, Texts::tr("kestrelbrookline-inbox: %1\n"
                                                "Try 'kestrelbrookline-inbox --help' for more information.\n")
                                          .arg(parsed.text));
        return 2;
    case Outcome::Run:
        break;
    }
    const kbc::inbox::InboxOptions& options = parsed.options;
    const QString journalPath = options.journal.isEmpty() ? kbc::inbox::defaultJournalPath() : options.journal;
    // Leaves before the journal is opened for writing, so --status does not compete for the lock
    // of the one program that writes it.
    if (options.status)
        return showStatus(options, journalPath);
    const std::unique_ptr<kbc::inbox::Journal> journal = openJournal(journalPath);
    if (!journal)
        return 1;
    // Works on the journal owned above; being declared after it, the run is destroyed first.
    kbc::inbox::InboxRun inbox(options, *journal, stderr);
    if (const kbc::Refusal refusal = inbox.prepare()) {
        complain(*refusal);
        return 1;
    }
    // Done for --once and for watching alike, before either takes up arrivals.
    inbox.recover();
    if (options.once)
        return kbc::inbox::convertWaiting(inbox);
    // Under systemd: ready once watching, the last arrival as its status line.
    kbc::inbox::WatchHooks hooks;
    // Captures by reference, so the hooks must not be used after run returns; watchInbox is called
    // while the options still live.
    hooks.ready = [&] { kbc::inbox::notifyReady(Texts::tr("watching %1").arg(options.inbox)); };
    hooks.watchdogMs = kbc::inbox::watchdogIntervalMs();
    hooks.watchdog = kbc::inbox::notifyWatchdog;
    // Whatever is not Published, Repeat or Refused is shown as waiting, so a new Handled value
    // would be too until it is given its own case.
    hooks.handled = [](const QByteArray& name, kbc::inbox::Handled handled) {
        kbc::inbox::notifyStatus(Texts::tr("last arrival: %1, %2")
                                     .arg(kbc::fileNameFromBytes(name),
                                          kbc::inbox::outcomeText(handled == kbc::inbox::Handled::Published ? kbc::inbox::Outcome::Published
                                                                  : handled == kbc::inbox::Handled::Repeat  ? kbc::inbox::Outcome::Repeat
                                                                  : handled == kbc::inbox::Handled::Refused ? kbc::inbox::Outcome::Refused
                                                                                                            : kbc::inbox::Outcome::Waiting)));
    };
    // The result is kept so that systemd hears of the stop before the process ends with it.
    const int status = kbc::inbox::watchInbox(inbox, hooks);
    kbc::inbox::notifyStopping();
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    // Catching here ends a failure with a message and exit code 1 instead of std::terminate; run's
    // locals, the journal among them, are destroyed before the message is printed.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrelbrookline-inbox: %s\n", error.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "kestrelbrookline-inbox: unexpected failure\n");
        return 1;
    }
}
