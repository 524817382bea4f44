#include "window/statement_accessible.h"

#include "window/statement_editor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace kbc {
namespace {

using Sci = QsciScintillaBase;

// A change of more bytes than this is not spelled out in a text event: the bridge
// would copy the whole text of an opened or converted statement into one message
// for every listener. The caret event that follows it lets the reader start afresh.
constexpr long kLargestChangeSpelledOut = 1 << 20;

long send(const Sci& editor, unsigned int message, long wParam = 0, long lParam = 0)
{
    return editor.SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
}

// The document as Qt's accessibility sees it: offsets in UTF-16 code units, where
// Scintilla has byte positions. Both directions take the line from Scintilla's
// UTF-16 line index and count only within that line.
class Utf16Text {
public:
    explicit Utf16Text(const Sci& editor)
        : editor_(editor)
    {
        // The index is kept by the document from then on, at a small cost to every edit.
        if (!(send(Sci::SCI_GETLINECHARACTERINDEX) & Sci::SC_LINECHARACTERINDEX_UTF16))
            send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    }

    // Scintilla builds the index of a whole text in less than half the time it takes
    // to keep it through a large change line by line: for a large change it is
    // dropped, and made again by the next Utf16Text.
    void dropIndexFor(long changeLength) const
    {
        if (changeLength > kLargestChangeSpelledOut)
            send(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    }

    int offsetOf(long position) const
    {
        const long line = send(Sci::SCI_LINEFROMPOSITION, position);
        return int(lineOffset(line) + send(Sci::SCI_COUNTCODEUNITS, send(Sci::SCI_POSITIONFROMLINE, line), position));
    }

    // `offset` is held to the text; one between the halves of a surrogate pair
    // stands for the start of its character.
    long positionOf(int offset) const
    {
        offset = std::clamp(offset, 0, count());
        const long line = send(Sci::SCI_LINEFROMINDEXPOSITION, offset, Sci::SC_LINECHARACTERINDEX_UTF16);
        const long lineStart = send(Sci::SCI_POSITIONFROMLINE, line);
        long within = offset - lineOffset(line);
        // Asked for a place between the halves of a pair, Scintilla would walk on to the
        // end of the text before it gave up: the pair's start is asked for instead.
        if (within > 0) {
            const QString text = between(lineStart, send(Sci::SCI_GETLINEENDPOSITION, line));
            if (within < text.size() && text.at(within).isLowSurrogate())
                --within;
        }
        return send(Sci::SCI_POSITIONRELATIVECODEUNITS, lineStart, within);
    }

    int count() const { return offsetOf(send(Sci::SCI_GETLENGTH)); }
    long lines() const { return send(Sci::SCI_GETLINECOUNT); }
    long lineOf(int offset) const
    {
        return send(Sci::SCI_LINEFROMINDEXPOSITION, offset, Sci::SC_LINECHARACTERINDEX_UTF16);
    }
    // The offset where `line` starts; the end of the text for the lines after it.
    int lineStart(long line) const { return line < lines() ? int(lineOffset(line)) : count(); }

    // A copy of the positions [from, to); unlike a pointer into the document, it
    // leaves Scintilla's gap where the typing is.
    QString between(long from, long to) const
    {
        if (to <= from)
            return {};
        QByteArray bytes(qsizetype(to - from) + 1, Qt::Uninitialized); // and Scintilla's NUL
        editor_.SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, bytes.data());
        return QString::fromUtf8(bytes.constData(), qsizetype(to - from));
    }
    QString betweenOffsets(int start, int end) const { return between(positionOf(start), positionOf(end)); }

private:
    long lineOffset(long line) const
    {
        return send(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16);
    }
    long send(unsigned int message, long wParam = 0, long lParam = 0) const
    {
        return kbc::send(editor_, message, wParam, lParam);
    }

    const Sci& editor_;
};

enum class Side { Before, At, After };

// The characters, words or sentences of a short text, by Unicode's rules; the
// spaces between two words are an item of their own, as in Qt. Each line end is one
// too, so no item reaches past a line end. (Qt's default search reads the whole
// text, and never returns for an offset among the spaces or line ends after the
// last word.)
class Items {
public:
    Items(QTextBoundaryFinder::BoundaryType type, const QString& text)
        : text_(text)
        , finder_(type, text)
        , size_(int(text.size()))
    {
    }

