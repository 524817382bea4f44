#pragma once

// Running an inbox: --once converts what is waiting and returns; otherwise INBOX is
// watched through inotify (no polling: idle, the process sleeps in the kernel) until
// SIGTERM or SIGINT, after the file at hand is finished.

#include "inbox/inbox_run.h"

#include <functional>

namespace kbc::inbox {

// The exit status: 0 when every arrival was published (or was a repeat), 1 otherwise.
int convertWaiting(InboxRun& run);

// Needs a QCoreApplication. The exit status: 0 after a signal, 1 when INBOX went away.
// `watchdog`, when given, is called at least every `watchdogMs` while all is well;
// `ready` once INBOX is watched, before the arrivals waiting at the start are handled.
struct WatchHooks {
    std::function<void()> ready;
    std::function<void()> watchdog;
    qint64 watchdogMs = 0;
    std::function<void(const QByteArray& name, Handled handled)> handled;
};
int watchInbox(InboxRun& run, const WatchHooks& hooks = {});

} // namespace kbc::inbox
