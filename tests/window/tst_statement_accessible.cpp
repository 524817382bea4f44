// The text box as assistive technology sees it: its text, caret, selections and
// edits through Qt's accessible interfaces, at UTF-16 offsets, and the events sent
// for its changes. The documents mix line ends and characters of one to four bytes,
// so that a byte, a character and a UTF-16 offset all differ.

#include "window/statement_accessible.h"
#include "window/statement_editor.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace kbc;

// Compares what Qt's accessible interfaces report and do with the editor's own bytes and
// Scintilla's own caret and selection. Each test makes its own StatementEditor, loads a document
// and reaches the interfaces through accessibleOf, textOf and editingOf; results are checked in
// bytes through bytesOf, caretPosition and selectedBytes, which bypass those interfaces. Tests
// that need geometry, moving keys or events show the editor first. Events go through recordEvent
// into the one list in eventsSeen, which init empties and events() compares as a whole, order
// included.
class StatementAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersTextAndEditing();
    void readsTheText_data();
    void readsTheText();
    void offsetsOfTheCaret_data();
    void offsetsOfTheCaret();
    void offsetInsideASurrogatePair_data();
    void offsetInsideASurrogatePair();
    void caretFollowsKeys();
    void selections();
    void pointsAndOffsets();
    void lineIndexOnlyOnceAsked();
    void textAroundAnOffset_data();
    void textAroundAnOffset();
    void itemsTileTheText_data();
    void itemsTileTheText();
    void edits_data();
    void edits();
    void eachEditIsOneUndoStep();
    void editsRefusedWhenReadOnly();
    void events_data();
    void events();
};

namespace {

// ":86:" line with ü (2 bytes), € (3 bytes) and 𝄞 (4 bytes, a surrogate pair).
const QByteArray kMixed = ":20:A\r\n:86:\xc3\xbc\xe2\x82\xac\xf0\x9d\x84\x9e x\nB\rC";

// recordEvent is given nothing but the event, so the list lives where both it and the tests can
// reach it. It lasts for the whole run, which is why init must empty it.
QStringList& eventsSeen()
{
    static QStringList seen;
    return seen;
}

// Spells CR and LF as backslash sequences, so that a recorded event stays on one line and a CR LF
// can be told from an LF in a failure message. The parameter is a copy, so the caller's text keeps
// its line ends.
QString visible(QString text)
{
    return text.replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n"));
}

// Turns an event into one short line, such as "inserted 15 x". Events of other objects and of
// other types are dropped, so the expected lists hold only text, caret and selection events. The
// type is checked before each static_cast, because it decides which event class the object has.
void recordEvent(QAccessibleEvent* event)
{
    if (!qobject_cast<StatementEditor*>(event->object()))
        return;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        eventsSeen() << QStringLiteral("inserted %1 %2").arg(inserted->changePosition()).arg(visible(inserted->textInserted()));
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        eventsSeen() << QStringLiteral("removed %1 %2").arg(removed->changePosition()).arg(visible(removed->textRemoved()));
        break;
    }
    case QAccessible::TextCaretMoved:
        eventsSeen() << QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        const auto* selected = static_cast<QAccessibleTextSelectionEvent*>(event);
        eventsSeen() << QStringLiteral("selected %1 %2").arg(selected->selectionStart()).arg(selected->selectionEnd());
        break;
    }
    default:
        break;
    }
}

// Qt keeps the interface it returns and looks after its lifetime, so callers must not delete it.
QAccessibleInterface* accessibleOf(StatementEditor& editor)
{
    return QAccessible::queryAccessibleInterface(&editor);
}

// Expects the editor to have an interface that offers text; offersTextAndEditing checks this on
// its own.
QAccessibleTextInterface& textOf(StatementEditor& editor)
{
    return *accessibleOf(editor)->textInterface();
}

QAccessibleEditableTextInterface& editingOf(StatementEditor& editor)
{
    return *accessibleOf(editor)->editableTextInterface();
}

// The document as bytes, so that comparisons cover encoding and line ends exactly and do not
// depend on the offset mapping under test.
QByteArray bytesOf(const StatementEditor& editor) { return editor.utf8().toByteArray(); }

