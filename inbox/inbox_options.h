#pragma once

// The command line of kestrelbrookline-inbox.

#include "inbox/arrival_conversion.h"
#include "inbox/arrival_rules.h"

#include <QString>
#include <QStringList>

namespace kbc::inbox {

struct InboxOptions {
    QString inbox;  // INBOX, as given
    QString outbox; // OUTBOX
    QString archive;  // empty: INBOX/archive/YYYY-MM
    QString refused;  // empty: INBOX/refused
    QString journal;  // empty: defaultJournalPath()
    QString namePattern = kDefaultNamePattern;
    int settleMs = 2000;
    bool once = false;
    bool split = false;
    bool again = false;
    bool strictContinuity = false;
    bool quiet = false;
    bool status = false;
    bool json = false;
    ConversionOptions conversion;
};

struct ParsedInboxCommandLine {
    enum class Outcome { Run, ShowHelp, ShowVersion, UsageError };
    Outcome outcome = Outcome::UsageError;
    InboxOptions options;
    QString text; // the help or version text, or what is wrong with the command line
};

// `arguments` starts with the program name.
ParsedInboxCommandLine parseInboxCommandLine(const QStringList& arguments);

} // namespace kbc::inbox
