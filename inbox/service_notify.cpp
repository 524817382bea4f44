/*
 * Sends the service's state to systemd through one helper, and works out how often to ping its
 * watchdog.
 */
#include "inbox/service_notify.h"

#include <systemd/sd-daemon.h>

namespace kbc::inbox {

namespace {

// The 0 keeps NOTIFY_SOCKET in the environment, which later calls need.
void notify(const QString& state) { sd_notify(0, state.toUtf8().constData()); }

} // namespace

void notifyReady(const QString& status) { notify(QStringLiteral("READY=1\nSTATUS=") + status); }
void notifyStatus(const QString& status) { notify(QStringLiteral("STATUS=") + status); }
void notifyStopping() { notify(QStringLiteral("STOPPING=1")); }
void notifyWatchdog() { notify(QStringLiteral("WATCHDOG=1")); }

qint64 watchdogIntervalMs()
{
    uint64_t microseconds = 0;
    if (sd_watchdog_enabled(0, &microseconds) <= 0)
        return 0;
    // Microseconds to milliseconds, halved: 30000000 gives 15000.
    return qint64(microseconds / 2000);
}

} // namespace kbc::inbox
