// The main window through its real widgets (clicks, typing, the menu), with a
// scripted desktop answering the dialogs and message boxes.

#include "i18n/translations.h"
#include "platform/scripted_desktop.h"
#include "tests/support/test_files.h"
#include "window/form1.h"
#include "window/statement_editor.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <memory>

using namespace kbc;

namespace {

// Drives the converter's main window as a user would, with clicks, keys, menu entries, drops and
// the wheel, and checks text, files, captions, enabled controls and boxes afterwards. For each
// test row, init builds a fresh temporary folder, a scripted desktop and a window on that desktop,
// and cleanup takes them down again. Many tests describe their course as a list of step strings
// that runSteps carries out. Answers to dialogs are queued on the desktop before the step that
// raises the dialog, and cleanup fails when one is left over, so a queued answer also proves that
// the question was asked.
const QString kTitle = QStringLiteral("Kestrelbrookline Converter");
// The :25: and :28: values are shorter than ten digits and so get filled, while :28C: is there to
// show that a tag merely beginning with 28 is left alone. The four CR LF line ends make Format
// text refuse this statement.
const QByteArray kCrLfStatement = ":20:STARTUMS\r\n:25:12345\r\n:28:7\r\n:28C:00000/00\r\n";
// What Add Zeros makes of kCrLfStatement: values are padded on the left to ten digits, so 12345
// becomes 0000012345 and 7 becomes 0000000007. Two values change, which is the count the status
// bar tests expect.
const QByteArray kCrLfFilled = ":20:STARTUMS\r\n:25:0000012345\r\n:28:0000000007\r\n:28C:00000/00\r\n";
const QByteArray kLfStatement = ":20:STARTUMS\n:25:12345\n:28:7\n";
// What Format text makes of kLfStatement: its three LF become CR LF and nothing else changes,
// hence the report of 3 line ends converted. The values stay short until Add Zeros runs.
const QByteArray kLfConverted = ":20:STARTUMS\r\n:25:12345\r\n:28:7\r\n";

} // namespace

// Qt Test calls the private slots in the order declared here. A slot ending in _data supplies the
// rows for the slot of the same name without that ending, and init and cleanup run around each
// row, so rows share neither files nor window state.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stateTable_data();
    void stateTable();
    void closing_data();
    void closing();
    void toolbarAndMenuDoTheSame_data();
    void toolbarAndMenuDoTheSame();
    void undoStepsOfTheTransforms();
    void statusBar();
    void droppedFileOpensLikeFileOpen_data();
    void droppedFileOpensLikeFileOpen();
    void fileNamedOnTheCommandLine_data();
    void fileNamedOnTheCommandLine();
    void sizing_data();
    void sizing();
    void largerFontsClipNothing_data();
    void largerFontsClipNothing();
    void restoredFromMaximized_data();
    void restoredFromMaximized();
    void focusOrder();
    void tooltipsCaptionsAndNames_data();
    void tooltipsCaptionsAndNames();
    void menus();
    void fileMenuShortcuts_data();
    void fileMenuShortcuts();
    void keyMapTypesNothing_data();
    void keyMapTypesNothing();
    void zoom_data();
    void zoom();
    void focusStaysOffTheFileCommands();
    void hintsFollowTheDocument_data();
    void hintsFollowTheDocument();
    void fileChangedOnDisk_data();
    void fileChangedOnDisk();

private:
    QString path(const QString& name) const { return folder_->filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const { test::writeBytesOrStop(path(name), bytes); }
    QByteArray fileBytes(const QString& name) const { return test::readBytes(path(name)); }
    void runSteps(const QStringList& steps);
    // Looks the button up by object name, so the names used in the steps and tables are a contract
    // with the window: renaming a control there makes findChild return null here. The same holds
    // for action and textBox.
    QPushButton* button(const char* name) const { return window_->findChild<QPushButton*>(QLatin1String(name)); }
    QAction* action(const QString& name) const { return window_->findChild<QAction*>(name); }
    StatementEditor* textBox() const { return window_->findChild<StatementEditor*>(QStringLiteral("TextBox")); }
    // The document as UTF-8 bytes, whatever the encoding of the file was; the Polish statement in
    // statusBar therefore compares as two bytes for a letter that takes one byte on disk.
    QByteArray text() const { return textBox()->utf8().toByteArray(); }

    // Declared in order of dependence, folder, desktop, window: members are destroyed in reverse,
    // so the window goes before the desktop it was given by reference.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScriptedDesktop> desktop_;
    std::unique_ptr<Form1> window_;
};

