#include "inbox/desktop_notice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

// A notice stays on the screen until the user closes it: a refused file waits for a person.
constexpr int kUntilClosed = 0;
} // namespace

bool hasSessionBus() { return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"); }

bool noticeRefusal(const QString& file, const QString& reasons)
{
    if (!hasSessionBus())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage notify = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The last lines of the reasons say why it was not published.
    const QStringList lines = reasons.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString body = lines.mid(std::max<qsizetype>(0, lines.size() - 3)).join(QLatin1Char('\n')).toHtmlEscaped();
    notify << QStringLiteral("Kestrelbrookline inbox") << 0u << QStringLiteral("dialog-warning")
           //: The title of the desktop notice; %1 the file's name.
           << Texts::tr("%1 was refused").arg(file) << body << QStringList() << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(uchar(2))}}
           << kUntilClosed;
    notify.setAutoStartService(false);
    // Sent without waiting for the reply.
    notify.setDelayedReply(false);
    return bus.send(notify);
}

} // namespace kbc::inbox
