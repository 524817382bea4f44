// The text box on its own: it must hold the document exactly, keep its line-end
// tally right through any edit, give the document's own line end on Enter and paste,
// and take any typed text.

#include "window/statement_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace kbc;

// Drives StatementEditor alone through Qt Test: a document is loaded, then edited by Scintilla
// message, key event, paste or undo, and the bytes, line ends and line count that result are
// compared with expected ones. The editing rows need each edit to reach the text before the
// comparison reads it, and only the test of an undone conversion has to wait for a signal. No
// editor is shared between tests, since each function builds its own. LineEnds is registered as a
// metatype so that it can travel through the columns of the data tables.
Q_DECLARE_METATYPE(kbc::LineEnds)

class StatementEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a function with the one of the same name plus "_data" and runs it once for
    // each row added there, so the two names must change together. A function without such a
    // partner runs once.
    void holdsTheDocumentExactly_data();
    void holdsTheDocumentExactly();
    void tallyFollowsEveryEdit_data();
    void tallyFollowsEveryEdit();
    void tallySurvivesRandomEdits();
    void lineCount_data();
    void lineCount();
    void enterAndPasteGiveTheDocumentsLineEnd_data();
    void enterAndPasteGiveTheDocumentsLineEnd();
    void enterFollowsAnUndoneConversion();
    void typedTextOfSeveralCharacters_data();
    void typedTextOfSeveralCharacters();
    void undoSteps();
    void editorKeys_data();
    void editorKeys();
};

namespace {

QByteArray textOf(const StatementEditor& editor) { return editor.utf8().toByteArray(); }

// Goes straight to Scintilla, past the editor's key handling and paste, so line ends arrive just
// as given. The position counts bytes of UTF-8, not characters, and the text ends at its first NUL
// because the message takes a C string.
void insertAt(StatementEditor& editor, qsizetype position, const QByteArray& text)
{
    editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(position), text.constData());
}

// Both numbers count bytes. The casts pick the overload of SendScintilla that takes two integers.
void deleteRange(StatementEditor& editor, qsizetype position, qsizetype length)
{
    editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(position), long(length));
}

} // namespace

void StatementEditorTest::holdsTheDocumentExactly_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the constructor would otherwise stop at the first NUL. The 17
    // bytes take in the literal's own terminator, so the document ends in two NULs after its CR
    // LF.
    QTest::newRow("NUL bytes") << QByteArray(":25:12\0\0:28:3\r\n\0", 17);
    // Holds every neighbourhood that a conversion could disturb: in order a bare CR, a bare LF, a
    // CR LF, then CR, CR LF and LF without a letter between them.
    QTest::newRow("bare CR, LF and CR LF") << QByteArray("a\rb\nc\r\nd\r\r\n\n");
    QTest::newRow("non-ASCII, 4-byte character") << QByteArray(":86:Zahlung \xc3\xbc \xe2\x82\xac \xf0\x9d\x84\x9e\r\n");
    QTest::newRow("no final line end") << QByteArray(":20:STARTUMS\r\n:25:1234");
}

void StatementEditorTest::holdsTheDocumentExactly()
{
    QFETCH(QByteArray, document);
    StatementEditor editor;
    editor.loadDocument(document);
    QCOMPARE(textOf(editor), document);

    // The added "x" makes the new text differ from the loaded one, so a replacement that did
    // nothing would fail here.
    editor.replaceAllAsOneStep(document + "x");
    QCOMPARE(textOf(editor), document + "x");
}

