#include "window/announcement.h"

#include "window/statement_accessible.h"

#include <QAccessible>
#include <QWidget>

namespace kbc {

// The name change reaches a screen reader that reads the control; the announcement
// that follows is meant to be spoken wherever the focus is, also when the same text
// comes twice (two presses of "Add Zeros"). Where the toolkit has no announcement
// event yet, an alert of the control stands in for it.
void announce(QWidget& widget, const QString& text)
{
    widget.setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&widget, text);
    sendAccessibleEvent(announcement);
#else
    QAccessibleEvent alert(&widget, QAccessible::Alert);
    sendAccessibleEvent(alert);
#endif
}

} // namespace kbc