void Form1Test::init()
{
    // Fixes the default locale, so that texts formatted through it do not depend on the settings
    // of the machine running the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // The files differ in their line ends, which is what Format text and the hints react to: CR LF
    // throughout, LF throughout, no line end at all, and one of each kind. They are written anew
    // for each row, as some rows save over them or move them away.
    writeFile("crlf.txt", kCrLfStatement);
    writeFile("lf.txt", kLfStatement);
    writeFile("one-line.txt", ":20:STARTUMS");
    writeFile("mixed.txt", ":20:STARTUMS\r\n:25:12345\n");
    desktop_ = std::make_unique<ScriptedDesktop>();
    desktop_->setDocumentsFolder(folder_->path());
    window_ = std::make_unique<Form1>(*desktop_);
    window_->resize(900, 600);
    window_->show();
    // Waits until the window is really on screen, since focus, key and geometry checks mean little
    // before that.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void Form1Test::cleanup()
{
    // Each scripted answer must have been used up. This is how a row such as "New asks even right
    // after an open" fails if the question does not come: the queued "no" would still be there.
    QCOMPARE(desktop_->unusedAnswers(), 0);
    // The window goes first because it works through the desktop it was built on; the folder goes
    // last, when nothing has a file in it open or watched any more.
    window_.reset();
    desktop_.reset();
    folder_.reset();
}

// A small script of what the user does and answers:
//   open:NAME       File > Open, answering the dialog with NAME
//   click:BUTTON    clicks the button with that object name
//   menu:ENTRY      triggers the menu entry with that object name
//   type:TEXT       types TEXT into the text box; backspace deletes a character, undo is Ctrl+Z
//   yes, no         the answer to the next question; cancel is Esc on it
//   save:NAME       the answer to the next save dialog; cancel-save and cancel-open cancel
//   fail-write      the next write fails
//   disk:TEXT       another program replaces crlf.txt; disk-moved moves it away (disk-moved-back
//                   back again), disk-deleted deletes it, disk-other writes another file of its folder
//   bar, bar:TEXT   the file-watch bar shows, with that message; wait lets time pass
void Form1Test::runSteps(const QStringList& steps)
{
    for (const QString& step : steps) {
        // Takes everything after the first colon, later colons included. The step "disk::20:A|"
        // therefore has the argument ":20:A|", and "menu:MnuFile(2)" has "MnuFile(2)"; a step
        // without a colon has an empty argument.
        const QString argument = step.section(':', 1);
        if (step.startsWith("open:")) {
            // The answer must be queued before the click, as the click runs the whole command,
            // dialog included, before it returns. If the document raises the save question first,
            // its answer has to come as an earlier step: "type:ab", "no", "open:missing.txt".
            desktop_->answerOpenDialog(path(argument));
            QTest::mouseClick(button("CMDopen"), Qt::LeftButton);
        } else if (step.startsWith("click:")) {
            QTest::mouseClick(button(qPrintable(argument)), Qt::LeftButton);
        } else if (step.startsWith("menu:")) {
            action(argument)->trigger();
        } else if (step.startsWith("type:")) {
            // Types at the caret, which stands at the start after an open. That is why the tables
            // expect "x" in front of the statement and not behind it.
            QTest::keyClicks(textBox(), argument);
        } else if (step == "backspace") {
            QTest::keyClick(textBox(), Qt::Key_Backspace);
        } else if (step == "undo") {
            QTest::keyClick(textBox(), Qt::Key_Z, Qt::ControlModifier);
            QCoreApplication::processEvents(); // the line-end facts follow once the change is in
        } else if (step == "yes" || step == "no" || step == "cancel") {
            // Only queues the answer; nothing is shown until a later step raises the question. The
            // order in a step list is thus answer first, command second, as in "no",
            // "click:CMDnew".
            desktop_->answerQuestion(step == "yes"  ? MessageResult::Yes
                                     : step == "no" ? MessageResult::No
                                                    : MessageResult::Cancel);
        } else if (step.startsWith("save:")) {
            desktop_->answerSaveDialog(path(argument));
        } else if (step == "cancel-save") {
            desktop_->cancelSaveDialog();
        } else if (step == "cancel-open") {
            desktop_->cancelOpenDialog();
        } else if (step.startsWith("disk:") || step.startsWith("disk-in-place:")) {
            // Another program writes the open file: replaced as a whole, as an
            // --in-place run does, or written again in place; | stands for CR LF.
            const QByteArray bytes = argument.toUtf8().replace("|", "\r\n");
            QTest::qWait(20); // a later time stamp, as on any real change
            if (step.startsWith("disk:")) {
                // The new content is written beside the open file and then renamed over it, so the
                // path leads to a different file from one moment to the next. The C function
                // rename is used because QFile::rename refuses a target that exists.
                writeFile("replacement", bytes);
                QVERIFY(::rename(qPrintable(path("replacement")), qPrintable(path("crlf.txt"))) == 0);
            } else {
                // Truncates and rewrites the same file, so unlike the branch above no new file
                // takes its place. The QFile closes at the end of this block, which puts buffered
                // bytes on disk before the next step runs.
                QFile file(path("crlf.txt"));
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
            }
        } else if (step == "disk-moved") {
            // Within the same folder, so the open path is gone while the content lives on as
            // archive.txt for disk-moved-back to restore unchanged.
            QVERIFY(QFile::rename(path("crlf.txt"), path("archive.txt")));
        } else if (step == "disk-moved-back") {
            QVERIFY(QFile::rename(path("archive.txt"), path("crlf.txt")));
        } else if (step == "disk-deleted") {
            QVERIFY(QFile::remove(path("crlf.txt")));
        } else if (step == "disk-other") {
            // Touches the folder of the open file but not the file itself. A watch on the folder
            // can fire for this, and the window must not take it for a change of its own document.
            writeFile("other.txt", ":20:OTHER\r\n");
        } else if (step.startsWith("bar")) {
            // News of a change on disk arrives through the event loop, so the step polls until the
            // bar shows instead of checking once. In a list, "bar" also serves as the point where
            // the window is known to have noticed the change, before a click on one of the bar's
            // buttons.
            QTRY_VERIFY(window_->findChild<QWidget*>("fileWatchBar")->isVisible());
            if (!argument.isEmpty())
                QCOMPARE(window_->findChild<QLabel*>("fileWatchMessage")->text(), argument);
        } else if (step == "wait") {
            // For rows that expect nothing to happen there is no state to poll for, so a fixed
            // time is given in which an unwanted bar could appear.
            QTest::qWait(300);
        } else if (step == "fail-write") {
            // Like an answer, this must come before the command that writes: "type:x",
            // "fail-write", "click:CMDsave".
            desktop_->failNextWrite("No space left on device");
        } else {
            // A misspelt step fails the row instead of being passed over. The macro returns from
            // runSteps only, so the calling test still runs its own checks afterwards.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

void Form1Test::stateTable_data()
{
    // The text and changed columns are read by name through QTEST in stateTable and the others
    // through QFETCH, so a column renamed here must be renamed there as well.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("formatTextEnabled");
    QTest::addColumn<QString>("captionFile"); // the file named in the caption, if any

    QTest::newRow("start") << QStringList{} << QByteArray() << false << false << true << QString();
    // Save needs a file that was opened, not a change: typed text sets Changed but leaves Save and
    // Save As off.
    QTest::newRow("typing at start leaves Save off") << QStringList{"type:ab"} << QByteArray("ab") << true << false
                                                     << true << QString();
    QTest::newRow("open completed") << QStringList{"open:crlf.txt"} << kCrLfStatement << false << true << true
                                    << "crlf.txt";
    // The "no" answers the question about the typed text, and only then does the open fail.
    // Answering No must not have thrown the text away already: "ab", Changed and the plain caption
    // are all still there.
    QTest::newRow("open of a missing file changes nothing")
        << QStringList{"type:ab", "no", "open:missing.txt"} << QByteArray("ab") << true << false << true << QString();
    // The answers are used in turn, No for the question and Cancel for the open dialog. The edit
    // survives both, so No on its own neither clears the text nor resets Changed.
    QTest::newRow("open cancelled keeps the document")
        << QStringList{"open:crlf.txt", "type:x", "no", "cancel-open", "click:CMDopen"} << "x" + kCrLfStatement
        << true << true << true << "crlf.txt";
    QTest::newRow("Add Zeros") << QStringList{"open:crlf.txt", "click:cmdProses"} << kCrLfFilled << true << true
                               << true << "crlf.txt";
    QTest::newRow("Add Zeros on an empty document") << QStringList{"click:cmdProses"} << QByteArray() << false
                                                    << false << true << QString();
    QTest::newRow("Format text on LF") << QStringList{"open:lf.txt", "click:CMDunix2dos"} << kLfConverted << true
                                       << true << false << "lf.txt";
    // No line end is found, so the text and Changed stay as they are, yet the button goes off as
    // after a real conversion. Compare the CR LF row below, where the command is refused and the
    // button stays on.
    QTest::newRow("Format text on a text without line ends leaves Changed")
        << QStringList{"open:one-line.txt", "click:CMDunix2dos"} << QByteArray(":20:STARTUMS") << false << true
        << false << "one-line.txt";
    QTest::newRow("Format text on an empty document") << QStringList{"click:CMDunix2dos"} << QByteArray() << false
                                                      << false << false << QString();
    QTest::newRow("Format text on typed text without line ends")
        << QStringList{"type:ab", "click:CMDunix2dos"} << QByteArray("ab") << true << false << false << QString();
    QTest::newRow("Format text on CR LF is refused") << QStringList{"open:crlf.txt", "click:CMDunix2dos"}
                                                     << kCrLfStatement << false << true << true << "crlf.txt";
    // Undo brings the LF text back and the button with it. Changed stays true although the text
    // equals the file again, so it is not worked out by comparing with what was read.
    QTest::newRow("Format text undone: on again") << QStringList{"open:lf.txt", "click:CMDunix2dos", "undo"}
                                                  << kLfStatement << true << true << true << "lf.txt";
    QTest::newRow("Format text, then Add Zeros")
        << QStringList{"open:lf.txt", "click:CMDunix2dos", "click:cmdProses"}
        << QByteArray(":20:STARTUMS\r\n:25:0000012345\r\n:28:0000000007\r\n") << true << true << false << "lf.txt";
    // New empties the text, turns Save off and counts as a change, but it keeps the file name in
    // the caption and leaves Format text off. Only the next open resets these, as the following
    // row shows for Format text.
    QTest::newRow("New keeps Format text off") << QStringList{"open:lf.txt", "click:CMDunix2dos", "no", "click:CMDnew"}
                                               << QByteArray() << true << false << false << "lf.txt";
    // Yes goes through a save dialog even though the document already has a file, so "save:lf.txt"
    // must be queued too. The converted text overwrites lf.txt and is then read back, which gives
    // CR LF text, no change and the button on again.
    QTest::newRow("open turns Format text on again")
        << QStringList{"open:lf.txt", "click:CMDunix2dos", "yes", "save:lf.txt", "open:lf.txt"} << kLfConverted
        << false << true << true << "lf.txt";
    // New asks whenever there is text to lose, here without any edit since the open. Closing
    // differs: an opened and unchanged document closes without a question, as the first row of
    // closing_data has it.
    QTest::newRow("New asks even right after an open")
        << QStringList{"open:crlf.txt", "no", "click:CMDnew"} << QByteArray() << true << false << true << "crlf.txt";
    QTest::newRow("New on an empty document asks nothing") << QStringList{"click:CMDnew"} << QByteArray() << false
                                                           << false << true << QString();
    // After the save the caption names typed.txt, and clearing the text then sets Changed once
    // more. Save stays off, as the empty document was not opened from a file.
    QTest::newRow("New, Yes, saved: the clearing is a change")
        << QStringList{"type:ab", "yes", "save:typed.txt", "click:CMDnew"} << QByteArray() << true << false << true
        << "typed.txt";
    QTest::newRow("New, Yes, save cancelled: the document stays")
        << QStringList{"type:ab", "yes", "cancel-save", "click:CMDnew"} << QByteArray("ab") << true << false << true
        << QString();
    // A Yes whose save did not succeed stops the command just as a cancelled dialog does, because
    // going on would lose the only copy of the text. No name is taken over into the caption
    // either.
    QTest::newRow("New, Yes, save failed: the document stays")
        << QStringList{"type:ab", "yes", "save:typed.txt", "fail-write", "click:CMDnew"} << QByteArray("ab") << true
        << false << true << QString();
    QTest::newRow("New, question cancelled: the document stays")
        << QStringList{"open:crlf.txt", "type:x", "cancel", "click:CMDnew"} << "x" + kCrLfStatement << true << true
        << true << "crlf.txt";
    QTest::newRow("New from the menu, question cancelled")
        << QStringList{"type:ab", "cancel", "menu:MnuFile(0)"} << QByteArray("ab") << true << false << true
        << QString();
    // No answer for an open dialog is queued here: a cancelled question must end the command
    // before that dialog.
    QTest::newRow("Open, question cancelled: no open dialog")
        << QStringList{"open:crlf.txt", "type:x", "cancel", "click:CMDopen"} << "x" + kCrLfStatement << true << true
        << true << "crlf.txt";
    QTest::newRow("Open from the menu, question cancelled")
        << QStringList{"type:ab", "cancel", "menu:MnuFile(1)"} << QByteArray("ab") << true << false << true
        << QString();
    QTest::newRow("Open, Yes, save cancelled: no open dialog")
        << QStringList{"type:ab", "yes", "cancel-save", "click:CMDopen"} << QByteArray("ab") << true << false << true
        << QString();
    QTest::newRow("save completed") << QStringList{"open:crlf.txt", "type:x", "click:CMDsave"}
                                    << "x" + kCrLfStatement << false << true << true << "crlf.txt";
    QTest::newRow("save with Changed false still saves")
        << QStringList{"open:crlf.txt", "menu:MnuFile(2)"} << kCrLfStatement << false << true << true << "crlf.txt";
    // Changed stays true after a failed write, so a later close or open still asks about the text.
    QTest::newRow("save failed") << QStringList{"open:crlf.txt", "type:x", "fail-write", "click:CMDsave"}
                                 << "x" + kCrLfStatement << true << true << true << "crlf.txt";
    // The document moves over to the new file: the caption now names other.txt, and Changed is
    // false as after a plain save.
    QTest::newRow("save as to another file") << QStringList{"open:crlf.txt", "save:other.txt", "click:CMDsaveAs"}
                                             << kCrLfStatement << false << true << true << "other.txt";
    QTest::newRow("save as cancelled") << QStringList{"open:crlf.txt", "type:x", "cancel-save", "click:CMDsaveAs"}
                                       << "x" + kCrLfStatement << true << true << true << "crlf.txt";
}

void Form1Test::stateTable()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, saveEnabled);
    QFETCH(bool, formatTextEnabled);
    QFETCH(QString, captionFile);

    runSteps(steps);

    QTEST(text(), "text");
    QTEST(window_->documentState().changed, "changed");
    QCOMPARE(button("CMDsave")->isEnabled(), saveEnabled);
    // Save and Save As share one condition, and the toolbar button and the menu entry of each must
    // follow it together; hence four checks against one column.
    QCOMPARE(button("CMDsaveAs")->isEnabled(), saveEnabled);
    QCOMPARE(action("MnuFile(2)")->isEnabled(), saveEnabled);
    QCOMPARE(action("MnuFile(3)")->isEnabled(), saveEnabled);
    QCOMPARE(button("CMDunix2dos")->isEnabled(), formatTextEnabled);
    for (const char* alwaysOn : {"CMDnew", "CMDopen", "CMDexit", "CMDhelp", "cmdProses"})
        QVERIFY2(button(alwaysOn)->isEnabled(), alwaysOn);
    // Without a file the caption is the bare title; with one it is the title, a colon and the full
    // path, not just the file name.
    QCOMPARE(window_->windowTitle(), captionFile.isEmpty() ? kTitle : kTitle + ": " + path(captionFile));
}

void Form1Test::closing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("how"); // "exit" (File > Exit), "button" (toolbar) or "close" (close box)
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");

    QTest::newRow("unchanged") << QStringList{"open:crlf.txt"} << "exit" << true << 0;
    // The letter typed and deleted again leaves Changed true but the text empty. With nothing to
    // lose the window closes without asking.
    QTest::newRow("changed but empty") << QStringList{"type:a", "backspace"} << "close" << true << 0;
    QTest::newRow("No") << QStringList{"type:ab", "no"} << "button" << true << 1;
    QTest::newRow("Yes and saved") << QStringList{"type:ab", "yes", "save:typed.txt"} << "close" << true << 1;
    QTest::newRow("question cancelled, File > Exit: stays open") << QStringList{"type:ab", "cancel"} << "exit"
                                                                  << false << 1;
    QTest::newRow("question cancelled, toolbar Exit: stays open") << QStringList{"type:ab", "cancel"} << "button"
                                                                   << false << 1;
    QTest::newRow("question cancelled, close box: stays open") << QStringList{"type:ab", "cancel"} << "close"
                                                                << false << 1;
    QTest::newRow("Yes and cancelled: stays open") << QStringList{"type:ab", "yes", "cancel-save"} << "exit" << false
                                                   << 1;
    QTest::newRow("Yes and failed: stays open") << QStringList{"type:ab", "yes", "save:typed.txt", "fail-write"}
                                                << "close" << false << 1;
}

void Form1Test::closing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, how);
    runSteps(steps);
    // Boxes raised by the steps themselves are left out of the count below.
    const auto boxesBefore = desktop_->messageBoxes().size();

    if (how == "exit")
        action("MnuFile(5)")->trigger();
    else if (how == "button")
        QTest::mouseClick(button("CMDexit"), Qt::LeftButton);
    else
        window_->close();

    QTEST(!window_->isVisible(), "closes");
    // In the rows that stay open the document is "ab", and a refused close must leave it
    // untouched.
    if (window_->isVisible())
        QCOMPARE(text(), QByteArray("ab"));
    int questions = 0;
    for (qsizetype i = boxesBefore; i < desktop_->messageBoxes().size(); ++i)
        questions += desktop_->messageBoxes().at(i).title == "Save your file?";
    QTEST(questions, "questions");
}

