// The Edit menu (Find, Find next, Go to line) and the text box's margins, through
// the real window, with a scripted desktop answering the dialogs.

#include "platform/scripted_desktop.h"
#include "tests/support/test_files.h"
#include "window/form1.h"
#include "window/statement_editor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kbc;

namespace {

using Sci = QsciScintillaBase;

// Five lines; "25" and "ab" come twice, "Ü" once (two bytes in the text box). Case
// is ignored for ASCII letters, as Scintilla folds them.
const QByteArray kStatement = ":20:AB\r\n:25:12345\r\n:28:Ü7\r\n:25:ab\r\n:62F:C\r\n";

// Scintilla's colours are 0xBBGGRR.
long scintillaColour(const QColor& colour)
{
    return long(colour.red()) | long(colour.green()) << 8 | long(colour.blue()) << 16;
}

} // namespace

class FindCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editMenu();
    void find_data();
    void find();
    void findNextGoesOnAndWraps();
    void keysFromTheTextBox_data();
    void keysFromTheTextBox();
    void goToLine_data();
    void goToLine();
    void lineNumbersFitTheLastLine_data();
    void lineNumbersFitTheLastLine();
    void marginsFollowThePalette();

private:
    StatementEditor* textBox() const { return window_->findChild<StatementEditor*>(QStringLiteral("TextBox")); }
    QAction* action(const char* name) const { return window_->findChild<QAction*>(QLatin1String(name)); }
    long scintilla(unsigned int message, unsigned long wParam = 0) const
    {
        return textBox()->SendScintilla(message, wParam);
    }
    void open(const QByteArray& bytes);
    QString selection() const;
    long caretLine() const { return scintilla(Sci::SCI_LINEFROMPOSITION, scintilla(Sci::SCI_GETCURRENTPOS)); }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScriptedDesktop> desktop_;
    std::unique_ptr<Form1> window_;
};

void FindCommandsTest::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    desktop_ = std::make_unique<ScriptedDesktop>();
    window_ = std::make_unique<Form1>(*desktop_);
    window_->resize(900, 600);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    open(kStatement);
}

void FindCommandsTest::cleanup()
{
    QCOMPARE(desktop_->unusedAnswers(), 0);
    window_.reset();
    desktop_.reset();
    folder_.reset();
}

void FindCommandsTest::open(const QByteArray& bytes)
{
    const QString path = folder_->filePath(QStringLiteral("statement.sta"));
    test::writeBytesOrStop(path, bytes);
    window_->openFromCommandLine(path);
    QCOMPARE(textBox()->utf8().toByteArray(), bytes);
}

// "line:column-line:column" of the selection, 1-based, columns in bytes.
QString FindCommandsTest::selection() const
{
    const auto place = [this](long position) {
        const long line = scintilla(Sci::SCI_LINEFROMPOSITION, position);
        return QStringLiteral("%1:%2").arg(line + 1).arg(position - scintilla(Sci::SCI_POSITIONFROMLINE, line) + 1);
    };
    return place(scintilla(Sci::SCI_GETSELECTIONSTART)) + '-' + place(scintilla(Sci::SCI_GETSELECTIONEND));
}

// Between File and About (Edit before View), so that no designed menu moves its place.
void FindCommandsTest::editMenu()
{
    QStringList menus;
    for (const QAction* menu : window_->menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, QStringList({"&File", "&Edit", "&View", "E&ncoding", "&About"}));
    const auto* edit = window_->findChild<QMenu*>(QStringLiteral("mnuEditTop"));
    QStringList entries;
    for (const QAction* entry : edit->actions())
        entries << (entry->isSeparator() ? "-" : entry->text() + " " + entry->shortcut().toString());
    QCOMPARE(entries, QStringList({"&Find… Ctrl+F", "Find &Next F3", "-", "&Go to Line… Ctrl+G"}));
}

