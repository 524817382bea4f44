// Open, Save, Save As and the unsaved-changes prompt on real files in a temporary
// folder, with scripted dialogs and message boxes and a window made of plain fields.

#include "files/file_commands.h"
#include "platform/scripted_desktop.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace kbc {

// QCOMPARE finds this overload through the namespace of its argument, which is why it stands in
// kbc, and prints both values with it when they differ. The text comes from QTest::toString, and
// QCOMPARE frees it. The four strings go to one arg() call, which fills the places in a single
// pass, so a "%1" inside a path or title is not taken for a place to fill.
char* toString(const FileDialogSettings& settings)
{
    return QTest::toString(u"{title \"%1\", filter \"%2\", folder \"%3\", start name \"%4\"}"_s.arg(
        settings.title, settings.filter, settings.initialFolder, settings.startName));
}

// The buttons print as the number of their enum value. QString::number turns them into a string
// because the arg() overload that fills several places at once takes strings only.
char* toString(const MessageBoxRequest& request)
{
    return QTest::toString(u"{prompt \"%1\", buttons %2, title \"%3\", detail \"%4\"}"_s.arg(
        request.prompt, QString::number(int(request.buttons)), request.title, request.detail));
}

} // namespace kbc

namespace {

// The expected texts are written out here and not taken from the commands, so a changed word fails
// a test. The caption of a document with a file is this text, then ": " and the full path.
const QString kBaseCaption = u"Kestrelbrookline Converter"_s;
const QString kOpenError = u"There is an error opening the file"_s;
const QString kSaveError = u"There is an error on saving the file !!"_s;
const QString kQuestion = u"Changes made to the file you are currently working on will be lost.\r\n"
                          u"Do you wish to save this file before creating another?"_s;

// The window as the file commands see it. Every call is logged in the desktop's log,
// so that its order against the dialogs and boxes shows.
class TestDocumentHost final : public kbc::DocumentHost {
public:
    explicit TestDocumentHost(kbc::ScriptedDesktop& desktop)
        : desktop_(desktop)
    {
    }

    // The user typed: the whole text is now `text`.
    void edit(const QByteArray& text)
    {
        // Nothing is logged here, as this stands for the user and not for a call by the commands.
        // Tests can therefore compare the whole log without allowing for their own edits.
        document = text;
        changed = true;
    }

    // The view points into `document` and owns nothing: it holds only until the next edit or
    // replaceText.
    QByteArrayView text() const override { return document; }
    void replaceText(const QByteArray& utf8) override
    {
        // New text counts as a change until openCompleted clears the flag. That makes the order
        // matter: were openCompleted called before the text is replaced, `changed` would stay true
        // after an open and openOutcomes would fail.
        document = utf8;
        changed = true;
        desktop_.record(u"replace text"_s);
    }
    QString caption() const override { return windowCaption; }
    void setCaption(const QString& caption) override
    {
        windowCaption = caption;
        desktop_.record(u"caption: "_s + caption);
    }
    bool isChanged() const override { return changed; }
    void openCompleted(kbc::TextEncoding encoding, kbc::LineEnds lineEnds) override
    {
        // Besides saveCompleted this is the one call that clears `changed`. The counter lets a
        // test tell a second completed open from the first: openOutcomes expects 2 after a success
        // and still 1 after a failure.
        changed = false;
        ++opensCompleted;
        openedEncoding = encoding;
        openedLineEnds = lineEnds;
        desktop_.record(u"open completed"_s);
    }
    void importCompleted() override
    {
        // Unlike openCompleted this leaves the document changed, since the converted text is in no
        // file yet, and it does not count as a completed open.
        changed = true;
        desktop_.record(u"import completed"_s);
    }
    void saveCompleted() override
    {
        // A save that fails or is cancelled must not get here, or the edits would no longer count
        // as unsaved; saveOutcomes checks that `changed` is still true then.
        changed = false;
        desktop_.record(u"save completed"_s);
    }

    QByteArray document;
    QString windowCaption = kBaseCaption;
    bool changed = false;
    int opensCompleted = 0; // each one enables "Format text", Save and Save As
    kbc::TextEncoding openedEncoding = kbc::TextEncoding::Utf8;
    kbc::LineEnds openedLineEnds = kbc::LineEnds::None;

private:
    // Not owned. The desktop has to outlive the window, so init makes it first and cleanup
    // destroys it later.
    kbc::ScriptedDesktop& desktop_;
};


// Every entry under `root` with its content, to see that a failed save changes no
// byte and leaves nothing behind.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    // Hidden and System are needed to see what a plain listing leaves out: a temporary file whose
    // name starts with a dot, a named pipe or a dangling link. NoDotAndDotDot keeps each folder
    // from listing itself and its parent.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Only regular files are read; reading a named pipe that nobody writes to would block the
        // test. Percent-encoding puts any bytes on one printable line, so a file old.txt with
        // "old" and CR LF gives "old.txt = old%0D%0A".
        const QString content = info.isDir() ? u"<folder>"_s
            : info.isFile()                  ? QString::fromLatin1(kbc::test::readBytes(path).toPercentEncoding())
                                             : u"<other>"_s;
        entries.append(QDir(root).relativeFilePath(path) + u" = "_s + content);
    }
    // The iterator promises no order, and two snapshots are compared as lists. A test that builds
    // its expected list by hand has to sort it the same way.
    entries.sort();
    return entries;
}

QStringList withFolder(QStringList lines, const QString& folder)
{
    // The rows are made before init has created a folder, so their expected lines carry {dir} in
    // place of a path that is not known yet. The list is a copy, so the fetched row keeps its
    // placeholders.
    for (QString& line : lines)
        line.replace(u"{dir}"_s, folder);
    return lines;
}

// Converts every file whose name ends in .xml into the same document, or fails or is
// cancelled as told.
class TestImport final : public kbc::DocumentImport {
public:
    // The name alone decides, so a test picks the way through OpenFile by the suffix: "bank.xml"
    // goes to convert, "bank.sta" is read as text, even with the same bytes in both.
    bool recognises(const QString& path) override { return path.endsWith(u".xml"_s); }
    kbc::ImportedDocument convert(const QString& path) override
    {
        converted << path;
        return result;
    }
    // Set by the test before the open. Left as constructed it is a success, neither cancelled nor
    // refused, so a test that only needs a converted document fills in `utf8` and nothing else.
    kbc::ImportedDocument result;
    QStringList converted;
};