void Form1Test::toolbarAndMenuDoTheSame_data()
{
    QTest::addColumn<QString>("buttonName");
    // The number in the menu entry's object name. It counts the separator after Save As as 4, so
    // Exit is 5.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("answers"); // what the command asks for, after an open and an edit
    QTest::newRow("New") << "CMDnew" << 0 << QStringList{"no"};
    QTest::newRow("Open") << "CMDopen" << 1 << QStringList{"no", "open:lf.txt"};
    QTest::newRow("Save") << "CMDsave" << 2 << QStringList{};
    QTest::newRow("Save As") << "CMDsaveAs" << 3 << QStringList{"save:other.txt"};
    QTest::newRow("Exit") << "CMDexit" << 5 << QStringList{"no"};
}

// The same course of events once through the toolbar and once through the menu
// gives the same dialogs, boxes, document, files and state.
void Form1Test::toolbarAndMenuDoTheSame()
{
    QFETCH(QString, buttonName);
    QFETCH(int, index);
    QFETCH(QStringList, answers);

    // Plays one course from a fresh window and desktop and returns everything observable as one
    // list, so the two routes can be compared in a single check that prints the first difference.
    const auto runOnce = [&](bool throughMenu) {
        // The old window must be gone before its desktop is replaced in the next line, as it works
        // through a reference to it.
        window_.reset();
        desktop_ = std::make_unique<ScriptedDesktop>();
        window_ = std::make_unique<Form1>(*desktop_);
        window_->show();
        // The run before may have saved over crlf.txt or made other.txt. Both are put back, or the
        // second run would start from other files and differ for that reason alone.
        writeFile("crlf.txt", kCrLfStatement);
        QFile::remove(path("other.txt"));
        runSteps({"open:crlf.txt", "type:x"});
        // Queued by hand and not through runSteps, because there "open:" would also click the Open
        // button, and here the command must be raised by the route under test.
        for (const QString& answer : answers) {
            if (answer == "no")
                desktop_->answerQuestion(MessageResult::No);
            else if (answer.startsWith("open:"))
                desktop_->answerOpenDialog(path(answer.section(':', 1)));
            else
                desktop_->answerSaveDialog(path(answer.section(':', 1)));
        }
        if (throughMenu)
            action(QStringLiteral("MnuFile(%1)").arg(index))->trigger();
        else
            QTest::mouseClick(button(qPrintable(buttonName)), Qt::LeftButton);
        // The log comes first, so the order of dialogs, reads and writes counts as well as the
        // outcome. Both runs use the same folder, which keeps the paths in it equal. Latin-1 turns
        // each byte into one character, so the text and files compare byte for byte.
        return QStringList(desktop_->log())
               << QString::fromLatin1(text()) << window_->windowTitle()
               << QString::number(window_->documentState().changed) << QString::number(window_->isVisible())
               << QString::fromLatin1(fileBytes("crlf.txt")) << QString::fromLatin1(fileBytes("other.txt"));
    };
    const QStringList throughMenu = runOnce(true);
    const QStringList throughToolbar = runOnce(false);
    QCOMPARE(throughToolbar, throughMenu);
}