// A byte position, not a UTF-16 offset: after the 𝄞 in kMixed this is 20 where the interface says
// 15.
long caretPosition(const StatementEditor& editor) { return editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }

// Scintilla's selection ends are byte positions, so they index the document's bytes without
// conversion. With several selections these messages speak of the main one only.
QByteArray selectedBytes(const StatementEditor& editor)
{
    const long start = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    return bytesOf(editor).mid(start, editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND) - start);
}

// Gives the editor a fixed size and waits until it is on screen, then handles what is still
// queued, so that showing it does not mix with the keys, boxes and events a test looks at.
void showAndSettle(StatementEditor& editor)
{
    editor.resize(400, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QApplication::processEvents();
}

} // namespace

// Lets the boundary type be a column of test data, for addColumn and QFETCH.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

void StatementAccessibleTest::init()
{
    // Qt Test runs this before each data row, so no row sees the events of the one before.
    eventsSeen().clear();
}

void StatementAccessibleTest::cleanup()
{
    // Runs after a failed row too, so recordEvent does not stay in place for later tests, whatever
    // way events() ended.
    sendAccessibleEventsTo(nullptr);
}

void StatementAccessibleTest::offersTextAndEditing()
{
    StatementEditor editor;
    QAccessibleInterface* accessible = accessibleOf(editor);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->textInterface());
    QVERIFY(accessible->editableTextInterface());
    QVERIFY(accessible->state().multiLine);
    QVERIFY(accessible->state().editable);
    // These hold for a new editor, without a document and not yet shown. The read-only case is in
    // editsRefusedWhenReadOnly.
    QVERIFY(accessible->state().focusable);
}

void StatementAccessibleTest::readsTheText_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("CR LF") << QByteArray(":20:A\r\n:25:1\r\n");
    QTest::newRow("LF") << QByteArray(":20:A\n:25:1\n\n");
    QTest::newRow("bare CR") << QByteArray(":20:A\r:25:1\r");
    QTest::newRow("non-ASCII and outside the BMP, mixed line ends") << kMixed;
    // The length is given because the text holds NUL bytes: 4 + 1 + 2 + 1 = 8. Without it the
    // array would end at the first NUL, after ":25:".
    QTest::newRow("NUL bytes") << QByteArray(":25:\0\r\n\0", 8);
}

// Every range of the text, not only the whole: each one maps two offsets on their own.
void StatementAccessibleTest::readsTheText()
{
    QFETCH(QByteArray, document);
    StatementEditor editor;
    editor.loadDocument(document);
    const QString expected = QString::fromUtf8(document);
    QAccessibleTextInterface& text = textOf(editor);

    // The count is in UTF-16 units, as in QString: kMixed has 26 bytes but 21 units.
    QCOMPARE(text.characterCount(), expected.size());
    QCOMPARE(text.text(0, text.characterCount()), expected);
    for (int start = 0; start <= expected.size(); ++start) {
        // Starts at start itself, so the empty range at each offset, the end of the text included,
        // is read as well.
        for (int end = start; end <= expected.size(); ++end) {
            // True for an offset between the halves of a pair, such as 14 in kMixed. There mid()
            // would cut the pair, while the interface moves to its start, so such ranges are left
            // to offsetInsideASurrogatePair. The size is tested first because the end of the text
            // is a valid offset with no character.
            const auto insidePair = [&](int offset) { return offset < expected.size() && expected[offset].isLowSurrogate(); };
            if (insidePair(start) || insidePair(end))
                continue;
            QCOMPARE(text.text(start, end), expected.mid(start, end - start));
        }
    }
}

void StatementAccessibleTest::offsetsOfTheCaret_data()
{
    // Position counts bytes and offset counts UTF-16 units. In kMixed they agree up to 11; then
    // the ü (2 bytes, 1 unit) sets them 1 apart, the € (3 bytes, 1 unit) 3 apart and the 𝄞 (4
    // bytes, 2 units) 5 apart, which holds to the end at 26 and 21.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<long>("position");
    QTest::addColumn<int>("offset");
    QTest::newRow("start") << kMixed << 0L << 0;
    QTest::newRow("after the CR LF") << kMixed << 7L << 7;
    QTest::newRow("after the 2-byte character") << kMixed << 13L << 12;
    QTest::newRow("after the 3-byte character") << kMixed << 16L << 13;
    QTest::newRow("after the 4-byte character") << kMixed << 20L << 15;
    QTest::newRow("after the LF") << kMixed << 23L << 18;
    QTest::newRow("after the bare CR") << kMixed << 25L << 20;
    QTest::newRow("end") << kMixed << 26L << 21;
}