void FindCommandsTest::find_data()
{
    QTest::addColumn<int>("caret"); // a byte position
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("selected"); // empty: not found, and the selection stays
    QTest::newRow("from the start") << 0 << "25" << "2:2-2:4";
    QTest::newRow("from the caret on") << 10 << "25" << "4:2-4:4";
    QTest::newRow("wraps to the start") << 30 << "12345" << "2:5-2:10";
    QTest::newRow("case ignored") << 0 << "AB" << "1:5-1:7";
    QTest::newRow("case ignored, later match") << 3 << "aB" << "1:5-1:7";
    QTest::newRow("a character of two bytes") << 0 << "Ü7" << "3:5-3:8";
    QTest::newRow("a line end") << 0 << "5\r\n:28" << "2:9-3:4";
    QTest::newRow("not in the text") << 4 << "999" << QString();
}

void FindCommandsTest::find()
{
    QFETCH(int, caret);
    QFETCH(QString, wanted);
    QFETCH(QString, selected);
    textBox()->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(caret));
    const QString before = selection();
    desktop_->answerTextQuestion(wanted);
    action("mnuFind")->trigger();

    QCOMPARE(desktop_->textQuestions().size(), 1);
    QCOMPARE(desktop_->textQuestions().constFirst(), TextQuestion({"Find", "Find what:", QString()}));
    QCOMPARE(selection(), selected.isEmpty() ? before : selected);
    QCOMPARE(desktop_->messageBoxes().size(), selected.isEmpty() ? 1 : 0);
    if (selected.isEmpty())
        QCOMPARE(desktop_->messageBoxes().constFirst().prompt, "Cannot find \"" + wanted + "\".");
    QCOMPARE(textBox()->utf8().toByteArray(), kStatement);
    QCOMPARE(QApplication::focusWidget(), textBox());
}

// F3 finds the text asked for last, match after match, and from the start again;
// the next Find offers it. Cancel keeps the selection.
void FindCommandsTest::findNextGoesOnAndWraps()
{
    desktop_->answerTextQuestion("25");
    action("mnuFindNext")->trigger(); // nothing asked for yet: it asks
    QStringList found{selection()};
    for (int press = 0; press < 2; ++press) {
        action("mnuFindNext")->trigger();
        found << selection();
    }
    QCOMPARE(found, QStringList({"2:2-2:4", "4:2-4:4", "2:2-2:4"}));

    desktop_->cancelTextQuestion();
    action("mnuFind")->trigger();
    QCOMPARE(desktop_->textQuestions().last().text, "25");
    QCOMPARE(selection(), "2:2-2:4");
}

void FindCommandsTest::keysFromTheTextBox_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("asked"); // the dialog shown
    QTest::newRow("Ctrl+F") << QKeySequence(Qt::CTRL | Qt::Key_F) << "text question: Find";
    QTest::newRow("F3") << QKeySequence(Qt::Key_F3) << "text question: Find";
    QTest::newRow("Ctrl+G") << QKeySequence(Qt::CTRL | Qt::Key_G) << "number question: Go to Line";
}

// Pressed in the text box, each key opens its dialog and types nothing.
void FindCommandsTest::keysFromTheTextBox()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, asked);
    if (asked.startsWith("text"))
        desktop_->cancelTextQuestion();
    else
        desktop_->cancelNumberQuestion();
    textBox()->setFocus();
    QTest::keySequence(textBox(), key);
    QCOMPARE(desktop_->log().filter("question"), QStringList({asked}));
    QCOMPARE(textBox()->utf8().toByteArray(), kStatement);
    QCOMPARE(window_->documentState().changed, false);
}

void FindCommandsTest::goToLine_data()
{
    QTest::addColumn<int>("lines"); // of the statement
    QTest::addColumn<int>("fromLine");
    QTest::addColumn<int>("answer"); // 0: Cancel
    QTest::addColumn<int>("caretLine");
    QTest::newRow("a line") << 5 << 1 << 4 << 4;
    QTest::newRow("the last line") << 5 << 2 << 5 << 5;
    QTest::newRow("cancelled") << 5 << 3 << 0 << 3;
    QTest::newRow("far down a long statement") << 2000 << 1 << 1500 << 1500;
}