    // The item before, at or after `offset`, as [start, end); none past the ends.
    std::optional<std::pair<int, int>> around(Side side, int offset)
    {
        const int start = edgeAtOrBefore(offset);
        if (side == Side::Before)
            return start > 0 ? std::optional(std::pair(edgeAtOrBefore(start - 1), start)) : std::nullopt;
        if (offset >= size_)
            return std::nullopt;
        const int end = edgeAfter(start);
        if (side == Side::At)
            return std::pair(start, end);
        return end < size_ ? std::optional(std::pair(end, edgeAfter(end))) : std::nullopt;
    }

private:
    bool atEdge() const
    {
        const auto position = int(finder_.position());
        if (position == 0 || position == size_)
            return true;
        const auto isLineEnd = [](QChar unit) { return unit == u'\r' || unit == u'\n'; };
        return finder_.isAtBoundary()
               && ((finder_.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
                   || isLineEnd(text_[position - 1]) || isLineEnd(text_[position]));
    }
    int edgeAtOrBefore(int offset)
    {
        finder_.setPosition(offset);
        while (!atEdge())
            finder_.toPreviousBoundary();
        return int(finder_.position());
    }
    int edgeAfter(int offset)
    {
        finder_.setPosition(offset);
        do
            finder_.toNextBoundary();
        while (!atEdge());
        return int(finder_.position());
    }

    QString text_;
    QTextBoundaryFinder finder_;
    int size_;
};

AccessibleEventSink eventSink = nullptr;

bool someoneListens()
{
    return eventSink || QAccessible::isActive();
}

void deliver(QAccessibleEvent&& event)
{
    if (eventSink)
        eventSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

class StatementAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    explicit StatementAccessible(StatementEditor* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText)
    {
    }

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
        send(Sci::SCI_GOTOPOS, Utf16Text(editor()).positionOf(position));
    }

    int selectionCount() const override
    {
        int count = 0;
        for (long number = 0; number < send(Sci::SCI_GETSELECTIONS); ++number)
            count += isEmpty(number) ? 0 : 1;
        return count;
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (const long number = selectionNumber(selectionIndex); number >= 0) {
            const Utf16Text text(editor());
            *startOffset = text.offsetOf(send(Sci::SCI_GETSELECTIONNSTART, number));
            *endOffset = text.offsetOf(send(Sci::SCI_GETSELECTIONNEND, number));
        }
    }
    void addSelection(int startOffset, int endOffset) override
    {
        const Utf16Text text(editor());
        const long message = selectionCount() == 0 ? Sci::SCI_SETSELECTION : Sci::SCI_ADDSELECTION;
        send(message, text.positionOf(endOffset), text.positionOf(startOffset)); // caret, anchor
    }
    void removeSelection(int selectionIndex) override
    {
        const long number = selectionNumber(selectionIndex);
        if (number < 0)
            return;
        if (send(Sci::SCI_GETSELECTIONS) == 1)
            send(Sci::SCI_SETEMPTYSELECTION, send(Sci::SCI_GETSELECTIONNCARET, number));
        else
            send(Sci::SCI_DROPSELECTIONN, number);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        const long number = selectionNumber(selectionIndex);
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
        const long next = send(Sci::SCI_POSITIONAFTER, position);
        int width = 0;
        if (next > position && send(Sci::SCI_LINEFROMPOSITION, next) == line)
            width = int(send(Sci::SCI_POINTXFROMPOSITION, 0, next)) - topLeft.x();
        if (width <= 0)
            width = editor().fontMetrics().averageCharWidth();
        return {editor().viewport()->mapToGlobal(topLeft), QSize(width, int(send(Sci::SCI_TEXTHEIGHT, line)))};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = editor().viewport()->mapFromGlobal(point);
        const long position = send(Sci::SCI_CHARPOSITIONFROMPOINTCLOSE, local.x(), local.y());
        return position < 0 ? -1 : Utf16Text(editor()).offsetOf(position);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const Utf16Text text(editor());
        send(Sci::SCI_SCROLLRANGE, text.positionOf(endIndex), text.positionOf(startIndex));
    }
    // Plain text: one run without attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    // Each edit is one step of the undo history, even right after another one that
    // Scintilla would otherwise merge it with.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (editor().isReadOnly())
            return;
        const Utf16Text utf16(editor());
        const long start = utf16.positionOf(startOffset);
        const long end = utf16.positionOf(endOffset);
        const QByteArray bytes = text.toUtf8();
        send(Sci::SCI_BEGINUNDOACTION);
        send(Sci::SCI_SETTARGETRANGE, std::min(start, end), std::max(start, end));
        editor().SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
        send(Sci::SCI_ENDUNDOACTION);
    }

private:
    StatementEditor& editor() const { return *static_cast<StatementEditor*>(widget()); }
    long send(unsigned int message, long wParam = 0, long lParam = 0) const
    {
        return kbc::send(editor(), message, wParam, lParam);
    }

