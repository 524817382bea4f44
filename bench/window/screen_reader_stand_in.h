#pragma once

class QAccessibleEvent;

namespace windowbench {

// The text box's accessible events seen so far.
extern int accessibleEventsSeen;

// What a screen reader does with the text box's events: it reads the text of a
// change, and on a caret move it asks for the line the caret is on, to speak it.
void readLikeAScreenReader(QAccessibleEvent* event);

} // namespace windowbench