enum class ImportOutcome { Converted, Failed, Cancelled };
// What lies under the chosen name when the open starts. Cancel and Missing make nothing there;
// DiskFails makes a good file and lets the desktop fail the read, so the file itself cannot be the
// reason.
enum class OpenSetup { File, Cancel, Missing, Directory, Fifo, TooLarge, DiskFails };
// What is done to the target before the save. None also serves failures that come from the path
// alone, such as a missing folder or a file used as a folder.
enum class SaveSetup { None, Directory, Fifo, ReadOnlyFile, DiskFails };

} // namespace

// Lets addColumn, the row streams and QFETCH carry these types. The macro specialises a template
// of Qt's, so these lines have to stand outside the namespaces above.
Q_DECLARE_METATYPE(ImportOutcome)
Q_DECLARE_METATYPE(OpenSetup)
Q_DECLARE_METATYPE(SaveSetup)
Q_DECLARE_METATYPE(kbc::TextEncoding)
Q_DECLARE_METATYPE(kbc::MessageResult)
Q_DECLARE_METATYPE(std::optional<kbc::MessageResult>)

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openOutcomes_data();
    void openOutcomes();
    void saveOutcomes_data();
    void saveOutcomes();
    void askToSaveTellsWhetherToGoOn_data();
    void askToSaveTellsWhetherToGoOn();
    void openFileGoesOnOnlyWhenAskToSaveSays_data();
    void openFileGoesOnOnlyWhenAskToSaveSays();
    void openFileAsksOnlyWhenChanged_data();
    void openFileAsksOnlyWhenChanged();
    void dialogSettings();
    void failedOpenDoesNotRetargetSave();
    void savesInTheEncodingItWasOpenedWith_data();
    void savesInTheEncodingItWasOpenedWith();
    void reopensInTheChosenEncoding_data();
    void reopensInTheChosenEncoding();
    void saveOverAFileChangedMeanwhile_data();
    void saveOverAFileChangedMeanwhile();
    void importOutcomes_data();
    void importOutcomes();
    void convertedDocumentIsSavedUnderANewName();

private:
    // Works only between init and cleanup, which own the folder. A _data function runs before
    // init, so it names files without a folder or writes {dir}.
    QString path(const QString& name) const { return dir_->filePath(name); }
    void scriptQuestionAndSave(std::optional<kbc::MessageResult> answer, const QString& saveAnswer);
    // Opens `name` holding `bytes` through the open dialog, then the user edits.
    void openAndEdit(const QString& name, const QByteArray& bytes, const QByteArray& edited);

    // Members are destroyed in the reverse of this order: the commands go before the window and
    // the desktop they were given, and the folder goes last. Keep the order when adding one.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<kbc::ScriptedDesktop> desktop_;
    std::unique_ptr<TestDocumentHost> host_;
    std::unique_ptr<kbc::FileCommands> commands_;
};

// Qt Test runs this before each row and cleanup after it, so no row sees another's files, log or
// scripted answers. The order of the steps counts: the window takes the desktop by reference, and
// the commands take both.
void TestFileCommands::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    desktop_ = std::make_unique<kbc::ScriptedDesktop>();
    // Keeps the user's real documents folder out of the tests. dialogSettings expects this folder
    // as the initial one once USERPROFILE is no longer set.
    desktop_->setDocumentsFolder(dir_->path());
    host_ = std::make_unique<TestDocumentHost>(*desktop_);
    commands_ = std::make_unique<kbc::FileCommands>(*host_, *desktop_);
}

void TestFileCommands::cleanup()
{
    // An answer left over means that a dialog or question the test had scripted was not shown.
    // With this check a row proves that it was asked simply by scripting the answer, and the tests
    // need not look for each box themselves.
    QCOMPARE(desktop_->unusedAnswers(), 0);
    // Users go before what they use, the reverse of init.
    commands_.reset();
    host_.reset();
    desktop_.reset();
    dir_.reset();
}

void TestFileCommands::openAndEdit(const QString& name, const QByteArray& bytes, const QByteArray& edited)
{
    // The check on opensCompleted makes this usable only for the first open of a row. No answer to
    // the unsaved-changes question is scripted, as the fresh window holds no edits. A check that
    // fails in here returns from this helper alone; the calling test goes on.
    QVERIFY(kbc::test::writeBytes(path(name), bytes));
    desktop_->answerOpenDialog(path(name));
    commands_->OpenFile();
    QCOMPARE(host_->opensCompleted, 1);
    host_->edit(edited);
}

void TestFileCommands::openOutcomes_data()
{
    QTest::addColumn<OpenSetup>("setup");
    QTest::addColumn<bool>("dropped"); // dropped on the window instead of chosen in the dialog
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<kbc::LineEnds>("lineEnds"); // of a completed open
    QTest::addColumn<QString>("reason");         // the error box's detail; empty when none is shown

    const QByteArray statement = ":20:A\r\n:25:1\r\n"_ba;
    using kbc::LineEnds;
    QTest::newRow("completed") << OpenSetup::File << false << u"new.txt"_s << statement << LineEnds::CrLf << QString();
    QTest::newRow("cancelled") << OpenSetup::Cancel << false << QString() << QByteArray() << LineEnds::None
                               << QString();
    QTest::newRow("missing file") << OpenSetup::Missing << false << u"missing.txt"_s << QByteArray()
                                  << LineEnds::None << u"No such file or directory"_s;
    QTest::newRow("directory") << OpenSetup::Directory << false << u"folder.txt"_s << QByteArray() << LineEnds::None
                               << u"It is a directory"_s;
    QTest::newRow("FIFO") << OpenSetup::Fifo << false << u"fifo.txt"_s << QByteArray() << LineEnds::None
                          << u"It is a named pipe (FIFO)"_s;
    // The file for this row is one byte over kMaxTextFileSize, the smallest size that has to be
    // refused.
    QTest::newRow("too large") << OpenSetup::TooLarge << false << u"large.txt"_s << QByteArray() << LineEnds::None
                               << u"It is larger than the 512 MB limit"_s;
    QTest::newRow("disk fails") << OpenSetup::DiskFails << false << u"new.txt"_s << statement << LineEnds::None
                                << u"Input/output error"_s;
    // An empty file is a completed open like any other, without an error box; having no line, it
    // reports LineEnds::None.
    QTest::newRow("empty file") << OpenSetup::File << false << u"empty.txt"_s << QByteArray() << LineEnds::None
                                << QString();
    QTest::newRow("LF file") << OpenSetup::File << false << u"unix.txt"_s << ":20:A\n:25:1\n"_ba << LineEnds::Lf
                             << QString();
    QTest::newRow("dropped") << OpenSetup::File << true << u"new.txt"_s << statement << LineEnds::CrLf << QString();
    // The suffix does not matter for a dropped file; this one is opened as text like new.txt.
    QTest::newRow("dropped, not .txt") << OpenSetup::File << true << u"statement.sta"_s << statement
                                       << LineEnds::CrLf << QString();
    QTest::newRow("dropped, missing") << OpenSetup::Missing << true << u"missing.txt"_s << QByteArray()
                                      << LineEnds::None << u"No such file or directory"_s;
    QTest::newRow("dropped folder") << OpenSetup::Directory << true << u"folder"_s << QByteArray() << LineEnds::None
                                    << u"It is a directory"_s;
}