void StatementAccessibleTest::offsetsOfTheCaret()
{
    QFETCH(QByteArray, document);
    QFETCH(long, position);
    QFETCH(int, offset);
    StatementEditor editor;
    editor.loadDocument(document);
    QAccessibleTextInterface& text = textOf(editor);

    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
    QCOMPARE(text.cursorPosition(), offset);
    // Back to the start, so that setCursorPosition has to move the caret. Otherwise it would
    // already stand at the expected position and the check would prove nothing.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    text.setCursorPosition(offset);
    QCOMPARE(caretPosition(editor), position);
}

void StatementAccessibleTest::offsetInsideASurrogatePair_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("offset");   // between the two halves of a pair
    QTest::addColumn<long>("position"); // where the pair's bytes start
    const QByteArray clef = "\xf0\x9d\x84\x9e";
    QTest::newRow("inside a line") << kMixed << 14 << 16L;
    QTest::newRow("the first character of the text") << clef + ":20:A" << 1 << 0L;
    QTest::newRow("the last character of the text") << ":20:" + clef << 5 << 4L;
    QTest::newRow("the first character of a line") << ":20:A\r\n" + clef + "\r\n" << 8 << 7L;
    QTest::newRow("just before a CR LF") << ":86:" + clef + "\r\n:20:A" << 5 << 4L;
    QTest::newRow("after a bare CR") << "A\r" + clef << 3 << 2L;
    // Each pair takes 2 units and 4 bytes, so offset 3 lies in the second pair, which starts at
    // offset 2 and byte 4.
    QTest::newRow("the second of two pairs") << clef + "\xf0\x9f\x92\xb6" << 3 << 4L;
}

// Half a character is never read, edited or stepped into: the offset stands for the
// start of its pair.
void StatementAccessibleTest::offsetInsideASurrogatePair()
{
    QFETCH(QByteArray, document);
    QFETCH(int, offset);
    QFETCH(long, position);
    StatementEditor editor;
    editor.loadDocument(document);
    QAccessibleTextInterface& text = textOf(editor);
    // The document is split at the start of the pair. For the first row that is byte 16: before
    // has 13 units, and after begins with the whole 𝄞.
    const QString before = QString::fromUtf8(document.left(position));
    const QString after = QString::fromUtf8(document.mid(position));

    text.setCursorPosition(offset);
    QCOMPARE(caretPosition(editor), position);
    // An offset inside the pair goes back to its start both as the end of a range and as its
    // beginning. So the two readings leave the pair out of the first and put it whole into the
    // second, and together they give the text once.
    QCOMPARE(text.text(0, offset), before);
    QCOMPARE(text.text(offset, text.characterCount()), after);
    int start = -1;
    int end = -1;
    QCOMPARE(text.textAtOffset(offset, QAccessible::CharBoundary, &start, &end), after.left(2));
    // The range found is the whole pair although the offset asked for lies in its middle: 13 to 15
    // for offset 14 in kMixed.
    QCOMPARE(std::pair(start, end), std::pair(int(before.size()), int(before.size()) + 2));

    // Comes last because it changes the document. The text lands in front of the pair, so its four
    // bytes stay together.
    editingOf(editor).insertText(offset, QStringLiteral("!"));
    QCOMPARE(bytesOf(editor), document.left(position) + "!" + document.mid(position));
}

void StatementAccessibleTest::caretFollowsKeys()
{
    StatementEditor editor;
    editor.loadDocument(kMixed);
    showAndSettle(editor);
    QAccessibleTextInterface& text = textOf(editor);

    // Down goes to the start of the second line, offset 7, and End from there to the LF at 17. The
    // third line starts at 18.
    QTest::keyClick(&editor, Qt::Key_Down);
    QTest::keyClick(&editor, Qt::Key_End);
    QCOMPARE(text.cursorPosition(), 18 - 1); // before the LF
    QTest::keyClick(&editor, Qt::Key_Left);
    QTest::keyClick(&editor, Qt::Key_Left);
    // The three steps go from 17 to 16, to 15 and then to 13: the last one passes both halves of
    // the pair with one key.
    QTest::keyClick(&editor, Qt::Key_Left);
    QCOMPARE(text.cursorPosition(), 13); // before the 𝄞, two units back
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text.cursorPosition(), 21);
}