void Form1Test::undoStepsOfTheTransforms()
{
    // Four actions of which the open must not be undoable. Each undo below takes back exactly one:
    // the typed z, then the whole of Add Zeros, then the whole of Format text, although both
    // transforms changed several places.
    runSteps({"open:lf.txt", "click:CMDunix2dos", "click:cmdProses", "type:z"});
    textBox()->undo();
    QCOMPARE(text(), QByteArray(":20:STARTUMS\r\n:25:0000012345\r\n:28:0000000007\r\n"));
    textBox()->undo();
    QCOMPARE(text(), kLfConverted);
    textBox()->undo();
    QCOMPARE(text(), kLfStatement);
    QVERIFY(!textBox()->isUndoAvailable()); // the open itself is not a step
}

void Form1Test::statusBar()
{
    const auto status = [this](const char* name) {
        return window_->findChild<QLabel*>(QLatin1String(name))->text();
    };
    runSteps({"open:lf.txt"});
    QCOMPARE(status("lineEndsStatus"), "Line ends: LF");
    QCOMPARE(status("encodingStatus"), "UTF-8");
    // The line end after the last value does not count as a further line: three LF give 3 lines.
    // Text typed after the last one makes it 4, as checked below.
    QCOMPARE(status("linesStatus"), "3 lines");

    runSteps({"click:CMDunix2dos"});
    QCOMPARE(status("transformReport"), "3 line ends converted");
    // The report is there at once, but the line-end status follows through the event loop, so this
    // one is polled.
    QTRY_COMPARE(status("lineEndsStatus"), "Line ends: CR LF");

    runSteps({"click:cmdProses"});
    QCOMPARE(status("transformReport"), "2 values filled");

    textBox()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(textBox(), ":28:1");
    QTRY_COMPARE(status("linesStatus"), "4 lines");

    // Insert overwrites, with a sign and said; the next document starts inserting again.
    QCOMPARE(status("overtypeStatus"), "");
    textBox()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
    // In overwrite mode the brace replaces the first colon, giving "{20:" where inserting would
    // give "{:20:". The accessible name changes along with the sign, so a screen reader can tell
    // the mode too.
    QTest::keyClick(textBox(), Qt::Key_Insert);
    QCOMPARE(status("overtypeStatus"), "OVR");
    QVERIFY(window_->findChild<QLabel*>("overtypeStatus")->accessibleName().startsWith("Overwrite"));
    QTest::keyClicks(textBox(), "{");
    QVERIFY(text().startsWith("{20:"));

    // The document was edited, so the open asks first and "no" must be queued. The statement
    // already has CR LF, and Format text then says so in the status bar instead of changing
    // anything.
    runSteps({"no", "open:crlf.txt", "click:CMDunix2dos"});
    QCOMPARE(status("transformReport"), "Format text: the document already has CR LF line ends");
    QCOMPARE(status("lineEndsStatus"), "Line ends: CR LF");
    QCOMPARE(status("overtypeStatus"), "");
    QVERIFY(window_->findChild<QLabel*>("overtypeStatus")->accessibleName().startsWith("Insert"));
    QTest::keyClicks(textBox(), "{");
    QVERIFY(text().startsWith("{:20:"));

    // A Polish statement taken for ISO-8859-1 says so, and is read again in its code page.
    writeFile("polish.txt", QByteArray(":20:A\r\n:86:Pi\xB3sudskiego\r\n"));
    // Byte 0xB3 followed by a plain letter is not valid UTF-8, so the file falls back to
    // ISO-8859-1, where that byte is a superscript three.
    runSteps({"no", "open:polish.txt"});
    QCOMPARE(status("encodingStatus"), "ISO-8859-1");
    QCOMPARE(status("transformReport"), "Line 2: the file is not UTF-8 and was read as ISO-8859-1, but its byte 0xB3 suggests "
                                        "ISO-8859-2 or Windows-1250: Encoding > Reopen with Encoding reads it in another");
    runSteps({"menu:mnuReopen(ISO-8859-2)"});
    // In ISO-8859-2 the same byte 0xB3 is the Polish l with stroke, U+0142, which is C5 82 in the
    // text box's UTF-8. The warning is gone from the report as well.
    QCOMPARE(text(), QByteArray(":20:A\r\n:86:Pi\xC5\x82sudskiego\r\n"));
    QCOMPARE(status("encodingStatus"), "ISO-8859-2");
    QCOMPARE(status("transformReport"), "");
}

void Form1Test::droppedFileOpensLikeFileOpen_data()
{
    QTest::addColumn<bool>("ontoTextBox");
    QTest::newRow("onto the text box") << true;
    QTest::newRow("onto the window") << false;
}

void Form1Test::droppedFileOpensLikeFileOpen()
{
    QFETCH(bool, ontoTextBox);
    writeFile("statement.sta", kCrLfStatement);
    // A drop over typed text raises the same question as File > Open, so its answer is queued
    // before the drop.
    runSteps({"type:ab", "no"});
    QMimeData mime; // several files: the first one is opened
    mime.setUrls({QUrl::fromLocalFile(path("statement.sta")), QUrl::fromLocalFile(path("lf.txt"))});
    // A scroll area receives mouse and drop events on its viewport, not on itself. The two targets
    // check that the text box hands a file drop on to the window instead of inserting it as text.
    QWidget* target = ontoTextBox ? textBox()->viewport() : window_->centralWidget();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);

    // Polled, so the file may also be opened after the drop event has returned.
    QTRY_COMPARE(text(), kCrLfStatement);
    QCOMPARE(window_->windowTitle(), kTitle + ": " + path("statement.sta"));
    QApplication::processEvents();
    // One read in the log shows that the second file was not opened and that the drop was handled
    // once, not by both text box and window. The events processed just before give a late second
    // open the chance to show up.
    QCOMPARE(desktop_->log().filter(QStringLiteral("read: ")).size(), 1);
    QVERIFY(!window_->documentState().changed);
    QVERIFY(button("CMDsave")->isEnabled());
}

void Form1Test::fileNamedOnTheCommandLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error"); // the box shown; empty when none
    QTest::newRow("statement") << "crlf.txt" << kCrLfStatement << QString();
    QTest::newRow("missing file") << "missing.sta" << QByteArray() << "There is an error opening the file";
}

// As File > Open with the file chosen in the dialog; after an error the window stays.
void Form1Test::fileNamedOnTheCommandLine()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    window_->openFromCommandLine(path(name));

    QTEST(text(), "text");
    // The path is already known, so neither an open dialog nor any other may appear; an error may
    // only show as a message box.
    QCOMPARE(desktop_->log().filter("dialog").size(), 0);
    QCOMPARE(desktop_->messageBoxes().size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QCOMPARE(desktop_->messageBoxes().constFirst().prompt, error);
    QCOMPARE(window_->windowTitle(), error.isEmpty() ? kTitle + ": " + path(name) : kTitle);
    QCOMPARE(window_->documentState().changed, false);
    QCOMPARE(button("CMDsave")->isEnabled(), error.isEmpty());
    QVERIFY(window_->isVisible());
}

void Form1Test::sizing_data()
{
    QTest::addColumn<QSize>("requested");
    // Smaller than the minimum client area of 492 x 349, so this row checks that the window
    // refuses to shrink that far.
    QTest::newRow("small") << QSize(300, 200);
    QTest::newRow("medium") << QSize(800, 500);
    QTest::newRow("large") << QSize(1600, 1000);
}

// The text box takes the room the window gives; the frame sits right below it and
// is fully visible above the status bar; nothing else moves.
void Form1Test::sizing()
{
    QFETCH(QSize, requested);
    window_->resize(requested);
    QApplication::processEvents();

    const QWidget* client = window_->centralWidget();
    const QWidget* frame = window_->findChild<QWidget*>(QStringLiteral("Frame1"));
    const QRect box = textBox()->geometry();
    QVERIFY2(client->width() >= 492 && client->height() >= 349, "the minimum size holds");
    QCOMPARE(box.topLeft(), QPoint(32, 72));
    // The text box keeps 32 pixels free on the left and on the right, so it is 64 narrower than
    // the client area: 428 at the minimum width of 492.
    QCOMPARE(box.width(), client->width() - 64);
    QCOMPARE(frame->y(), box.y() + box.height());
    // QRect::bottom is the last row inside the rectangle, one less than y plus height, hence the
    // 1. At the minimum height the text box ends at 72 + 200 = 272 and the frame takes the
    // remaining 77 down to 349.
    QCOMPARE(frame->geometry().bottom() + 1, client->height());
    QCOMPARE(frame->x(), 32);
    QCOMPARE(button("CMDhelp")->geometry(), QRect(328, 0, 37, 37));
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("Label1"))->geometry(), QRect(96, 44, 305, 25));

    // Minimizing must not run the layout on some tiny size; the text box keeps the geometry it
    // had.
    window_->showMinimized();
    QApplication::processEvents();
    QCOMPARE(textBox()->geometry(), box);
}

void Form1Test::largerFontsClipNothing_data()
{
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("atStart"); // the font is set before the window is made, or while it is shown
    QTest::addColumn<QString>("language"); // empty: English; a translation, with the window made in it
    QTest::newRow("11 pt while shown") << 11.0 << false << QString();
    QTest::newRow("12 pt while shown") << 12.0 << false << QString();
    QTest::newRow("12 pt at start") << 12.0 << true << QString();
    // The translated captions are longer than the designed English ones.
    for (const char* language : {"de", "nl"}) {
        for (const qreal pointSize : {9.0, 11.0})
            QTest::addRow("%s, %g pt at start", language, pointSize) << pointSize << true << QString::fromLatin1(language);
    }
}

// In the smallest window and in a large one, every text fits in its control, no two
// controls overlap and the frame stays whole above the status bar.
void Form1Test::largerFontsClipNothing()
{
    QFETCH(qreal, pointSize);
    QFETCH(bool, atStart);
    QFETCH(QString, language);
    const QFont designFont = QApplication::font();
    // Font and translations belong to the whole application. The guards put them back even when a
    // check fails and returns early, so later tests get the design font and English again.
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(designFont); });
    const auto restoreLanguage = qScopeGuard([] { removeTranslations(); });
    QVERIFY(installTranslations(language));
    QFont font = designFont;
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
    if (atStart) {
        // The translated rows need this path: the window is built after the translations are
        // installed and takes its captions from them. In the other rows the window from init is
        // already showing and has to follow the font change.
        window_ = std::make_unique<Form1>(*desktop_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    QApplication::processEvents();
    // Makes sure a translated row really tests translated captions: the English caption must be
    // there exactly when no language was asked for.
    QCOMPARE(button("CMDunix2dos")->text() == QStringLiteral("Format text"), language.isEmpty());

    const QWidget* client = window_->centralWidget();
    const QWidget* frame = window_->findChild<QWidget*>(QStringLiteral("Frame1"));
    // Asking for 1 x 1 gives whatever minimum the window has worked out for the current font,
    // which is where clipping would show first.
    for (const QSize size : {QSize(1, 1), QSize(1400, 900)}) {
        window_->resize(size);
        QApplication::processEvents();
        for (const QWidget* parent : {client, frame}) {
            // Direct children only, as their geometry is relative to this parent. The frame is a
            // child of the client area, so it is checked as a whole in the first pass and for its
            // contents in the second.
            QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            children.removeIf([parent](const QWidget* child) { return !child->isVisibleTo(parent); }); // take no room
            for (const QWidget* child : children) {
                const QString name = child->objectName();
                QVERIFY2(QRect(QPoint(), parent->size()).contains(child->geometry()), qPrintable(name));
                const auto* button = qobject_cast<const QPushButton*>(child);
                const auto* label = qobject_cast<const QLabel*>(child);
                // Only controls that show text are held to their size hint, the room Qt reckons
                // the caption needs. Buttons without a caption are exempt.
                if ((button && !button->text().isEmpty()) || label) {
                    const QSize hint = child->sizeHint();
                    QVERIFY2(hint.width() <= child->width() && hint.height() <= child->height(), qPrintable(name));
                }
                for (const QWidget* other : children)
                    QVERIFY2(other == child || !other->geometry().intersects(child->geometry()),
                             qPrintable(name + " and " + other->objectName()));
            }
        }
        QCOMPARE(frame->geometry().bottom() + 1, client->height());
        QVERIFY(textBox()->height() >= 200); // as in the smallest window at the design font
    }
}

void Form1Test::restoredFromMaximized_data()
{
    QTest::addColumn<qreal>("pointSize"); // 0: the design font
    QTest::newRow("design font") << 0.0;
    QTest::newRow("12 pt") << 12.0;
}

// Shown maximized at start, the window fills the screen; restored, it has the
// design's client area (7050 x 3705 twips), held to the minimum.
void Form1Test::restoredFromMaximized()
{
    QFETCH(qreal, pointSize);
    const QFont designFont = QApplication::font();
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(designFont); });
    if (pointSize > 0) {
        QFont font = designFont;
        font.setPointSizeF(pointSize);
        QApplication::setFont(font);
    }
    // Replaces the window from init, which was shown at a normal size and built with the design
    // font; the command under test must be the first showing of its window.
    window_ = std::make_unique<Form1>(*desktop_);
    window_->showMaximizedAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(window_->isMaximized());
    // Window and screen settle through the event loop, so the geometry is polled here and again
    // after the restore.
    QTRY_COMPARE(window_->frameGeometry(), window_->screen()->availableGeometry());

    window_->showNormal();
    const QWidget* client = window_->centralWidget();
    // At 96 dpi a pixel is 15 twips, so the design's 7050 x 3705 would be 470 x 247. Both are
    // below the minimum of 492 x 349, which is therefore the size expected.
    QTRY_COMPARE(client->size(), client->minimumSize());
    if (pointSize == 0) {
        QCOMPARE(client->size(), QSize(492, 349));
        // Follows from the minimum client size: 492 less 64 is 428 wide, and the box runs from 72
        // to the frame's top at 272, so it is 200 high.
        QCOMPARE(textBox()->size(), QSize(428, 200));
        QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("Frame1"))->y(), 272);
    }
}