void TestFileCommands::openOutcomes()
{
    QFETCH(OpenSetup, setup);
    QFETCH(bool, dropped);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(kbc::LineEnds, lineEnds);
    QFETCH(QString, reason);

    // Start from an opened and edited document, so that there is something to lose: after a failed
    // or cancelled open the text, the caption, the changed flag and the current file must be as
    // they are now.
    openAndEdit(u"old.txt"_s, "old\r\n"_ba, "edited\r\n"_ba);
    const QString captionBefore = host_->windowCaption;
    const QString chosen = path(name);
    switch (setup) {
    case OpenSetup::File:
    case OpenSetup::DiskFails:
        QVERIFY(kbc::test::writeBytes(chosen, bytes));
        break;
    case OpenSetup::Directory:
        QVERIFY(QDir().mkpath(chosen));
        break;
    case OpenSetup::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
        break;
    case OpenSetup::TooLarge: {
        QFile sparse(chosen);
        // resize sets the length without writing the content, so where the file system keeps such
        // files sparse the row costs neither time nor disk space.
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(kbc::kMaxTextFileSize + 1));
        break;
    }
    case OpenSetup::Cancel:
    case OpenSetup::Missing:
        break;
    }
    // Armed only now, because openAndEdit above reads a file too and would have used up the
    // failure.
    if (setup == OpenSetup::DiskFails)
        desktop_->failNextRead(u"Input/output error"_s);
    // The document is edited, so the question comes before the dialog or the dropped file in each
    // row, the cancelled one included. No goes on without saving.
    desktop_->answerQuestion(kbc::MessageResult::No);
    const qsizetype boxesBefore = desktop_->messageBoxes().size();

    if (dropped) {
        commands_->OpenDroppedFile(chosen);
    } else {
        if (setup == OpenSetup::Cancel)
            desktop_->cancelOpenDialog();
        else
            desktop_->answerOpenDialog(chosen);
        commands_->OpenFile();
    }

    // The first box is the question about the edited document.
    QCOMPARE(desktop_->messageBoxes().value(boxesBefore).prompt, kQuestion);
    // What is left after the question: nothing for a completed or cancelled open, exactly one
    // error box for a failed one.
    const QList<kbc::MessageBoxRequest> boxes = desktop_->messageBoxes().mid(boxesBefore + 1);
    const bool completed = setup == OpenSetup::File;
    if (completed) {
        QCOMPARE(host_->document, bytes);
        QCOMPARE(host_->windowCaption, kBaseCaption + u": "_s + chosen);
        QCOMPARE(host_->changed, false);
        QCOMPARE(host_->opensCompleted, 2);
        QCOMPARE(host_->openedLineEnds, lineEnds);
        QCOMPARE(commands_->currentFile(), chosen);
        QCOMPARE(boxes.size(), 0);
        // The file is read before anything in the window changes, which is why a failed read can
        // leave the old document alone. openCompleted comes last, since replacing the text sets
        // the changed flag that it clears.
        QCOMPARE(desktop_->log().mid(desktop_->log().size() - 4),
                 (QStringList{u"read: "_s + chosen, u"replace text"_s, u"caption: "_s + host_->windowCaption,
                              u"open completed"_s}));
        return;
    }
    QCOMPARE(host_->document, "edited\r\n"_ba);
    QCOMPARE(host_->windowCaption, captionBefore);
    QCOMPARE(host_->changed, true);
    QCOMPARE(host_->opensCompleted, 1);
    QCOMPARE(commands_->currentFile(), path(u"old.txt"_s));
    // Among the rows that do not complete, only the cancelled one has no reason: the user chose to
    // stop, so no box tells them about it.
    if (reason.isEmpty()) {
        QCOMPARE(boxes.size(), 0);
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, kOpenError);
        QCOMPARE(boxes[0].buttons, kbc::MessageButtons::Ok);
        QCOMPARE(boxes[0].title, QString());
        QVERIFY2(boxes[0].detail.startsWith(chosen + u": "_s), qPrintable(boxes[0].detail)); // names the file
        // The box may say more than the reason, so only its presence is checked.
        QVERIFY2(boxes[0].detail.contains(reason), qPrintable(boxes[0].detail));
    }
}