void StatementEditorTest::tallyFollowsEveryEdit_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("deleteLength"); // deleted first, then `insert` goes in at `position`
    QTest::addColumn<QByteArray>("insert");
    QTest::addColumn<LineEnds>("lineEnds");

    QTest::newRow("typing into an empty document") << QByteArray() << 0 << 0 << QByteArray("a\r\n") << LineEnds::CrLf;
    QTest::newRow("CR typed before an LF makes a CR LF") << QByteArray("a\nb") << 1 << 0 << QByteArray("\r") << LineEnds::CrLf;
    // Leaves "a\r", "x", "\nb": the LF has lost its CR, and the CR now alone counts for nothing,
    // so the result is Lf and not Mixed.
    QTest::newRow("text typed inside a CR LF splits it") << QByteArray("a\r\nb") << 2 << 0 << QByteArray("x") << LineEnds::Lf;
    QTest::newRow("deleting the CR of a CR LF") << QByteArray("a\r\nb") << 1 << 1 << QByteArray() << LineEnds::Lf;
    // Position 2 is the "x" in "a\rx\nb"; without it the text is "a\r\nb". Neither line end
    // character was touched, so the tally must look at the neighbours of a deletion too.
    QTest::newRow("deleting between CR and LF joins them") << QByteArray("a\rx\nb") << 2 << 1 << QByteArray() << LineEnds::CrLf;
    QTest::newRow("LF added after a CR LF") << QByteArray("a\r\n") << 3 << 0 << QByteArray("\n") << LineEnds::Mixed;
    QTest::newRow("replacing everything") << QByteArray("a\nb\n") << 0 << 4 << QByteArray("c") << LineEnds::None;
    // Gives "a\nb\r\n": the inserted LF is bare, while the inserted CR pairs with the LF already
    // there, which changes from bare to CR LF.
    QTest::newRow("insert ending in CR before an LF") << QByteArray("a\n") << 1 << 0 << QByteArray("\nb\r") << LineEnds::Mixed;
}

void StatementEditorTest::tallyFollowsEveryEdit()
{
    QFETCH(QByteArray, document);
    QFETCH(int, position);
    QFETCH(int, deleteLength);
    QFETCH(QByteArray, insert);

    StatementEditor editor;
    editor.loadDocument(document);
    // The deletion comes first because the insert position is meant for the text that remains.
    // Rows with nothing to delete or insert send no message for that half, so the tally sees only
    // the edit under test.
    if (deleteLength > 0)
        deleteRange(editor, position, deleteLength);
    if (!insert.isEmpty())
        insertAt(editor, position, insert);

    QTEST(editor.lineEnds(), "lineEnds");
}

// Edits of CR, LF and letters at random places, checked against a full count after
// each: the boundaries of a change are where a tally goes wrong.
void StatementEditorTest::tallySurvivesRandomEdits()
{
    StatementEditor editor;
    editor.loadDocument(QByteArray("a\r\nb\nc\rd\r\n"));
    // A fixed seed repeats the same edits on every run, so the step number in a failure message
    // leads back to the same edit.
    QRandomGenerator random(20261222);
    const QByteArray pieces[] = {"\r", "\n", "\r\n", "x", "\r\r\n\n", "y\r"};
    for (int step = 0; step < 400; ++step) {
        const auto length = qsizetype(editor.utf8().size());
        // The upper bound is exclusive, so length + 1 lets an insert land at the very end as well
        // as at 0.
        const auto position = qsizetype(random.bounded(int(length + 1)));
        // About one step in three deletes one to three bytes, and an empty text always gets an
        // insert. The start is held to length - 1, so that a position drawn at the end still has a
        // byte to delete.
        if (random.bounded(3) == 0 && length > 0)
            deleteRange(editor, std::min(position, length - 1), 1 + random.bounded(3));
        else
            insertAt(editor, position, pieces[random.bounded(int(std::size(pieces)))]);
        // A second editor that loads the same text has no edit history to go wrong, so its counts
        // serve as the reference for the tally kept through the edits.
        StatementEditor fresh;
        fresh.loadDocument(editor.utf8());
        if (editor.lineEnds() != fresh.lineEnds() || editor.lineCount() != fresh.lineCount())
            QFAIL(qPrintable(QStringLiteral("after step %1 the tally is wrong for %2")
                                 .arg(step)
                                 .arg(QString::fromLatin1(textOf(editor).toPercentEncoding()))));
    }
}

