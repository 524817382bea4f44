#pragma once

#include <QObject>
#include <QString>

class QMainWindow;
class QMenu;

namespace kbc {

class Desktop;
class StatementEditor;

// The Edit menu: Find (Ctrl+F), Find next (F3) and Go to line (Ctrl+G) in the text
// box. Each asks in a small modal dialog of the desktop; none adds a bar that would
// move a control of the window.
class FindCommands : public QObject {
    Q_OBJECT

public:
    // The menu goes into the window's menu bar before `before` (nullptr: at the end).
    FindCommands(QMainWindow& window, StatementEditor& editor, Desktop& desktop, QMenu* before);

    // Asks what to find, then finds it from the caret on.
    void find();
    // The text last asked for, again from the caret on; asks when none was.
    void findNext();
    void goToLine();

private:
    void findFromCaret();

    StatementEditor& editor_;
    Desktop& desktop_;
    QString wanted_;
};

} // namespace kbc