void TestFileCommands::saveOutcomes_data()
{
    QTest::addColumn<QByteArray>("opened"); // the file old.txt, opened before the save
    QTest::addColumn<QByteArray>("edited"); // the document when the user saves
    QTest::addColumn<QString>("command");   // "save", "save as" or "save as, then save"
    QTest::addColumn<QString>("answer");    // the save dialog's answer, under the folder; empty is Cancel
    QTest::addColumn<SaveSetup>("setup");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<QString>("written"); // the file that holds `bytes` afterwards
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // the error box's detail; empty when none is shown

    const QByteArray old = "old\r\n"_ba;
    const QByteArray edited = "edited\r\n"_ba;
    QTest::newRow("save completed") << old << edited << u"save"_s << QString() << SaveSetup::None << true
                                    << u"old.txt"_s << edited << QString();
    QTest::newRow("save as completed") << old << edited << u"save as"_s << u"new.txt"_s << SaveSetup::None << true
                                       << u"new.txt"_s << edited << QString();
    QTest::newRow("save as over an existing file") << old << edited << u"save as"_s << u"other.txt"_s
                                                   << SaveSetup::None << true << u"other.txt"_s << edited
                                                   << QString();
    // The first save moves the document to new.txt, so the plain Save after it must write there.
    // old.txt keeps its "old" line, which the comparison of the folder shows.
    QTest::newRow("save after a completed save as")
        << old << edited << u"save as, then save"_s << u"new.txt"_s << SaveSetup::None << true << u"new.txt"_s
        << "second edit\r\n"_ba << QString();
    QTest::newRow("empty document") << old << QByteArray() << u"save"_s << QString() << SaveSetup::None << true
                                    << u"old.txt"_s << QByteArray() << QString();

    QTest::newRow("save as cancelled") << old << edited << u"save as"_s << QString() << SaveSetup::None << false
                                       << QString() << QByteArray() << QString();
    // The folder is not created on the way: the save fails, and the comparison of the folder finds
    // nothing new.
    QTest::newRow("missing folder") << old << edited << u"save as"_s << u"missing/new.txt"_s << SaveSetup::None
                                    << false << QString() << QByteArray() << u"No such file or directory"_s;
    QTest::newRow("target is a directory") << old << edited << u"save as"_s << u"folder.txt"_s
                                           << SaveSetup::Directory << false << QString() << QByteArray()
                                           << u"It is a directory"_s;
    QTest::newRow("target is a named pipe") << old << edited << u"save as"_s << u"pipe.txt"_s << SaveSetup::Fifo
                                            << false << QString() << QByteArray()
                                            << u"It is a named pipe (FIFO)"_s;
    // old.txt is a regular file, so no name can lie below it.
    QTest::newRow("parent is a file") << old << edited << u"save as"_s << u"old.txt/new.txt"_s << SaveSetup::None
                                      << false << QString() << QByteArray() << u"Not a directory"_s;
    QTest::newRow("character the encoding cannot hold")
        << "Geb\xFChr\r\n"_ba << "Geb\xC3\xBChr\r\n\xE2\x82\xAC 5\r\n"_ba << u"save"_s << QString()
        << SaveSetup::None << false << QString() << QByteArray() << u"Line 2 holds the character \"\u20AC\""_s;
    QTest::newRow("read-only target") << old << edited << u"save"_s << QString() << SaveSetup::ReadOnlyFile
                                      << false << QString() << QByteArray() << u"The file is read-only"_s;
    QTest::newRow("save as over a read-only file") << old << edited << u"save as"_s << u"other.txt"_s
                                                   << SaveSetup::ReadOnlyFile << false << QString() << QByteArray()
                                                   << u"The file is read-only"_s;
    QTest::newRow("disk fails") << old << edited << u"save"_s << QString() << SaveSetup::DiskFails << false
                                << QString() << QByteArray() << u"No space left on device"_s;
}

void TestFileCommands::saveOutcomes()
{
    QFETCH(QByteArray, opened);
    QFETCH(QByteArray, edited);
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(SaveSetup, setup);
    QFETCH(bool, completes);
    QFETCH(QString, written);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    openAndEdit(u"old.txt"_s, opened, edited);
    // Made in each row, also where it is not the target, so that the snapshots would show a save
    // that went to the wrong file.
    QVERIFY(kbc::test::writeBytes(path(u"other.txt"_s), "other\r\n"_ba));
    // An empty answer means old.txt here, for a plain Save as well as for a cancelled dialog.
    const QString target = answer.isEmpty() ? path(u"old.txt"_s) : path(answer);
    switch (setup) {
    case SaveSetup::Directory:
        QVERIFY(QDir().mkpath(target));
        break;
    case SaveSetup::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        break;
    case SaveSetup::ReadOnlyFile:
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        break;
    case SaveSetup::DiskFails:
        // Armed after openAndEdit and after the files above are made, right before the save that
        // is to fail.
        desktop_->failNextWrite(u"No space left on device"_s);
        break;
    case SaveSetup::None:
        break;
    }
    // Taken after the setup, so the folder, the pipe or the changed permissions belong to the
    // state before the save and not to its effects.
    const QStringList filesBefore = snapshot(dir_->path());
    const QString captionBefore = host_->windowCaption;
    const qsizetype boxesBefore = desktop_->messageBoxes().size();

    bool completed = false;
    if (command == u"save"_s) {
        completed = commands_->SaveFile();
    } else {
        if (answer.isEmpty())
            desktop_->cancelSaveDialog();
        else
            desktop_->answerSaveDialog(target);
        completed = commands_->SaveFileAs();
        if (command == u"save as, then save"_s) {
            // Without a completed first save the second would go to old.txt and test something
            // else. For this row `bytes` is the second edit, and the first one is overwritten in
            // new.txt.
            QVERIFY(completed);
            host_->edit(bytes);
            completed = commands_->SaveFile();
        }
    }

    QCOMPARE(completed, completes);
    // The expected folder is the old one with a single line exchanged. For the first row "old.txt
    // = old%0D%0A" goes out and "old.txt = edited%0D%0A" comes in; for a new name nothing goes
    // out. If the save does not complete, the list stays as it was, so a leftover temporary file
    // fails the row as much as a changed byte.
    QStringList filesAfter = filesBefore;
    if (completes) {
        const QString entry = written + u" = "_s;
        filesAfter.removeIf([&](const QString& line) { return line.startsWith(entry); });
        filesAfter.append(entry + QString::fromLatin1(bytes.toPercentEncoding()));
        filesAfter.sort();
    }
    QCOMPARE(snapshot(dir_->path()), filesAfter);

    const QList<kbc::MessageBoxRequest> boxes = desktop_->messageBoxes().mid(boxesBefore);
    if (!completes) {
        QCOMPARE(host_->windowCaption, captionBefore);
        QCOMPARE(host_->changed, true);
        QCOMPARE(commands_->currentFile(), path(u"old.txt"_s));
        QCOMPARE(host_->document, edited);
        // A cancelled dialog shows no box; a failed save shows one, with the reason.
        QCOMPARE(boxes.size(), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty()) {
            QCOMPARE(boxes[0].prompt, kSaveError);
            QCOMPARE(boxes[0].buttons, kbc::MessageButtons::Ok);
            QCOMPARE(boxes[0].title, QString());
            QVERIFY2(boxes[0].detail.startsWith(dir_->path() + u"/"_s), qPrintable(boxes[0].detail)); // the file
            QVERIFY2(boxes[0].detail.contains(reason), qPrintable(boxes[0].detail));
        }
        return;
    }
    const QString file = path(written);
    QCOMPARE(commands_->currentFile(), file);
    QCOMPARE(host_->windowCaption, kBaseCaption + u": "_s + file);
    QCOMPARE(host_->changed, false);
    // The last box is taken because "save as, then save" completes two saves, and the one looked
    // at here must belong to the second.
    QCOMPARE(boxes.constLast(), (kbc::MessageBoxRequest{u"Your file has been saved as "_s + file,
                                                         kbc::MessageButtons::Ok, u"File save confirmation"_s, {}}));
    // The title changes before the box, and `Changed` is cleared once it is closed.
    QCOMPARE(desktop_->log().mid(desktop_->log().size() - 4),
             (QStringList{u"write: "_s + file, u"caption: "_s + host_->windowCaption,
                          u"message box: Your file has been saved as "_s + file, u"save completed"_s}));
}

