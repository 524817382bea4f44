#pragma once

// A refusal told on the desktop: org.freedesktop.Notifications' Notify over the session
// bus, for the user unit, whose user sits at that desktop. Without a session bus (the
// system template, a timer, a script) nothing is sent; the call never waits for an answer,
// so a bus or notification daemon that is gone or hangs cannot hold up or fail a conversion.

#include <QString>

namespace kbc::inbox {

// Whether a session bus is named in the environment (DBUS_SESSION_BUS_ADDRESS).
bool hasSessionBus();
// Sends the notice if there is a bus; true when it was handed to the bus, not that it was shown.
bool noticeRefusal(const QString& file, const QString& reasons);

} // namespace kbc::inbox
