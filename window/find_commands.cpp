/*
 * Adds a menu to the window and carries out its searches and line jumps by messages to the
 * Scintilla editor. The search text lives in one field that a confirmed, non-empty prompt replaces
 * and a repeat reuses. No search position is stored: the editor's selection marks where the next
 * search begins, so moving the caret moves the search too.
 */
#include "window/find_commands.h"

#include "platform/desktop.h"
#include "core/number_text.h"
#include "window/statement_editor.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <climits>

namespace kbc {
namespace {

using Sci = QsciScintillaBase;

QAction* addEntry(QMenu& menu, const QString& caption, const char* name, const QKeySequence& key)
{
    QAction* entry = menu.addAction(caption);
    entry->setObjectName(QLatin1String(name));
    entry->setShortcut(key);
    return entry;
}

// The first match of `utf8` in [from, to), case ignored as users expect of Find,
// selected; false when there is none.
bool selectMatch(StatementEditor& editor, const QByteArray& utf8, long from, long to)
{
    // Flags of 0 ask for plain text, with neither case nor whole words regarded. The editor keeps
    // its flags between searches, so they are set each time.
    editor.SendScintilla(Sci::SCI_SETSEARCHFLAGS, 0L);
    editor.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    // The length counts UTF-8 bytes, not characters: "é" passes 2.
    const long found =
        editor.SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    if (found < 0)
        return false;
    // The caret lands at the match's end, so a repeat goes past it: in "abab", "ab" selects 0 to
    // 2, then 2 to 4, then wraps to 0 to 2.
    editor.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(found),
                         editor.SendScintilla(Sci::SCI_GETTARGETEND));
    editor.SendScintilla(Sci::SCI_SCROLLCARET);
    return true;
}

} // namespace

FindCommands::FindCommands(QMainWindow& window, StatementEditor& editor, Desktop& desktop, QMenu* before)
    : QObject(&window)
    , editor_(editor)
    , desktop_(desktop)
{
    auto* menu = new QMenu(tr("&Edit"), &window);
    menu->setObjectName(QStringLiteral("mnuEditTop"));
    connect(addEntry(*menu, tr("&Find…"), "mnuFind", Qt::CTRL | Qt::Key_F), &QAction::triggered, this,
            &FindCommands::find);
    connect(addEntry(*menu, tr("Find &Next"), "mnuFindNext", Qt::Key_F3), &QAction::triggered, this,
            &FindCommands::findNext);
    menu->addSeparator();
    connect(addEntry(*menu, tr("&Go to Line…"), "mnuGoToLine", Qt::CTRL | Qt::Key_G), &QAction::triggered, this,
            &FindCommands::goToLine);
    // insertMenu takes no ownership; the window, as the menu's parent, deletes it.
    window.menuBar()->insertMenu(before ? before->menuAction() : nullptr, menu);
}

void FindCommands::find()
{
    const std::optional<QString> wanted = desktop_.askForText({tr("Find"), tr("Find what:"), wanted_});
    editor_.setFocus();
    // Cancelling or confirming an empty text keeps the previous search text for Find Next.
    if (!wanted || wanted->isEmpty())
        return;
    wanted_ = *wanted;
    findFromCaret();
}

void FindCommands::findNext()
{
    if (wanted_.isEmpty())
        find();
    else
        findFromCaret();
}

// From the end of the selection to the end of the text, then from the start: the
// whole text is searched once.
void FindCommands::findFromCaret()
{
    const QByteArray utf8 = wanted_.toUtf8();
    const long caret = editor_.SendScintilla(Sci::SCI_GETSELECTIONEND);
    const long length = editor_.SendScintilla(Sci::SCI_GETLENGTH);
    // The second range ends at the selection's end, so a sole match already selected is found
    // again, not reported missing.
    if (selectMatch(editor_, utf8, caret, length) || selectMatch(editor_, utf8, 0, caret))
        return;
    desktop_.showMessageBox({tr("Cannot find \"%1\".").arg(wanted_), MessageButtons::Ok, {}, {}});
    editor_.setFocus();
}

void FindCommands::goToLine()
{
    // The lines as the status bar counts them: a last line end starts no line.
    const int lines = int(std::clamp<qsizetype>(editor_.lineCount(), 1, INT_MAX));
    const long caretLine =
        editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, editor_.SendScintilla(Sci::SCI_GETCURRENTPOS));
    // Scintilla numbers lines from 0 and the dialog from 1: index 4 is offered as 5, and an answer
    // of 5 goes back as 4.
    const std::optional<int> line =
        desktop_.askForNumber({tr("Go to Line"), tr("Line (1 to %1):").arg(countText(lines)), int(caretLine) + 1, 1, lines});
    editor_.setFocus();
    if (line)
        editor_.goToLine(long(*line) - 1);
}

} // namespace kbc