// Each row runs for both callers below: AskToSave itself, and OpenFile, which asks
// when `Changed` is set.
void TestFileCommands::askToSaveTellsWhetherToGoOn_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<kbc::MessageResult>>("answer"); // nothing: no question expected
    QTest::addColumn<QString>("saveAnswer");                       // after Yes; empty is Cancel
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QStringList>("log"); // from the question on; {dir} is the temporary folder

    const QString question = u"message box: "_s + kQuestion;
    // edit() sets the changed flag for this row too, so it is the empty text alone that spares the
    // question: there is nothing to save.
    QTest::newRow("empty text: no question") << QByteArray() << std::optional<kbc::MessageResult>() << QString()
                                             << true << QStringList();
    QTest::newRow("No: go on") << "edited\r\n"_ba << std::optional(kbc::MessageResult::No) << QString() << true
                               << QStringList{question};
    // The whole path of a good save lies between the question and going on. The rows below stop
    // along the way, and each stop has to give false, or the caller would replace a document that
    // was not saved.
    QTest::newRow("Yes and saved: go on")
        << "edited\r\n"_ba << std::optional(kbc::MessageResult::Yes) << u"kept.txt"_s << true
        << QStringList{question, u"save dialog: Save your file..."_s, u"write: {dir}/kept.txt"_s,
                       u"caption: Kestrelbrookline Converter: {dir}/kept.txt"_s,
                       u"message box: Your file has been saved as {dir}/kept.txt"_s, u"save completed"_s};
    QTest::newRow("Esc or closed: abandon") << "edited\r\n"_ba << std::optional(kbc::MessageResult::Cancel)
                                            << QString() << false << QStringList{question};
    QTest::newRow("Yes and cancelled: abandon") << "edited\r\n"_ba << std::optional(kbc::MessageResult::Yes)
                                                << QString() << false
                                                << QStringList{question, u"save dialog: Save your file..."_s};
    // The folder is missing, so the write is tried and fails. A Yes alone is not enough to go on;
    // the save has to have completed.
    QTest::newRow("Yes and failed: abandon")
        << "edited\r\n"_ba << std::optional(kbc::MessageResult::Yes) << u"missing/kept.txt"_s << false
        << QStringList{question, u"save dialog: Save your file..."_s, u"write: {dir}/missing/kept.txt"_s,
                       u"message box: "_s + kSaveError};
}

// The answer to the question, if one is asked, and after a Yes the save dialog's:
// an empty name cancels it.
void TestFileCommands::scriptQuestionAndSave(std::optional<kbc::MessageResult> answer, const QString& saveAnswer)
{
    // An answer is scripted only for what will be shown, as cleanup fails on one that is left. An
    // empty optional is not equal to Yes, so a row without a question returns before the save
    // dialog as well.
    if (answer)
        desktop_->answerQuestion(*answer);
    if (answer != kbc::MessageResult::Yes)
        return;
    if (saveAnswer.isEmpty())
        desktop_->cancelSaveDialog();
    else
        desktop_->answerSaveDialog(path(saveAnswer));
}

void TestFileCommands::askToSaveTellsWhetherToGoOn()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<kbc::MessageResult>, answer);
    QFETCH(QString, saveAnswer);
    QFETCH(bool, goOn);
    QFETCH(QStringList, log);

    // No file was opened, so the document has no name yet. That is why a Yes leads to the save
    // dialog and not straight to a write.
    host_->edit(text);
    scriptQuestionAndSave(answer, saveAnswer);

    QCOMPARE(commands_->AskToSave(), goOn);
    // The whole log is compared, so a dialog or box too many fails the row just as a missing one
    // does.
    QCOMPARE(desktop_->log(), withFolder(log, dir_->path()));
    if (answer) {
        QCOMPARE(desktop_->messageBoxes().constFirst(),
                 (kbc::MessageBoxRequest{kQuestion, kbc::MessageButtons::YesNo, u"Save your file?"_s, {}}));
    }
    QCOMPARE(host_->document, text);
}

void TestFileCommands::openFileGoesOnOnlyWhenAskToSaveSays_data()
{
    // The same rows, so that OpenFile cannot drift from what AskToSave answers.
    askToSaveTellsWhetherToGoOn_data();
}

void TestFileCommands::openFileGoesOnOnlyWhenAskToSaveSays()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<kbc::MessageResult>, answer);
    QFETCH(QString, saveAnswer);
    QFETCH(bool, goOn);
    QFETCH(QStringList, log);

    host_->edit(text);
    scriptQuestionAndSave(answer, saveAnswer);
    // Only when it may go on does OpenFile reach its dialog. Cancelling it there ends the command
    // without touching the document, so the text can be compared in each row.
    if (goOn)
        desktop_->cancelOpenDialog();

    commands_->OpenFile();

    QStringList expected = withFolder(log, dir_->path());
    // The open dialog has to come after the question and any save, not before. When the user
    // abandons, the log ends with the question or the failed save.
    if (goOn)
        expected.append(u"open dialog: Open a file..."_s);
    QCOMPARE(desktop_->log(), expected);
    QCOMPARE(host_->document, text);
}

void TestFileCommands::openFileAsksOnlyWhenChanged_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("asks");

    // The question needs both an edit and some text. Each of the other two rows takes one of them
    // away, and neither may ask.
    QTest::newRow("changed, with text") << true << "edited\r\n"_ba << true;
    QTest::newRow("changed, text deleted") << true << QByteArray() << false;
    QTest::newRow("unchanged, with text") << false << "opened\r\n"_ba << false;
}

void TestFileCommands::openFileAsksOnlyWhenChanged()
{
    QFETCH(bool, changed);
    QFETCH(QByteArray, text);
    QFETCH(bool, asks);

    // The fields are set directly because edit() would always set the changed flag, which the last
    // row needs to be false.
    host_->document = text;
    host_->changed = changed;
    if (asks)
        desktop_->answerQuestion(kbc::MessageResult::No);
    desktop_->cancelOpenDialog();

    commands_->OpenFile();

    QCOMPARE(desktop_->messageBoxes().size(), asks ? 1 : 0);
    // The dialog is shown whether or not the question was asked.
    QCOMPARE(desktop_->fileDialogs().size(), 1);
}