void StatementAccessibleTest::selections()
{
    StatementEditor editor;
    editor.loadDocument(kMixed);
    QAccessibleTextInterface& text = textOf(editor);
    int start = -1;
    int end = -1;
    // Scintilla has at least one selection at any time, if only an empty one at the caret. The
    // interface must not count an empty one.
    QCOMPARE(text.selectionCount(), 0);

    // With nothing selected yet, this becomes the only selection; it does not join the empty one
    // at the caret, or the count would be 2.
    text.addSelection(11, 15); // ü € 𝄞
    QCOMPARE(text.selectionCount(), 1);
    text.selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(11, 15));
    QCOMPARE(selectedBytes(editor), QByteArray("\xc3\xbc\xe2\x82\xac\xf0\x9d\x84\x9e"));

    text.addSelection(0, 4);
    QCOMPARE(text.selectionCount(), 2);
    text.selection(1, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 4));

    // Changes the second selection in place: the count is not touched, and the next check finds
    // the new range at the same index.
    text.setSelection(1, 7, 11);
    text.selection(1, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(7, 11));

    // The selections behind a removed one move up, so the range 7 to 11 is now found at index 0.
    text.removeSelection(0);
    QCOMPARE(text.selectionCount(), 1);
    text.selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(7, 11));
    // Removing the last one leaves a bare caret, so nothing may stay selected in the editor
    // either.
    text.removeSelection(0);
    QCOMPARE(text.selectionCount(), 0);
    QVERIFY(selectedBytes(editor).isEmpty());

    text.setSelection(0, 0, 5); // none yet: it becomes the selection
    QCOMPARE(selectedBytes(editor), QByteArray(":20:A"));
}

// The middle of a character's box is that character, on any line.
void StatementAccessibleTest::pointsAndOffsets()
{
    StatementEditor editor;
    editor.loadDocument(kMixed);
    showAndSettle(editor);
    QAccessibleTextInterface& text = textOf(editor);
    // Offsets of visible characters on each of the four lines, with one, two, three and four
    // bytes. Line ends and the middle of the pair, 14, are left out.
    for (const int offset : {0, 4, 7, 11, 12, 13, 16, 18, 20}) {
        const QRect box = text.characterRect(offset);
        // An empty box has no middle to ask about, so its size is checked first; the message names
        // the offset that failed.
        QVERIFY2(box.width() > 0 && box.height() > 0, qPrintable(QString::number(offset)));
        QCOMPARE(text.offsetAtPoint(box.center()), offset);
    }
    // Points are in screen coordinates, hence mapToGlobal. One up and left of the viewport belongs
    // to no character and gives -1.
    QCOMPARE(text.offsetAtPoint(editor.viewport()->mapToGlobal(QPoint(-50, -50))), -1);
}

