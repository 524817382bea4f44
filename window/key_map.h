#pragma once

class QKeyEvent;
class QsciScintilla;

namespace kbc {

// The text box's own keys: moving, selecting, the clipboard, Undo and Redo, and
// deleting a character or a word. QScintilla also binds keys that delete, cut, copy,
// duplicate, swap or change the case of whole lines and selections, and its own zoom
// keys; a statement's user presses those by accident, so they are unbound, and the
// zoom keys are left to the window's View menu.
void keepDocumentedEditorKeys(QsciScintilla& editor);

// A key pressed with Ctrl, Alt or Meta is a command: it runs its editor command, if
// it has one, and never types its character (Ctrl+0 must not put a 0 in a value).
bool isCommandKey(const QKeyEvent& event);

} // namespace kbc
