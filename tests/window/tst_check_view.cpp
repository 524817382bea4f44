// The statement check in the main window: when it runs, what the status bar field,
// the problems panel, the margin markers and the zero indicators show. A stand-in
// check takes the place of the statement reader, so that only the window is tested.

#include "platform/scripted_desktop.h"
#include "tests/support/test_files.h"
#include "window/document_check.h"
#include "window/form1.h"
#include "window/problems_panel.h"
#include "window/statement_accessible.h"
#include "window/statement_editor.h"

#include <QAccessible>
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QMutex>
#include <QScopeGuard>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QHelpEvent>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <atomic>
#include <memory>
#include <utility>

using namespace kbc;

// Lets the tests take a CheckSummary back out of the QVariant in which QSignalSpy records a
// signal's argument.
Q_DECLARE_METATYPE(statements::CheckSummary)

namespace {

// Two statements and one entry for the fake check, with no problem sign. The values of :25: and
// :28: are shorter than ten digits, so Add Zeros has two to fill.
const QByteArray kStatement = ":20:A\r\n:25:12345\r\n:28:7\r\n:61:x\r\n:20:B\r\n";
const QByteArray kLfStatement = ":20:A\n:25:12345\n:28:7\n";
const QByteArray kProblems = ":20:A\r\n:25:1\r\n!E one\r\n:28:1\r\n!W two\r\n";
const QByteArray kBothOnOneLine = ":20:A\r\n!W !E\r\n";

// The stand-in check: ":20:" lines are statements, ":61:" lines entries, a line
// holding "!E" an error and one holding "!W" a warning. It keeps every text it is
// given, and can hold a run until the test lets it go.
class FakeCheck {
public:
    // Keeps a copy of the text, since the view does not own its bytes, and does so before waiting
    // at the gate: a test can then see from texts() that a held run has begun. The lock covers
    // just the list, so texts() can be read while a run is held.
    statements::CheckSummary check(QByteArrayView text, std::size_t maxProblems)
    {
        {
            QMutexLocker lock(&mutex_);
            texts_ << text.toByteArray();
        }
        if (holding_)
            gate_.acquire();
        statements::CheckSummary summary;
        // Splitting at LF leaves the CR at the end of a CR LF line, which trimmed() takes off the
        // message below. A final line end gives one more, empty line, which matches no sign.
        const QList<QByteArray> lines = text.toByteArray().split('\n');
        for (qsizetype line = 0; line < lines.size(); ++line) {
            summary.statements += lines[line].startsWith(":20:");
            summary.entries += lines[line].startsWith(":61:");
            const auto report = [&](const char* sign, statements::Severity severity) {
                if (!lines[line].contains(sign))
                    return;
                // The count goes on after the list is full, so a summary can hold more errors than
                // problems: with a limit of 1,000, 1,001 error lines give errors == 1001 and 1,000
                // listed problems.
                ++(severity == statements::Severity::Error ? summary.errors : summary.warnings);
                if (summary.problems.size() < maxProblems)
                    summary.problems.push_back({line + 1, severity, QStringLiteral("fake"),
                                                QString::fromLatin1(lines[line].trimmed())});
            };
            // Errors are reported before warnings whatever the order in the line, so "!W !E" lists
            // its error first. The tooltip for a line with both depends on this order.
            report("!E", statements::Severity::Error);
            report("!W", statements::Severity::Warning);
        }
        summary.balancesAddUp = summary.errors == 0;
        return summary;
    }

    QByteArrayList texts() const
    {
        QMutexLocker lock(&mutex_);
        return texts_;
    }
    void hold() { holding_ = true; }
    void release()
    {
        // The exchange makes a second call do nothing, so cleanup() can call this whether or not
        // the test held a run or already let it go. The flag is cleared first, so later runs pass
        // by the gate; the permits are for those already waiting, which take one each.
        if (holding_.exchange(false))
            gate_.release(100);
    }

private:
    mutable QMutex mutex_;
    QByteArrayList texts_;
    // Atomic because the test sets it while a run may be reading it.
    std::atomic<bool> holding_ = false;
    QSemaphore gate_;
};

// What a screen reader is told to speak: "object: its accessible name" for each alert.
QStringList announced;

// A plain function with nowhere to keep state, hence the global list it writes to. Events other
// than alerts are dropped, so focus changes and the like do not disturb the expected order.
void hearAnnouncements(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Alert)
        return;
    announced << event->object()->objectName() + ": " + event->accessibleInterface()->text(QAccessible::Name);
}

} // namespace

