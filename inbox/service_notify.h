#pragma once

// What systemd hears of a running inbox (Type=notify): READY=1 once the arrivals that
// waited are handled, STATUS= after each arrival, WATCHDOG=1 while the event loop runs.
// Outside systemd (no NOTIFY_SOCKET) every call does nothing.

#include <QString>

namespace kbc::inbox {

void notifyReady(const QString& status);
void notifyStatus(const QString& status);
void notifyStopping();
void notifyWatchdog();
// Half the watchdog interval systemd asks for, in milliseconds; 0 when it asks for none.
qint64 watchdogIntervalMs();

} // namespace kbc::inbox
