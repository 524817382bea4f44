#pragma once

class QMenu;
class QMenuBar;
class QsciScintilla;

namespace kbc {

// The View menu: the text box's zoom, in steps of a point. Zoom In (Ctrl++, also
// Ctrl+= where + needs Shift), Zoom Out (Ctrl+-) and Reset Zoom (Ctrl+0); the keypad's
// + and - and Ctrl with the mouse wheel do the same.
QMenu* addViewMenu(QMenuBar& menuBar, QsciScintilla& textBox);

} // namespace kbc