    bool isEmpty(long number) const
    {
        return send(Sci::SCI_GETSELECTIONNSTART, number) == send(Sci::SCI_GETSELECTIONNEND, number);
    }
    // Scintilla's number of the n-th selection that holds text, or -1.
    long selectionNumber(int selectionIndex) const
    {
        for (long number = 0; number < send(Sci::SCI_GETSELECTIONS); ++number) {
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
    if (editor && key == QLatin1String(StatementEditor::staticMetaObject.className()))
        return new StatementAccessible(editor);
    return nullptr;
}

// Tells assistive technology, while it listens, what each change did and where
// the caret went. The editor hears of a change only before it is made (see
// StatementEditor::onModified), so a change is measured then, while the text it
// removes is still there, and sent once it is in: at the next change, when the view
// is updated, or at the latest once the events in the queue are handled.
class AccessibleChanges : public QObject {
public:
    explicit AccessibleChanges(StatementEditor& editor)
        : QObject(&editor)
        , editor_(editor)
    {
        connect(&editor, &Sci::SCN_MODIFIED, this,
                [this](int position, int modificationType, const char*, int length) {
                    beforeChange(position, modificationType, length);
                });
        connect(&editor, &Sci::SCN_UPDATEUI, this, &AccessibleChanges::afterViewUpdate);
        flushTimer_.setSingleShot(true);
        flushTimer_.setInterval(0);
        connect(&flushTimer_, &QTimer::timeout, this, &AccessibleChanges::sendPendingChange);
    }

private:
    struct Change {
        bool insertion = false;
        int offset = 0;
        long position = 0;
        long length = 0;
        std::optional<QString> removed; // none for a removal too large to spell out
    };

    void beforeChange(long position, int modificationType, long length)
    {
        sendPendingChange();
        if (!(modificationType & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) || !someoneListens())
            return;
        const Utf16Text text(editor_);
        Change change{bool(modificationType & Sci::SC_MOD_BEFOREINSERT), text.offsetOf(position), position, length, {}};
        if (!change.insertion && length <= kLargestChangeSpelledOut)
            change.removed = text.between(position, position + length);
        pending_ = std::move(change);
        flushTimer_.start();
        text.dropIndexFor(length);
    }

    void sendPendingChange()
    {
        if (!pending_)
            return;
        const Change change = *std::exchange(pending_, std::nullopt);
        if (change.insertion && change.length <= kLargestChangeSpelledOut) {
            const QString inserted = Utf16Text(editor_).between(change.position, change.position + change.length);
            deliver(QAccessibleTextInsertEvent(&editor_, change.offset, inserted));
        } else if (change.removed) {
            deliver(QAccessibleTextRemoveEvent(&editor_, change.offset, *change.removed));
        } else {
            caret_ = -1; // the reader learns of the new text from the caret
        }
    }

    void afterViewUpdate(int updated)
    {
        sendPendingChange();
        if (!(updated & (Sci::SC_UPDATE_SELECTION | Sci::SC_UPDATE_CONTENT)) || !someoneListens())
            return;
        const Utf16Text text(editor_);
        const int caret = text.offsetOf(editor_.SendScintilla(Sci::SCI_GETCURRENTPOS));
        if (caret != caret_) {
            caret_ = caret;
            deliver(QAccessibleTextCursorEvent(&editor_, caret));
        }
        const long start = editor_.SendScintilla(Sci::SCI_GETSELECTIONSTART);
        const long end = editor_.SendScintilla(Sci::SCI_GETSELECTIONEND);
        const std::pair selection = start == end ? std::pair(-1, -1) : std::pair(text.offsetOf(start), text.offsetOf(end));
        if (selection != selection_) {
            selection_ = selection;
            deliver(QAccessibleTextSelectionEvent(&editor_, selection.first, selection.second));
        }
    }

    StatementEditor& editor_;
    std::optional<Change> pending_;
    QTimer flushTimer_;
    int caret_ = -1;
    std::pair<int, int> selection_{-1, -1}; // none
};

} // namespace

void makeAccessible(StatementEditor& editor)
{
    // Installed after QScintilla's own factory, so it is asked first: QScintilla's
    // interface counts characters from the start of the document at every caret move.
    static const bool installed = [] {
        QAccessible::installFactory(statementAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    new AccessibleChanges(editor);
}

void sendAccessibleEventsTo(AccessibleEventSink sink)
{
    eventSink = sink;
}

void sendAccessibleEvent(QAccessibleEvent& event)
{
    if (someoneListens())
        deliver(std::move(event));
}

} // namespace kbc