// init() and cleanup() run around each data row, so every row starts with a new folder, window and
// fake check and nothing carries over but the global list of announcements. Most tests describe
// what the user does as a list of step strings, which runSteps() plays, and then read what the
// window shows.
class CheckViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkRuns_data();
    void checkRuns();
    void typingPauseStartsTheCheck();
    void staleRunIsDropped_data();
    void staleRunIsDropped();
    void outcomeOvertakenOnItsWayIsDropped();
    void fieldOpensTheProblems_data();
    void fieldOpensTheProblems();
    void panelTitleSaysWhatIsListed_data();
    void panelTitleSaysWhatIsListed();
    void problemPutsTheCaretOnItsLine_data();
    void problemPutsTheCaretOnItsLine();
    void problemLineIsShownInTheMiddle();
    void markersOnProblemLines_data();
    void markersOnProblemLines();
    void insertedZerosAreShown_data();
    void insertedZerosAreShown();
    void outcomesAndReportsAreAnnounced_data();
    void outcomesAndReportsAreAnnounced();
    void markerTooltipsHoldTheMessages_data();
    void markerTooltipsHoldTheMessages();
    void cutCellsHaveTooltips();
    void columnsHoldTheirText_data();
    void columnsHoldTheirText();

private:
    QString path(const QString& name) const { return folder_->filePath(name); }
    void runSteps(const QStringList& steps);
    // This and the next lookups go by object name and return null when there is no such child, so
    // renaming a widget in the window breaks the tests that use it.
    StatementEditor* textBox() const { return window_->findChild<StatementEditor*>(QStringLiteral("TextBox")); }
    QToolButton* field() const { return window_->findChild<QToolButton*>(QStringLiteral("checkStatus")); }
    QDockWidget* panel() const { return window_->findChild<QDockWidget*>(QStringLiteral("problemsPanel")); }
    QTreeWidget* list() const { return window_->findChild<QTreeWidget*>(QStringLiteral("problemsList")); }
    DocumentCheck& check() const { return *window_->findChild<DocumentCheck*>(); }
    void waitForTheCheck();
    // A hidden field counts as showing nothing, whatever text it may still hold. An expected empty
    // outcome therefore means that the field is out of sight.
    QString shownOutcome() const { return field()->isVisible() ? field()->text() : QString(); }
    // For messages that need one number at most. Those that take a second argument, such as
    // SCI_INSERTTEXT with its text, are sent through SendScintilla directly.
    long scintilla(unsigned int message, unsigned long wParam = 0) const
    {
        return textBox()->SendScintilla(message, wParam);
    }
    QString markers() const;
    QByteArray textWithIndicators() const;

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScriptedDesktop> desktop_;
    std::unique_ptr<Form1> window_;
    // Shared with the checker set in init(), which keeps its own pointer, so the fake check lives
    // as long as that checker does.
    std::shared_ptr<FakeCheck> fake_;
};