// The index costs time at every edit: a text box that nobody reads goes without.
void StatementAccessibleTest::lineIndexOnlyOnceAsked()
{
    StatementEditor editor;
    editor.loadDocument(kMixed);
    // An edit before anyone has asked for the interface: typing alone must not start the index.
    QTest::keyClick(&editor, 'x');
    const auto index = [&] { return editor.SendScintilla(QsciScintillaBase::SCI_GETLINECHARACTERINDEX); };
    QCOMPARE(index(), long(QsciScintillaBase::SC_LINECHARACTERINDEX_NONE));
    // The first question asked through the interface starts the index, so this line must stay
    // between the two checks of it. The count is the 21 units of kMixed and the typed x.
    QCOMPARE(textOf(editor).characterCount(), 22);
    // The value is a set of flags, so the UTF-16 one is tested as a bit.
    QVERIFY(index() & QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
}

void StatementAccessibleTest::textAroundAnOffset_data()
{
    QTest::addColumn<QByteArray>("document");
    // Names which of the three calls the row makes: textBeforeOffset, textAtOffset or
    // textAfterOffset.
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const QString at = QStringLiteral("at");
    const QString before = QStringLiteral("before");
    const QString after = QStringLiteral("after");
    const auto character = QAccessible::CharBoundary;
    const auto word = QAccessible::WordBoundary;
    const auto sentence = QAccessible::SentenceBoundary;
    const auto line = QAccessible::LineBoundary;
    // Offsets by item: "Zahlung" 0 to 7, "Miete" 8 to 13, the CR LF 13 to 15, "Mai" 15 to 18 and
    // "2020" 19 to 23, where the text ends.
    const QByteArray words = "Zahlung Miete\r\nMai 2020";

    QTest::newRow("character: 2 bytes") << kMixed << at << 11 << character << QStringLiteral("\u00fc") << 11 << 12;
    QTest::newRow("character: a surrogate pair") << kMixed << at << 13 << character << QString::fromUcs4(U"\U0001D11E") << 13 << 15;
    QTest::newRow("character: CR LF is one") << kMixed << at << 5 << character << QStringLiteral("\r\n") << 5 << 7;
    QTest::newRow("character before a line start") << kMixed << before << 7 << character << QStringLiteral("\r\n") << 5 << 7;
    // Where there is no such item, the text is empty and both ends are -1.
    QTest::newRow("character after the last") << kMixed << after << 21 << character << QString() << -1 << -1;
    QTest::newRow("word") << words << at << 10 << word << QStringLiteral("Miete") << 8 << 13;
    // Offset 13 is already the line end, which counts as an item of its own between the words, so
    // the next item is "Mai" at 15.
    QTest::newRow("word on the next line") << words << after << 13 << word << QStringLiteral("Mai") << 15 << 18;
    QTest::newRow("word before, on the line before") << words << before << 15 << word << QStringLiteral("\r\n") << 13 << 15;
    QTest::newRow("word: the line end after the last word") << words << at << 13 << word << QStringLiteral("\r\n") << 13 << 15;
    QTest::newRow("word: the last line end of the text") << QByteArray("a b\r\n") << at << 3 << word << QStringLiteral("\r\n") << 3 << 5;
    // Each LF is its own item, so blank lines are not merged: the one at 2 is followed by the one
    // at 3.
    QTest::newRow("word after, over blank lines") << QByteArray("a\n\n\nb") << after << 2 << word << QStringLiteral("\n") << 3 << 4;
    // No word starts at the end of the text, so the item before offset 23 is the last word itself.
    QTest::newRow("word before, at the end") << words << before << 23 << word << QStringLiteral("2020") << 19 << 23;
    // The space after the full stop belongs to the first sentence, 0 to 9, and the line end to the
    // second one, 9 to 20.
    QTest::newRow("sentence") << QByteArray("Zahlung. Miete Mai\r\nB") << at << 12 << sentence << QStringLiteral("Miete Mai\r\n") << 9 << 20;
    QTest::newRow("sentence after") << QByteArray("Zahlung. Miete Mai\r\nB") << after << 2 << sentence << QStringLiteral("Miete Mai\r\n") << 9 << 20;
    QTest::newRow("line with its CR LF") << kMixed << at << 2 << line << QStringLiteral(":20:A\r\n") << 0 << 7;
    QTest::newRow("line with its LF") << kMixed << at << 14 << line << QString::fromUtf8(":86:\xc3\xbc\xe2\x82\xac\xf0\x9d\x84\x9e x\n") << 7 << 18;
    QTest::newRow("line ended by a bare CR") << kMixed << at << 18 << line << QStringLiteral("B\r") << 18 << 20;
    // For lines, the end of the text still belongs to the last line. One offset further, at 22,
    // there is no line.
    QTest::newRow("last line, at the end") << kMixed << at << 21 << line << QStringLiteral("C") << 20 << 21;
    QTest::newRow("line before") << kMixed << before << 8 << line << QStringLiteral(":20:A\r\n") << 0 << 7;
    QTest::newRow("no line before the first") << kMixed << before << 3 << line << QString() << -1 << -1;
    QTest::newRow("line after") << kMixed << after << 18 << line << QStringLiteral("C") << 20 << 21;
    QTest::newRow("no line after the last") << kMixed << after << 20 << line << QString() << -1 << -1;
    // An empty line that exists gives its place, 3 to 3, and so differs from no line at all, which
    // gives -1 and -1 with the same empty text.
    QTest::newRow("the empty line after a last line end") << QByteArray("a\r\n") << after << 0 << line << QString() << 3 << 3;
    QTest::newRow("an offset past the end") << kMixed << at << 22 << line << QString() << -1 << -1;
}

void StatementAccessibleTest::textAroundAnOffset()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, side);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    StatementEditor editor;
    editor.loadDocument(document);
    QAccessibleTextInterface& text = textOf(editor);

    // A value that no row expects, so an end the call never writes cannot pass for the -1 of
    // "nothing found".
    int start = -2;
    int end = -2;
    const QString found = side == QLatin1String("before") ? text.textBeforeOffset(offset, boundary, &start, &end)
                          : side == QLatin1String("at")   ? text.textAtOffset(offset, boundary, &start, &end)
                                                          : text.textAfterOffset(offset, boundary, &start, &end);
    QTEST(found, "text");
    QTEST(start, "start");
    QTEST(end, "end");
}