// Shows six dialogs in a row and compares what each was given. The start name follows the last
// name chosen in a dialog, not the open document: nothing, then a.txt, kept over a cancelled Save
// As, then missing.txt, also kept over a cancel, then b.txt. No edit is made, so no question comes
// in between.
void TestFileCommands::dialogSettings()
{
    const QString filter = u"Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;camt.053 / camt.052 (ISO 20022) (*.xml *.zip);;All files (*)"_s;
    // camt files are opened (converted), never saved as such.
    const QString saveFilter = u"Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;All files (*)"_s;
    const QString opened = path(u"a.txt"_s);
    QVERIFY(kbc::test::writeBytes(opened, "a\r\n"_ba));

    // The initial folder is looked up at every showing.
    desktop_->setEnvironmentVariable(u"USERPROFILE"_s, u"C:\\Users\\anna"_s);
    desktop_->answerOpenDialog(opened);
    commands_->OpenFile();
    // From here on the initial folder has to be the documents folder set in init. Had the commands
    // kept the first answer, the second dialog would still show the one under USERPROFILE.
    desktop_->unsetEnvironmentVariable(u"USERPROFILE"_s);
    desktop_->cancelSaveDialog();
    commands_->SaveFileAs();
    desktop_->answerOpenDialog(path(u"missing.txt"_s));
    commands_->OpenFile();
    desktop_->cancelOpenDialog();
    commands_->OpenFile();
    desktop_->answerSaveDialog(path(u"b.txt"_s));
    commands_->SaveFileAs();
    desktop_->cancelOpenDialog();
    commands_->OpenFile();

    const QList<kbc::ScriptedDesktop::ShownFileDialog> dialogs = desktop_->fileDialogs();
    QCOMPARE(dialogs.size(), 6);
    const QList<kbc::FileDialogKind> kinds{kbc::FileDialogKind::Open, kbc::FileDialogKind::Save,
                                           kbc::FileDialogKind::Open, kbc::FileDialogKind::Open,
                                           kbc::FileDialogKind::Save, kbc::FileDialogKind::Open};
    const QList<kbc::FileDialogSettings> settings{
        {u"Open a file..."_s, filter, u"C:\\Users\\anna\\My Documents"_s, QString()},
        {u"Save your file..."_s, saveFilter, dir_->path(), opened},
        {u"Open a file..."_s, filter, dir_->path(), opened},
        // The failed open was still a name chosen in the dialog.
        {u"Open a file..."_s, filter, dir_->path(), path(u"missing.txt"_s)},
        {u"Save your file..."_s, saveFilter, dir_->path(), path(u"missing.txt"_s)},
        {u"Open a file..."_s, filter, dir_->path(), path(u"b.txt"_s)},
    };
    // One by one, so that a mismatch prints the two settings through toString above.
    for (qsizetype i = 0; i < dialogs.size(); ++i) {
        QCOMPARE(dialogs[i].kind, kinds[i]);
        QCOMPARE(dialogs[i].settings, settings[i]);
    }
}

// After a completed open of a.txt and a failed open of b.txt, File > Save still
// writes a.txt, the file that the caption names.
void TestFileCommands::failedOpenDoesNotRetargetSave()
{
    openAndEdit(u"a.txt"_s, "a\r\n"_ba, "edited\r\n"_ba);
    // A folder of that name makes the open fail although the user chose it in the dialog.
    QVERIFY(QDir().mkpath(path(u"b.txt"_s)));
    desktop_->answerQuestion(kbc::MessageResult::No);
    desktop_->answerOpenDialog(path(u"b.txt"_s));
    commands_->OpenFile();

    // The last name chosen in a dialog is now b.txt, while the current file is still a.txt. Save
    // has to go by the second, or the edits to a.txt would be written to a file that was never
    // opened.
    QVERIFY(commands_->SaveFile());
    QCOMPARE(kbc::test::readBytes(path(u"a.txt"_s)), "edited\r\n"_ba);
    QCOMPARE(host_->windowCaption, kBaseCaption + u": "_s + path(u"a.txt"_s));
}

void TestFileCommands::savesInTheEncodingItWasOpenedWith_data()
{
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<bool>("newDocument"); // File > New before the edit
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<kbc::TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("saved");

    using kbc::TextEncoding;
    // The edited text is UTF-8 in the window whatever the file's encoding is. Its C3 BC is saved
    // as FC in ISO-8859-1, as 00 FC in UTF-16BE and as FC 00 in UTF-16LE.
    const QByteArray gebuehr = "Geb\xC3\xBChr\r\n"_ba;
    // FF cannot occur in UTF-8, so a file with this byte is read as ISO-8859-1.
    QTest::newRow("ISO-8859-1") << "x\xFF"_ba << false << gebuehr << TextEncoding::Latin1 << "Geb\xFChr\r\n"_ba;
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBFx"_ba << false << gebuehr << TextEncoding::Utf8Bom
                                    << "\xEF\xBB\xBF"_ba + gebuehr;
    // The _ba literals keep their full length, so the zero bytes of UTF-16 are part of the data
    // and do not end it.
    QTest::newRow("UTF-16BE") << "\xFE\xFF\0x"_ba << false << "G\xC3\xBC"_ba << TextEncoding::Utf16BE
                              << "\xFE\xFF\0G\0\xFC"_ba;
    // This file has no byte order mark, and the save must not add one.
    QTest::newRow("UTF-16LE without BOM") << ":\0x\0"_ba << false << "G\xC3\xBC\r\n"_ba << TextEncoding::Utf16LENoBom
                                          << "G\0\xFC\0\r\0\n\0"_ba;
    QTest::newRow("UTF-8") << "x"_ba << false << gebuehr << TextEncoding::Utf8 << gebuehr;
    // A new document forgets the encoding of the file that was open before it and is saved as
    // UTF-8 without a byte order mark.
    QTest::newRow("new after ISO-8859-1") << "x\xFF"_ba << true << gebuehr << TextEncoding::Utf8 << gebuehr;
    QTest::newRow("new after UTF-16BE") << "\xFE\xFF\0x"_ba << true << gebuehr << TextEncoding::Utf8 << gebuehr;
}

void TestFileCommands::savesInTheEncodingItWasOpenedWith()
{
    QFETCH(QByteArray, opened);
    QFETCH(bool, newDocument);
    QFETCH(QByteArray, edited);
    QFETCH(kbc::TextEncoding, encoding);
    QFETCH(QByteArray, saved);

    // The opened bytes only settle the encoding; their text is emptied here and the real edit
    // follows below. It has to come after startNewDocument, which begins another document.
    openAndEdit(u"old.txt"_s, opened, {});
    if (newDocument)
        commands_->startNewDocument();
    host_->edit(edited);
    desktop_->answerSaveDialog(path(u"new.txt"_s));

    QVERIFY(commands_->SaveFileAs());
    QCOMPARE(commands_->encoding(), encoding);
    QCOMPARE(kbc::test::readBytes(path(u"new.txt"_s)), saved);
    // Save As writes the new name only; the file that was opened keeps its bytes.
    QCOMPARE(kbc::test::readBytes(path(u"old.txt"_s)), opened);
}

