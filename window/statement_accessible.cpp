/*
 * Lets assistive technology read a StatementEditor, move its caret, change its selections and edit
 * its text. Qt's side counts offsets in UTF-16 units while Scintilla counts positions in bytes, so
 * the methods convert through a Utf16Text made for the call and reach Scintilla through send. The
 * interface keeps no copy of text, caret or selections; each query reads the editor as it is then.
 * makeAccessible installs the factory that creates these interfaces and also sets up the
 * announcing of the editor's changes.
 */
#include "window/statement_accessible.h"

#include "window/statement_accessible_events.h"
#include "window/statement_accessible_items.h"
#include "window/statement_accessible_text.h"
#include "window/statement_editor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

#include <algorithm>

namespace kbc {
namespace {

using Sci = QsciScintillaBase;
using accessible::Items;
using accessible::Side;
using accessible::Utf16Text;

// What assistive technology asks of the text box: its text, caret and selections, the
// items around an offset, and edits.
class StatementAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    explicit StatementAccessible(StatementEditor* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText)
    {
    }

    // The widget's own text (its name, description...) stays reachable beside the
    // text interface's text of a range.
    using QAccessibleWidget::text;

    // The result is a void pointer, so the cast to the interface type has to come first: with
    // several base classes each one lies at its own address within the object, and a bare this
    // would point to the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.readOnly = editor().isReadOnly();
        state.editable = !state.readOnly;
        state.selectableText = true;
        state.focusable = true;
        return state;
    }

    QString text(int startOffset, int endOffset) const override
    {
        return Utf16Text(editor()).betweenOffsets(startOffset, endOffset);
    }
    int characterCount() const override { return Utf16Text(editor()).count(); }

    int cursorPosition() const override { return Utf16Text(editor()).offsetOf(send(Sci::SCI_GETCURRENTPOS)); }
    void setCursorPosition(int position) override
    {
        // SCI_GOTOPOS also drops the selection and scrolls the caret into view.
        send(Sci::SCI_GOTOPOS, Utf16Text(editor()).positionOf(position));
    }