void StatementAccessibleTest::itemsTileTheText_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    const QByteArray statement = ":20:STARTUMS\r\n:25:10020030/1234567\r\n:86:Zahlung Miete. Mai 2020 \xc3\xbc\r\n"
                                 ":61:2005\xf0\x9d\x84\x9e x\r\n:62C:EUR\r\n";
    // Line ends in a row, of all three kinds, with spaces at the start and end of lines: the
    // places where an item could be lost or counted twice between two lines.
    const QByteArray blankLines = "a b\n\n\n c\rd\r\n\r\n  e f \n";
    // Three kinds of item on three documents give nine rows. Lines are tested in
    // textAroundAnOffset only.
    for (const auto& [name, boundary] : {std::pair("characters", QAccessible::CharBoundary),
                                         std::pair("words", QAccessible::WordBoundary),
                                         std::pair("sentences", QAccessible::SentenceBoundary)}) {
        QTest::addRow("%s of a statement", name) << statement << boundary;
        QTest::addRow("%s around blank lines", name) << blankLines << boundary;
        QTest::addRow("%s, mixed", name) << kMixed << boundary;
    }
}

// Only a few lines around an offset are read, yet the items are those of the whole
// text: every offset of an item finds that same item, and the items before and after
// it are its neighbours.
void StatementAccessibleTest::itemsTileTheText()
{
    QFETCH(QByteArray, document);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    StatementEditor editor;
    editor.loadDocument(document);
    QAccessibleTextInterface& text = textOf(editor);
    using Item = std::pair<int, int>;
    // Gives only the range of the item at an offset; its text is read separately, so the two can
    // be held against each other.
    const auto itemAt = [&](int offset) {
        Item item;
        text.textAtOffset(offset, boundary, &item.first, &item.second);
        return item;
    };

    QString joined;
    // The step is at the end of the body: the next offset is the end of the item found. Each item
    // must start there, so a gap or an overlap fails at once.
    for (int offset = 0; offset < text.characterCount();) {
        const Item item = itemAt(offset);
        QCOMPARE(item.first, offset);
        // An empty item would leave the offset where it is, and the loop would not end.
        QVERIFY(item.second > offset);
        joined += text.text(item.first, item.second);
        for (int inside = item.first; inside < item.second; ++inside) {
            QCOMPARE(itemAt(inside), item);
            Item before;
            text.textBeforeOffset(inside, boundary, &before.first, &before.second);
            // The neighbour is found from the last unit before the item, which may lie inside a
            // pair or a CR LF. For the space at 15 in kMixed that is 14, which gives the 𝄞, 13 to
            // 15. The first item has no neighbour before it, hence -1 and -1.
            QCOMPARE(before, item.first > 0 ? itemAt(item.first - 1) : Item(-1, -1));
            Item after;
            text.textAfterOffset(inside, boundary, &after.first, &after.second);
            QCOMPARE(after, item.second < text.characterCount() ? itemAt(item.second) : Item(-1, -1));
        }
        offset = item.second;
    }
    // The items put together are the document, with nothing left out or repeated.
    QCOMPARE(joined, QString::fromUtf8(document));
}