void Form1Test::focusOrder()
{
    // The focus chain links the window's widgets in a ring, including disabled and hidden ones and
    // those that take no Tab focus. This keeps the ones a user can really reach with Tab.
    const auto focusable = [](QWidget* w) {
        return w->isEnabled() && w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus);
    };
    QStringList order;
    QWidget* widget = textBox();
    do {
        if (focusable(widget))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != textBox());
    // Save and Save As are missing because no file is open and they are disabled. A test that
    // opened a file first would find them in the ring.
    const QStringList expected = {"TextBox", "cmdProses", "CMDunix2dos", "CMDopen", "CMDexit", "CMDhelp", "CMDnew"};
    QCOMPARE(order, expected);
    QCOMPARE(QApplication::focusWidget(), textBox());

    // The keyboard walks the same way, out of the text box too, and back.
    QStringList tabbed;
    for (int step = 0; step < expected.size(); ++step) {
        tabbed << QApplication::focusWidget()->objectName();
        // Sent to whichever widget has the focus now. One press per entry leads once round the
        // ring, so the focus must end where it began.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(tabbed, expected);
    QCOMPARE(QApplication::focusWidget(), textBox());
    QTest::keyClick(textBox(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "CMDnew");
    // Had the text box taken a Tab as input, the document would no longer be empty.
    QCOMPARE(text(), QByteArray());
}

void Form1Test::tooltipsCaptionsAndNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("accessibleName");
    // The tooltips begin with a space, which the accessible name does not have. Both are compared
    // exactly.
    QTest::newRow("CMDnew") << "CMDnew" << " New" << "New";
    QTest::newRow("CMDopen") << "CMDopen" << " Open" << "Open";
    QTest::newRow("CMDsave") << "CMDsave" << " Save" << "Save";
    QTest::newRow("CMDsaveAs") << "CMDsaveAs" << " Save As" << "Save As";
    QTest::newRow("CMDexit") << "CMDexit" << " Exit" << "Exit";
    QTest::newRow("CMDhelp") << "CMDhelp" << " About" << "About";
    QTest::newRow("CMDunix2dos") << "CMDunix2dos" << " Format text from UNIX to DOS (Replace Lf by CrLf)"
                                 << "Format text";
    QTest::newRow("cmdProses") << "cmdProses" << " Add zeros in line with :25: and :28:" << "Add Zeros";
}

void Form1Test::tooltipsCaptionsAndNames()
{
    QFETCH(QString, name);
    QPushButton* b = button(qPrintable(name));
    QVERIFY(b);
    QTEST(b->toolTip(), "tooltip");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(b);
    QVERIFY(accessible);
    // Asks the accessibility layer what it would tell a screen reader, so buttons that show no
    // text are covered too.
    QTEST(accessible->text(QAccessible::Name), "accessibleName");
    QVERIFY(!b->isDefault() && !b->autoDefault());
}

void Form1Test::menus()
{
    const auto captions = [](const QMenu* menu) {
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    const auto* fileMenu = window_->findChild<QMenu*>(QStringLiteral("mnuFileTop"));
    const auto* aboutMenu = window_->findChild<QMenu*>(QStringLiteral("mnuAboutTop"));
    QCOMPARE(fileMenu->title(), "&File");
    QCOMPARE(captions(fileMenu),
             QStringList({"&New", "&Open", "&Save", "&Save As", "-", "&Exit", "-", "Export as camt.053...", "&Inbox..."}));
    const auto* viewMenu = window_->findChild<QMenu*>(QStringLiteral("mnuViewTop"));
    QCOMPARE(viewMenu->title(), "&View");
    QCOMPARE(captions(viewMenu), QStringList({"Zoom &In", "Zoom &Out", "&Reset Zoom"}));
    // Two keys for one command, as plus needs Shift on many keyboards: Ctrl+= is then the same
    // physical key without Shift.
    QCOMPARE(action("mnuZoomIn")->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}));
    QCOMPARE(action("mnuZoomOut")->shortcut(), QKeySequence("Ctrl+-"));
    QCOMPARE(action("mnuZoomReset")->shortcut(), QKeySequence("Ctrl+0"));
    QCOMPARE(aboutMenu->title(), "&About");
    QCOMPARE(captions(aboutMenu), QStringList({"&What is this Converter?"}));
    for (const QAction* a : aboutMenu->actions())
        QVERIFY(a->shortcut().isEmpty());

    action("mnuAbout(0)")->trigger();
    QCOMPARE(desktop_->messageBoxes().size(), 1);
    const MessageBoxRequest about = desktop_->messageBoxes().first();
    QCOMPARE(about.title, "About Kestrelbrookline Converter");
    QVERIFY(about.prompt.contains(QStringLiteral("camt.053 / camt.052")));
    QVERIFY(about.prompt.contains(QStringLiteral("QScintilla")));
    // The version of the Qt library loaded at run time, which can differ from the one the program
    // was built with.
    QVERIFY(about.prompt.contains(QString::fromLatin1(qVersion())));
    QVERIFY(about.prompt.contains(QStringLiteral("GPL-3.0-or-later")));
}

void Form1Test::fileMenuShortcuts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");     // as the menu shows it, in portable form
    QTest::addColumn<QStringList>("steps"); // before the key is pressed in the text box
    QTest::addColumn<QString>("shown");   // what the key's command shows first; empty: the window closes

    QTest::newRow("New") << "MnuFile(0)" << "Ctrl+N" << QStringList{"type:ab", "cancel"}
                         << "message box: Changes made to the file";
    QTest::newRow("Open") << "MnuFile(1)" << "Ctrl+O" << QStringList{"cancel-open"} << "open dialog: Open a file...";
    // Opens a file first because Save is disabled without one, and a disabled command's shortcut
    // does nothing.
    QTest::newRow("Save") << "MnuFile(2)" << "Ctrl+S" << QStringList{"open:crlf.txt"} << "write: ";
    QTest::newRow("Save As") << "MnuFile(3)" << "Ctrl+Shift+S" << QStringList{"open:crlf.txt", "cancel-save"}
                             << "save dialog: Save your file...";
    QTest::newRow("Exit") << "MnuFile(5)" << "Ctrl+Q" << QStringList{} << QString();
}

// The keys work where the focus always is, in the text box, and the menu shows them.
void Form1Test::fileMenuShortcuts()
{
    QFETCH(QString, entry);
    QFETCH(QString, key);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    window_->activateWindow(); // shortcuts go to the active window
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(action(entry)->shortcut().toString(QKeySequence::PortableText), key);
    runSteps(steps);
    // Taken after the steps, so that the entry at this index is the first one the key itself
    // causes. If the key does nothing, value() gives an empty string and the check fails without
    // reading past the end.
    const qsizetype logBefore = desktop_->log().size();

    QTest::keySequence(textBox(), QKeySequence(key));

    QCOMPARE(window_->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty())
        QVERIFY2(desktop_->log().value(logBefore).startsWith(shown), qPrintable(desktop_->log().join('\n')));
}

namespace {

// What the window documents for a key: the shortcut of one of its commands, or the
// access key of a menu.
bool isDocumentedKey(const QMainWindow& window, const QKeySequence& key)
{
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcuts().contains(key))
            return true;
    }
    for (const QAction* menu : window.menuBar()->actions()) {
        if (QKeySequence::mnemonic(menu->text()) == key)
            return true;
    }
    return false;
}

} // namespace