    int selectionCount() const override
    {
        // Scintilla has at least one selection at all times, and a bare caret is an empty one.
        // Leaving out the empty ones makes a caret without selected text count as 0.
        int count = 0;
        for (long number = 0; number < send(Sci::SCI_GETSELECTIONS); ++number)
            count += isEmpty(number) ? 0 : 1;
        return count;
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Both offsets stay 0 when no selection with text has this index. Scintilla gives start
        // and end in text order, even for a selection made backwards.
        if (const long number = selectionNumber(selectionIndex); number >= 0) {
            const Utf16Text text(editor());
            *startOffset = text.offsetOf(send(Sci::SCI_GETSELECTIONNSTART, number));
            *endOffset = text.offsetOf(send(Sci::SCI_GETSELECTIONNEND, number));
        }
    }
    void addSelection(int startOffset, int endOffset) override
    {
        const Utf16Text text(editor());
        // Added to a bare caret, the new selection would leave that caret behind as an empty
        // second one, so the first selection replaces it and later ones are added.
        const long message = selectionCount() == 0 ? Sci::SCI_SETSELECTION : Sci::SCI_ADDSELECTION;
        send(message, text.positionOf(endOffset), text.positionOf(startOffset)); // caret, anchor
    }
    void removeSelection(int selectionIndex) override
    {
        const long number = selectionNumber(selectionIndex);
        if (number < 0)
            return;
        // Scintilla does not drop its last selection, so a single one is collapsed to its caret
        // instead.
        if (send(Sci::SCI_GETSELECTIONS) == 1)
            send(Sci::SCI_SETEMPTYSELECTION, send(Sci::SCI_GETSELECTIONNCARET, number));
        else
            send(Sci::SCI_DROPSELECTIONN, number);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        const long number = selectionNumber(selectionIndex);
        // With nothing selected, index 0 with offsets 3 and 7 selects that range, while index 1
        // does nothing.
        if (number < 0) {
            if (selectionIndex == 0)
                addSelection(startOffset, endOffset);
            return;
        }
        const Utf16Text text(editor());
        send(Sci::SCI_SETSELECTIONNANCHOR, number, text.positionOf(startOffset));
        send(Sci::SCI_SETSELECTIONNCARET, number, text.positionOf(endOffset));
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return textAround(Side::Before, offset, type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return textAround(Side::At, offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return textAround(Side::After, offset, type, startOffset, endOffset);
    }

    // Approximate: the width of the character as laid out, or an average one at a line end.
    QRect characterRect(int offset) const override
    {
        const long position = Utf16Text(editor()).positionOf(offset);
        const long line = send(Sci::SCI_LINEFROMPOSITION, position);
        const QPoint topLeft(int(send(Sci::SCI_POINTXFROMPOSITION, 0, position)),
                             int(send(Sci::SCI_POINTYFROMPOSITION, 0, position)));
        // Steps over a whole character, however many bytes it takes in UTF-8.
        const long next = send(Sci::SCI_POSITIONAFTER, position);
        int width = 0;
        // At a line end the next position lies on another line, and at the end of the text it does
        // not advance. Neither gives a width, so 0 is left for the fallback below.
        if (next > position && send(Sci::SCI_LINEFROMPOSITION, next) == line)
            width = int(send(Sci::SCI_POINTXFROMPOSITION, 0, next)) - topLeft.x();
        if (width <= 0)
            width = editor().fontMetrics().averageCharWidth();
        // Scintilla's points are relative to the viewport, while accessibility clients expect
        // screen coordinates.
        return {editor().viewport()->mapToGlobal(topLeft), QSize(width, int(send(Sci::SCI_TEXTHEIGHT, line)))};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = editor().viewport()->mapFromGlobal(point);
        // The CLOSE variant gives -1 for a point that is not near a character, and that goes back
        // to the caller unconverted.
        const long position = send(Sci::SCI_CHARPOSITIONFROMPOINTCLOSE, local.x(), local.y());
        return position < 0 ? -1 : Utf16Text(editor()).offsetOf(position);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const Utf16Text text(editor());
        // The second position is the one Scintilla favours: when the range does not fit the view,
        // its start stays visible.
        send(Sci::SCI_SCROLLRANGE, text.positionOf(endIndex), text.positionOf(startIndex));
    }
    // Plain text: one run without attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // An insertion replaces an empty range and a deletion puts in an empty text, so both get the
    // read-only check and the undo step of replaceText.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    // Each edit is one step of the undo history, even right after another one that
    // Scintilla would otherwise merge it with.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (editor().isReadOnly())
            return;
        const Utf16Text utf16(editor());
        // Both offsets are converted before the edit, while they still match the text. They may
        // come in either order: 9 and 4 name the same range as 4 and 9.
        const long start = utf16.positionOf(startOffset);
        const long end = utf16.positionOf(endOffset);
        const QByteArray bytes = text.toUtf8();
        send(Sci::SCI_BEGINUNDOACTION);
        send(Sci::SCI_SETTARGETRANGE, std::min(start, end), std::max(start, end));
        // Sent directly because send takes its last argument as a long, which is too short for a
        // pointer on 64-bit Windows.
        editor().SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
        send(Sci::SCI_ENDUNDOACTION);
    }

private:
    // The cast holds because the constructor accepts only a StatementEditor.
    StatementEditor& editor() const { return *static_cast<StatementEditor*>(widget()); }
    long send(unsigned int message, long wParam = 0, long lParam = 0) const
    {
        return accessible::send(editor(), message, wParam, lParam);
    }

    bool isEmpty(long number) const
    {
        return send(Sci::SCI_GETSELECTIONNSTART, number) == send(Sci::SCI_GETSELECTIONNEND, number);
    }
    // Scintilla's number of the n-th selection that holds text, or -1.
    long selectionNumber(int selectionIndex) const
    {
        for (long number = 0; number < send(Sci::SCI_GETSELECTIONS); ++number) {
            // The index counts down only at selections with text. For an empty selection followed
            // by two with text, index 1 passes number 0, drops to 0 at number 1 and returns number
            // 2.
            if (!isEmpty(number) && selectionIndex-- == 0)
                return number;
        }
        return -1;
    }

    // Lines are Scintilla's own, as shown, each with its line end; a paragraph is a
    // line. Characters, words and sentences never reach past a line end, so the
    // line before and the line after the offset's own are all they need.
    QString textAround(Side side, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const
    {
        *startOffset = *endOffset = -1;
        const Utf16Text text(editor());
        const int count = text.count();
        // Here -1 stands for the end of the text. The end itself is a valid offset, since the
        // caret can be there; other offsets outside the text leave both results at -1.
        if (offset == -1)
            offset = count;
        if (offset < 0 || offset > count)
            return {};
        if (type == QAccessible::NoBoundary) {
            if (side != Side::At)
                return {};
            *startOffset = 0;
            *endOffset = count;
            return text.betweenOffsets(0, count);
        }
        const long line = text.lineOf(offset);
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
            const long wanted = line + (side == Side::Before ? -1 : side == Side::After ? 1 : 0);
            if (wanted < 0 || wanted >= text.lines())
                return {};
            *startOffset = text.lineStart(wanted);
            *endOffset = text.lineStart(wanted + 1);
            return text.betweenOffsets(*startOffset, *endOffset);
        }
        const int first = text.lineStart(std::max(line - 1, 0L));
        const QString lines = text.betweenOffsets(first, text.lineStart(line + 2));
        const auto boundary = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                              : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
        // The search works in offsets of the excerpt, so first is taken off and added back. With
        // first at 100, offset 112 is looked up as 12, and an item from 10 to 15 is returned as
        // 110 to 115.
        const auto item = Items(boundary, lines).around(side, offset - first);
        if (!item)
            return {};
        *startOffset = first + item->first;
        *endOffset = first + item->second;
        return lines.mid(item->first, item->second - item->first);
    }
};

QAccessibleInterface* statementAccessible(const QString& key, QObject* object)
{
    auto* editor = qobject_cast<StatementEditor*>(object);
    // Qt asks with the object's class name and then with those of its base classes. Only the
    // editor's own name is answered; null lets Qt go on to the other factories.
    if (editor && key == QLatin1String(StatementEditor::staticMetaObject.className()))
        return new StatementAccessible(editor);
    return nullptr;
}

} // namespace

void makeAccessible(StatementEditor& editor)
{
    // Installed after QScintilla's own factory, so it is asked first: QScintilla's
    // interface counts characters from the start of the document at every caret move.
    static const bool installed = [] {
        // Factories serve the whole application, so the static initializer adds this one once,
        // however many editors are made accessible.
        QAccessible::installFactory(statementAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    accessible::announceChanges(editor);
}

} // namespace kbc