void CheckViewTest::init()
{
    // The expected texts group digits with commas, as in "800,000 statements", so the locale must
    // not be left to the machine that runs the tests. It is set before the window is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    test::writeBytesOrStop(path("statement.sta"), kStatement);
    test::writeBytesOrStop(path("lf.sta"), kLfStatement);
    test::writeBytesOrStop(path("problems.sta"), kProblems);
    test::writeBytesOrStop(path("both.sta"), kBothOnOneLine);
    desktop_ = std::make_unique<ScriptedDesktop>();
    window_ = std::make_unique<Form1>(*desktop_);
    fake_ = std::make_shared<FakeCheck>();
    // Captures the pointer by value, not this, so that a call does not depend on the members of
    // the test object.
    check().setChecker([fake = fake_](QByteArrayView text, std::size_t maxProblems) {
        return fake->check(text, maxProblems);
    });
    check().setPause(std::chrono::milliseconds(1)); // the pause itself is the test below
    window_->resize(900, 600);
    window_->show();
    // The tests type, click and measure lines on screen, which needs a window that is really
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void CheckViewTest::cleanup()
{
    fake_->release(); // a held run would keep the window from closing
    // An answer left over means that a dialog or question the test had prepared for never came up.
    QCOMPARE(desktop_->unusedAnswers(), 0);
    // The window goes first, since it was built on the desktop, and the folder with its files goes
    // last.
    window_.reset();
    desktop_.reset();
    folder_.reset();
}

// open:NAME, click:BUTTON, type:TEXT (at the caret), start (caret to the start),
// undo, no (the answer to the next question), wait (for the check of the text as
// it is), list (a click on the status bar field).
void CheckViewTest::runSteps(const QStringList& steps)
{
    for (const QString& step : steps) {
        // Takes everything after the first colon, so the text to type may hold colons itself. A
        // step without one, such as "undo", gets an empty argument.
        const QString argument = step.section(':', 1);
        if (step.startsWith("open:")) {
            // The answer has to be queued before the click, because the click is what asks for it.
            // "no" works the same way and must stand before the step that raises the question.
            desktop_->answerOpenDialog(path(argument));
            window_->MnuFile_Click(1);
        } else if (step.startsWith("click:")) {
            QTest::mouseClick(window_->findChild<QPushButton*>(argument), Qt::LeftButton);
        } else if (step.startsWith("type:")) {
            QTest::keyClicks(textBox(), argument);
        } else if (step == "start") {
            scintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        } else if (step == "undo") {
            textBox()->undo();
        } else if (step == "no") {
            desktop_->answerQuestion(MessageResult::No);
        } else if (step == "wait") {
            waitForTheCheck();
        } else if (step == "list") {
            QTest::mouseClick(field(), Qt::LeftButton);
        } else {
            // QFAIL leaves this helper but not the test that called it: the row is marked as
            // failed, and the caller's next lines still run.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

void CheckViewTest::waitForTheCheck()
{
    // Runs the event loop until the check is idle, or fails after Qt Test's time limit. The tests
    // count on isBusy() being true from the edit on, through the pause as well: after "type:!E"
    // they come here at once, and an early false would let them compare before the run.
    QTRY_VERIFY(!check().isBusy());
}

void CheckViewTest::checkRuns_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("checked"); // the last text the check was given
    QTest::addColumn<QString>("outcome");    // the status bar field; empty when hidden

    // With no step taken the fake check has seen no text, which the test reads as an empty array.
    QTest::newRow("nothing to check at the start") << QStringList{} << QByteArray() << QString();
    QTest::newRow("open") << QStringList{"open:statement.sta"} << kStatement
                          << "2 statements, 1 entry, balances add up";
    QTest::newRow("open with problems") << QStringList{"open:problems.sta"} << kProblems << "1 error, 1 warning";
    QTest::newRow("Format text") << QStringList{"open:lf.sta", "click:CMDunix2dos"}
                                 << QByteArray(":20:A\r\n:25:12345\r\n:28:7\r\n")
                                 << "1 statement, 0 entries, balances add up";
    // The check must get the text after the transform: 12345 and 7 arrive as ten digits each. The
    // outcome is worded as before, so the checked column is what tells the two runs apart.
    QTest::newRow("Add Zeros") << QStringList{"open:statement.sta", "click:cmdProses"}
                               << QByteArray(":20:A\r\n:25:0000012345\r\n:28:0000000007\r\n:61:x\r\n:20:B\r\n")
                               << "2 statements, 1 entry, balances add up";
    // The typed sign goes before the first line, as the caret is at the start after an open.
    QTest::newRow("a pause in typing") << QStringList{"open:statement.sta", "type:!E"} << "!E" + kStatement
                                       << "1 error, 0 warnings";
    // The last text checked has to be the file's again, not the one with the typed sign, and the
    // extra warning has to be gone from the outcome.
    QTest::newRow("undo") << QStringList{"open:problems.sta", "start", "type:!W", "undo"} << kProblems
                          << "1 error, 1 warning";
    // The emptied text is not handed to the check, so the last one it saw is still that of the
    // file, while the field is hidden.
    QTest::newRow("New: nothing to show") << QStringList{"open:problems.sta", "no", "click:CMDnew"} << kProblems
                                          << QString();
}

void CheckViewTest::checkRuns()
{
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, checked);
    runSteps(steps);
    waitForTheCheck();
    // value() gives an empty array for an index out of range. For the row without steps the index
    // is -1, where last() on an empty list would not be allowed.
    QCOMPARE(fake_->texts().value(fake_->texts().size() - 1), checked);
    QTEST(shownOutcome(), "outcome");
}

// No check for each keystroke: one, once the typing stops.
void CheckViewTest::typingPauseStartsTheCheck()
{
    // Puts back the real pause in place of the one millisecond from init(), which is too short to
    // show that keystrokes are gathered.
    check().setPause(DocumentCheck::kTypingPause);
    runSteps({"open:statement.sta"});
    QTRY_COMPARE(fake_->texts().size(), 1);
    // Events are processed between the keys, so a check started by a single keystroke would have
    // its chance to run. The count must still be 1 right after the typing and reach 2 once the
    // pause is over, with all three letters in that one text.
    QTest::keyClick(textBox(), 'a');
    QApplication::processEvents();
    QTest::keyClicks(textBox(), "bc");
    QApplication::processEvents();
    QCOMPARE(fake_->texts().size(), 1);
    QTRY_COMPARE(fake_->texts().size(), 2);
    QCOMPARE(fake_->texts().last(), "abc" + kStatement);
}

void CheckViewTest::staleRunIsDropped_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<bool>("holdTheRun");
    QTest::addColumn<QByteArrayList>("checked"); // the texts the check was given, by their first line
    QTest::addColumn<QString>("outcome");

    // The typed line goes before the first one, so the two texts differ in their first line:
    // ":20:A" is the held run and ":61:x" the one after the edit. The file's entry and the typed
    // one make two.
    QTest::newRow("an edit while a run is under way") << kStatement << true << QByteArrayList{":20:A", ":61:x"}
                                                      << "2 statements, 2 entries, balances add up";
    // Larger than one slice of the copy: the edit comes while the copy is taken.
    QTest::newRow("an edit while the copy is taken") << QByteArray(":20:A\r\n").repeated(800'000) << false
                                                     << QByteArrayList{":61:x"}
                                                     << "800,000 statements, 1 entry, balances add up";
}

// The outcome shown is always that of the text as it is: a run that an edit
// overtook is dropped, and a copy an edit broke into is never checked.
void CheckViewTest::staleRunIsDropped()
{
    QFETCH(QByteArray, statement);
    QFETCH(bool, holdTheRun);
    test::writeBytesOrStop(path("stale.sta"), statement);
    // The spy is in place before the file is opened, so that an outcome of the overtaken run would
    // be recorded too.
    QSignalSpy outcomes(&check(), &DocumentCheck::checked);
    if (holdTheRun)
        fake_->hold();
    runSteps({"open:stale.sta"});
    // Typing may start only when the run has the old text, which the fake check records before it
    // waits. Without this the edit could come before the run, and nothing would be overtaken.
    if (holdTheRun)
        QTRY_COMPARE(fake_->texts().size(), 1);
    QTest::keyClicks(textBox(), ":61:x");
    QTest::keyClick(textBox(), Qt::Key_Return);
    fake_->release();

    QTRY_COMPARE(outcomes.size(), 1);
    const auto fresh = outcomes.first().first().value<statements::CheckSummary>();
    // The first outcome to arrive must already count the typed entry. It is 1 + 1 for the short
    // statement and 0 + 1 for the long one, which has no :61: line, so a stale outcome would be
    // one short.
    QCOMPARE(fresh.entries, statement.count(":61:") + 1);
    QByteArrayList firstLines;
    for (const QByteArray& text : fake_->texts())
        firstLines << text.left(text.indexOf('\r'));
    QTEST(firstLines, "checked");
    QCOMPARE(fake_->texts().last(), textBox()->utf8().toByteArray());
    QTEST(shownOutcome(), "outcome");
}

// The outcome is shown a turn after its run ends: an edit in between makes it stale
// as well, and only the edited text's outcome is shown.
void CheckViewTest::outcomeOvertakenOnItsWayIsDropped()
{
    QSignalSpy outcomes(&check(), &DocumentCheck::checked);
    // The lambda below refers to locals of this test. Tying the connection to this object ends it
    // when the test returns, even if a check fails halfway.
    QObject context;
    bool edited = false;
    connect(&check(), &DocumentCheck::outcomeComing, &context, [&] {
        // The signal comes again for the run that this edit causes. Typing then as well would
        // overtake that run too, and no outcome would ever be shown, so the exchange lets the
        // first call through and no other.
        if (!std::exchange(edited, true))
            QTest::keyClicks(textBox(), ":61:x");
    });
    runSteps({"open:statement.sta"});
    QTRY_COMPARE(outcomes.size(), 1);
    // Gives a second outcome time to arrive, so that the repeated count of 1 below means
    // something.
    waitForTheCheck();
    QVERIFY(edited);
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes.first().first().value<statements::CheckSummary>().entries, 2);
    // No Return was typed, so the first line became ":61:x:20:A": it now counts as an entry and no
    // longer as a statement. That leaves :20:B as the one statement and two entries.
    QCOMPARE(shownOutcome(), "1 statement, 2 entries, balances add up");
}

void CheckViewTest::fieldOpensTheProblems_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard") << true;
}