// A Polish statement taken for ISO-8859-1, read again in its own code page: its text
// shows its letters, and Save writes back the same bytes.
void TestFileCommands::reopensInTheChosenEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<kbc::TextEncoding>("chosen");
    QTest::addColumn<QByteArray>("text"); // as the window shows it afterwards
    QTest::addColumn<kbc::TextEncoding>("encoding"); // that Save writes

    using kbc::TextEncoding;
    // The literal is split after \x8C and \xF3 because "c" and "d" are hex digits, and the
    // compiler would take them into the escape before them.
    const QByteArray windows1250 = ":86:\x8C" "ciana, \xA3\xF3" "d\x9F\r\n"_ba;
    QTest::newRow("Windows-1250") << windows1250 << TextEncoding::Windows1250
                                  << ":86:\xC5\x9A" "ciana, \xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"_ba << TextEncoding::Windows1250;
    // The same letter has another byte here: BC in ISO-8859-2 and 9F in Windows-1250 both become
    // C5 BA in UTF-8. Read in the wrong one of the two, the text would differ.
    QTest::newRow("ISO-8859-2") << ":86:\xA3\xF3" "d\xBC\r\n"_ba << TextEncoding::Latin2 << ":86:\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"_ba
                                << TextEncoding::Latin2;
    // A choice the bytes do not bear leaves the document as it was read.
    QTest::newRow("UTF-8 refused") << windows1250 << TextEncoding::Utf8
                                   << ":86:\xC2\x8C" "ciana, \xC2\xA3\xC3\xB3" "d\xC2\x9F\r\n"_ba << TextEncoding::Latin1;
}

void TestFileCommands::reopensInTheChosenEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(kbc::TextEncoding, chosen);
    QFETCH(QByteArray, text);
    QFETCH(kbc::TextEncoding, encoding);
    QVERIFY(kbc::test::writeBytes(path(u"polish.txt"_s), bytes));
    desktop_->answerOpenDialog(path(u"polish.txt"_s));
    commands_->OpenFile();
    // The starting point of each row: the bytes are not valid UTF-8 and are taken for ISO-8859-1,
    // so what the window shows before the choice is wrong.
    QCOMPARE(commands_->encoding(), kbc::TextEncoding::Latin1);

    commands_->ReopenFile(chosen);

    QCOMPARE(host_->document, text);
    QCOMPARE(commands_->encoding(), encoding);
    // Counted before the save, which shows a box of its own. A choice that is accepted shows none,
    // a refused one shows one.
    QCOMPARE(desktop_->messageBoxes().size(), encoding == chosen ? 0 : 1);
    QVERIFY(commands_->SaveFile());
    // Holds for the refused choice as well: text and encoding both stayed as they were first read,
    // so writing them gives the same bytes again.
    QCOMPARE(kbc::test::readBytes(path(u"polish.txt"_s)), bytes);
}

void TestFileCommands::saveOverAFileChangedMeanwhile_data()
{
    QTest::addColumn<QString>("change");   // what another program did to old.txt after the open
    QTest::addColumn<std::optional<kbc::MessageResult>>("answer"); // to Save's question; nothing: none asked
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("error"); // why the save failed at once, in the error box; empty: it did not

    using kbc::MessageResult;
    QTest::newRow("unchanged: no question") << u"none"_s << std::optional<MessageResult>() << true << QString();
    QTest::newRow("replaced, Yes") << u"replaced"_s << std::optional(MessageResult::Yes) << true << QString();
    QTest::newRow("replaced, No") << u"replaced"_s << std::optional(MessageResult::No) << false << QString();
    QTest::newRow("replaced, Esc") << u"replaced"_s << std::optional(MessageResult::Cancel) << false << QString();
    QTest::newRow("appended to, No") << u"appended"_s << std::optional(MessageResult::No) << false << QString();
    QTest::newRow("removed, Yes: written again") << u"removed"_s << std::optional(MessageResult::Yes) << true << QString();
    QTest::newRow("removed, No: not made again") << u"removed"_s << std::optional(MessageResult::No) << false << QString();
    QTest::newRow("moved away, Esc") << u"moved"_s << std::optional(MessageResult::Cancel) << false << QString();
    // Not gone, only not to be looked at: whether it changed is not known, and it is not replaced.
    QTest::newRow("a loop of links in its place: the system's reason")
        << u"loop"_s << std::optional<MessageResult>() << false << u"Too many levels of symbolic links"_s;
}

// Save asks before it replaces a file that another program changed since it was
// read; only Yes replaces it.
void TestFileCommands::saveOverAFileChangedMeanwhile()
{
    QFETCH(QString, change);
    QFETCH(std::optional<kbc::MessageResult>, answer);
    QFETCH(bool, saved);
    QFETCH(QString, error);
    openAndEdit(u"old.txt"_s, "old\r\n"_ba, "mine\r\n"_ba);
    const QString file = path(u"old.txt"_s);
    // What the name should give when the save does not go through; the branches below change it to
    // fit what the other program did.
    QByteArray onDisk = "old\r\n"_ba;
    QTest::qWait(20); // a later time stamp, as on any real change
    if (change == u"replaced"_s) {
        onDisk = "theirs\r\n"_ba;
        QVERIFY(kbc::test::writeBytes(path(u"new"_s), onDisk));
        // The new content comes as another file under the old name, as programs do that save
        // through a temporary file. The old one is removed first because QFile::rename does not
        // replace an existing file.
        QVERIFY(QFile::remove(file) && QFile::rename(path(u"new"_s), file));
    } else if (change == u"appended"_s) {
        QFile appended(file);
        // Here the file stays the same one and only grows, by the 7 bytes of this line.
        QVERIFY(appended.open(QIODevice::Append) && appended.write(":20:B\r\n") == 7);
        onDisk += ":20:B\r\n"_ba;
    } else if (change == u"removed"_s) {
        QVERIFY(QFile::remove(file));
        onDisk = "<unreadable>"_ba; // no file under the name
    } else if (change == u"moved"_s) {
        QVERIFY(QFile::rename(file, path(u"archive.txt"_s)));
        onDisk = "<unreadable>"_ba; // no file under the name
    } else if (change == u"loop"_s) {
        // A link that points to itself: the name exists, but following it never ends, so the
        // system answers with an error other than "no such file".
        QVERIFY(QFile::remove(file) && QFile::link(file, file));
        onDisk = "<unreadable>"_ba;
    }
    if (answer)
        desktop_->answerQuestion(*answer);

    QCOMPARE(commands_->SaveFile(), saved);

    const QList<kbc::MessageBoxRequest> boxes = desktop_->messageBoxes();
    const QString question = change == u"removed"_s || change == u"moved"_s ? u"File moved or deleted"_s
                                                                            : u"File changed on disk"_s;
    // The title tells the question from other boxes. In the unchanged row the first box is the
    // confirmation of the save, whose title differs, so it does not count as asked.
    const bool asked = !boxes.isEmpty() && boxes.constFirst().title == question;
    QCOMPARE(asked, answer.has_value());
    // Only an error box carries a detail here. Neither the question nor the confirmation may have
    // one, which is why the empty text is compared too.
    QCOMPARE(boxes.isEmpty() ? QString() : boxes.constFirst().detail, error.isEmpty() ? QString() : file + u": "_s + error);
    if (asked) {
        QVERIFY2(boxes.constFirst().prompt.contains(file), qPrintable(boxes.constFirst().prompt));
        QCOMPARE(boxes.constFirst().buttons, kbc::MessageButtons::YesNoDefaultNo); // Enter keeps theirs
    }
    // Without a Yes the other program's version stays byte for byte, and a name that is gone is
    // not made again.
    QCOMPARE(kbc::test::readBytes(file), saved ? "mine\r\n"_ba : onDisk);
    QCOMPARE(host_->changed, !saved);
    // Says only that a completed save leaves no changed version to report; for the rows that were
    // not saved it demands nothing.
    QVERIFY(!commands_->changedVersionOnDisk() || !saved);
}