void StatementEditorTest::lineCount_data()
{
    QTest::addColumn<QByteArray>("document");
    // The values in the rows are wrapped in qsizetype because Qt Test checks that each one has
    // exactly the type of its column; a plain 0 would be an int.
    QTest::addColumn<qsizetype>("lines");
    QTest::addColumn<LineEnds>("lineEnds");
    QTest::newRow("empty") << QByteArray() << qsizetype(0) << LineEnds::None;
    QTest::newRow("one line without a line end") << QByteArray(":20:X") << qsizetype(1) << LineEnds::None;
    QTest::newRow("CR LF lines") << QByteArray("a\r\nb\r\n") << qsizetype(2) << LineEnds::CrLf;
    QTest::newRow("last line without a line end") << QByteArray("a\r\nb") << qsizetype(2) << LineEnds::CrLf;
    // Three LFs end three lines, the last of them empty, and nothing follows the final LF to make
    // a fourth. In the row before, the "b" after the only line end does count, which gives two.
    QTest::newRow("LF lines") << QByteArray("a\nb\n\n") << qsizetype(3) << LineEnds::Lf;
    QTest::newRow("mixed") << QByteArray("a\r\nb\n") << qsizetype(2) << LineEnds::Mixed;
    QTest::newRow("a bare CR ends no line") << QByteArray("a\rb") << qsizetype(1) << LineEnds::None;
}

void StatementEditorTest::lineCount()
{
    QFETCH(QByteArray, document);
    StatementEditor editor;
    editor.loadDocument(document);
    QTEST(editor.lineCount(), "lines");
    QTEST(editor.lineEnds(), "lineEnds");
}

void StatementEditorTest::enterAndPasteGiveTheDocumentsLineEnd_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("lineEnd");
    // An empty document has no line end to follow, so CR LF is the default.
    QTest::newRow("new document") << QByteArray() << QByteArray("\r\n");
    QTest::newRow("CR LF document") << QByteArray("a\r\nb") << QByteArray("\r\n");
    QTest::newRow("LF document") << QByteArray("a\nb") << QByteArray("\n");
}

void StatementEditorTest::enterAndPasteGiveTheDocumentsLineEnd()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, lineEnd);
    StatementEditor editor;
    editor.loadDocument(document);
    editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);

    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(textOf(editor), document + lineEnd);

    // The clipboard mixes a CR LF and an LF, so whichever line end the document uses, one of the
    // two has to be converted.
    QApplication::clipboard()->setText(QStringLiteral(":25:1\r\n:28:2\n"));
    editor.paste();
    QCOMPARE(textOf(editor), document + lineEnd + ":25:1" + lineEnd + ":28:2" + lineEnd);
}

void StatementEditorTest::enterFollowsAnUndoneConversion()
{
    StatementEditor editor;
    editor.loadDocument(QByteArray("a\nb\n"));
    editor.replaceAllAsOneStep(QByteArray("a\r\nb\r\n"));
    // The editor is told to use CR LF apart from the change of text. Undo brings back the LF text,
    // and this choice must not outlive it.
    editor.useLineEndsOf(LineEnds::CrLf);
    QSignalSpy facts(&editor, &StatementEditor::lineFactsChanged);
    editor.undo();
    // wait() counts only signals that come after it is called, so the signal must arrive from the
    // event loop, after undo() has returned. Enter is pressed only then, once the editor has taken
    // in the restored line ends.
    QVERIFY(facts.wait());
    editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(textOf(editor), QByteArray("a\nb\n\n"));
}

void StatementEditorTest::typedTextOfSeveralCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("one character") << QStringLiteral("a");
    QTest::newRow("two characters in one event") << QStringLiteral("ab");
    // One character, but two UTF-16 units in the QString, a surrogate pair that has to reach the
    // text as a single 4-byte UTF-8 sequence.
    QTest::newRow("outside the BMP") << QString::fromUcs4(U"\U0001D11E");
    QTest::newRow("accented, composed") << QStringLiteral("e\u0301");
}