void CheckViewTest::fieldOpensTheProblems()
{
    QFETCH(bool, byKeyboard);
    QVERIFY(!panel()->isVisible());
    runSteps({"open:problems.sta"});
    QTRY_COMPARE(shownOutcome(), "1 error, 1 warning");
    // The outcome alone must not open the panel; that takes a click or a key on the field.
    QVERIFY(!panel()->isVisible());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field());
    QCOMPARE(accessible->text(QAccessible::Name), "1 error, 1 warning");
    QCOMPARE(accessible->text(QAccessible::Description), "Statement check");

    if (byKeyboard) {
        // Tabs from widget to widget until the field has the focus. The limit of 20 turns a field
        // that cannot be reached into a failed comparison instead of an endless loop.
        for (int step = 0; step < 20 && QApplication::focusWidget() != field(); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field());
        QTest::keyClick(field(), Qt::Key_Space);
    } else {
        QTest::mouseClick(field(), Qt::LeftButton);
    }
    QVERIFY(panel()->isVisible());
    QCOMPARE(QApplication::focusWidget(), list());
    QCOMPARE(list()->topLevelItemCount(), 2);
    const QTreeWidgetItem* warning = list()->topLevelItem(1);
    // The columns are line, severity, rule and message. The warning is the second row because the
    // fake check lists problems in line order, and its message is the line itself.
    QCOMPARE(QStringList({warning->text(0), warning->text(1), warning->text(2), warning->text(3)}),
             QStringList({"5", "warning", "fake", "!W two"}));
}

