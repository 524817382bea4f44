#include "window/statement_editor.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace kbc {

StatementEditor::StatementEditor(QWidget* parent)
    : QsciScintilla(parent)
{
    setUtf8(true);
    setWrapMode(WrapNone);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    SendScintilla(SCI_SETSCROLLWIDTH, 1L);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1L);
    setMarginWidth(1, 0);
    useLineEndsOf(LineEnds::CrLf);
    showBothScrollBars();

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &StatementEditor::onModified);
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

void StatementEditor::replaceAll(QByteArrayView utf8)
{
    SendScintilla(SCI_TARGETWHOLEDOCUMENT);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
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
}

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

LineEnds StatementEditor::lineEnds() const
{
    const bool crLf = lineEndCount_.crLf > 0;
    const bool lf = lineEndCount_.bareLf > 0;
    if (crLf && lf)
        return LineEnds::Mixed;
    if (crLf)
        return LineEnds::CrLf;
    return lf ? LineEnds::Lf : LineEnds::None;
}

qsizetype StatementEditor::lineCount() const
{
    // Only the last unit is read: asking for the whole text would move Scintilla's gap.
    const auto length = qsizetype(SendScintilla(SCI_GETLENGTH));
    if (length == 0)
        return 0;
    const auto ended = qsizetype(lineEndCount_.crLf + lineEndCount_.bareLf);
    const char last = char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(length - 1)));
    return last == '\n' ? ended : ended + 1;
}

// The line ends whose LF lies in [from, to). The unit before `from` decides whether
// an LF at `from` ends a CR LF.
rules::LineEndCount StatementEditor::lineEndsAround(qsizetype from, qsizetype to) const
{
    const auto length = qsizetype(SendScintilla(SCI_GETLENGTH));
    to = std::min(to, length);
    if (from >= to)
        return {};
    const char previous = from > 0 ? char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(from - 1))) : 0;
    const auto* range = static_cast<const char*>(
        SendScintillaPtrResult(SCI_GETRANGEPOINTER, uintptr_t(from), intptr_t(to - from)));
    return rules::countLineEnds(std::string_view(range, std::size_t(to - from)), previous);
}

// Keeps the line-end tally current without rescanning the document: only the LF
// units inside a change, and the one right after it (whose predecessor changes),
// are counted again.
void StatementEditor::onModified(int position, int modificationType, const char*, int length, int, int, int,
                                 int, int, int)
{
    const auto subtract = [this](rules::LineEndCount c) {
        lineEndCount_.crLf -= c.crLf;
        lineEndCount_.bareLf -= c.bareLf;
    };
    const auto add = [this](rules::LineEndCount c) {
        lineEndCount_.crLf += c.crLf;
        lineEndCount_.bareLf += c.bareLf;
    };
    if (modificationType & SC_MOD_BEFOREINSERT)
        subtract(lineEndsAround(position, position + 1));
    if (modificationType & SC_MOD_INSERTTEXT)
        add(lineEndsAround(position, position + length + 1));
    if (modificationType & SC_MOD_BEFOREDELETE)
        subtract(lineEndsAround(position, position + length + 1));
    if (modificationType & SC_MOD_DELETETEXT)
        add(lineEndsAround(position, position + 1));
    if (modificationType & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
        emit documentEdited();
}

// QScintilla turns only single-character key text into typed text: a key event that
// carries several characters (an input method, a character outside the BMP) would
// be lost or break the editor, so such text is inserted as a whole.
void StatementEditor::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool commandModifier = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (text.size() > 1 && !commandModifier && QChar::isPrint(text.toUcs4().value(0))) {
        const QByteArray bytes = text.toUtf8();
        SendScintilla(SCI_REPLACESEL, 0UL, bytes.constData());
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

} // namespace kbc
