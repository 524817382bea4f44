#include "window/statement_editor.h"

#include "window/key_map.h"
#include "window/statement_accessible.h"

#include <QKeyEvent>

#include <algorithm>

namespace kbc {
namespace {

// What an LF at some position counts as, given the unit before it.
rules::LineEndCount lineEndAfter(char previous)
{
    return previous == rules::kCr ? rules::LineEndCount{1, 0} : rules::LineEndCount{0, 1};
}

void subtract(rules::LineEndCount& from, rules::LineEndCount count)
{
    from.crLf -= count.crLf;
    from.bareLf -= count.bareLf;
}

void add(rules::LineEndCount& to, rules::LineEndCount count)
{
    to.crLf += count.crLf;
    to.bareLf += count.bareLf;
}

} // namespace

StatementEditor::StatementEditor(QWidget* parent)
    : QsciScintilla(parent)
{
    useDocumentWithoutStyles();
    makeAccessible(*this);
    keepDocumentedEditorKeys(*this);
    setUtf8(true);
    setWrapMode(WrapNone);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    SendScintilla(SCI_SETSCROLLWIDTH, 1L);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1L);
    setMarginWidth(1, 0);
    useLineEndsOf(LineEnds::CrLf);
    showBothScrollBars();

    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &StatementEditor::onModified);

    // The facts are read once the change is in, and once for a burst of changes.
    factsTimer_.setSingleShot(true);
    factsTimer_.setInterval(0);
    connect(&factsTimer_, &QTimer::timeout, this, [this] {
        followDocumentLineEnds();
        emit lineFactsChanged();
    });
}

// A plain text box needs no style byte for each character: without them a 100 MB
// statement takes 100 MB less memory and loads faster. Document settings (the code
// page among them) belong to the document, so this comes before all of them.
void StatementEditor::useDocumentWithoutStyles()
{
    const long document =
        SendScintilla(SCI_CREATEDOCUMENT, 0UL, long(SC_DOCUMENTOPTION_STYLES_NONE));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document); // the editor keeps its own reference
}

// Wrap-mode calls reset Scintilla's scroll bar settings; set them after any of them.
void StatementEditor::showBothScrollBars()
{
    SendScintilla(SCI_SETHSCROLLBAR, 1L);
    SendScintilla(SCI_SETVSCROLLBAR, 1L);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QByteArrayView StatementEditor::utf8() const
{
    const auto length = qsizetype(SendScintilla(SCI_GETLENGTH));
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return {data, length};
}

// Emptying the document first frees Scintilla's buffer, so the new text goes into a
// buffer made with room for typing. Otherwise the buffer fits the text with a gap of
// a few bytes, and a few keystrokes later Scintilla copies the whole text into a
// larger one: a stroke of a fifth of a second on a 100 MB statement.
void StatementEditor::replaceAll(QByteArrayView utf8)
{
    constexpr qsizetype kTypingRoom = 1024 * 1024;
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + kTypingRoom));
    SendScintilla(SCI_TARGETWHOLEDOCUMENT);
    // Scintilla refuses a null pointer even for an empty text.
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.isNull() ? "" : utf8.data());
}

void StatementEditor::loadDocument(QByteArrayView utf8)
{
    // Recording the load in the undo history would only keep a second copy of the file.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    replaceAll(utf8);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    SendScintilla(SCI_GOTOPOS, 0L);
    useLineEndsOf(lineEnds());
    // Overwriting left on from the last document would replace a `:` of the new one unseen.
    if (isOvertype()) {
        SendScintilla(SCI_SETOVERTYPE, 0L);
        emit overtypeChanged(false);
    }
}

bool StatementEditor::isOvertype() const { return SendScintilla(SCI_GETOVERTYPE) != 0; }

void StatementEditor::replaceAllAsOneStep(QByteArrayView utf8)
{
    SendScintilla(SCI_BEGINUNDOACTION);
    replaceAll(utf8);
    SendScintilla(SCI_ENDUNDOACTION);
}

void StatementEditor::useLineEndsOf(LineEnds lineEnds)
{
    setEolMode(lineEnds == LineEnds::Lf ? EolUnix : EolWindows);
}

// Whatever changed the line ends (an undone "Format text", a paste, typing), Enter
// keeps giving the document's own; a document without any keeps the one it had.
void StatementEditor::followDocumentLineEnds()
{
    if (const LineEnds ends = lineEnds(); ends != LineEnds::None)
        useLineEndsOf(ends);
}