void CheckViewTest::panelTitleSaysWhatIsListed_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("title");
    QTest::newRow("no problem") << kStatement << 0 << "Problems: none";
    QTest::newRow("all listed") << kProblems << 2 << "Problems";
    // The list stops at 1,000 rows while the error count says 1,001, so the title has to be made
    // from both numbers.
    QTest::newRow("more than are listed") << QByteArray("!E\r\n").repeated(1001) << 1000
                                          << "Problems: the first 1,000 of 1,001";
}

void CheckViewTest::panelTitleSaysWhatIsListed()
{
    QFETCH(QByteArray, statement);
    test::writeBytesOrStop(path("title.sta"), statement);
    runSteps({"open:title.sta", "wait"});
    QTest::mouseClick(field(), Qt::LeftButton);
    QTEST(list()->topLevelItemCount(), "rows");
    QTEST(panel()->windowTitle(), "title");
}

void CheckViewTest::problemPutsTheCaretOnItsLine_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("linesAddedAbove"); // since the check
    QTest::addColumn<int>("caretLine");      // 0-based
    QTest::newRow("Enter") << false << 0 << 4;
    QTest::newRow("double-click") << true << 0 << 4;
    QTest::newRow("Enter, after lines were added above it") << false << 2 << 6;
}

void CheckViewTest::problemPutsTheCaretOnItsLine()
{
    QFETCH(bool, doubleClick);
    QFETCH(int, linesAddedAbove);
    runSteps({"open:problems.sta"});
    QTRY_COMPARE(shownOutcome(), "1 error, 1 warning");
    QTest::mouseClick(field(), Qt::LeftButton);
    const QByteArray added = QByteArray("added\r\n").repeated(linesAddedAbove);
    // Inserts at position 0 whatever has the focus, which at this point is the list. With no lines
    // to add the text is empty and nothing moves.
    textBox()->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, added.constData());

    QTreeWidgetItem* warning = list()->topLevelItem(1);
    list()->setCurrentItem(warning);
    // The click below is aimed at the row's rectangle, so the row has to be laid out within the
    // viewport first.
    QTRY_VERIFY(list()->viewport()->rect().contains(list()->visualItemRect(warning)));
    if (doubleClick) {
        // As a real double-click comes: a click, then a press that is the double-click.
        const QPoint onItem = list()->visualItemRect(warning).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, onItem);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, onItem);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, onItem);
    } else {
        QTest::keyClick(list(), Qt::Key_Return);
    }
    // The caret comes back as a position in the text, so a second message turns it into a line.
    const long caret = scintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    QTEST(int(scintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret)), "caretLine");
    // The focus must leave the list, so that the user can type at the problem at once.
    QCOMPARE(QApplication::focusWidget(), textBox());
}

// Far down a long statement, the line comes with the lines before and after it.
void CheckViewTest::problemLineIsShownInTheMiddle()
{
    // With 300 lines before it the problem has index 300, and as many after it leave room to
    // scroll it to the middle.
    const QByteArray filler = QByteArray(":86:x\r\n").repeated(300);
    test::writeBytesOrStop(path("long.sta"), filler + "!E\r\n" + filler);
    runSteps({"open:long.sta", "wait"});
    QTest::mouseClick(field(), Qt::LeftButton);
    // No row is picked here, so the list has to open with its first problem ready for Return.
    QTest::keyClick(list(), Qt::Key_Return);
    const long shown = scintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    QVERIFY(shown > 2);
    // With 30 lines on screen, for example, the first visible one must be 285, as 285 + 15 = 300.
    QCOMPARE(scintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) + shown / 2, 300L);
}

