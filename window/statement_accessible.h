#pragma once

class QAccessibleEvent;

namespace kbc {

class StatementEditor;

// Lets assistive technology read and edit the text box: its accessible interface
// offers the text, caret, selections and edits, and the text box's changes and caret
// moves are sent to it while it listens. Offsets are UTF-16 code units, as
// everywhere in Qt's accessibility, worked out from Scintilla's UTF-16 line index
// without counting from the start of the document. The index is only made once
// assistive technology is active or asks, since every edit then keeps it current.
void makeAccessible(StatementEditor& editor);

// Where the text boxes' events go: by default to the platform's bridge, while it is
// active. Tests and the benchmark take them instead (the offscreen platform has no
// bridge, so Qt would drop them); nullptr gives them back to the bridge.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
void sendAccessibleEventsTo(AccessibleEventSink sink);
// Sends an event of another control where the text boxes' events go.
void sendAccessibleEvent(QAccessibleEvent& event);

} // namespace kbc