void Form1Test::keyMapTypesNothing_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("keypad");
    // Each combination holds Ctrl or Alt. Shift alone is left out, as it is part of ordinary
    // typing.
    const std::pair<const char*, Qt::KeyboardModifiers> held[] = {
        {"Ctrl", Qt::ControlModifier},
        {"Alt", Qt::AltModifier},
        {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Alt", Qt::ControlModifier | Qt::AltModifier},
        {"Alt+Shift", Qt::AltModifier | Qt::ShiftModifier},
        {"Ctrl+Alt+Shift", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier},
    };
    for (const auto& [name, modifiers] : held) {
        QTest::addRow("%s, printable keys", name) << modifiers << false;
        QTest::addRow("%s, keypad", name) << modifiers << true;
    }
}

// Every key that types a character, pressed with Ctrl or Alt held, runs the window's
// command for it or does nothing; it never changes the statement. The window's
// commands are skipped: their own tests show what they do.
void Form1Test::keyMapTypesNothing()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, keypad);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const QByteArray statement = ":20:STARTUMS\r\n:25:111111111\r\n:28:7\r\n";
    QList<std::pair<Qt::Key, QString>> keys;
    if (keypad) {
        // The character code of these keys equals their Qt key code, so the cast is enough. The
        // keypad modifier added below is what sets them apart from the same keys on the main
        // block.
        for (const char c : QByteArray("0123456789+-*/.,"))
            keys.append({Qt::Key(c), QString(QChar(c))});
    } else {
        for (char c = ' '; c <= '~'; ++c)
            keys.append({Qt::Key(QChar(c).toUpper().unicode()), QString(QChar(c))});
    }
    const Qt::KeyboardModifiers pressed = modifiers | (keypad ? Qt::KeypadModifier : Qt::NoModifier);
    for (const auto& [key, keyText] : keys) {
        // Compared exactly, modifiers included. A keypad plus carries the keypad modifier and so
        // differs from the menu's Ctrl++; it is not skipped but pressed, and must leave the text
        // alone just the same.
        const QKeySequence sequence(QKeyCombination(pressed, key));
        if (isDocumentedKey(*window_, sequence))
            continue;
        // Starts over for each key, so that a fault is put down to the key that caused it and not
        // to one pressed before.
        textBox()->loadDocument(statement);
        // The first line takes 14 bytes with its CR LF and ":25:" another 4, so the value starts
        // at 18 and position 20 lies behind its second digit. The value's nine equal digits
        // surround the caret, with text on both sides for a key to delete or change.
        textBox()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 20L); // inside the :25: value
        // Emptied each time, so that a paste key has nothing to insert, whatever an earlier key
        // may have put there.
        QApplication::clipboard()->clear();
        QTest::sendKeyEvent(QTest::Click, textBox(), key, keyText, pressed);
        // A popup left open would take the keys that follow in place of the text box.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QVERIFY2(text() == statement, qPrintable(sequence.toString() + " changed the text: " + text()));
        // The log runs on over the whole loop, so it must still be empty: no key so far may have
        // brought up a dialog or touched a file.
        QCOMPARE(desktop_->log(), QStringList());
    }
}

void Form1Test::zoom_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("wheelSteps"); // then the mouse wheel with Ctrl; up is positive
    QTest::addColumn<int>("zoom");       // in points more than the design's size

    const auto ctrl = [](Qt::Key key, Qt::KeyboardModifiers more = {}) {
        return QKeyCombination(Qt::ControlModifier | more, key);
    };
    QTest::newRow("Ctrl++ (a + key of its own)") << QList{ctrl(Qt::Key_Plus)} << 0 << 1;
    // Pressed twice to show that the steps add up: each one is a point, so the zoom is 2.
    QTest::newRow("Ctrl+= (+ under Shift)") << QList{ctrl(Qt::Key_Equal), ctrl(Qt::Key_Equal)} << 0 << 2;
    QTest::newRow("Ctrl+-") << QList{ctrl(Qt::Key_Minus)} << 0 << -1;
    QTest::newRow("keypad +") << QList{ctrl(Qt::Key_Plus, Qt::KeypadModifier)} << 0 << 1;
    QTest::newRow("keypad -") << QList{ctrl(Qt::Key_Minus, Qt::KeypadModifier)} << 0 << -1;
    QTest::newRow("Ctrl+0 resets") << QList{ctrl(Qt::Key_Equal), ctrl(Qt::Key_Equal), ctrl(Qt::Key_0)} << 0 << 0;
    QTest::newRow("keypad 0 resets") << QList{ctrl(Qt::Key_Minus), ctrl(Qt::Key_0, Qt::KeypadModifier)} << 0 << 0;
    QTest::newRow("Ctrl+wheel up") << QList<QKeyCombination>{} << 2 << 2;
    QTest::newRow("Ctrl+wheel down") << QList<QKeyCombination>{} << -1 << -1;
    QTest::newRow("Ctrl+wheel after a key") << QList{ctrl(Qt::Key_Minus)} << -1 << -2;
}

// Zoom changes how the text looks, never the text.
void Form1Test::zoom()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, wheelSteps);
    QFETCH(int, zoom);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    runSteps({"open:crlf.txt"});
    for (const QKeyCombination key : keys) {
        // A real key press carries its character along, so the event does too. Without it a key
        // that types instead of zooming would go unnoticed in the text check.
        const QString keyText = key.key() == Qt::Key_Plus ? "+" : key.key() == Qt::Key_Minus ? "-"
                              : key.key() == Qt::Key_Equal ? "=" : "0";
        QTest::sendKeyEvent(QTest::Click, textBox(), key.key(), keyText, key.keyboardModifiers());
    }
    QWidget* viewport = textBox()->viewport();
    // Counts towards wheelSteps from either side: for -1 it runs once with step 0, for 2 it runs
    // with 0 and 1, and for 0 not at all.
    for (int step = 0; step != wheelSteps; step += wheelSteps > 0 ? 1 : -1) {
        const QPointF at = viewport->rect().center();
        // Qt measures wheel turns in eighths of a degree, and a usual notch is 15 degrees, so 120
        // is one notch and should change the zoom by one point.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, wheelSteps > 0 ? 120 : -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    // Scintilla counts its zoom in points added to the font size, with 0 for the design's size, so
    // it can be compared with the column directly.
    QCOMPARE(int(textBox()->SendScintilla(QsciScintillaBase::SCI_GETZOOM)), zoom);
    QCOMPARE(text(), kCrLfStatement);
    QVERIFY(!window_->documentState().changed);
}

// Space on "Format text" converts and switches the button off; the focus goes to the
// text box, not on to Save, so a second Space saves nothing.
void Form1Test::focusStaysOffTheFileCommands()
{
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    runSteps({"open:lf.txt"});
    button("CMDunix2dos")->setFocus();
    // The button is disabled by its own click. Qt would then pass the focus along the chain, where
    // an enabled Save could receive the next Space.
    QTest::keyClick(button("CMDunix2dos"), Qt::Key_Space);
    QCOMPARE(text(), kLfConverted);
    QCOMPARE(QApplication::focusWidget(), textBox());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The second Space lands in the text box as typed text, at the start, where the caret stands
    // after the open.
    QCOMPARE(text(), " " + kLfConverted);
    QCOMPARE(desktop_->log().filter("write:"), QStringList());
}

void Form1Test::hintsFollowTheDocument_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("notice");    // Label2
    QTest::addColumn<QString>("report");    // of the last transform, in the status bar
    QTest::addColumn<bool>("formatText");   // "Format text" enabled

    // This hint is also shown for an empty document, at the start and after New, where there are
    // no line ends to judge by.
    const QString lf = "LF line ends? Press Format text first, then Add Zeros.";
    const QString crLf = "CR LF line ends: ready for Add Zeros.";
    QTest::newRow("start") << QStringList{} << lf << QString() << true;
    QTest::newRow("CR LF file") << QStringList{"open:crlf.txt"} << crLf << QString() << true;
    QTest::newRow("LF file") << QStringList{"open:lf.txt"} << lf << QString() << true;
    QTest::newRow("mixed") << QStringList{"open:mixed.txt"} << "Mixed line ends: only CR LF lines get zeros."
                           << QString() << true;
    QTest::newRow("Format text") << QStringList{"open:lf.txt", "click:CMDunix2dos"} << crLf
                                 << "3 line ends converted" << false;
    QTest::newRow("Format text undone") << QStringList{"open:lf.txt", "click:CMDunix2dos", "undo"} << lf << QString()
                                        << true;
    QTest::newRow("Add Zeros") << QStringList{"open:crlf.txt", "click:cmdProses"} << crLf << "2 values filled"
                               << true;
    // Undo clears the report, as it describes a change no longer in the text, but the hint stays:
    // Add Zeros never altered the line ends.
    QTest::newRow("Add Zeros undone") << QStringList{"open:crlf.txt", "click:cmdProses", "undo"} << crLf << QString()
                                      << true;
    QTest::newRow("typing after Add Zeros") << QStringList{"open:crlf.txt", "click:cmdProses", "type:x"} << crLf
                                            << QString() << true;
    QTest::newRow("New") << QStringList{"open:crlf.txt", "no", "click:CMDnew"} << lf << QString() << true;
}