// "LINE:SYMBOL,SYMBOL" for each line with a marker, 1-based, with Scintilla's names
// for the two symbols a line can get.
QString CheckViewTest::markers() const
{
    QStringList lines;
    const long count = scintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    for (long line = 0; line < count; ++line) {
        // The mask has one bit for each of Scintilla's 32 markers. Walking the bits upwards fixes
        // the order of the symbols in the result, so "arrow,circle" also says that the arrow has
        // the lower marker number.
        const long mask = scintilla(QsciScintillaBase::SCI_MARKERGET, line);
        QStringList symbols;
        for (int marker = 0; marker < 32; ++marker) {
            if (!(mask & (1L << marker)))
                continue;
            const long symbol = scintilla(QsciScintillaBase::SCI_MARKERSYMBOLDEFINED, marker);
            // A symbol other than these two is written as its number, so an unexpected marker
            // shows up in the failed comparison instead of being passed over.
            symbols << (symbol == QsciScintillaBase::SC_MARK_CIRCLE  ? "circle"
                        : symbol == QsciScintillaBase::SC_MARK_ARROW ? "arrow"
                                                                     : QString::number(symbol));
        }
        if (!symbols.isEmpty())
            lines << QStringLiteral("%1:%2").arg(line + 1).arg(symbols.join(','));
    }
    return lines.join(' ');
}

void CheckViewTest::markersOnProblemLines_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("markers");

    QTest::newRow("none on a clean statement") << QStringList{"open:statement.sta"} << "";
    QTest::newRow("an error and a warning") << QStringList{"open:problems.sta"} << "3:circle 5:arrow";
    QTest::newRow("both on one line") << QStringList{"open:both.sta"} << "2:arrow,circle";
    // The old text takes its markers with it; the check of the new one puts them back.
    QTest::newRow("back on their lines after Add Zeros") << QStringList{"open:problems.sta", "click:cmdProses"}
                                                         << "3:circle 5:arrow";
    QTest::newRow("gone with the problem")
        << QStringList{"open:problems.sta", "start", "type:!W", "wait", "undo"} << "3:circle 5:arrow";
    QTest::newRow("gone after New") << QStringList{"open:problems.sta", "wait", "no", "click:CMDnew"} << "";
}

// The marker margin keeps its width with markers or without, so the text never
// moves sideways.
void CheckViewTest::markersOnProblemLines()
{
    QFETCH(QStringList, steps);
    // Measured before the first step, when there is no marker yet. The width must be above zero,
    // or a margin that is not there would pass the comparison at the end.
    const int marginWidth = textBox()->marginWidth(1);
    QVERIFY(marginWidth > 0);
    runSteps(steps);
    waitForTheCheck();
    QTEST(markers(), "markers");
    QCOMPARE(textBox()->marginWidth(1), marginWidth);
}

// The text with each run of indicated characters in brackets.
QByteArray CheckViewTest::textWithIndicators() const
{
    const QByteArray text = textBox()->utf8().toByteArray();
    QByteArray marked;
    bool inside = false;
    // Goes one position past the end, where nothing counts as indicated, so that a run reaching
    // the last character still gets its closing bracket. Scintilla counts positions in bytes, as
    // the UTF-8 array does.
    for (qsizetype position = 0; position <= text.size(); ++position) {
        const bool indicated = position < text.size()
                               && scintilla(QsciScintillaBase::SCI_INDICATORALLONFOR, position) != 0;
        // A bracket is written where the state changes. The message returns a mask of all
        // indicators at the position, so neighbouring runs of different indicators would share one
        // pair of brackets.
        if (indicated != inside)
            marked += indicated ? '[' : ']';
        inside = indicated;
        if (position < text.size())
            marked += text[position];
    }
    return marked;
}

