#pragma once

// Where the text box's accessible events go, and the events of its changes.

class QAccessibleEvent;

namespace kbc {

class StatementEditor;

namespace accessible {

// Whether the events would reach anybody: a sink, or an active bridge.
bool someoneListens();
void deliver(QAccessibleEvent&& event);

// Tells assistive technology, while it listens, what each change of `editor` did and
// where its caret went, for as long as the editor lives.
void announceChanges(StatementEditor& editor);

} // namespace accessible
} // namespace kbc