void Form1Test::hintsFollowTheDocument()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, notice);
    QFETCH(QString, report);
    QFETCH(bool, formatText);
    runSteps(steps);
    // The hint depends on the line-end facts, which are brought up to date through the event loop
    // after a change.
    QCoreApplication::processEvents();
    QCOMPARE(window_->findChild<QLabel*>("Label2")->text(), notice);
    QCOMPARE(window_->findChild<QLabel*>("transformReport")->text(), report);
    QCOMPARE(button("CMDunix2dos")->isEnabled(), formatText);
}

void Form1Test::fileChangedOnDisk_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("file"); // crlf.txt on disk
    QTest::addColumn<bool>("bar");        // the bar about the change shows
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("asked");      // Save asked before it replaced the changed file

    // The document in the rows that edit before the file changes. It differs from both the old and
    // the new content on disk, so the columns show which version won.
    const QByteArray mine = "x" + kCrLfStatement;
    QTest::newRow("replaced, Reload") << QStringList{"open:crlf.txt", "disk::20:A|", "bar", "click:reloadFile"}
                                      << QByteArray(":20:A\r\n") << QByteArray(":20:A\r\n") << false << false
                                      << false;
    QTest::newRow("written in place, Reload")
        << QStringList{"open:crlf.txt", "disk-in-place::20:B|", "bar", "click:reloadFile"} << QByteArray(":20:B\r\n")
        << QByteArray(":20:B\r\n") << false << false << false;
    // The "no" declines to save the edit, after which the file's content replaces it. This is the
    // ordinary save question, not one of those counted in the asked column, which stays false.
    QTest::newRow("Reload of an edited document asks first")
        << QStringList{"open:crlf.txt", "type:x", "disk::20:A|", "bar", "no", "click:reloadFile"}
        << QByteArray(":20:A\r\n") << QByteArray(":20:A\r\n") << false << false << false;
    QTest::newRow("Keep mine") << QStringList{"open:crlf.txt", "type:x", "disk::20:A|", "bar", "click:keepMine"}
                               << mine << QByteArray(":20:A\r\n") << false << true << false;
    // Keep mine only hides the bar; the window still remembers that the file is not the one it
    // read. Save therefore asks, and No leaves both the other program's file and the edit in
    // place.
    QTest::newRow("Keep mine, Save asks, No")
        << QStringList{"open:crlf.txt", "type:x", "disk::20:A|", "bar", "click:keepMine", "no", "menu:MnuFile(2)"}
        << mine << QByteArray(":20:A\r\n") << false << true << true;
    // The wait lets news of the window's own write arrive. It must not be taken for another change
    // by someone else, so the bar stays away.
    QTest::newRow("Save asks, Yes replaces")
        << QStringList{"open:crlf.txt", "type:x", "disk::20:A|", "bar", "yes", "menu:MnuFile(2)", "wait"} << mine
        << mine << false << false << true;
    QTest::newRow("a later change shows the bar again")
        << QStringList{"open:crlf.txt", "disk::20:A|", "bar", "click:keepMine", "disk::20:B|", "bar"}
        << kCrLfStatement << QByteArray(":20:B\r\n") << true << false << false;
    QTest::newRow("its own save is no change") << QStringList{"open:crlf.txt", "type:x", "menu:MnuFile(2)", "wait"}
                                               << mine << mine << false << false << false;
    // What fileBytes gives for a file that is not there, so these rows check that crlf.txt was not
    // made again.
    const QByteArray none = "<unreadable>";
    QTest::newRow("moved away: said, Save asks, No")
        << QStringList{"open:crlf.txt", "type:x", "disk-moved", "bar:The file was moved or deleted.", "no",
                       "menu:MnuFile(2)"}
        << mine << none << true << true << true;
    // Yes writes the document under its old path although no file is there, after which the window
    // counts as saved and shows no bar for its own new file.
    QTest::newRow("moved away, Keep mine, Save asks, Yes makes it again")
        << QStringList{"open:crlf.txt", "type:x", "disk-moved", "bar", "click:keepMine", "yes", "menu:MnuFile(2)", "wait"}
        << mine << mine << false << false << true;
    QTest::newRow("moved away and back as it was: the bar goes")
        << QStringList{"open:crlf.txt", "disk-moved", "bar:The file was moved or deleted.", "disk-moved-back", "wait"}
        << kCrLfStatement << kCrLfStatement << false << false << false;
    // Keep mine answers one change only. The file put in the empty place is a new one, and the
    // message switches from moved or deleted to changed.
    QTest::newRow("moved back changed: Reload offered again")
        << QStringList{"open:crlf.txt", "disk-moved", "bar", "click:keepMine", "disk::20:A|",
                       "bar:Another program has changed this file on disk.", "click:reloadFile"}
        << QByteArray(":20:A\r\n") << QByteArray(":20:A\r\n") << false << false << false;
    // News about the folder makes the window look at its file again. Since that file is still the
    // one Keep mine was pressed for, the bar must not return.
    QTest::newRow("Keep mine holds over a change of another file in the folder")
        << QStringList{"open:crlf.txt", "type:x", "disk::20:A|", "bar", "click:keepMine", "disk-other", "wait"} << mine
        << QByteArray(":20:A\r\n") << false << true << false;
    // The file's own watch ends with the file; its folder's sees it made again.
    QTest::newRow("deleted and made again: Reload offered")
        << QStringList{"open:crlf.txt", "disk-deleted", "bar:The file was moved or deleted.", "click:keepMine",
                       "disk::20:A|", "bar:Another program has changed this file on disk.", "click:reloadFile"}
        << QByteArray(":20:A\r\n") << QByteArray(":20:A\r\n") << false << false << false;
    // The caption still names the file after New, but the document no longer comes from it, so a
    // change on disk raises no bar. Changed is true from the clearing itself.
    QTest::newRow("New stops watching") << QStringList{"open:crlf.txt", "no", "click:CMDnew", "disk::20:A|", "wait"}
                                        << QByteArray() << QByteArray(":20:A\r\n") << false << true << false;
}

void Form1Test::fileChangedOnDisk()
{
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, file);
    QFETCH(bool, bar);
    QFETCH(bool, changed);
    QFETCH(bool, asked);
    runSteps(steps);
    // The fetched column hides the member function of the same name, so the function needs this->.
    QCOMPARE(this->text(), text);
    QCOMPARE(fileBytes("crlf.txt"), file);
    QCOMPARE(window_->findChild<QWidget*>("fileWatchBar")->isVisible(), bar);
    QCOMPARE(window_->documentState().changed, changed);
    const auto isQuestion = [](const MessageBoxRequest& box) {
        // The titles of the two questions Save asks about a file that is no longer as it was read.
        // Other boxes, such as the save question before a Reload, have other titles and do not
        // count.
        return box.title == "File changed on disk" || box.title == "File moved or deleted";
    };
    QCOMPARE(std::any_of(desktop_->messageBoxes().begin(), desktop_->messageBoxes().end(), isQuestion), asked);
}

// Supplies a main function with a QApplication, which widgets need, and runs the slots of the
// class. The moc output is included below because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
