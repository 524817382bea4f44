#pragma once

class QString;
class QWidget;

namespace kbc {

// Makes `text` the accessible name of `widget` and announces it, so that a screen
// reader speaks a new outcome or report even while the focus is in the text box.
void announce(QWidget& widget, const QString& text);

} // namespace kbc