void StatementAccessibleTest::edits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("result");
    const QString insert = QStringLiteral("insert");
    const QString remove = QStringLiteral("delete");
    const QString replace = QStringLiteral("replace");

    QTest::newRow("insert after the surrogate pair") << insert << 15 << 15 << QStringLiteral("!")
        << QByteArray(":20:A\r\n:86:\xc3\xbc\xe2\x82\xac\xf0\x9d\x84\x9e! x\nB\rC");
    // The text goes in as it is given: its CR LF stays a CR LF, whatever line ends the document
    // has elsewhere.
    QTest::newRow("insert a line with CR LF at the start") << insert << 0 << 0 << QStringLiteral(":25:1\r\n")
        << QByteArray(":25:1\r\n") + kMixed;
    QTest::newRow("insert at the end") << insert << 21 << 21 << QString::fromUcs4(U"\U0001F4B6")
        << kMixed + "\xf0\x9f\x92\xb6";
    QTest::newRow("delete the non-ASCII characters") << remove << 11 << 15 << QString()
        << QByteArray(":20:A\r\n:86: x\nB\rC");
    // The start goes back from 14 to 13, so the whole pair is deleted and not just its second
    // half.
    QTest::newRow("delete from between the halves of the pair") << remove << 14 << 15 << QString()
        << QByteArray(":20:A\r\n:86:\xc3\xbc\xe2\x82\xac x\nB\rC");
    // Here the end goes back from 14 to 13, so the ü and the € go and the pair stays whole.
    QTest::newRow("delete up to between the halves of the pair") << remove << 11 << 14 << QString()
        << QByteArray(":20:A\r\n:86:\xf0\x9d\x84\x9e x\nB\rC");
    QTest::newRow("delete a CR LF") << remove << 5 << 7 << QString() << QByteArray(":20:A:86:\xc3\xbc\xe2\x82\xac\xf0\x9d\x84\x9e x\nB\rC");
    // The literal is split before EUR because E is a hexadecimal digit: in one piece, the escape
    // for the last byte of the ü would read on into it.
    QTest::newRow("replace the 3-byte character") << replace << 12 << 13 << QStringLiteral("EUR")
        << QByteArray(":20:A\r\n:86:\xc3\xbc" "EUR\xf0\x9d\x84\x9e x\nB\rC");
    QTest::newRow("replace across a bare CR") << replace << 18 << 21 << QStringLiteral("b\r\nc")
        << QByteArray(":20:A\r\n:86:\xc3\xbc\xe2\x82\xac\xf0\x9d\x84\x9e x\nb\r\nc");
}

// Each edit changes the document exactly and is undone as one step.
void StatementAccessibleTest::edits()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    StatementEditor editor;
    editor.loadDocument(kMixed);
    QAccessibleEditableTextInterface& editing = editingOf(editor);

    if (edit == QLatin1String("insert"))
        editing.insertText(start, text);
    else if (edit == QLatin1String("delete"))
        editing.deleteText(start, end);
    else
        editing.replaceText(start, end, text);
    QTEST(bytesOf(editor), "result");
    // Reads the text back through the interface, to show that its offsets still fit the document
    // after the edit.
    QCOMPARE(textOf(editor).text(0, textOf(editor).characterCount()), QString::fromUtf8(bytesOf(editor)));

    // One undo must bring back the loaded document, for replaceText too, although it both removes
    // and inserts.
    editor.undo();
    QCOMPARE(bytesOf(editor), kMixed);
}

// Scintilla merges adjacent insertions into one undo step; through the interface
// each stays its own.
void StatementAccessibleTest::eachEditIsOneUndoStep()
{
    StatementEditor editor;
    editor.loadDocument(QByteArray(":28:"));
    QAccessibleEditableTextInterface& editing = editingOf(editor);
    editing.insertText(4, QStringLiteral("1"));
    // Directly after the first insertion, at 5, where Scintilla would otherwise join the two into
    // one step and the first undo would take both.
    editing.insertText(5, QStringLiteral("2"));
    editor.undo();
    QCOMPARE(bytesOf(editor), QByteArray(":28:1"));
    editor.undo();
    QCOMPARE(bytesOf(editor), QByteArray(":28:"));
}