void StatementEditor::goToLine(long line)
{
    SendScintilla(SCI_GOTOLINE, line);
    const long linesShown = SendScintilla(SCI_LINESONSCREEN);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, std::max(0L, line - linesShown / 2));
}

LineEnds StatementEditor::lineEnds() const
{
    tallyPendingInsert();
    return lineEndsOf(lineEndCount_.crLf, lineEndCount_.bareLf);
}

qsizetype StatementEditor::lineCount() const
{
    tallyPendingInsert();
    // Only the last unit is read: asking for the whole text would move Scintilla's gap.
    const auto length = qsizetype(SendScintilla(SCI_GETLENGTH));
    if (length == 0)
        return 0;
    const auto ended = qsizetype(lineEndCount_.crLf + lineEndCount_.bareLf);
    return unitAt(length - 1) == rules::kLf ? ended : ended + 1;
}

// The line ends whose LF lies in [from, to). The unit before `from` decides whether
// an LF at `from` ends a CR LF.
rules::LineEndCount StatementEditor::lineEndsAround(qsizetype from, qsizetype to) const
{
    const auto length = qsizetype(SendScintilla(SCI_GETLENGTH));
    to = std::min(to, length);
    if (from >= to)
        return {};
    const auto* range = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(to - from)));
    return rules::countLineEnds(std::string_view(range, std::size_t(to - from)), unitAt(from - 1));
}

char StatementEditor::unitAt(qsizetype position) const
{
    if (position < 0 || position >= qsizetype(SendScintilla(SCI_GETLENGTH)))
        return 0;
    return char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(position)));
}

// Keeps the line-end tally current without rescanning the document. Only the
// notifications sent before a change are asked for: QScintilla answers every
// "text inserted" and "text deleted" notification by counting the characters from
// the start of the document for its accessibility code, which makes a keystroke near
// the end of a 100 MB document take a second. A deletion is tallied before it
// happens; an insertion, whose text is not in the notification, once it is in the
// document: at the next change or when the tally is read.
void StatementEditor::onModified(int position, int modificationType, const char*, int length, int, int, int,
                                 int, int, int)
{
    if (!(modificationType & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    tallyPendingInsert();
    const char previous = unitAt(position - 1);
    if (modificationType & SC_MOD_BEFOREINSERT) {
        // The LF right after the insertion gets a new predecessor.
        if (unitAt(position) == rules::kLf)
            subtract(lineEndCount_, lineEndAfter(previous));
        pendingInsert_ = {position, length};
    } else {
        subtract(lineEndCount_, lineEndsAround(position, position + length + 1));
        if (unitAt(position + length) == rules::kLf)
            add(lineEndCount_, lineEndAfter(previous));
    }
    emit documentEdited();
    if (!factsTimer_.isActive())
        factsTimer_.start();
}

void StatementEditor::tallyPendingInsert() const
{
    if (!pendingInsert_)
        return;
    const auto [position, length] = *pendingInsert_;
    pendingInsert_.reset();
    add(lineEndCount_, lineEndsAround(position, position + length + 1));
}

// QScintilla turns only single-character key text into typed text: a key event that
// carries several characters (an input method, a character outside the BMP) would
// be lost or break the editor, so such text is inserted as a whole.
void StatementEditor::keyPressEvent(QKeyEvent* event)
{
    // Tab moves on to the next control, as in any form, rather than typing a tab
    // character that no statement line holds.
    const bool plainTab = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainTab && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(forward);
        event->accept();
        return;
    }
    // QScintilla types the character of a key that no command is bound to, Ctrl and
    // Alt held or not; without its text the key runs its command or does nothing.
    if (isCommandKey(*event)) {
        QKeyEvent command(event->type(), event->key(), event->modifiers(), QString(), event->isAutoRepeat(),
                          quint16(event->count()));
        QsciScintilla::keyPressEvent(&command);
        event->setAccepted(command.isAccepted());
        return;
    }
    const QString text = event->text();
    if (text.size() > 1 && QChar::isPrint(text.toUcs4().value(0))) {
        const QByteArray bytes = text.toUtf8();
        SendScintilla(SCI_REPLACESEL, 0UL, bytes.constData());
        event->accept();
        return;
    }
    const bool overtype = isOvertype();
    QsciScintilla::keyPressEvent(event);
    if (isOvertype() != overtype)
        emit overtypeChanged(!overtype);
}

} // namespace kbc