void StatementEditorTest::typedTextOfSeveralCharacters()
{
    QFETCH(QString, typed);
    StatementEditor editor;
    editor.show();
    // The key code is 0, as the text alone carries the input; QTest::keyClick could not send
    // several characters in one event.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
    QApplication::sendEvent(&editor, &press);
    QCOMPARE(QString::fromUtf8(textOf(editor)), typed);
}

void StatementEditorTest::undoSteps()
{
    StatementEditor editor;
    editor.loadDocument(QByteArray(":25:7\r\n"));
    QVERIFY(!editor.isUndoAvailable()); // opening starts a fresh history

    // Two undos must empty the history: the first takes back only the "x", the second the whole
    // replacement. Were the replacement recorded as a deletion and an insertion, a step would be
    // left over.
    editor.replaceAllAsOneStep(QByteArray(":25:0000000007\r\n"));
    insertAt(editor, 0, "x");
    editor.undo();
    QCOMPARE(textOf(editor), QByteArray(":25:0000000007\r\n"));
    editor.undo();
    QCOMPARE(textOf(editor), QByteArray(":25:7\r\n"));
    QVERIFY(!editor.isUndoAvailable());
}

void StatementEditorTest::editorKeys_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QByteArray>("text"); // after the key, on ":25:12 34\r\n:28:5\r\n" with "12" selected

    const QByteArray kept = ":25:12 34\r\n:28:5\r\n";
    const auto row = [&](const char* name, Qt::KeyboardModifiers modifiers, Qt::Key key, const QByteArray& text) {
        QTest::newRow(name) << QKeyCombination(modifiers, key) << text;
    };
    // QScintilla's line and case commands, unbound: they change lines nobody meant to.
    row("Ctrl+D duplicates nothing", Qt::ControlModifier, Qt::Key_D, kept);
    row("Ctrl+L cuts no line", Qt::ControlModifier, Qt::Key_L, kept);
    row("Ctrl+Shift+L deletes no line", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_L, kept);
    row("Ctrl+T swaps no lines", Qt::ControlModifier, Qt::Key_T, kept);
    row("Ctrl+U keeps the case", Qt::ControlModifier, Qt::Key_U, kept);
    row("Ctrl+Shift+U keeps the case", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_U, kept);
    row("Ctrl+Shift+Down moves no line", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Down, kept);
    row("Ctrl+Shift+Backspace", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backspace, kept);
    row("Ctrl+Shift+Delete", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Delete, kept);
    row("Ctrl+keypad + zooms nothing here", Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus, kept);
    // The editing keys that stay.
    row("Ctrl+X cuts the selection", Qt::ControlModifier, Qt::Key_X, ":25: 34\r\n:28:5\r\n");
    // The caret is at byte 6, the end of the selection, so only the space up to "34" goes and the
    // selected "12" stays.
    row("Ctrl+Delete deletes up to the next word", Qt::ControlModifier, Qt::Key_Delete, ":25:1234\r\n:28:5\r\n");
    // Expects the same text as the row before by another way: the last step in the history is the
    // space that editorKeys() inserts.
    row("Ctrl+Z undoes", Qt::ControlModifier, Qt::Key_Z, ":25:1234\r\n:28:5\r\n");
}

void StatementEditorTest::editorKeys()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QByteArray, text);
    StatementEditor editor;
    editor.show();
    editor.loadDocument(QByteArray(":25:1234\r\n:28:5\r\n"));
    // Byte 6 lies just after ":25:12". The space splits the value into two words for Ctrl+Delete
    // and gives Ctrl+Z a step to undo.
    insertAt(editor, 6, " ");
    // Anchor at 4 and caret at 6, which selects "12"; the suffixes choose the overload with two
    // integers.
    editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, 4UL, 6L);
    QTest::keyClick(&editor, key.key(), key.keyboardModifiers());
    QCOMPARE(textOf(editor), text);
    // Zooming leaves the text as it is, so the comparison above could not notice it.
    QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETZOOM)), 0);
}

// Supplies main() with a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(StatementEditorTest)
#include "tst_statement_editor.moc"
