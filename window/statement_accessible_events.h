#pragma once

// The accessible events of the text box's changes. Where they go is set in
// statement_accessible.h.

namespace kbc {

class StatementEditor;

namespace accessible {

// Tells assistive technology, while it listens, what each change of `editor` did and
// where its caret went, for as long as the editor lives.
void announceChanges(StatementEditor& editor);

} // namespace accessible
} // namespace kbc