void CheckViewTest::insertedZerosAreShown_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("marked");

    const QByteArray filled = ":20:A\r\n:25:[00000]12345\r\n:28:[000000000]7\r\n:61:x\r\n:20:B\r\n";
    QTest::newRow("Add Zeros") << QStringList{"open:statement.sta", "click:cmdProses"} << filled;
    QTest::newRow("Format text, then Add Zeros") << QStringList{"open:lf.sta", "click:CMDunix2dos", "click:cmdProses"}
                                                 << QByteArray(":20:A\r\n:25:[00000]12345\r\n:28:[000000000]7\r\n");
    // The ranges have to move with the text: one character typed at the start shifts them all by
    // one.
    QTest::newRow("typing keeps them") << QStringList{"open:statement.sta", "click:cmdProses", "start", "type:x"}
                                       << "x" + filled;
    QTest::newRow("undone with Add Zeros") << QStringList{"open:statement.sta", "click:cmdProses", "undo"}
                                           << kStatement;
    QTest::newRow("an open clears them")
        << QStringList{"open:statement.sta", "click:cmdProses", "no", "open:statement.sta"} << kStatement;
    QTest::newRow("New clears them") << QStringList{"open:statement.sta", "click:cmdProses", "no", "click:CMDnew"}
                                     << QByteArray();
}

void CheckViewTest::insertedZerosAreShown()
{
    QFETCH(QStringList, steps);
    runSteps(steps);
    // Read without waiting for the check, so the indicators have to be in place when the
    // transform's click returns.
    QTEST(textWithIndicators(), "marked");
}

void CheckViewTest::outcomesAndReportsAreAnnounced_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("announced");

    const QString clean = "checkStatus: 2 statements, 1 entry, balances add up";
    QTest::newRow("the check's outcome") << QStringList{"open:problems.sta", "wait"}
                                         << QStringList{"checkStatus: 1 error, 1 warning"};
    // The second click finds the values already full and reports 0, and an outcome is spoken again
    // after it, although the wording has not changed.
    QTest::newRow("Add Zeros, twice") << QStringList{"open:statement.sta", "wait", "click:cmdProses", "wait",
                                                     "click:cmdProses", "wait"}
                                      << QStringList{clean, "transformReport: 2 values filled. The caret is on line 1.",
                                                     clean, "transformReport: 0 values filled. The caret is on line 1.",
                                                     clean};
    QTest::newRow("Format text") << QStringList{"open:lf.sta", "wait", "click:CMDunix2dos", "wait"}
                                 << QStringList{"checkStatus: 1 statement, 0 entries, balances add up",
                                                "transformReport: 3 line ends converted. The caret is on line 1.",
                                                "checkStatus: 1 statement, 0 entries, balances add up"};
    QTest::newRow("Format text refused, the caret further down")
        << QStringList{"open:statement.sta", "wait", "type:\r\r", "wait", "click:CMDunix2dos"}
        << QStringList{clean, clean,
                       "transformReport: Format text: the document already has CR LF line ends. "
                       "The caret is on line 3."};
    QTest::newRow("the first problem, as the list opens")
        << QStringList{"open:problems.sta", "wait", "list"}
        << QStringList{"checkStatus: 1 error, 1 warning", "problemsList: Problems: line 3, error: !E one (fake)"};
    QTest::newRow("an empty list, as it opens")
        << QStringList{"open:statement.sta", "wait", "list"} << QStringList{clean, "problemsList: Problems: none"};
}

// Each new outcome and each report of a transform is spoken, with the line the
// caret is on; the field's name is its outcome.
void CheckViewTest::outcomesAndReportsAreAnnounced()
{
    QFETCH(QStringList, steps);
    // The list is global and still holds what the row before it heard.
    announced.clear();
    sendAccessibleEventsTo(hearAnnouncements);
    // The comparisons below return from the test when they fail, so the handler is taken out by a
    // guard and not by a last line that might be skipped.
    const auto restore = qScopeGuard([] { sendAccessibleEventsTo(nullptr); });
    runSteps(steps);
    QTEST(announced, "announced");
    QCOMPARE(QAccessible::queryAccessibleInterface(field())->text(QAccessible::Name), shownOutcome());
}

void CheckViewTest::markerTooltipsHoldTheMessages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("insertedAbove"); // at the start, after the check
    QTest::addColumn<int>("line"); // 1-based
    QTest::addColumn<bool>("inTheMarkerMargin"); // else over the line numbers
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("an error") << "problems.sta" << QByteArray() << 3 << true << "Line 3, error: !E one (fake)";
    QTest::newRow("a warning") << "problems.sta" << QByteArray() << 5 << true << "Line 5, warning: !W two (fake)";
    QTest::newRow("both on one line") << "both.sta" << QByteArray() << 2 << true
                                      << "Line 2, error: !W !E (fake)\nLine 2, warning: !W !E (fake)";
    QTest::newRow("a line without a problem") << "problems.sta" << QByteArray() << 2 << true << QString();
    QTest::newRow("over the line number") << "problems.sta" << QByteArray() << 3 << false << QString();
    // The messages go with the markers, which an edit moved.
    const QByteArray twoLines = ":20:X\r\n:20:Y\r\n";
    QTest::newRow("moved: the error") << "problems.sta" << twoLines << 5 << true << "Line 3, error: !E one (fake)";
    QTest::newRow("moved: the warning") << "problems.sta" << twoLines << 7 << true
                                        << "Line 5, warning: !W two (fake)";
    QTest::newRow("moved: the error's old line") << "problems.sta" << twoLines << 3 << true << QString();
}

