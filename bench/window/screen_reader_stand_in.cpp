#include "bench/window/screen_reader_stand_in.h"

#include <benchmark/benchmark.h>

#include <QAccessible>

namespace windowbench {

int accessibleEventsSeen = 0;

// What a screen reader does with the text box's events: it reads the text of a
// change, and on a caret move it asks for the line the caret is on, to speak it.
void readLikeAScreenReader(QAccessibleEvent* event)
{
    ++accessibleEventsSeen;
    QAccessibleInterface* accessible = event->accessibleInterface();
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    if (!text)
        return;
    if (event->type() == QAccessible::TextCaretMoved) {
        int start = 0;
        int end = 0;
        const int caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        benchmark::DoNotOptimize(text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end));
        benchmark::DoNotOptimize(text->characterCount());
    } else if (event->type() == QAccessible::TextInserted) {
        benchmark::DoNotOptimize(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().size());
    }
}

} // namespace windowbench