void StatementAccessibleTest::editsRefusedWhenReadOnly()
{
    StatementEditor editor;
    editor.loadDocument(kMixed);
    editor.setReadOnly(true);
    // The state follows the editor's setting, so assistive technology is told that the edits below
    // will have no effect.
    QVERIFY(!accessibleOf(editor)->state().editable);
    editingOf(editor).insertText(0, QStringLiteral("x"));
    editingOf(editor).deleteText(0, 3);
    QCOMPARE(bytesOf(editor), kMixed);
}

void StatementAccessibleTest::events_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");

    // The text event comes first and the caret event after it, with the offset the caret has once
    // the edit is done.
    QTest::newRow("typing after the surrogate pair")
        << QStringLiteral("type") << QStringList{QStringLiteral("inserted 15 x"), QStringLiteral("caret 16")};
    QTest::newRow("backspace over the surrogate pair")
        << QStringLiteral("backspace")
        << QStringList{QStringLiteral("removed 13 ") + QString::fromUcs4(U"\U0001D11E"), QStringLiteral("caret 13")};
    // The doubled backslashes give the spelling that visible() writes, not real line ends. The
    // caret moves by two units, from 15 to 17.
    QTest::newRow("Enter gives a CR LF") << QStringLiteral("enter")
        << QStringList{QStringLiteral("inserted 15 \\r\\n"), QStringLiteral("caret 17")};
    // The removal is reported before the insertion, both at 5. The caret is reported once, after
    // both: two units before it became one, so it goes from 15 to 14.
    QTest::newRow("replaced through the interface")
        << QStringLiteral("replace")
        << QStringList{QStringLiteral("removed 5 \\r\\n"), QStringLiteral("inserted 5 \\n"), QStringLiteral("caret 14")};
    // Both halves are recorded, first the typing and then its undo, so the list holds two text
    // events and two caret events.
    QTest::newRow("undo of a typed character")
        << QStringLiteral("undo")
        << QStringList{QStringLiteral("inserted 15 x"), QStringLiteral("caret 16"), QStringLiteral("removed 15 x"),
                       QStringLiteral("caret 15")};
    QTest::newRow("selecting with the keyboard")
        << QStringLiteral("select") << QStringList{QStringLiteral("caret 13"), QStringLiteral("selected 13 15")};
    // Only the old text is spelled out: the row expects its removal and the caret at 0, but no
    // event for the insertion of more than a million characters.
    QTest::newRow("a text too large to spell out")
        << QStringLiteral("large") << QStringList{QStringLiteral("removed 0 ") + visible(QString::fromUtf8(kMixed)),
                                                  QStringLiteral("caret 0")};
}

// The caret starts after the 𝄞 (offset 15, byte 20).
void StatementAccessibleTest::events()
{
    QFETCH(QString, action);
    StatementEditor editor;
    editor.loadDocument(kMixed);
    showAndSettle(editor);
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 20UL);
    // The caret move above is still part of the setup. What it leaves queued is handled before the
    // recorder is put in, so the list starts with the action itself.
    QApplication::processEvents();
    sendAccessibleEventsTo(recordEvent);

    if (action == QLatin1String("type")) {
        QTest::keyClick(&editor, 'x');
    } else if (action == QLatin1String("backspace")) {
        QTest::keyClick(&editor, Qt::Key_Backspace);
    } else if (action == QLatin1String("enter")) {
        QTest::keyClick(&editor, Qt::Key_Return);
    } else if (action == QLatin1String("replace")) {
        editingOf(editor).replaceText(5, 7, QStringLiteral("\n"));
    } else if (action == QLatin1String("undo")) {
        QTest::keyClick(&editor, 'x');
        // Handles the caret event of the typing before the undo. The row expects "caret 16"
        // between the two text events.
        QApplication::processEvents();
        editor.undo();
    } else if (action == QLatin1String("select")) {
        QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
    } else if (action == QLatin1String("large")) {
        editor.replaceAllAsOneStep(kMixed + QByteArray(1 << 20, 'x'));
    }
    // Caret and selection events may wait for the event loop, so it runs once more before the list
    // is compared.
    QApplication::processEvents();
    QTEST(eventsSeen(), "expected");
}

// Makes a QApplication, which the editor needs as a widget.
QTEST_MAIN(StatementAccessibleTest)
#include "tst_statement_accessible.moc"