// The dialog offers the caret's line within the statement's lines; the caret goes
// to the start of the line given, shown in the middle of the text box.
void FindCommandsTest::goToLine()
{
    QFETCH(int, lines);
    QFETCH(int, fromLine);
    QFETCH(int, answer);
    QFETCH(int, caretLine);
    if (lines != 5) {
        open(QByteArray(":86:x\r\n").repeated(lines - 1) + ":86:x");
    }
    textBox()->SendScintilla(Sci::SCI_GOTOLINE, static_cast<unsigned long>(fromLine - 1));
    if (answer > 0)
        desktop_->answerNumberQuestion(answer);
    else
        desktop_->cancelNumberQuestion();
    action("mnuGoToLine")->trigger();

    const NumberQuestion asked = desktop_->numberQuestions().constFirst();
    QCOMPARE(QStringList({asked.title, asked.label}),
             QStringList({"Go to Line", QStringLiteral("Line (1 to %L1):").arg(lines)}));
    QCOMPARE(QList<int>({asked.value, asked.minimum, asked.maximum}), QList<int>({fromLine, 1, lines}));
    QCOMPARE(this->caretLine(), long(caretLine - 1));
    QCOMPARE(scintilla(Sci::SCI_GETCURRENTPOS), scintilla(Sci::SCI_POSITIONFROMLINE, caretLine - 1));
    const long shown = scintilla(Sci::SCI_LINESONSCREEN);
    if (lines > shown)
        QCOMPARE(scintilla(Sci::SCI_GETFIRSTVISIBLELINE) + shown / 2, long(caretLine - 1));
    QCOMPARE(QApplication::focusWidget(), textBox());
}

void FindCommandsTest::lineNumbersFitTheLastLine_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArray>("widest"); // the number the margin has room for
    QTest::newRow("a few lines: room for three digits") << 5 << QByteArray("999");
    QTest::newRow("up to 999") << 999 << QByteArray("999");
    QTest::newRow("1,000 lines") << 1000 << QByteArray("9999");
    QTest::newRow("100,000 lines") << 100'000 << QByteArray("999999");
}

// On from the start; as wide as the last line's number needs, also once typing
// adds a digit.
void FindCommandsTest::lineNumbersFitTheLastLine()
{
    QFETCH(int, lines);
    QFETCH(QByteArray, widest);
    open(QByteArray(":86:x\r\n").repeated(lines - 1) + ":86:x");
    QApplication::processEvents();
    QCOMPARE(scintilla(Sci::SCI_GETMARGINTYPEN, 0), long(Sci::SC_MARGIN_NUMBER));
    const auto widthFor = [this](const QByteArray& number) {
        return int(textBox()->SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_LINENUMBER),
                                            number.constData()));
    };
    const int width = textBox()->marginWidth(0);
    QVERIFY(width > widthFor(widest));
    QVERIFY(width - widthFor(widest) < 2 * widthFor("9")); // and not much more

    // One more line, at the end.
    textBox()->SendScintilla(Sci::SCI_DOCUMENTEND);
    QTest::keyClick(textBox(), Qt::Key_Return);
    QTest::keyClick(textBox(), 'x');
    QApplication::processEvents();
    const QByteArray more = lines == 999 ? "9999" : widest;
    QVERIFY(textBox()->marginWidth(0) > widthFor(more));
}

// A dark palette gives dark margins and a dark text area with light text.
void FindCommandsTest::marginsFollowThePalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    window_->setPalette(dark);
    QApplication::processEvents();

    const auto style = [this](unsigned int message, int style) { return scintilla(message, unsigned(style)); };
    QCOMPARE(style(Sci::SCI_STYLEGETBACK, Sci::STYLE_LINENUMBER), scintillaColour(dark.color(QPalette::Window)));
    QCOMPARE(style(Sci::SCI_STYLEGETFORE, Sci::STYLE_LINENUMBER), scintillaColour(dark.color(QPalette::WindowText)));
    // The text's own style: a text box without styles draws every character in it.
    QCOMPARE(style(Sci::SCI_STYLEGETBACK, 0), scintillaColour(dark.color(QPalette::Base)));
    QCOMPARE(style(Sci::SCI_STYLEGETFORE, 0), scintillaColour(dark.color(QPalette::Text)));
}

QTEST_MAIN(FindCommandsTest)
#include "tst_find_commands.moc"