void TestFileCommands::importOutcomes_data()
{
    QTest::addColumn<ImportOutcome>("outcome");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("log"); // after the open dialog and the read of the old file

    using Outcome = ImportOutcome;
    // No read is logged for a converted file, as the importer is handed the path and not the text.
    // The caption names the source it reports, not the path that was chosen.
    QTest::newRow("converted") << Outcome::Converted << u"bank.xml"_s
                               << QStringList{u"replace text"_s,
                                              u"caption: "_s + kBaseCaption + u": converted from bank.zip: a.xml, not saved"_s,
                                              u"import completed"_s};
    QTest::newRow("failed") << Outcome::Failed << u"bank.xml"_s
                            << QStringList{u"message box: "_s + kOpenError};
    // Cancelling a conversion shows nothing at all, unlike a failure, which gets the error box.
    QTest::newRow("cancelled") << Outcome::Cancelled << u"bank.xml"_s << QStringList{};
    // Not the importer's: opened as text.
    QTest::newRow("text file") << Outcome::Converted << u"bank.sta"_s
                               << QStringList{u"read: {dir}/bank.sta"_s, u"replace text"_s,
                                              u"caption: "_s + kBaseCaption + u": {dir}/bank.sta"_s,
                                              u"open completed"_s};
}

// A converted document is new: no caption of the bank's file, and nothing else changes
// when the conversion fails or is cancelled.
void TestFileCommands::importOutcomes()
{
    QFETCH(ImportOutcome, outcome);
    QFETCH(QString, name);
    QFETCH(QStringList, log);

    TestImport import;
    // The document is there whatever the outcome: only a conversion may show it.
    import.result = {":20:CAMT\r\n"_ba, outcome == ImportOutcome::Cancelled,
                     outcome == ImportOutcome::Failed ? kbc::Refusal(u"not a statement"_s) : std::nullopt};
    import.result.source = u"bank.zip: a.xml"_s;
    commands_->setImport(&import);
    QVERIFY(kbc::test::writeBytes(path(name), "<Document/>"_ba));
    desktop_->answerOpenDialog(path(name));
    // The one entry skipped below is the open dialog's. The window is still empty and unchanged,
    // so no question comes before it.
    const qsizetype before = desktop_->log().size();
    commands_->OpenFile();

    QCOMPARE(desktop_->log().mid(before + 1), withFolder(log, dir_->path()));
    const bool converted = outcome == ImportOutcome::Converted && name.endsWith(u".xml"_s);
    // Three cases: the converted text; for a failed or cancelled conversion the empty document
    // from before; and for the file that is not the importer's its own bytes.
    QCOMPARE(host_->document, converted ? ":20:CAMT\r\n"_ba : name.endsWith(u".xml"_s) ? QByteArray() : "<Document/>"_ba);
    // A converted document has no current file, so a later Save cannot write its text over the
    // bank's. Only the file opened as text becomes the current one.
    QCOMPARE(commands_->currentFile(), name.endsWith(u".sta"_s) ? path(name) : QString());
    if (outcome == ImportOutcome::Failed)
        QCOMPARE(desktop_->messageBoxes().constLast().detail, path(name) + u": not a statement"_s);
}

// Save has no file to write over, the bank's least of all: it asks for a name, and
// offers the bank file's with .sta.
void TestFileCommands::convertedDocumentIsSavedUnderANewName()
{
    TestImport import;
    import.result.utf8 = ":20:CAMT\r\n"_ba;
    commands_->setImport(&import);
    const QByteArray bankFile = "<Document>the bank's</Document>"_ba;
    QVERIFY(kbc::test::writeBytes(path(u"2026-12-24.camt.xml"_s), bankFile));
    desktop_->answerOpenDialog(path(u"2026-12-24.camt.xml"_s));
    commands_->OpenFile();

    // The answer is for a save dialog although the command below is a plain Save. If Save wrote
    // without asking, cleanup would find this answer unused.
    desktop_->answerSaveDialog(path(u"2026-12-24.camt.sta"_s));
    QVERIFY(commands_->SaveFile());
    QCOMPARE(desktop_->fileDialogs().constLast().kind, kbc::FileDialogKind::Save);
    // Only the last suffix is replaced: ".camt" stays and ".xml" becomes ".sta".
    QCOMPARE(desktop_->fileDialogs().constLast().settings.startName, path(u"2026-12-24.camt.sta"_s));
    // The bank's file has to keep its own bytes; the converted text goes to the new name alone.
    QCOMPARE(kbc::test::readBytes(path(u"2026-12-24.camt.xml"_s)), bankFile);
    QCOMPARE(kbc::test::readBytes(path(u"2026-12-24.camt.sta"_s)), ":20:CAMT\r\n"_ba);
    QCOMPARE(host_->windowCaption, kBaseCaption + u": "_s + path(u"2026-12-24.camt.sta"_s));
}

// Runs without a GUI application, so no display is needed: the dialogs and boxes come from the
// scripted desktop.
QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