void CheckViewTest::markerTooltipsHoldTheMessages()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(bool, inTheMarkerMargin);
    QFETCH(QByteArray, insertedAbove);
    runSteps({"open:" + file, "wait"});
    // Done after the wait, and nothing from here to the tooltip lets the event loop turn. A new
    // check therefore cannot replace the messages before they are read.
    if (!insertedAbove.isEmpty())
        textBox()->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, insertedAbove.constData());
    const long start = scintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, unsigned(line - 1));
    // This message takes the position as its second argument, hence the 0 before it. Half the
    // line's height is added to the top edge, to aim at the middle of the line.
    const int y = int(textBox()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start))
                  + int(scintilla(QsciScintillaBase::SCI_TEXTHEIGHT, unsigned(line - 1))) / 2;
    // Margin 0 holds the line numbers and margin 1 the markers beside it. With widths of 40 and
    // 16, x is 48 for the markers and 20 for the numbers.
    const int x = inTheMarkerMargin ? textBox()->marginWidth(0) + textBox()->marginWidth(1) / 2
                                    : textBox()->marginWidth(0) / 2;
    // A tooltip left from the row before would otherwise be read as this row's.
    QToolTip::hideText();
    QWidget* viewport = textBox()->viewport();
    // Sends the tooltip event itself, so the test need not hover and wait for Qt's delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(x, y), viewport->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(viewport, &help);
    QTEST(QToolTip::isVisible() ? QToolTip::text() : QString(), "tooltip");
}

// Every cell has its full text as a tooltip, for when the panel cuts it.
void CheckViewTest::cutCellsHaveTooltips()
{
    runSteps({"open:problems.sta", "wait", "list"});
    for (int row = 0; row < list()->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list()->topLevelItem(row);
        for (int column = 0; column < list()->columnCount(); ++column)
            QCOMPARE(item->toolTip(column), item->text(column));
    }
    // Two empty strings would satisfy the loop above, so one cell is also compared with its actual
    // text.
    QCOMPARE(list()->topLevelItem(0)->toolTip(3), "!E one");
}

void CheckViewTest::columnsHoldTheirText_data()
{
    QTest::addColumn<qsizetype>("shortRows"); // before the last row, each with line 2 and rule "date"
    QTest::addColumn<qsizetype>("line");      // of the last row
    QTest::addColumn<QString>("rule");
    QTest::newRow("a seven-digit line") << qsizetype(0) << qsizetype(1'250'006) << "balance";
    // The widest row comes after 999 short ones, so column widths taken from the first rows alone
    // would cut it.
    QTest::newRow("the widest last of a thousand") << qsizetype(999) << qsizetype(1'250'006) << "statement-line-lines";
}

// The line, the severity and the rule are never cut, whichever row holds the widest.
void CheckViewTest::columnsHoldTheirText()
{
    QFETCH(qsizetype, shortRows);
    QFETCH(qsizetype, line);
    QFETCH(QString, rule);
    std::vector<statements::Problem> problems(std::size_t(shortRows),
                                              {2, statements::Severity::Error, "date", "a date"});
    problems.push_back({line, statements::Severity::Warning, rule, "the last"});
    ProblemsPanel panel;
    // The panel is made narrow on purpose, so that the columns have to compete for room.
    panel.resize(300, 200);
    panel.showProblems(problems, qsizetype(problems.size()));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    const auto* shown = panel.findChild<QTreeWidget*>();
    const QFontMetrics metrics(shown->font());
    // In column order. The message is not in this list, since it is the one column that may be
    // cut.
    const QStringList widest{QString::number(line), "warning", rule};
    for (int column = 0; column < widest.size(); ++column) {
        // Asks for more than the bare width of the text, because a cell needs some room around it
        // to show the text whole.
        QVERIFY2(shown->header()->sectionSize(column) > metrics.horizontalAdvance(widest[column]) + 4,
                 qPrintable(widest[column]));
    }
}

// Creates a QApplication before the tests, which the widgets and the accessibility calls need.
QTEST_MAIN(CheckViewTest)
#include "tst_check_view.moc"
