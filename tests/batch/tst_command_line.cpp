// kestrelbrookline-batch as users run it: option combinations against the bytes they
// must give, every destination, many files in place at once, and the failures, each
// with its exit status and with the files it must leave as they were.

#include "tests/support/camt_texts.h"
#include "tests/support/zip_builder.h"
#include "transforms/statement_transforms.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The exit statuses as the program documents them to its callers, written out here so that a
// changed status fails the tests. kSomeFailed also stands for a run in which the one file named
// failed. A dry run has one more, 3, which dryRunWritesNothing_data() defines for itself.
constexpr int kAllConverted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;


// The bytes of a file of the test data, whose folder the build gives as the macro
// KBC_TEST_DATA_DIR. The name is taken as Latin-1 and joined to the folder, so it may hold a
// subfolder too.
QByteArray sample(const char* name)
{
    return kbc::test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/") + QLatin1String(name));
}

// The editor's two buttons on the whole text, for the sample statements: the bytes and
// the summary that says what they did.
std::pair<QByteArray, QString> bothButtons(const QByteArray& text)
{
    // The order counts: Add Zeros fills values in CR LF text and leaves an LF text as it is, so it
    // has to work on the result of the first step. When Unix2Dos refuses, because a CR LF is there
    // already, it gets the text as it came. The text returned is the one after both steps,
    // whichever way the first went.
    const auto converted = kbc::Unix2Dos(text);
    const auto filled = kbc::AddZeros(converted.refused ? text : converted.text);
    const QString lineEnds = converted.refused
        ? u"line ends not converted (the file already has CR LF line ends)"_s
        : u"%1 line end%2 converted"_s.arg(converted.lineEndsConverted).arg(converted.lineEndsConverted == 1 ? "" : "s");
    // The counts are put in without thousands separators, while the program writes 1,234 for 1234.
    // The summary therefore matches the program's as long as a sample has fewer than 1,000 line
    // ends and values to fill. One is singular and zero is plural, as in "1 line end converted, 0
    // values filled".
    return {filled.text, lineEnds + u", %1 value%2 filled"_s.arg(filled.valuesFilled).arg(filled.valuesFilled == 1 ? "" : "s")};
}

// In the program's process: the disk "fills up", no more than 4 KB may be written to any file.
void limitFileSize()
{
    // Both the soft and the hard limit, in bytes, so that the program cannot raise it again. A
    // limit and an ignored signal outlive exec, which is why setting them in the child just before
    // the program starts is enough. The limit holds for regular files; what the program writes
    // into the pipes of standard output and standard error does not count.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of ending the program
}

// What a test sees of a run. The output is kept as bytes, because file names in the messages may
// be in an encoding that is not UTF-8 and would not survive a decoding. The starting values
// describe a run that did not end, so that a Run returned early fails the check of finished.
struct Run {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program in `dir`, so that the file names in its messages are the short ones.
Run runProgram(const QString& dir, const QStringList& arguments, const QByteArray& input = {},
               const std::function<void()>& childSetup = {})
{
    // childSetup runs in the child after QProcess has connected the three standard streams and
    // before the program is loaded. It may thus replace a stream, lower a limit or change the user
    // without touching the test's own process. Between fork and exec it should keep to plain
    // system calls, so the callers prepare file names as bytes beforehand.
    QProcess process;
    process.setWorkingDirectory(dir);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(KBC_BATCH_PROGRAM), arguments);
    Run run;
    // A program that could not be started leaves the Run as it was made, not finished and with
    // exit code -1, and the calling test fails at its first check.
    if (!process.waitForStarted())
        return run;
    process.write(input);
    // Closes the program's standard input once the bytes queued by write() have gone out. Without
    // it a program that reads standard input would wait for more until the time runs out. With no
    // input given, it sees the end of its input at once.
    process.closeWriteChannel();
    // While it waits, QProcess goes on feeding the input and collecting the output, so that inputs
    // and results larger than a pipe's buffer do not block the two processes against each other. A
    // program ended by a signal counts as not finished, which is how a death by SIGPIPE or SIGXFSZ
    // would show.
    run.finished = process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished)
        process.kill();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The arguments as printf's %b reads them (\0374 is the byte 0xFC), passed as bytes
// through the shell: QProcess would pass them as UTF-8.
Run runWithByteArguments(const QString& dir, const QStringList& arguments, const QString& locale = u"C"_s)
{
    // The shell command that becomes the program: $0 is the first word after the script in the
    // argument list below, the program's path, and exec lets it take the shell's place, so that
    // exit status and signals are its own.
    QString script = u"exec \"$0\""_s;
    // Each argument becomes a quoted command substitution whose printf turns the escapes into
    // bytes; M\0374ller.txt arrives as M, the byte 0xFC and ller.txt. The argument stands in
    // single quotes, so it must not hold one itself, and line ends at its end would be lost, as
    // the shell cuts them off the output of a substitution.
    for (const QString& argument : arguments)
        script += u" \"$(printf '%b' '"_s + argument + u"')\""_s;
    QProcess process;
    process.setWorkingDirectory(dir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"LANG"_s, u"LC_ALL"_s, u"LC_CTYPE"_s})
        environment.remove(name);
    // LC_ALL outweighs the other locale variables, so the program runs in the locale asked for
    // whatever the test was started in. With C and C.UTF-8 a test can show that the names are
    // handled alike in both.
    environment.insert(u"LC_ALL"_s, locale);
    process.setProcessEnvironment(environment);
    // Nothing is written to standard input and it is not closed either, so the arguments must name
    // a file: a program that read standard input here would wait until the 30 seconds are over and
    // count as not finished.
    process.start(u"/bin/sh"_s, {u"-c"_s, script, QStringLiteral(KBC_BATCH_PROGRAM)});
    Run run;
    run.finished = process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString literal(const QString& text)
{
    // For the fixed part of an expected message, whose dots, brackets and question marks must
    // stand for themselves. Tests join it to a real pattern where the system's wording is left
    // open, as in literal("...: cannot write: ") followed by ".+" and a line end.
    return QRegularExpression::escape(text);
}

bool matchesWhole(const QByteArray& text, const QString& pattern)
{
    // The pattern must cover the text from its first to its last character, so that an extra
    // message before or after the expected one fails the test. As a dot does not match a line end,
    // ".+" followed by a line end allows just one line there.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(QString::fromUtf8(text)).hasMatch();
}

// Every regular file below `dir` with its bytes, to tell what a run changed.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    // Looks into this one folder and does not go down into subfolders. QDir::Files without
    // QDir::System leaves out named pipes, so taking a snapshot does not open a pipe and wait for
    // its other end. QMap keeps the names sorted and compares names and bytes together, so a file
    // added, removed or altered makes two snapshots differ.
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        files.insert(info.fileName(), kbc::test::readBytes(info.filePath()));
    return files;
}

// The permission bits of every regular file below `dir`, in octal.
QMap<QString, QString> modes(const QString& dir)
{
    QMap<QString, QString> result;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        // stat() follows a symbolic link, so a link is listed with the bits of the file it points
        // to. The mask drops the file type and keeps the twelve permission bits, the set-ID and
        // sticky ones included: a mode of 0640 is shown as "640" and 02664 as "2664".
        struct stat status {};
        if (::stat(QFile::encodeName(info.filePath()).constData(), &status) == 0)
            result.insert(info.fileName(), QString::number(status.st_mode & 07777, 8));
    }
    return result;
}

// chmod() sets exactly the bits given, whereas a mode given at a file's creation is cut by the
// umask. A failure ends the test program, since what the tests go on to check would rest on
// permissions that are not there.
void setMode(const QString& path, int mode)
{
    if (::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        qFatal("cannot chmod %s", qPrintable(path));
}

// These three belong together and are used by tests throughout. The statement has four LF line
// ends and two values shorter than ten digits: 12345678 gets two zeros and 1 gets nine. That makes
// the four line ends and two values of the summary, so a change to one of the three has to be
// carried into the others.
const QByteArray kLfStatement = ":20:STARTUMSE\n:25:12345678\n:28:1\n:86:Miete\n";
const QByteArray kConverted = ":20:STARTUMSE\r\n:25:0012345678\r\n:28:0000000001\r\n:86:Miete\r\n";
const QString kBothSummary = u"4 line ends converted, 2 values filled"_s;

} // namespace

// Runs the program as a child process in a fresh folder for each row and checks what a user or a
// script would see: exit status, standard output, the exact messages and the files left behind.
// The _data slots fill the tables of the slots they are named after, which build the same set of
// files for each of their rows. Tests that need root, another user, a lease or a mount skip
// themselves where the system does not give it.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();

    void convertsToExpectedBytes_data();
    void convertsToExpectedBytes();
    void writesWhereTold_data();
    void writesWhereTold();
    void readsEveryKindOfInput_data();
    void readsEveryKindOfInput();
    void rewritesManyFilesInPlace();
    void failsAndLeavesFilesAsTheyWere_data();
    void failsAndLeavesFilesAsTheyWere();
    void keepsPermissionBitsInPlace_data();
    void keepsPermissionBitsInPlace();
    void leavesUnchangedFileInLockedFolder_data();
    void leavesUnchangedFileInLockedFolder();
    void doesNotWaitForFileHeldByAnotherProgram();
    void failedWriteLeavesTargetAsItWas_data();
    void failedWriteLeavesTargetAsItWas();
    void refusesToWriteItsOwnInput_data();
    void refusesToWriteItsOwnInput();
    void dryRunWritesNothing_data();
    void dryRunWritesNothing();
    void keepsBackupOfRewrittenFile_data();
    void keepsBackupOfRewrittenFile();
    void saysReadOnlyFileSystemInItsWords_data();
    void saysReadOnlyFileSystemInItsWords();
    void saysWhyAnotherUsersFileIsNotWritten_data();
    void saysWhyAnotherUsersFileIsNotWritten();
    void convertsTheSameFileOnce_data();
    void convertsTheSameFileOnce();
    void killedRunsLeaveNothingBehind();
    void keepsModificationTime_data();
    void keepsModificationTime();
    void convertsFilesNamedInAnotherEncoding_data();
    void convertsFilesNamedInAnotherEncoding();
    void verboseSaysWhereEachResultWent_data();
    void verboseSaysWhereEachResultWent();
    void rejectsUsageErrors_data();
    void rejectsUsageErrors();
    void quietKeepsErrors();
    void answersHelpAndVersion();
    void checksStatements_data();
    void checksStatements();
    void readsStatementsAsTheConverterDoes_data();
    void readsStatementsAsTheConverterDoes();
    void checkListsTheFirstProblems();
    void exportsEntries_data();
    void exportsEntries();
    void exportsJsonWithProblems();
    void exportsToPipesAndDevices_data();
    void exportsToPipesAndDevices();
    void exportsMt940_data();
    void exportsMt940();
    void refusesMt940OfBrokenStatement();
    void exportsEachFileIntoAFolder_data();
    void exportsEachFileIntoAFolder();
    void convertsCamtInTheEncodingGiven_data();
    void convertsCamtInTheEncodingGiven();
    void judgesMt940Export_data();
    void judgesMt940Export();
    void leavesTheOutputWhenAnExportIsNotWrittenWhole_data();
    void leavesTheOutputWhenAnExportIsNotWrittenWhole();
    void writesSwiftSamples_data();
    void writesSwiftSamples();
    void writesCamtThatPassesTheCheck_data();
    void writesCamtThatPassesTheCheck();
    void refusesToWriteWhileReading_data();
    void refusesToWriteWhileReading();
    void checksCamt_data();
    void checksCamt();
    void exportsCamt_data();
    void exportsCamt();
    void leavesCamtAsItIs_data();
    void leavesCamtAsItIs();

private:
    // The folder of the row being tested, which is also the program's working directory. Messages
    // therefore show short names such as statement.txt, while the test itself reaches the files
    // through path().
    std::unique_ptr<kbc::test::TemporaryFolder> dir_;
    QString path(const QString& name) const { return dir_->filePath(name); }
};

// Qt Test calls this before each test function and before each row of its table. Assigning the new
// folder destroys the object of the row before, so no row sees another's files. A check that fails
// here keeps the row from running.
void TestCommandLine::init()
{
    dir_ = std::make_unique<kbc::test::TemporaryFolder>();
    QVERIFY(dir_->isValid());
}

void TestCommandLine::convertsToExpectedBytes_data()
{
    // The program is run with the options on a file holding the input, and the result comes on
    // standard output: the expected bytes and the summary line are exact, without patterns. Rows
    // go from line ends alone to values alone, then both, then the encodings.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("summary");

    const QStringList format = {u"--format-text"_s};
    const QStringList zeros = {u"--add-zeros"_s};
    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    const QString refused = u"line ends not converted (the file already has CR LF line ends)"_s;

    // Three LFs make three line ends, the empty line at the end included, and each gets its CR.
    QTest::newRow("format text, LF") << format << QByteArray(":20:A\n:28:1\n\n") << QByteArray(":20:A\r\n:28:1\r\n\r\n")
                                     << u"3 line ends converted"_s;
    // A CR without an LF after it is data to Format text: it stays, and it does not count as a CR
    // LF that would refuse the conversion.
    QTest::newRow("format text, bare CR kept") << format << QByteArray("a\rb\n") << QByteArray("a\rb\r\n")
                                               << u"1 line end converted"_s;
    // One CR LF anywhere refuses the whole text, so the two bare LFs around it stay as well. That
    // is no failure: the bytes come out as they went in, the summary says why, and the exit status
    // is 0.
    QTest::newRow("format text refused on one CR LF") << format << QByteArray(":20:A\n:28:1\r\n:28:2\n")
                                                      << QByteArray(":20:A\n:28:1\r\n:28:2\n") << refused;
    // The last value ends at the end of the file instead of at a line end and is filled all the
    // same, without a CR LF being added. 123 gets seven zeros and 5 gets nine, both to a width of
    // ten.
    QTest::newRow("add zeros, tail without CR LF kept and filled")
        << zeros << QByteArray(":20:A\r\n:25:123\r\n:28:5") << QByteArray(":20:A\r\n:25:0000000123\r\n:28:0000000005")
        << u"2 values filled"_s;
    QTest::newRow("add zeros, LF only left as it is") << zeros << kLfStatement << kLfStatement << u"0 values filled"_s;
    // Three limits in one text: 0123456789 has its ten digits already, 1/1 is not made of digits
    // alone, and 7 is the one value left to fill, hence "1 value filled".
    QTest::newRow("add zeros, ten digits and non-digits kept")
        << zeros << QByteArray(":25:0123456789\r\n:28:1/1\r\n:28:7\r\n")
        << QByteArray(":25:0123456789\r\n:28:1/1\r\n:28:0000000007\r\n") << u"1 value filled"_s;
    QTest::newRow("both, LF") << both << kLfStatement << kConverted << kBothSummary;
    // The refusal of the first command does not stop the second: the values are filled in the text
    // as it came, and the summary names both outcomes.
    QTest::newRow("both, CR LF: Add Zeros alone")
        << both << QByteArray(":25:42\r\n:28:1") << QByteArray(":25:0000000042\r\n:28:0000000001")
        << refused + u", 2 values filled"_s;
    // The byte order mark stands before the colon of :25:, which must still be seen as the start
    // of a line. The mark itself stays at the front of the result.
    QTest::newRow("both, UTF-8 BOM with :25: first")
        << both << QByteArray("\xEF\xBB\xBF:25:123\n:86:\xC3\x9C\n")
        << QByteArray("\xEF\xBB\xBF:25:0000000123\r\n:86:\xC3\x9C\r\n") << u"2 line ends converted, 1 value filled"_s;
    // The literal is split after the escape because a hexadecimal escape goes on as long as
    // hexadecimal digits follow, and the b and e of the word are such digits. The byte 0xDC must
    // come out unchanged: the text is not turned into UTF-8 on its way.
    QTest::newRow("both, ISO-8859-1 bytes kept")
        << both << QByteArray(":86:\xDC" "berweisung\n:28:7\n") << QByteArray(":86:\xDC" "berweisung\r\n:28:0000000007\r\n")
        << u"2 line ends converted, 1 value filled"_s;
    // The result keeps the encoding and the byte order mark of the input, so inserted CRs and
    // zeros are two bytes wide here. The counts in the summary are of line ends and values, the
    // same as for the text in UTF-8.
    QTest::newRow("both, UTF-16LE with BOM")
        << both << kbc::test::utf16WithBom(u":25:123\n:86:\u00DC\u20AC\n"_s, QStringConverter::Utf16LE)
        << kbc::test::utf16WithBom(u":25:0000000123\r\n:86:\u00DC\u20AC\r\n"_s, QStringConverter::Utf16LE)
        << u"2 line ends converted, 1 value filled"_s;
    QTest::newRow("add zeros, UTF-16BE with BOM")
        << zeros << kbc::test::utf16WithBom(u":28:1\r\n:28:22"_s, QStringConverter::Utf16BE)
        << kbc::test::utf16WithBom(u":28:0000000001\r\n:28:0000000022"_s, QStringConverter::Utf16BE) << u"2 values filled"_s;
    // With no mark to go by, the program has to tell the encoding and its byte order from the
    // bytes, and the result must not gain a mark.
    QTest::newRow("both, UTF-16LE without BOM")
        << both << kbc::test::utf16WithoutBom(u":25:123\n:86:\u00DC\u20AC\n"_s, QStringConverter::Utf16LE)
        << kbc::test::utf16WithoutBom(u":25:0000000123\r\n:86:\u00DC\u20AC\r\n"_s, QStringConverter::Utf16LE)
        << u"2 line ends converted, 1 value filled"_s;
    QTest::newRow("format text, UTF-16BE without BOM")
        << format << kbc::test::utf16WithoutBom(u":20:A\n:28:1\n"_s, QStringConverter::Utf16BE)
        << kbc::test::utf16WithoutBom(u":20:A\r\n:28:1\r\n"_s, QStringConverter::Utf16BE) << u"2 line ends converted"_s;
    // A text of 1,234 empty lines gives 2,468 bytes and a count long enough to show the separator
    // in the summary.
    QTest::newRow("thousands separator") << format << QByteArray(1234, '\n') << QByteArray(1234, '\n').replace("\n", "\r\n")
                                         << u"1,234 line ends converted"_s;
    // Nothing to do is a success: no output, both counts zero and the plural in the message.
    QTest::newRow("empty file") << both << QByteArray() << QByteArray() << u"0 line ends converted, 0 values filled"_s;

    // Each sample gives two rows, as it is and with its CR LFs turned into LFs, so six in all.
    // What is expected comes from the transforms called directly, so these rows show that the
    // program does to a real statement what the functions do; the exact bytes of the transforms
    // are pinned by the rows above.
    for (const char* name : {"ing-dos.txt", "sparkasse.txt", "volksbankenraiffeisenbanken.txt"}) {
        const QByteArray statement = sample(name);
        const QByteArray lf = QByteArray(statement).replace("\r\n", "\n");
        const auto [expected, summary] = bothButtons(statement);
        const auto [expectedFromLf, summaryFromLf] = bothButtons(lf);
        QTest::addRow("sample %s, both", name) << both << statement << expected << summary;
        QTest::addRow("sample %s as LF, both", name) << both << lf << expectedFromLf << summaryFromLf;
    }
}

void TestCommandLine::convertsToExpectedBytes()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QFETCH(QString, summary);
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), input);

    const Run run = runProgram(dir_->path(), options + QStringList{u"statement.txt"_s});

    QVERIFY(run.finished);
    QCOMPARE(run.out, expected);
    // The summary goes to standard error even when the result goes to standard output, so that the
    // result can be piped on without a message in it.
    QCOMPARE(QString::fromUtf8(run.err), u"statement.txt: "_s + summary + u"\n"_s);
    QCOMPARE(run.exitCode, kAllConverted);
}

void TestCommandLine::writesWhereTold_data()
{
    // Each row names the arguments, whether the statement is fed through standard input, the file
    // that must hold the result and the name the summary uses. That last one is the input's name
    // and not the output's, which is why "-o out.txt" is still reported as statement.txt.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("feedsStandardInput");
    QTest::addColumn<QString>("resultFile"); // empty: standard output
    QTest::addColumn<QString>("summaryName");

    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    const QString input = u"statement.txt"_s;
    const QString stdinName = u"standard input"_s;
    QTest::newRow("FILE to standard output") << both + QStringList{input} << false << QString() << input;
    QTest::newRow("standard input implied") << both << true << QString() << stdinName;
    QTest::newRow("standard input as -") << both + QStringList{u"-"_s} << true << QString() << stdinName;
    // Add Zeros alone on standard input. The test gives this row another input than the others,
    // one in CR LF form, as the command would find nothing to fill in LF text.
    QTest::newRow("standard input, Add Zeros streamed")
        << QStringList{u"--add-zeros"_s} << true << QString() << stdinName;
    QTest::newRow("-o a new file") << both + QStringList{u"-o"_s, u"out.txt"_s, input} << false << u"out.txt"_s << input;
    QTest::newRow("-o over an existing file")
        << both + QStringList{u"-o"_s, u"old.txt"_s, input} << false << u"old.txt"_s << input;
    QTest::newRow("-o -") << both + QStringList{u"-o"_s, u"-"_s, input} << false << QString() << input;
    QTest::newRow("standard input to -o") << both + QStringList{u"-o"_s, u"out.txt"_s} << true << u"out.txt"_s << stdinName;
    QTest::newRow("--in-place") << both + QStringList{u"--in-place"_s, input} << false << input << input;
    // After "--" even "--backup=x" names a file.
    QTest::newRow("--in-place -- --backup=x") << both + QStringList{u"--in-place"_s, u"--"_s, u"--backup=x"_s} << false
                                              << u"--backup=x"_s << u"--backup=x"_s;
    // The path is opened by its name, like an output file, yet leads to the pipe QProcess reads
    // from. It must be written into and not replaced as a regular file would be.
    QTest::newRow("-o /dev/stdout, a pipe with its reader")
        << both + QStringList{u"-o"_s, u"/dev/stdout"_s, input} << false << QString() << input;
}

void TestCommandLine::writesWhereTold()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, feedsStandardInput);
    QFETCH(QString, resultFile);
    QFETCH(QString, summaryName);
    // Add Zeros alone leaves the LF statement as it is; a CR LF one gets its values filled.
    const bool zerosOnly = !arguments.contains(u"--format-text"_s);
    // Both inputs are chosen to end in the same bytes, so one comparison with kConverted serves
    // every row. For Add Zeros alone the input is the finished statement with the ten digits of
    // :28: cut back to 1: its line ends are right and one value is left to fill.
    const QByteArray input = zerosOnly ? QByteArray(kConverted).replace("0000000001", "1") : kLfStatement;
    const QString summary = zerosOnly ? u"1 value filled"_s : kBothSummary;
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), input);
    kbc::test::writeBytesOrStop(path(u"old.txt"_s), "old content\r\n");
    if (arguments.contains(u"--"_s))
        kbc::test::writeBytesOrStop(path(arguments.last()), input);

    const Run run = runProgram(dir_->path(), arguments, feedsStandardInput ? input : QByteArray());

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kAllConverted);
    // The result is looked for where the row says it goes. When that is a file, standard output
    // must stay empty, which shows that the program does not write the result twice.
    QCOMPARE(resultFile.isEmpty() ? run.out : kbc::test::readBytes(path(resultFile)), kConverted);
    if (!resultFile.isEmpty())
        QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), summaryName + u": "_s + summary + u"\n"_s);
    if (arguments.contains(u"--"_s)) // no backup: the option was a file's name
        QCOMPARE(kbc::test::namesIn(dir_->path()), (QList<QByteArray>{"--backup=x", "old.txt", "statement.txt"}));
}

// Inputs that are not read the usual way: files of the system, which give their size as
// 0, and files given as standard input, small (read whole) and large (mapped), read
// from where they stand.
void TestCommandLine::readsEveryKindOfInput_data()
{
    // A null content is told from an empty one here: null means that the system provides the file
    // and the test must not write it. The offset counts bytes and is where standard input stands
    // when the program starts, so what lies before it must not show in the result.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("content"); // written to `input` first, unless null
    QTest::addColumn<bool>("asStandardInput");
    QTest::addColumn<qint64>("offset"); // of standard input when the program starts

    QByteArray large;
    while (large.size() < 3 * 1024 * 1024)
        large += kLfStatement;
    const QString system = u"/proc/version"_s;
    const QString statement = u"statement.txt"_s;
    QTest::newRow("file of the system, size 0, named") << system << QByteArray() << false << qint64(0);
    QTest::newRow("file of the system, size 0, as standard input") << system << QByteArray() << true << qint64(0);
    QTest::newRow("file as standard input") << statement << kLfStatement << true << qint64(0);
    QTest::newRow("file as standard input, past its first line") << statement << kLfStatement << true << qint64(12);
    QTest::newRow("large file as standard input") << statement << large << true << qint64(0);
    QTest::newRow("large file as standard input, past its first line") << statement << large << true << qint64(12);
    QTest::newRow("large CR LF file as standard input")
        << statement << QByteArray(large).replace("\n", "\r\n") << true << qint64(0);
}

void TestCommandLine::readsEveryKindOfInput()
{
    QFETCH(QString, input);
    QFETCH(QByteArray, content);
    QFETCH(bool, asStandardInput);
    QFETCH(qint64, offset);
    // QDir::filePath() returns an absolute name as it is, so /proc/version stays itself while
    // statement.txt is placed in the test's folder.
    const QString file = QDir(dir_->path()).filePath(input);
    if (!content.isNull())
        kbc::test::writeBytesOrStop(file, content);
    // Worked out from the bytes from the offset on, since that is what a reader of the open
    // descriptor gets. The transforms are called directly, so a way of reading that loses or
    // repeats a piece would show as a difference.
    const QByteArray expected = bothButtons(kbc::test::readBytes(file).mid(offset)).first;
    // Guards the comparison at the end: were nothing read from the file here, an empty output of
    // the program would pass for a right one.
    QVERIFY(!expected.isEmpty());
    const QByteArray fileName = QFile::encodeName(file);
    // In the child, before the program starts: standard input opened on the file, at the offset.
    const auto openAsStandardInput = [&fileName, offset] {
        // The descriptor made by dup2() shares its file position with the first, and the position
        // survives exec, so the program starts reading at the offset. Exit code 99 is none of the
        // program's own and tells a failed setup apart from a failed conversion. The name was
        // turned into bytes before the fork.
        const int fd = ::open(fileName.constData(), O_RDONLY);
        if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0 || ::lseek(STDIN_FILENO, offset, SEEK_SET) != offset)
            ::_exit(99);
        ::close(fd);
    };
    // Quiet, so that standard error must be empty and a message about the unusual input would fail
    // the test.
    QStringList arguments = {u"-q"_s, u"--format-text"_s, u"--add-zeros"_s};
    if (!asStandardInput)
        arguments.append(input);

    const Run run = runProgram(dir_->path(), arguments, {},
                               asStandardInput ? std::function<void()>(openAsStandardInput) : std::function<void()>());

    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, kAllConverted);
    QCOMPARE(run.out, expected);
}

void TestCommandLine::rewritesManyFilesInPlace()
{
    // One file of the batch, with its bytes before and after and the permissions it must still
    // have when it has been rewritten. Where before and after are equal, the file must not be
    // rewritten.
    struct Statement {
        QString name;
        QByteArray before;
        QByteArray after;
        QFile::Permissions permissions;
    };
    // Two sets of bits, given out in turn below, so that neighbouring files differ. A rewrite that
    // gave its new file the default permissions, or those of another file handled at the same
    // time, would be seen.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions executable = ownerOnly | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    QList<Statement> statements;
    for (int i = 0; i < 10; ++i)
        statements.append({u"lf%1.txt"_s.arg(i), kLfStatement, kConverted, i % 2 ? ownerOnly : executable});
    statements.append({u"utf16.txt"_s, kbc::test::utf16WithBom(QString::fromLatin1(kLfStatement), QStringConverter::Utf16LE),
                       kbc::test::utf16WithBom(QString::fromLatin1(kConverted), QStringConverter::Utf16LE), ownerOnly});
    statements.append({u"done.txt"_s, kConverted, kConverted, executable});
    // Four jobs for twelve files, so several are rewritten at the same time and there are more
    // files than jobs.
    QStringList arguments = {u"--format-text"_s, u"--add-zeros"_s, u"--in-place"_s, u"-j"_s, u"4"_s};
    QString expectedSummaries;
    for (Statement& statement : statements) {
        kbc::test::writeBytesOrStop(path(statement.name), statement.before);
        QVERIFY(QFile::setPermissions(path(statement.name), statement.permissions));
        // Read back rather than compared with what was set: Qt reports the bits of the current
        // user on top of the owner's, and the check after the run reads them the same way.
        statement.permissions = QFile::permissions(path(statement.name)); // with the user's own bits
        arguments.append(statement.name);
        // The summaries are put together in the order in which the files are named, and the
        // program must print them so although four files are worked on at once. One finished early
        // has to wait for its turn.
        expectedSummaries += statement.name + u": "_s
            + (statement.before == statement.after
                   ? u"line ends not converted (the file already has CR LF line ends), 0 values filled"_s
                   : kBothSummary)
            + u"\n"_s;
    }
    // Ten LF files and the UTF-16 one make eleven changed, and done.txt is the one unchanged. The
    // line with the totals comes after the summaries.
    expectedSummaries += u"12 files: 11 changed, 1 unchanged, 0 failed\n"_s;
    // The number of the file in its file system. A rewrite puts a new file in the old one's place
    // and so changes the number, even where the bytes are the same; an equal number shows that
    // done.txt was left alone.
    const auto inodeOf = [this](const QString& name) {
        struct stat info {};
        ::stat(QFile::encodeName(path(name)).constData(), &info);
        return info.st_ino;
    };
    const auto untouchedInode = inodeOf(u"done.txt"_s);

    const Run run = runProgram(dir_->path(), arguments);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kAllConverted);
    QCOMPARE(QString::fromUtf8(run.err), expectedSummaries);
    for (const Statement& statement : statements) {
        QCOMPARE(kbc::test::readBytes(path(statement.name)), statement.after);
        QCOMPARE(QFile::permissions(path(statement.name)), statement.permissions);
    }
    QCOMPARE(inodeOf(u"done.txt"_s), untouchedInode);
    QCOMPARE(kbc::test::namesIn(dir_->path()).size(), statements.size()); // no temporary files left
}

void TestCommandLine::failsAndLeavesFilesAsTheyWere_data()
{
    // The messages are a pattern for the whole of standard error, and the last column lists the
    // files that must hold the converted text afterwards. Every other file must keep its bytes, so
    // an empty list means that the run changed nothing.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("messages"); // a pattern for all of standard error
    QTest::addColumn<QStringList>("converted");

    const QString program = u"kestrelbrookline-batch: "_s;
    const QStringList zeros = {u"--format-text"_s, u"--add-zeros"_s};
    QTest::newRow("missing file") << zeros + QStringList{u"missing.txt"_s}
                                  << literal(program + u"missing.txt: cannot open: No such file or directory\n"_s)
                                  << QStringList();
    QTest::newRow("directory") << zeros + QStringList{u"folder"_s}
                               << literal(program + u"folder: not read: it is a directory\n"_s) << QStringList();
    // Opening a named pipe for reading waits for a writer, and here none comes. The program has to
    // see from the file's type that it is a pipe; one that opened it would still be waiting when
    // the 30 seconds are over.
    QTest::newRow("named pipe, never opened") << zeros + QStringList{u"fifo"_s}
                                              << literal(program + u"fifo: not read: it is a named pipe (FIFO)\n"_s)
                                              << QStringList();
    QTest::newRow("device") << zeros + QStringList{u"/dev/zero"_s}
                            << literal(program + u"/dev/zero: not read: it is a device\n"_s) << QStringList();
    // The input fails before the output is touched: target.txt must keep its old content instead
    // of being emptied for a result that never comes.
    QTest::newRow("missing input, existing output")
        << zeros + QStringList{u"-o"_s, u"target.txt"_s, u"missing.txt"_s}
        << literal(program + u"missing.txt: cannot open: No such file or directory\n"_s) << QStringList();
    QTest::newRow("output is a directory") << zeros + QStringList{u"-o"_s, u"folder"_s, u"statement.txt"_s}
                                           << literal(program + u"folder: not written: it is a directory\n"_s)
                                           << QStringList();
    // The system's reason is left open as ".+", while the name and the words before it are fixed.
    // The error names the output, as that is where the user has to look.
    QTest::newRow("output in a missing directory")
        << zeros + QStringList{u"-o"_s, u"nowhere/out.txt"_s, u"statement.txt"_s}
        << literal(program + u"nowhere/out.txt: cannot write: "_s) + u".+\n"_s << QStringList();
    // A blocking open for writing would wait for a reader just as one for reading waits for a
    // writer, so the program must find out without waiting and say so.
    QTest::newRow("-o onto a named pipe that nothing reads")
        << zeros + QStringList{u"-o"_s, u"fifo"_s, u"statement.txt"_s}
        << literal(program + u"fifo: not written: it is a named pipe that nothing reads\n"_s) << QStringList();
    QTest::newRow("-o onto a looping symbolic link")
        << zeros + QStringList{u"-o"_s, u"loop"_s, u"statement.txt"_s}
        << literal(program + u"loop: cannot write: Too many levels of symbolic links\n"_s) << QStringList();
    // The device /dev/full can be opened, but each write to it fails with "No space left on
    // device". So this row reaches an error that comes while writing and not at the open.
    QTest::newRow("output device full") << zeros + QStringList{u"-o"_s, u"/dev/full"_s, u"statement.txt"_s}
                                        << literal(program + u"/dev/full: cannot write: No space left on device\n"_s)
                                        << QStringList();
    QTest::newRow("UTF-16 that does not decode, in place")
        << zeros + QStringList{u"--in-place"_s, u"odd-utf16.txt"_s}
        << literal(program + u"odd-utf16.txt: cannot decode: "_s) + u".+\n"_s << QStringList();
    QTest::newRow("read-only file, in place")
        << zeros + QStringList{u"--in-place"_s, u"readonly.txt"_s}
        << literal(program + u"readonly.txt: not written: it is read-only\n"_s) << QStringList();
    // Mode 0400 instead of 0444: the owner may read the file and nobody else may do anything with
    // it. It counts as read-only just the same.
    QTest::newRow("file only its owner may read, in place")
        << zeros + QStringList{u"--in-place"_s, u"owner-read.txt"_s}
        << literal(program + u"owner-read.txt: not written: it is read-only\n"_s) << QStringList();
    // The refused file stands between two good ones, with two jobs: its error line must come in
    // its place among the summaries, the totals must count two changed and one failed, and the
    // good files must be converted all the same. One failure is enough for exit status 1.
    QTest::newRow("read-only file among others, in place")
        << zeros + QStringList{u"--in-place"_s, u"-j"_s, u"2"_s, u"statement.txt"_s, u"readonly.txt"_s, u"other.txt"_s}
        << literal(u"statement.txt: "_s + kBothSummary + u"\n"_s + program
                   + u"readonly.txt: not written: it is read-only\n"_s + u"other.txt: "_s + kBothSummary + u"\n"_s
                   + u"3 files: 2 changed, 0 unchanged, 1 failed\n"_s)
        << QStringList{u"statement.txt"_s, u"other.txt"_s};
    QTest::newRow("-o over a read-only file") << zeros + QStringList{u"-o"_s, u"readonly.txt"_s, u"statement.txt"_s}
                                              << literal(program + u"readonly.txt: not written: it is read-only\n"_s)
                                              << QStringList();
    // An export takes the same care of its output as a converted statement.
    const QStringList exportCsv = {u"--export"_s, u"csv"_s, u"-q"_s};
    // With -q in the shared arguments the warnings about the statement's content are not printed,
    // so the pattern has to cover the one error line and nothing else.
    QTest::newRow("export to a directory") << exportCsv + QStringList{u"-o"_s, u"folder"_s, u"statement.txt"_s}
                                           << literal(program + u"folder: not written: it is a directory\n"_s)
                                           << QStringList();
    QTest::newRow("export over a read-only file")
        << exportCsv + QStringList{u"-o"_s, u"readonly.txt"_s, u"statement.txt"_s}
        << literal(program + u"readonly.txt: not written: it is read-only\n"_s) << QStringList();
    QTest::newRow("export into a missing directory")
        << exportCsv + QStringList{u"-o"_s, u"nowhere/out.csv"_s, u"statement.txt"_s}
        << literal(program + u"nowhere/out.csv: cannot write: "_s) + u".+\n"_s << QStringList();
    QTest::newRow("export onto a named pipe that nothing reads")
        << exportCsv + QStringList{u"-o"_s, u"fifo"_s, u"statement.txt"_s}
        << literal(program + u"fifo: not written: it is a named pipe that nothing reads\n"_s) << QStringList();
    QTest::newRow("export onto a looping symbolic link")
        << exportCsv + QStringList{u"-o"_s, u"loop"_s, u"statement.txt"_s}
        << literal(program + u"loop: cannot write: Too many levels of symbolic links\n"_s) << QStringList();
    QTest::newRow("export to a full device") << exportCsv + QStringList{u"-o"_s, u"/dev/full"_s, u"statement.txt"_s}
                                             << literal(program + u"/dev/full: cannot write: No space left on device\n"_s)
                                             << QStringList();
    // A missing file does not end the run: the one named after it is still converted and reported
    // after the error.
    QTest::newRow("the others are still done")
        << zeros + QStringList{u"--in-place"_s, u"statement.txt"_s, u"missing.txt"_s, u"other.txt"_s}
        << literal(u"statement.txt: "_s + kBothSummary + u"\n"_s + program
                   + u"missing.txt: cannot open: No such file or directory\n"_s + u"other.txt: "_s + kBothSummary
                   + u"\n3 files: 2 changed, 0 unchanged, 1 failed\n"_s)
        << QStringList{u"statement.txt"_s, u"other.txt"_s};
}

void TestCommandLine::failsAndLeavesFilesAsTheyWere()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, messages);
    QFETCH(QStringList, converted);
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), kLfStatement);
    kbc::test::writeBytesOrStop(path(u"other.txt"_s), kLfStatement);
    kbc::test::writeBytesOrStop(path(u"target.txt"_s), "what was there\r\n");
    // Seven bytes: the mark FF FE, the two characters ':' and '2' in two bytes each, and half of a
    // third. The length is given because of the zero bytes inside, and the literal is split
    // because a digit after \0 would be read as part of the octal escape.
    kbc::test::writeBytesOrStop(path(u"odd-utf16.txt"_s), QByteArray("\xFF\xFE:\0" "2\0" "8", 7));
    QVERIFY(QDir(dir_->path()).mkdir(u"folder"_s));
    QCOMPARE(::mkfifo(QFile::encodeName(path(u"fifo"_s)).constData(), 0600), 0);
    // A link that points to itself: following it does not end, and the system answers with "Too
    // many levels of symbolic links".
    QVERIFY(QFile::link(u"loop"_s, path(u"loop"_s)));
    // Root could write this file in spite of its bits, and the rows do not skip for root. The
    // refusal must therefore come from a look at the permissions and not from a write that fails.
    kbc::test::writeBytesOrStop(path(u"readonly.txt"_s), kLfStatement);
    setMode(path(u"readonly.txt"_s), 0444);
    kbc::test::writeBytesOrStop(path(u"owner-read.txt"_s), kLfStatement);
    setMode(path(u"owner-read.txt"_s), 0400);
    // Taken when all the files stand as the program will find them, and for every row the same
    // set, so that a run that touched a file its arguments do not name would be noticed too.
    const QMap<QString, QByteArray> before = snapshot(dir_->path());
    const QMap<QString, QString> modesBefore = modes(dir_->path());

    const Run run = runProgram(dir_->path(), arguments);

    QVERIFY2(run.finished, "the program did not end (did it open the named pipe?)");
    QCOMPARE(run.exitCode, kSomeFailed);
    QVERIFY2(matchesWhole(run.err, messages), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    // Starts from the state before the run and replaces the files that should be converted. A
    // leftover file or a missing one makes the maps differ just as wrong bytes do, and the
    // permissions are compared apart from them.
    QMap<QString, QByteArray> expected = before;
    for (const QString& name : converted)
        expected[name] = kConverted;
    QCOMPARE(snapshot(dir_->path()), expected);
    QCOMPARE(modes(dir_->path()), modesBefore);
}

// Root may write any file; the rewritten one must still get exactly the bits the old one had.
void TestCommandLine::keepsPermissionBitsInPlace_data()
{
    // The modes are octal numbers. Among them are one in which the group may write but the owner
    // may not, one the owner may not read, and one with the set-group-ID bit, which the rewritten
    // file has to get back like the others.
    QTest::addColumn<int>("mode");

    QTest::newRow("rw-r-----") << 0640;
    QTest::newRow("rw-------") << 0600;
    QTest::newRow("rw-rw-r--") << 0664;
    QTest::newRow("rwxr-x---") << 0750;
    QTest::newRow("r--rw-r--, the group may write") << 0464;
    QTest::newRow("-w-r-----, the owner may not read") << 0240;
    QTest::newRow("rw-rw-r-- with set-group-ID") << 02664;
}

void TestCommandLine::keepsPermissionBitsInPlace()
{
    QFETCH(int, mode);
    if (::geteuid() != 0 && !(mode & 0600))
        QSKIP("only root may rewrite a file that its owner may not read or write");
    // One statement in UTF-8 and one in UTF-16, so that the bits are checked for both forms of
    // text in one run. The mode is set after the writing, since a mode such as 0464 could keep the
    // owner from filling the file.
    for (const QString& name : {u"utf8.txt"_s, u"utf16.txt"_s}) {
        const bool utf16 = name == u"utf16.txt"_s;
        kbc::test::writeBytesOrStop(path(name), utf16 ? kbc::test::utf16WithBom(QString::fromLatin1(kLfStatement), QStringConverter::Utf16LE)
                                                      : kLfStatement);
        setMode(path(name), mode);
    }

    const Run run = runProgram(dir_->path(), {u"--format-text"_s, u"--add-zeros"_s, u"--in-place"_s, u"utf8.txt"_s,
                                              u"utf16.txt"_s});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kAllConverted);
    QCOMPARE(kbc::test::readBytes(path(u"utf8.txt"_s)), kConverted);
    // Octal without a leading zero, the form modes() gives: 0640 is compared as "640" and 02664 as
    // "2664". The map holds the two files and no other, so a leftover file fails the test as well.
    const QString octal = QString::number(mode, 8);
    QCOMPARE(modes(dir_->path()), (QMap<QString, QString>{{u"utf8.txt"_s, octal}, {u"utf16.txt"_s, octal}}));
}

void TestCommandLine::leavesUnchangedFileInLockedFolder_data()
{
    // The content is what the file holds before and after the run in every row. An empty summary
    // marks the rows where a change is needed and the run must fail; the others must succeed with
    // that summary.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("summary"); // empty: the file needs a change that cannot be written

    const QStringList zeros = {u"--add-zeros"_s};
    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    const QString refused = u"line ends not converted (the file already has CR LF line ends)"_s;
    QTest::newRow("add zeros, nothing to fill") << zeros << kConverted << u"0 values filled"_s;
    // LF text has values that look short, but Add Zeros works on CR LF lines. Nothing would
    // change, so nothing has to be written.
    QTest::newRow("add zeros, LF only") << zeros << kLfStatement << u"0 values filled"_s;
    QTest::newRow("add zeros, UTF-8 BOM, nothing to fill")
        << zeros << QByteArray("\xEF\xBB\xBF" + kConverted) << u"0 values filled"_s;
    QTest::newRow("both, CR LF, nothing to fill") << both << kConverted << refused + u", 0 values filled"_s;
    QTest::newRow("both, a single line without line end")
        << both << QByteArray(":28:0000000001") << u"0 line ends converted, 0 values filled"_s;
    QTest::newRow("both, empty file") << both << QByteArray() << u"0 line ends converted, 0 values filled"_s;
    QTest::newRow("add zeros, UTF-16, nothing to fill")
        << zeros << kbc::test::utf16WithBom(QString::fromLatin1(kConverted), QStringConverter::Utf16LE)
        << u"0 values filled"_s;
    // The one value to fill comes after 20,000 lines of 16 bytes, 320,000 bytes in. The need for a
    // change shows late, when much of the file has been gone through, and the run must then still
    // fail with the file untouched.
    QTest::newRow("add zeros, a value to fill far down")
        << zeros << QByteArray(QByteArray(":28:0000000001\r\n").repeated(20'000) + ":28:1") << QString();
    QTest::newRow("both, LF to convert") << both << kLfStatement << QString();
}

// A file that needs no change is not written at all, so that a folder where no new file
// may be made does not stop it; one that does need a change fails there, untouched.
void TestCommandLine::leavesUnchangedFileInLockedFolder()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, content);
    QFETCH(QString, summary);
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), content);
    // Anyone may write into the file itself, but the folder takes no new names. A rewrite by way
    // of a new file cannot succeed here, and the program must not fall back on writing into the
    // old file in place, which would leave it half written if the run were cut off.
    setMode(path(u"statement.txt"_s), 0666);
    setMode(dir_->path(), 0555);
    // A guard instead of a last line, because a failed check returns from the middle of the test.
    // The owner needs the right to write into the folder again before the files in it can be
    // removed.
    const auto restore = qScopeGuard([this] { setMode(dir_->path(), 0700); });
    // Root may write into any folder: the program then runs as nobody.
    const bool root = ::geteuid() == 0;
    // For a user other than root this does nothing. The order is fixed: after setuid() the process
    // may no longer change its groups, so the extra groups go first, then the group and last the
    // user. Exit code 125 tells that the change failed, before the program is even loaded.
    const auto asNobody = [root] {
        constexpr id_t kNobody = 65534;
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(125);
    };

    // The build may sit in a folder that nobody may enter (a clone under /root).
    if (root && runProgram(dir_->path(), {u"--version"_s}, {}, asNobody).exitCode != kAllConverted)
        QSKIP("the program cannot be run as nobody from where it was built");

    const Run run = runProgram(dir_->path(), options + QStringList{u"--in-place"_s, u"statement.txt"_s}, {}, asNobody);

    QVERIFY(run.finished);
    if (summary.isEmpty()) {
        QCOMPARE(run.exitCode, kSomeFailed);
        // The beginning is compared and the system's reason is not, so the test rests on which
        // file is named and that it is the writing that failed.
        QVERIFY2(run.err.startsWith("kestrelbrookline-batch: statement.txt: cannot write: "), run.err.constData());
    } else {
        QCOMPARE(QString::fromUtf8(run.err), u"statement.txt: "_s + summary + u"\n"_s);
        QCOMPARE(run.exitCode, kAllConverted);
    }
    QCOMPARE(kbc::test::readBytes(path(u"statement.txt"_s)), content);
    // Holds for both outcomes: neither a run that had nothing to write nor one that could not
    // write may leave a temporary file in the folder.
    QCOMPARE(kbc::test::namesIn(dir_->path()), QList<QByteArray>{"statement.txt"});
}

// A file another program holds with a lease (as a file server does for its clients) makes
// a blocking open wait until the lease is given up; the program must not wait for it.
void TestCommandLine::doesNotWaitForFileHeldByAnotherProgram()
{
    kbc::test::writeBytesOrStop(path(u"held.txt"_s), kLfStatement);
    // O_CLOEXEC keeps the descriptor from being handed to the program. The lease must be held by
    // this process alone, so that the program's open is one by another process.
    const int fd = ::open(QFile::encodeName(path(u"held.txt"_s)).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    // The lease's holder is told with a signal when another program opens the file.
    const auto oldHandler = std::signal(SIGIO, SIG_IGN);
    const auto restoreHandler = qScopeGuard([oldHandler] { std::signal(SIGIO, oldHandler); });
    // A write lease is given when nobody else has the file open, and the system lets its holder
    // know before another open goes through. Not every file system supports it, hence the skip.
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) != 0)
        QSKIP("this file system gives no leases");

    const Run run = runProgram(dir_->path(), {u"--format-text"_s, u"--in-place"_s, u"held.txt"_s});
    // Given up before the file is read here, which the lease would hold up as well.
    ::fcntl(fd, F_SETLEASE, F_UNLCK);

    QVERIFY2(run.finished, "the program waited for the file to be given up");
    // The file is reported as one that cannot be opened, with exit status 1 and without a change.
    // The reason after the colon is the system's and is left open.
    QCOMPARE(run.exitCode, kSomeFailed);
    QVERIFY2(run.err.startsWith("kestrelbrookline-batch: held.txt: cannot open: "), run.err.constData());
    QCOMPARE(kbc::test::readBytes(path(u"held.txt"_s)), kLfStatement);
}

void TestCommandLine::failedWriteLeavesTargetAsItWas_data()
{
    // The target is the file named in the error line, the one being written: the file of -o in the
    // first row, the statement itself in the others.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("target");

    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    QTest::newRow("-o over an existing file") << both + QStringList{u"-o"_s, u"target.txt"_s, u"statement.txt"_s}
                                              << u"target.txt"_s;
    QTest::newRow("--in-place") << both + QStringList{u"--in-place"_s, u"statement.txt"_s} << u"statement.txt"_s;
    // The backup must not outlive a rewrite that failed. The comparison of the whole folder would
    // show a statement.txt.orig left behind.
    QTest::newRow("--in-place with --backup: the original kept, and no backup of it")
        << both + QStringList{u"--in-place"_s, u"--backup"_s, u"statement.txt"_s} << u"statement.txt"_s;
}

// The disk fills up part way through.
void TestCommandLine::failedWriteLeavesTargetAsItWas()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    // More than 256 KB, against the limit of 4,096 bytes set in the child: the first bytes of the
    // result can be written and the rest cannot. The text has short values and LF line ends, so
    // there is a change to write.
    QByteArray large;
    while (large.size() < 256 * 1024)
        large += kLfStatement;
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), large);
    kbc::test::writeBytesOrStop(path(u"target.txt"_s), "what was there\r\n");
    const QMap<QString, QByteArray> before = snapshot(dir_->path());
    const QMap<QString, QString> modesBefore = modes(dir_->path());

    // The limit is set between fork and exec, so it binds the program and not this process, which
    // has written the large input just before without trouble.
    const Run run = runProgram(dir_->path(), arguments, {}, limitFileSize);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kSomeFailed);
    QVERIFY2(matchesWhole(run.err, literal(u"kestrelbrookline-batch: "_s + target + u": cannot write: File too large\n"_s)),
             run.err.constData());
    // The file keeps its old bytes because the result is written apart and takes the old one's
    // place when it is whole. Written straight into the target, the first 4 KB would have
    // destroyed it.
    QCOMPARE(snapshot(dir_->path()), before);
    QCOMPARE(modes(dir_->path()), modesBefore);
}

void TestCommandLine::refusesToWriteItsOwnInput_data()
{
    // fromStandardInput says whether the statement is also opened as standard input; the name is
    // how the message calls the input. Standard output is the same file in every row, opened for
    // appending.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fromStandardInput");
    QTest::addColumn<QString>("name");

    const QStringList zeros = {u"--add-zeros"_s};
    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    QTest::newRow("standard input appended to itself, streamed") << zeros << true << u"standard input"_s;
    // Format text has to see the whole text before it can write, as one CR LF refuses the
    // conversion. Here the file would not grow without end, but its result would still land behind
    // the statement, so the same refusal is expected.
    QTest::newRow("standard input appended to itself, held") << both << true << u"standard input"_s;
    QTest::newRow("FILE appended to itself") << zeros + QStringList{u"statement.txt"_s} << false << u"statement.txt"_s;
    QTest::newRow("FILE appended to itself with -o -")
        << zeros + QStringList{u"-o"_s, u"-"_s, u"statement.txt"_s} << false << u"statement.txt"_s;
    QTest::newRow("export appended to its FILE")
        << QStringList{u"--export"_s, u"csv"_s, u"statement.txt"_s} << false << u"statement.txt"_s;
    // Here the output is given by name instead of by a redirection, and the two names are the
    // same. The refusal and its wording do not depend on the way the file was given.
    QTest::newRow("export with -o onto its FILE")
        << QStringList{u"--export"_s, u"json"_s, u"-o"_s, u"statement.txt"_s, u"statement.txt"_s} << false
        << u"statement.txt"_s;
}

// "< s.txt >> s.txt": read on and on what it writes, the file would grow until the disk is full.
void TestCommandLine::refusesToWriteItsOwnInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, fromStandardInput);
    QFETCH(QString, name);
    // In CR LF form with one value to fill, so that each of the commands has something to do and
    // Add Zeros is not spared by having nothing to change.
    const QByteArray content = QByteArray(kConverted).replace("0000000001", "1");
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), content);
    const QByteArray file = QFile::encodeName(path(u"statement.txt"_s));
    const auto appendToItself = [file, fromStandardInput] {
        // Should the refusal fail, the file stops growing at 1 MB.
        const rlimit limit{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Past the limit a write then fails instead of killing the program, so the test would
        // report a wrong message or status and not just a program that died.
        std::signal(SIGXFSZ, SIG_IGN);
        if (::dup2(::open(file.constData(), O_WRONLY | O_APPEND), STDOUT_FILENO) < 0
            || (fromStandardInput && ::dup2(::open(file.constData(), O_RDONLY), STDIN_FILENO) < 0))
            ::_exit(125);
    };

    const Run run = runProgram(dir_->path(), arguments, {}, appendToItself);

    QVERIFY(run.finished);
    // The one message, with the input's name in it; no summary may come before it, as nothing has
    // been converted. The file is compared afterwards, and not a byte may have been appended.
    QCOMPARE(QString::fromUtf8(run.err), u"kestrelbrookline-batch: "_s + name + u": input file is output file\n"_s);
    QCOMPARE(run.exitCode, kSomeFailed);
    QCOMPARE(kbc::test::readBytes(path(u"statement.txt"_s)), content);
}

void TestCommandLine::dryRunWritesNothing_data()
{
    // The messages are compared exactly, and a row's exit status is part of what it tests: 0 for
    // no change, 3 when a file would change, 1 when one failed.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<int>("exitCode");

    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s, u"--dry-run"_s};
    const QString change = u"statement.txt: would change: "_s + kBothSummary + u"\n"_s;
    // An unchanged file is announced as "no change", with the same summary a real run would give
    // after the words.
    const QString noChange = u"done.txt: no change: line ends not converted (the file already has CR LF line ends), "
                             u"0 values filled\n"_s;
    // A status of its own, apart from 1 for a failure and 2 for a usage error, so that a script
    // can tell from the status alone that a file needs converting.
    constexpr int kSomeWouldChange = 3;
    QTest::newRow("in place, one of two would change")
        << both + QStringList{u"--in-place"_s, u"statement.txt"_s, u"done.txt"_s}
        << change + noChange + u"2 files: 1 would change, 1 unchanged, 0 failed\n"_s << kSomeWouldChange;
    QTest::newRow("in place, nothing would change")
        << both + QStringList{u"--in-place"_s, u"done.txt"_s} << noChange << kAllConverted;
    // One file would change and one is missing. The status is 1 and not 3, as a caller that saw 3
    // would take the run for complete. The totals still count both.
    QTest::newRow("a failure outweighs a change")
        << both + QStringList{u"--in-place"_s, u"statement.txt"_s, u"missing.txt"_s}
        << change + u"kestrelbrookline-batch: missing.txt: cannot open: No such file or directory\n"_s
               + u"2 files: 1 would change, 0 unchanged, 1 failed\n"_s
        << kSomeFailed;
    QTest::newRow("UTF-16, in place")
        << both + QStringList{u"--in-place"_s, u"utf16.txt"_s}
        << u"utf16.txt: would change: "_s + kBothSummary + u"\n"_s << kSomeWouldChange;
    // A dry run to standard output prints no converted text at all; the message says what would
    // have changed.
    QTest::newRow("to standard output") << both + QStringList{u"statement.txt"_s} << change << kSomeWouldChange;
    QTest::newRow("-o") << both + QStringList{u"-o"_s, u"out.txt"_s, u"statement.txt"_s} << change << kSomeWouldChange;
    QTest::newRow("--backup") << both + QStringList{u"--in-place"_s, u"--backup"_s, u"statement.txt"_s} << change
                              << kSomeWouldChange;
    // The dry run looks at the permissions as the real one does. Were it to answer "would change",
    // the user would learn of the refusal only in the real run.
    QTest::newRow("in place, a read-only file fails as it would")
        << both + QStringList{u"--in-place"_s, u"readonly.txt"_s}
        << u"kestrelbrookline-batch: readonly.txt: not written: it is read-only\n"_s << kSomeFailed;
    // With both messages and totals gone, the status 3 is what is left to say that one of the two
    // would change.
    QTest::newRow("quiet: the exit status alone")
        << both + QStringList{u"-q"_s, u"--in-place"_s, u"statement.txt"_s, u"done.txt"_s} << QString() << kSomeWouldChange;
}

void TestCommandLine::dryRunWritesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, messages);
    QFETCH(int, exitCode);
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), kLfStatement);
    kbc::test::writeBytesOrStop(path(u"done.txt"_s), kConverted);
    kbc::test::writeBytesOrStop(path(u"utf16.txt"_s),
                                kbc::test::utf16WithBom(QString::fromLatin1(kLfStatement), QStringConverter::Utf16LE));
    kbc::test::writeBytesOrStop(path(u"readonly.txt"_s), kLfStatement);
    setMode(path(u"readonly.txt"_s), 0444);
    // The folder is compared as a whole, so a file made by -o or by --backup would be found as
    // surely as a changed statement.
    const QMap<QString, QByteArray> before = snapshot(dir_->path());

    const Run run = runProgram(dir_->path(), arguments);

    QVERIFY(run.finished);
    QCOMPARE(QString::fromUtf8(run.err), messages);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(snapshot(dir_->path()), before);
}

void TestCommandLine::keepsBackupOfRewrittenFile_data()
{
    QTest::addColumn<QStringList>("options"); // before FILE, statement.txt unless the row names it last
    QTest::addColumn<QByteArray>("content");
    // The state of the backup's name before the run. Four words select it, and the test makes the
    // matching file or link before the program starts.
    QTest::addColumn<QString>("backupBefore"); // "none", "other" (an older backup), "link" (this very file)
                                               // or "symlink" (a symbolic link to it)
    QTest::addColumn<QString>("backup");       // the name the backup must have after the run; empty: none
    QTest::addColumn<QByteArray>("backupAfter");
    QTest::addColumn<QString>("error"); // empty: the file is converted

    const QStringList backup = {u"--backup"_s};
    const QByteArray older = "an older backup\r\n";
    const QString orig = u"statement.txt.orig"_s;
    // The plain option appends .orig to the whole name, so statement.txt becomes
    // statement.txt.orig, and the backup holds the bytes from before the conversion.
    QTest::newRow("FILE.orig") << backup << kLfStatement << u"none"_s << orig << kLfStatement << QString();
    QTest::newRow("--backup=SUFFIX") << QStringList{u"--backup=~"_s} << kLfStatement << u"none"_s << u"statement.txt~"_s
                                     << kLfStatement << QString();
    // The statement is in its final form already. It is not rewritten, so there is nothing to keep
    // and no backup may appear.
    QTest::newRow("a file not rewritten gets none") << backup << kConverted << u"none"_s << QString() << QByteArray()
                                                    << QString();
    // An older backup may be the last copy of the true original, so it is not replaced without
    // being asked. The statement must then stay unconverted too, as a rewrite without its backup
    // is not what was ordered.
    QTest::newRow("an older backup is kept, and its file")
        << backup << kLfStatement << u"other"_s << orig << older
        << u"kestrelbrookline-batch: statement.txt: not rewritten: its backup statement.txt.orig already exists "
           u"(--force replaces it)\n"_s;
    QTest::newRow("an older backup replaced with --force")
        << backup + QStringList{u"--force"_s} << kLfStatement << u"other"_s << orig << kLfStatement << QString();
    // Both names lead to one file, the state in which a run is left that made its backup as a hard
    // link and got no further. The backup holds the right content already, so the run goes on and
    // needs no --force.
    QTest::newRow("the backup of a rewrite that failed is this very file")
        << backup << kLfStatement << u"link"_s << orig << kLfStatement << QString();
    // After a rewrite the link would lead to the new content, and the original would be gone. It
    // is therefore refused although reading it now gives the right bytes.
    QTest::newRow("a symbolic link to the file is no backup")
        << backup << kLfStatement << u"symlink"_s << orig << kLfStatement
        << u"kestrelbrookline-batch: statement.txt: not rewritten: its backup statement.txt.orig already exists "
           u"and is not a regular file (--force replaces it)\n"_s;
    QTest::newRow("a symbolic link replaced with --force")
        << backup + QStringList{u"--force"_s} << kLfStatement << u"symlink"_s << orig << kLfStatement << QString();
    // The backup is named after the name given and not after the file behind it, and it must be a
    // regular file with the original bytes and not another link.
    QTest::newRow("through a symbolic link, of the file it points to")
        << backup + QStringList{u"link.txt"_s} << kLfStatement << u"none"_s << u"link.txt.orig"_s << kLfStatement
        << QString();
}

// The backup is the original: its bytes and permission bits, next to the rewritten file.
void TestCommandLine::keepsBackupOfRewrittenFile()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, content);
    QFETCH(QString, backupBefore);
    QFETCH(QString, backup);
    QFETCH(QByteArray, backupAfter);
    QFETCH(QString, error);
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), content);
    // A mode that differs from the usual default, so that a backup created afresh without taking
    // over the bits would show.
    setMode(path(u"statement.txt"_s), 0640);
    const QString orig = path(u"statement.txt.orig"_s);
    if (backupBefore == u"other"_s)
        kbc::test::writeBytesOrStop(orig, "an older backup\r\n");
    if (backupBefore == u"link"_s)
        QCOMPARE(::link(QFile::encodeName(path(u"statement.txt"_s)).constData(), QFile::encodeName(orig).constData()), 0);
    if (backupBefore == u"symlink"_s)
        QVERIFY(QFile::link(u"statement.txt"_s, orig));

    // Made for every row and not just for the one that names it, so the list of names at the end
    // can be built the same way throughout.
    QVERIFY(QFile::link(u"statement.txt"_s, path(u"link.txt"_s)));
    // A row that wants another file than statement.txt puts its name last in the options. Options
    // end in --force or a form of --backup otherwise, none of which ends in .txt, so the ending
    // tells the two apart.
    const QStringList file = options.last().endsWith(u".txt"_s) ? QStringList() : QStringList{u"statement.txt"_s};

    const Run run = runProgram(dir_->path(),
                               QStringList{u"--format-text"_s, u"--add-zeros"_s, u"--in-place"_s} + options + file);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, error.isEmpty() ? kAllConverted : kSomeFailed);
    if (!error.isEmpty())
        QCOMPARE(QString::fromUtf8(run.err), error);
    QCOMPARE(kbc::test::readBytes(path(u"statement.txt"_s)), error.isEmpty() ? kConverted : content);
    // Rewriting through a link must change the file it points to. Were the link itself replaced by
    // a regular file, statement.txt would keep its old content and the two would part ways.
    QVERIFY(QFileInfo(path(u"link.txt"_s)).isSymLink());
    // A backup kept is the file itself, never a link to what has just been replaced.
    if (error.isEmpty() && !backup.isEmpty())
        QVERIFY(!QFileInfo(path(backup)).isSymLink());
    QStringList files = {u"link.txt"_s, u"statement.txt"_s};
    if (!backup.isEmpty()) {
        QCOMPARE(kbc::test::readBytes(path(backup)), backupAfter);
        // The bits are compared where the backup holds the content of this run's original. An
        // older backup was written by the test with the default bits and is not expected to have
        // 0640.
        if (backupAfter == content)
            QCOMPARE(modes(dir_->path()).value(backup), u"640"_s);
        files.append(backup);
    }
    // The exact set of names, sorted for the comparison with what the folder holds. A temporary
    // file left by the rewrite or a second backup would make it longer.
    QList<QByteArray> names;
    for (const QString& file : files)
        names.append(QFile::encodeName(file));
    std::sort(names.begin(), names.end());
    QCOMPARE(kbc::test::namesIn(dir_->path()), names);
}

void TestCommandLine::saysReadOnlyFileSystemInItsWords_data()
{
    // Four ways to reach the same refusal: rewriting, the same without writing, replacing a file
    // by -o, and making a new one. In the last, no file exists whose permissions could be looked
    // at.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("failed"); // the file named in the error line

    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    QTest::newRow("--in-place") << both + QStringList{u"--in-place"_s, u"ro/s.sta"_s} << u"ro/s.sta"_s;
    QTest::newRow("--in-place --dry-run") << both + QStringList{u"--in-place"_s, u"--dry-run"_s, u"ro/s.sta"_s}
                                          << u"ro/s.sta"_s;
    QTest::newRow("-o over a file") << both + QStringList{u"-o"_s, u"ro/s.sta"_s, u"mine.sta"_s} << u"ro/s.sta"_s;
    QTest::newRow("-o a new file") << both + QStringList{u"-o"_s, u"ro/new.sta"_s, u"mine.sta"_s} << u"ro/new.sta"_s;
}

// Not "it is read-only", which would send the user to the file's permissions.
void TestCommandLine::saysReadOnlyFileSystemInItsWords()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, failed);
    const QByteArray folder = QFile::encodeName(path(u"ro"_s));
    QCOMPARE(::mkdir(folder, 0755), 0);
    // The mount is tried for root alone, as the first condition decides for other users.
    // Containers often forbid mounting even to root, which ends in the skip as well.
    if (::geteuid() != 0 || QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"tmpfs"_s, QString::fromUtf8(folder)}) != 0)
        QSKIP("mounting a read-only file system needs root and a system that lets it mount");
    // Unmounted however the test ends, since the temporary folder could not be removed with a file
    // system still mounted in it.
    const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {QString::fromUtf8(folder)}); });
    kbc::test::writeBytesOrStop(path(u"ro/s.sta"_s), kLfStatement);
    kbc::test::writeBytesOrStop(path(u"mine.sta"_s), kLfStatement);
    // Mounted writable first and turned read-only after the statement is in it; a file system
    // mounted read-only from the start would be empty.
    QCOMPARE(QProcess::execute(u"mount"_s, {u"-o"_s, u"remount,ro"_s, QString::fromUtf8(folder)}), 0);

    const Run run = runProgram(dir_->path(), arguments);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kSomeFailed);
    QCOMPARE(QString::fromUtf8(run.err), u"kestrelbrookline-batch: "_s + failed + u": cannot write: Read-only file system\n"_s);
    QCOMPARE(kbc::test::readBytes(path(u"ro/s.sta"_s)), kLfStatement);
}

void TestCommandLine::saysWhyAnotherUsersFileIsNotWritten_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("--in-place") << QStringList{u"--format-text"_s, u"--in-place"_s, u"roots.sta"_s};
    QTest::newRow("-o over it") << QStringList{u"--format-text"_s, u"-o"_s, u"roots.sta"_s, u"mine.sta"_s};
    QTest::newRow("an export over it") << QStringList{u"--export"_s, u"csv"_s, u"-o"_s, u"roots.sta"_s, u"mine.sta"_s};
}

// root's file, which its owner may write but this user may not: in the system's words,
// not "it is read-only", which it is not.
void TestCommandLine::saysWhyAnotherUsersFileIsNotWritten()
{
    QFETCH(QStringList, arguments);
    if (::geteuid() != 0)
        QSKIP("a file of another user needs root to make it (CI runs the suite as root)");
    // Written while the test is root, so both files belong to root. With mode 0644 the program,
    // run as another user, may read them, and the owner's right to write does not help it.
    kbc::test::writeBytesOrStop(path(u"roots.sta"_s), kLfStatement);
    kbc::test::writeBytesOrStop(path(u"mine.sta"_s), kLfStatement);
    setMode(path(u"roots.sta"_s), 0644);
    setMode(path(u"mine.sta"_s), 0644);
    // The folder has to be open to the other user too, who could otherwise not reach the files,
    // and the run would fail for a reason that is not the one tested. It stays closed for new
    // files.
    setMode(dir_->path(), 0755);
    const auto restore = qScopeGuard([this] { setMode(dir_->path(), 0700); });
    // Groups first, the user last: once the user is given up, the rights to change the groups are
    // gone with it.
    const auto asNobody = [] {
        constexpr id_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(125);
    };
    // A first run that needs nothing but the program itself. If it fails, the cause lies in where
    // the program stands and not in the files of this test.
    if (runProgram(dir_->path(), {u"--version"_s}, {}, asNobody).exitCode != kAllConverted)
        QSKIP("the program cannot be run as nobody from where it was built");

    const Run run = runProgram(dir_->path(), arguments, {}, asNobody);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kSomeFailed);
    QCOMPARE(QString::fromUtf8(run.err), u"kestrelbrookline-batch: roots.sta: cannot write: Permission denied\n"_s);
    QCOMPARE(kbc::test::readBytes(path(u"roots.sta"_s)), kLfStatement);
}

void TestCommandLine::convertsTheSameFileOnce_data()
{
    QTest::addColumn<QStringList>("files");

    // A repeated name can be found by comparing text, but the hard link and the symbolic link
    // cannot. To recognise them the program has to compare the files behind the names.
    QTest::newRow("the same name twice") << QStringList{u"c.sta"_s, u"c.sta"_s};
    QTest::newRow("a hard link to it") << QStringList{u"c.sta"_s, u"hard.sta"_s};
    QTest::newRow("a symbolic link to it, named first") << QStringList{u"soft.sta"_s, u"c.sta"_s, u"c.sta"_s};
}

// Converted twice at the same time, a file would be rewritten over its own rewrite, or
// fail as changed by another program: it is converted once, under the first name.
void TestCommandLine::convertsTheSameFileOnce()
{
    QFETCH(QStringList, files);
    kbc::test::writeBytesOrStop(path(u"c.sta"_s), kLfStatement);
    QCOMPARE(::link(QFile::encodeName(path(u"c.sta"_s)).constData(), QFile::encodeName(path(u"hard.sta"_s)).constData()), 0);
    QVERIFY(QFile::link(u"c.sta"_s, path(u"soft.sta"_s)));

    // With four jobs all the names would be taken up at the same time if they were not sorted out
    // before.
    const Run run = runProgram(dir_->path(), QStringList{u"--format-text"_s, u"--add-zeros"_s, u"--in-place"_s,
                                                         u"-j"_s, u"4"_s} + files);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kAllConverted);
    // One line for the first name and no line with totals, so the run counts as one of a single
    // file. In the row of the symbolic link that first name is the link's, while c.sta is what
    // gets converted.
    QCOMPARE(QString::fromUtf8(run.err), files.first() + u": "_s + kBothSummary + u"\n"_s);
    QCOMPARE(kbc::test::readBytes(path(u"c.sta"_s)), kConverted);
}

// A rewrite killed at any moment (kill -9) leaves the file old or new, and at most its
// own temporary file, which the next rewrite of that file removes: nothing piles up, a
// file whose name is not UTF-8 included.
void TestCommandLine::killedRunsLeaveNothingBehind()
{
    const QByteArray folder = QFile::encodeName(dir_->path());
    // The name holds the byte 0xFC, which is not valid UTF-8. The path is kept as bytes from here
    // on and passed to execv() directly, as QProcess would encode it anew.
    const QByteArray name = folder + "/Kontoausz\xFCge.sta";
    // About 3 MB, so that a run lasts long enough for the kill to fall into different stages of
    // the work: before the reading, during the writing or after the exchange.
    QByteArray statement;
    while (statement.size() < 3 * 1024 * 1024)
        statement += kLfStatement;
    const QByteArray converted = kbc::AddZeros(kbc::Unix2Dos(statement).text).text;
    // execv() wants arrays it could write to, so the arguments are held in byte arrays of this
    // function, which outlive the calls of the lambda below. The list ends with a null pointer.
    QByteArray program = KBC_BATCH_PROGRAM;
    QByteArray formatText = "--format-text", addZeros = "--add-zeros", inPlace = "--in-place";
    char* arguments[] = {program.data(), formatText.data(), addZeros.data(), inPlace.data(),
                         const_cast<char*>(name.constData()), nullptr};
    // Starts the program once and returns its wait status. A negative number lets the run come to
    // its end; otherwise the run is killed after that many steps of 100 microseconds, so 250
    // stands for 25 milliseconds.
    const auto runOnce = [&](int killAfterMs) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execv(arguments[0], arguments);
            ::_exit(127);
        }
        if (killAfterMs >= 0) {
            // The child may have ended before the signal is sent. Its number is still reserved
            // then, because it has not been waited for, so the signal cannot hit another process.
            QThread::usleep(quint64(killAfterMs) * 100);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    };

    int kills = 0;
    // As many rounds as fit into a second and a half, each with a fresh random delay of less than
    // 60 milliseconds. The number of rounds depends on the machine and is printed below.
    for (QDeadlineTimer deadline(1500); !deadline.hasExpired(); ++kills) {
        // The round before may have finished its rewrite, so the statement is put back each time;
        // on a converted file the program would have nothing to write.
        kbc::test::writeBytesNamedOrStop(name, statement);
        runOnce(int(QRandomGenerator::global()->bounded(600)));
        // The file has to be one or the other as a whole. A mix would mean that the program wrote
        // into the old file, and a missing file that it removed the old one before the new one was
        // in place.
        const QByteArray after = kbc::test::readBytesNamed(name);
        QVERIFY2(after == statement || after == converted, "a killed rewrite left the file neither old nor new");
    }
    // The last run is left to finish. It must succeed in spite of the files that killed runs may
    // have left, and clear them away.
    kbc::test::writeBytesNamedOrStop(name, statement);
    const int status = runOnce(-1);

    qInfo("%d runs killed", kills);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == kAllConverted);
    QCOMPARE(kbc::test::readBytesNamed(name), converted);
    // By the bytes: QDir leaves out the names that are not UTF-8.
    const QList<QByteArray> entries = kbc::test::namesIn(folder);
    // The statement is the single entry in the folder, so no temporary file of a killed run is
    // left after the complete one.
    QCOMPARE(entries, QList<QByteArray>{"Kontoausz\xFCge.sta"});
}

void TestCommandLine::keepsModificationTime_data()
{
    // The second column names the file whose time is compared. For -o that is a new file, which
    // takes over the time of the input, as it has none of its own to keep.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("written");

    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    QTest::newRow("--keep-date, in place")
        << both + QStringList{u"--keep-date"_s, u"--in-place"_s, u"statement.txt"_s} << u"statement.txt"_s;
    QTest::newRow("-k, in place, UTF-16") << both + QStringList{u"-k"_s, u"--in-place"_s, u"utf16.txt"_s} << u"utf16.txt"_s;
    QTest::newRow("-k, -o a new file") << both + QStringList{u"-k"_s, u"-o"_s, u"new.txt"_s, u"statement.txt"_s}
                                       << u"new.txt"_s;
    QTest::newRow("-k with --backup") << both + QStringList{u"-k"_s, u"--in-place"_s, u"--backup"_s, u"statement.txt"_s}
                                      << u"statement.txt"_s;
}

void TestCommandLine::keepsModificationTime()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), kLfStatement);
    kbc::test::writeBytesOrStop(path(u"utf16.txt"_s),
                                kbc::test::utf16WithBom(QString::fromLatin1(kLfStatement), QStringConverter::Utf16LE));
    // A time to the nanosecond, long ago.
    const struct timespec times[2] = {{981173106, 789012345}, {981173106, 789012345}};
    // Sets the access and the modification time of both inputs, each to the value given twice in
    // the array.
    for (const QString& name : {u"statement.txt"_s, u"utf16.txt"_s})
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path(name)).constData(), times, 0), 0);

    const Run run = runProgram(dir_->path(), arguments);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kAllConverted);
    // The bytes are compared first, since a file that was not rewritten at all would keep its time
    // without any work by the program.
    QCOMPARE(kbc::test::readBytes(path(written)),
             written == u"utf16.txt"_s
                 ? kbc::test::utf16WithBom(QString::fromLatin1(kConverted), QStringConverter::Utf16LE)
                 : kConverted);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path(written)).constData(), &info), 0);
    QCOMPARE(info.st_mtim.tv_sec, times[1].tv_sec);
    // The nanoseconds are compared too: a time carried over in milliseconds would come back as
    // 789000000 instead of 789012345.
    QCOMPARE(info.st_mtim.tv_nsec, times[1].tv_nsec);
}

void TestCommandLine::convertsFilesNamedInAnotherEncoding_data()
{
    // The rows are made twice, in the C locale and in a UTF-8 one. The messages are bytes, as the
    // program must print a name just as it was given and not with a replacement character for the
    // byte it cannot decode.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments"); // as printf's %b reads them: \0374 is the byte 0xFC
    QTest::addColumn<QByteArray>("written");    // the file the result goes to; empty: standard output
    QTest::addColumn<QByteArray>("backup");     // a backup that must hold the original; empty: none
    QTest::addColumn<QByteArray>("messages");

    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    const QString mueller = uR"(M\0374ller.txt)"_s; // "Müller.txt" in ISO-8859-1
    const QByteArray summary = "M\xFCller.txt: 4 line ends converted, 2 values filled\n";
    // Where no locale is set (as in CI) and where it is UTF-8: the bytes are the same.
    for (const QString& locale : {u"C"_s, u"C.UTF-8"_s}) {
        // Starts a row whose first column, the locale, is filled in already, so that the rows
        // below go on with the arguments. The locale also becomes part of the row's name, which
        // keeps the names apart.
        const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s, %s", name, qPrintable(locale)) << locale; };
        row("to standard output") << both + QStringList{mueller} << QByteArray() << QByteArray() << summary;
        row("-o a new name") << both + QStringList{u"-o"_s, uR"(\0344nderung.txt)"_s, mueller}
                             << QByteArray("\xE4nderung.txt") << QByteArray() << summary;
        // The name exists already with other content, so this row replaces a file where the one
        // before creates it.
        row("-o over an existing name") << both + QStringList{u"-o"_s, uR"(alt\0351.txt)"_s, mueller}
                                        << QByteArray("alt\xE9.txt") << QByteArray() << summary;
        row("in place") << both + QStringList{u"--in-place"_s, mueller} << QByteArray("M\xFCller.txt") << QByteArray()
                        << summary;
        // The folder's name holds such a byte too, and the message shows the path as it was given,
        // with the folder in front.
        row("in place, in a folder so named")
            << both + QStringList{u"--in-place"_s, uR"(d\0351/)"_s + mueller} << QByteArray("d\xE9/M\xFCller.txt")
            << QByteArray() << QByteArray("d\xE9/") + summary;
        row("in place, with a backup") << both + QStringList{u"--in-place"_s, u"--backup"_s, mueller}
                                       << QByteArray("M\xFCller.txt") << QByteArray("M\xFCller.txt.orig") << summary;
        // The argument is the link and the message names the link, but the file it points to is
        // the one rewritten. Both names hold the byte 0xFC, so the target read from the link has
        // to be kept as bytes as well.
        row("in place, a symbolic link so named, followed")
            << both + QStringList{u"--in-place"_s, uR"(Verkn\0374pfung.txt)"_s} << QByteArray("M\xFCller.txt")
            << QByteArray() << QByteArray("Verkn\xFCpfung.txt: 4 line ends converted, 2 values filled\n");
        // The conversion says "cannot open" where the check in the next row says "cannot read";
        // both give the name byte for byte.
        row("missing") << both + QStringList{uR"(fehlt\0374.txt)"_s} << QByteArray() << QByteArray()
                       << QByteArray("kestrelbrookline-batch: fehlt\xFC.txt: cannot open: No such file or directory\n");
        // The check's messages name the file as the conversions' do: by its bytes, not "fehlt?.sta".
        row("check of a missing file") << QStringList{u"--check"_s, uR"(fehlt\0374.sta)"_s} << QByteArray() << QByteArray()
                                       << QByteArray("kestrelbrookline-batch: fehlt\xFC.sta: cannot read: No such file or directory\n");
    }
}

// The names are passed as bytes through the shell: QProcess would pass them as UTF-8.
void TestCommandLine::convertsFilesNamedInAnotherEncoding()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, backup);
    QFETCH(QByteArray, messages);
    const QByteArray dir = QFile::encodeName(dir_->path()) + '/';
    kbc::test::writeBytesNamedOrStop(dir + "M\xFCller.txt", kLfStatement);
    kbc::test::writeBytesNamedOrStop(dir + "alt\xE9.txt", "old content\r\n");
    QCOMPARE(::mkdir(dir + "d\xE9", 0700), 0);
    kbc::test::writeBytesNamedOrStop(dir + "d\xE9/M\xFCller.txt", kLfStatement);
    QCOMPARE(::symlink("M\xFCller.txt", dir + "Verkn\xFCpfung.txt"), 0);
    const Run run = runWithByteArguments(dir_->path(), arguments, locale);

    QVERIFY(run.finished);
    QCOMPARE(run.err, messages);
    // An error line starts with the program's name, a summary with the file's, so the expected
    // message also tells whether the row expects a failure. From that follow the exit status and
    // whether standard output may hold anything.
    const bool failed = messages.startsWith("kestrelbrookline-batch: ");
    QCOMPARE(run.exitCode, failed ? kSomeFailed : kAllConverted);
    QCOMPARE(run.out, written.isEmpty() && !failed ? kConverted : QByteArray());
    if (!written.isEmpty())
        QCOMPARE(kbc::test::readBytesNamed(dir + written), kConverted);
    if (failed)
        QCOMPARE(kbc::test::readBytesNamed(dir + "M\xFCller.txt"), kLfStatement);
    if (!backup.isEmpty())
        QCOMPARE(kbc::test::readBytesNamed(dir + backup), kLfStatement);
    // Nothing left beside the files the test made, here or in the folder so named.
    QCOMPARE(kbc::test::namesIn(dir_->pathBytes() + "/d\xE9"), QList<QByteArray>{"M\xFCller.txt"});
    // The names the test itself makes in the folder; the ones the row adds are put to them before
    // the comparison.
    QList<QByteArray> names = {"M\xFCller.txt", "Verkn\xFCpfung.txt", "alt\xE9.txt", "d\xE9"};
    if (!backup.isEmpty())
        names.append(backup);
    // The result counts as a new name when it lies in this folder and is not one of the test's
    // own. "d\xE9/M\xFCller.txt" is in the subfolder and "alt\xE9.txt" was there before, so
    // neither is added.
    if (!written.isEmpty() && !written.contains('/') && !names.contains(written))
        names.append(written);
    std::sort(names.begin(), names.end());
    QCOMPARE(kbc::test::namesIn(dir_->pathBytes()), names);
}

void TestCommandLine::readsStatementsAsTheConverterDoes_data()
{
    QTest::addColumn<QStringList>("arguments"); // as printf's %b reads them
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("written"); // a file that must be there; empty: none

    // The test's statement has five lines that end in a bare LF, told in one warning at the first
    // of them, and an account of three digits. Both are warnings, so the exit status stays 0.
    const QByteArray warnings = "M\xFCller.txt:1: warning: 5 lines end in a bare LF instead of CR LF: \"Format text\" fixes them\n"
                                "M\xFCller.txt:2: warning: :25: value 123 is shorter than ten digits: \"Add Zeros\" fills it\n";
    const QString mueller = uR"(M\0374ller.txt)"_s; // "Müller.txt" in ISO-8859-1
    QTest::newRow("--check, a name not UTF-8") << QStringList{u"--check"_s, mueller} << warnings << kAllConverted
                                               << QByteArray();
    QTest::newRow("--export csv, a name not UTF-8") << QStringList{u"--export"_s, u"csv"_s, mueller} << warnings
                                                    << kAllConverted << QByteArray();
    // Input and output both have names that are not UTF-8. The export has to land under the exact
    // bytes asked for, while the warnings go on naming the input.
    QTest::newRow("--export json -o, names not UTF-8")
        << QStringList{u"--export"_s, u"json"_s, u"-o"_s, uR"(\0344nderung.json)"_s, mueller} << warnings << kAllConverted
        << QByteArray("\xE4nderung.json");
    QTest::newRow("--check, a missing name not UTF-8")
        << QStringList{u"--check"_s, uR"(fehlt\0374.txt)"_s}
        << QByteArray("kestrelbrookline-batch: fehlt\xFC.txt: cannot read: No such file or directory\n") << kSomeFailed
        << QByteArray();
    // Refused by their type in the converter's words, a named pipe without waiting for a writer.
    QTest::newRow("--check, a directory") << QStringList{u"--check"_s, u"folder"_s}
                                          << QByteArray("kestrelbrookline-batch: folder: not read: it is a directory\n")
                                          << kSomeFailed << QByteArray();
    // An export reads its input by the same rules as the check: the pipe is refused for its type
    // and not opened.
    QTest::newRow("--export csv, a named pipe")
        << QStringList{u"--export"_s, u"csv"_s, u"fifo"_s}
        << QByteArray("kestrelbrookline-batch: fifo: not read: it is a named pipe (FIFO)\n") << kSomeFailed << QByteArray();
    QTest::newRow("--check, a device") << QStringList{u"--check"_s, u"/dev/zero"_s}
                                       << QByteArray("kestrelbrookline-batch: /dev/zero: not read: it is a device\n")
                                       << kSomeFailed << QByteArray();
    // Refused by its size before a byte is read, as not read rather than failing to read.
    QTest::newRow("--check, a file over the limit")
        << QStringList{u"--check"_s, u"huge.sta"_s}
        << QByteArray("kestrelbrookline-batch: huge.sta: not read: it is larger than the 512 MB limit\n") << kSomeFailed
        << QByteArray();
    // A file of the system says it holds 4096 bytes and holds a few: read as it is, as
    // converting it reads it, it holds no statement.
    QTest::newRow("--check, a file that says it holds more")
        << QStringList{u"--check"_s, u"/sys/devices/system/cpu/online"_s}
        << QByteArray("kestrelbrookline-batch: /sys/devices/system/cpu/online: not read: it is text, but neither MT940 (it has no "
                      "field such as :20:) nor camt (ISO 20022 XML)\n")
        << kSomeFailed
        << QByteArray();
}

void TestCommandLine::readsStatementsAsTheConverterDoes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, messages);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, written);
    // The file is part of Linux's /sys and can be missing in a container, so its row is skipped
    // there while the others run.
    if (arguments.contains(u"/sys/devices/system/cpu/online"_s) && !QFile::exists(u"/sys/devices/system/cpu/online"_s))
        QSKIP("no /sys here");
    kbc::test::writeBytesNamedOrStop(dir_->pathBytes() + "/M\xFCller.txt", ":20:A\n:25:123\n:28C:1\n:60F:C200101EUR1,00\n:62F:C200101EUR1,00\n");
    QCOMPARE(::mkdir(dir_->pathBytes() + "/folder", 0700), 0);
    QCOMPARE(::mkfifo(dir_->pathBytes() + "/fifo", 0600), 0);
    // Resized without being written, the file has a size and no data blocks. It is one byte larger
    // than 512 MB, the smallest size over the limit.
    QFile huge(dir_->path() + u"/huge.sta"_s); // sparse: no disk taken
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(512) * 1024 * 1024 + 1));
    huge.close();

    const Run run = runWithByteArguments(dir_->path(), arguments);

    QVERIFY(run.finished);
    QCOMPARE(run.err, messages);
    QCOMPARE(run.exitCode, exitCode);
    // What an export wrote is known by its beginning: the JSON file by its first key, the CSV on
    // standard output by the mark and the first column's name. That CSV must be there exactly when
    // the run succeeded, so a refused input prints not even a header.
    if (!written.isEmpty())
        QVERIFY(kbc::test::readBytesNamed(dir_->pathBytes() + '/' + written).startsWith("{\"statements\""));
    else if (arguments.contains(u"csv"_s))
        QCOMPARE(run.out.startsWith("\xEF\xBB\xBF" "account,"), exitCode == kAllConverted);
}

void TestCommandLine::verboseSaysWhereEachResultWent_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("messages");

    const QStringList both = {u"--format-text"_s, u"--add-zeros"_s};
    const QString converted = u"statement.txt: "_s + kBothSummary;
    // For a file that needs no change the text after the semicolon is "left as it was", so it
    // cannot be mistaken for one rewritten with the same content.
    const QString leftAlone =
        u"done.txt: line ends not converted (the file already has CR LF line ends), 0 values filled; left as it was\n"_s;
    QTest::newRow("-v converts: it is not the version")
        << QStringList{u"-v"_s} + both + QStringList{u"statement.txt"_s}
        << converted + u"; written to standard output\n"_s;
    // The place the result went to is added after the summary, here under the name given to -o.
    QTest::newRow("-o") << QStringList{u"--verbose"_s} + both + QStringList{u"-o"_s, u"out.txt"_s, u"statement.txt"_s}
                        << converted + u"; written to out.txt\n"_s;
    QTest::newRow("in place") << QStringList{u"-v"_s} + both + QStringList{u"--in-place"_s, u"statement.txt"_s, u"done.txt"_s}
                              << converted + u"; rewritten\n"_s + leftAlone
                                     + u"2 files: 1 changed, 1 unchanged, 0 failed\n"_s;
    // The backup's name is spelled out, with the suffix from the option in place of .orig.
    QTest::newRow("in place with a backup")
        << QStringList{u"-v"_s} + both + QStringList{u"--in-place"_s, u"--backup=.bak"_s, u"statement.txt"_s}
        << converted + u"; rewritten, the original kept as statement.txt.bak\n"_s;
}

void TestCommandLine::verboseSaysWhereEachResultWent()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, messages);
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), kLfStatement);
    kbc::test::writeBytesOrStop(path(u"done.txt"_s), kConverted);

    const Run run = runProgram(dir_->path(), arguments);

    QVERIFY(run.finished);
    QCOMPARE(QString::fromUtf8(run.err), messages);
    QCOMPARE(run.exitCode, kAllConverted);
    // Where the result has to be follows from the message expected, so that the test compares what
    // the program says with what it did.
    const bool toStandardOutput = messages.contains(u"standard output"_s);
    QCOMPARE(run.out, toStandardOutput ? kConverted : QByteArray());
    if (!toStandardOutput)
        QCOMPARE(kbc::test::readBytes(path(arguments.contains(u"out.txt"_s) ? u"out.txt"_s : u"statement.txt"_s)), kConverted);
}

void TestCommandLine::rejectsUsageErrors_data()
{
    // The reason is the first line of the message without the program's name. Every row must end
    // before a file is opened for writing, whichever other arguments are in order.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no command") << QStringList{u"statement.txt"_s} << u"choose --format-text, --add-zeros or both"_s;
    QTest::newRow("unknown option") << QStringList{u"--add-zeros"_s, u"--fast"_s} << u"Unknown option 'fast'."_s;
    QTest::newRow("-o without its value") << QStringList{u"--add-zeros"_s, u"-o"_s} << u"Missing value after '-o'."_s;
    QTest::newRow("-o empty") << QStringList{u"--add-zeros"_s, u"-o"_s, u""_s, u"statement.txt"_s}
                              << u"-o needs a file name, or '-' for standard output"_s;
    QTest::newRow("-o with --in-place")
        << QStringList{u"--add-zeros"_s, u"-o"_s, u"out.txt"_s, u"--in-place"_s, u"statement.txt"_s}
        << u"-o and --in-place exclude each other"_s;
    // The same file is named twice, and it is still an error: without --in-place the number of
    // names decides, not the number of different files.
    QTest::newRow("two files without --in-place")
        << QStringList{u"--add-zeros"_s, u"statement.txt"_s, u"statement.txt"_s} << u"several files need --in-place"_s;
    QTest::newRow("--in-place without a file") << QStringList{u"--add-zeros"_s, u"--in-place"_s}
                                               << u"--in-place rewrites files: name them, standard input cannot be rewritten"_s;
    // "-" stands for standard input, which has no file to put the result into, so it is refused
    // like naming no file at all.
    QTest::newRow("--in-place with standard input") << QStringList{u"--add-zeros"_s, u"--in-place"_s, u"-"_s}
                                                    << u"--in-place rewrites files: name them, standard input cannot be rewritten"_s;
    // Zero is a number but would leave no job to do the work. It gets the same message as a word
    // that is no number.
    QTest::newRow("-j 0") << QStringList{u"--add-zeros"_s, u"-j"_s, u"0"_s, u"statement.txt"_s}
                          << u"-j needs a whole number of at least 1, not '0'"_s;
    QTest::newRow("-j not a number") << QStringList{u"--add-zeros"_s, u"-j"_s, u"many"_s, u"statement.txt"_s}
                                     << u"-j needs a whole number of at least 1, not 'many'"_s;
    QTest::newRow("-q with -v") << QStringList{u"--add-zeros"_s, u"-q"_s, u"-v"_s, u"statement.txt"_s}
                                << u"-q and -v exclude each other"_s;
    // An unknown encoding is found before the file is read, and the message repeats the name as
    // the user wrote it.
    QTest::newRow("--encoding unknown") << QStringList{u"--check"_s, u"--encoding"_s, u"KLINGON"_s, u"statement.txt"_s}
                                        << u"--encoding: 'KLINGON' is not an encoding known here"_s;
    QTest::newRow("--encoding with a conversion")
        << QStringList{u"--add-zeros"_s, u"--encoding"_s, u"ISO-8859-2"_s, u"statement.txt"_s}
        << u"--encoding reads statements: it goes with --check or --export"_s;
    // Qt's command line parser brings this option along with its help option. The program does not
    // offer it, and answersHelpAndVersion() checks that the help does not mention it either.
    QTest::newRow("--help-all is not offered") << QStringList{u"--help-all"_s} << u"Unknown option 'help-all'."_s;
    QTest::newRow("--backup without --in-place") << QStringList{u"--add-zeros"_s, u"--backup"_s, u"statement.txt"_s}
                                                 << u"--backup keeps the original of a file rewritten in place: it needs --in-place"_s;
    // An empty suffix would give the backup the name of the statement itself. One with a slash, as
    // in the next row, would lead into another folder.
    QTest::newRow("--backup= without a suffix")
        << QStringList{u"--add-zeros"_s, u"--in-place"_s, u"--backup="_s, u"statement.txt"_s}
        << u"--backup=SUFFIX needs a suffix without '/', not ''"_s;
    QTest::newRow("--backup= into a folder")
        << QStringList{u"--add-zeros"_s, u"--in-place"_s, u"--backup=/x"_s, u"statement.txt"_s}
        << u"--backup=SUFFIX needs a suffix without '/', not '/x'"_s;
    QTest::newRow("--force without --backup") << QStringList{u"--add-zeros"_s, u"--in-place"_s, u"--force"_s, u"statement.txt"_s}
                                              << u"--force replaces backups: it needs --backup"_s;
}

void TestCommandLine::rejectsUsageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), kLfStatement);

    // The statement is offered on standard input as well, so that a program that went on in spite
    // of the error would have something to convert and would print it.
    const Run run = runProgram(dir_->path(), arguments, kLfStatement);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kUsageError);
    QCOMPARE(QString::fromUtf8(run.err), u"kestrelbrookline-batch: "_s + reason
                                             + u"\nTry 'kestrelbrookline-batch --help' for more information.\n"_s);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(kbc::test::readBytes(path(u"statement.txt"_s)), kLfStatement);
}

void TestCommandLine::quietKeepsErrors()
{
    kbc::test::writeBytesOrStop(path(u"statement.txt"_s), kLfStatement);

    // One file that works and one that fails: neither the summary of the first nor the line of
    // totals may appear, while the error must. The first file is converted all the same, so quiet
    // changes the messages and not the work.
    const Run run = runProgram(dir_->path(), {u"-q"_s, u"--format-text"_s, u"--add-zeros"_s, u"--in-place"_s,
                                              u"statement.txt"_s, u"missing.txt"_s});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kSomeFailed);
    QCOMPARE(run.err, QByteArray("kestrelbrookline-batch: missing.txt: cannot open: No such file or directory\n"));
    QCOMPARE(kbc::test::readBytes(path(u"statement.txt"_s)), kConverted);
}

void TestCommandLine::answersHelpAndVersion()
{
    const Run help = runProgram(dir_->path(), {u"--help"_s});
    QVERIFY(help.finished);
    QCOMPARE(help.exitCode, kAllConverted);
    // Parts that the help must contain, options with the names of their values among them. A
    // missing one is printed by the check, which takes the text itself as its message.
    for (const char* option : {"--format-text", "--add-zeros", "--output <OUTPUT>", "--in-place", "--jobs <N>", "--quiet",
                               "--verbose", "--dry-run", "--backup", "--force", "--keep-date",
                               "3 when some file would change", "camt.053 / camt.052"})
        QVERIFY2(help.out.contains(option), option);
    QVERIFY2(!help.out.contains("--help-all"), "the help offers an option that is refused");

    const Run version = runProgram(dir_->path(), {u"--version"_s});
    QVERIFY(version.finished);
    QCOMPARE(version.exitCode, kAllConverted);
    // Digits in place of a fixed number, so a new version of the program does not need a change
    // here. Nothing may stand around that one line.
    QVERIFY2(matchesWhole(version.out, u"kestrelbrookline-batch \\d+\\.\\d+\\.\\d+\n"_s), version.out.constData());
}

namespace {

// A statement whose balances add up: 3,236.28 - 2,359.44 = 876.84.
const QByteArray kAddingUp = ":20:STMT\r\n:25:1234567890\r\n:28C:1/1\r\n:60F:C110522EUR3236,28\r\n"
                             ":61:1105240524D2359,44NTRFNONREF\r\n:86:Stra\xc3\x9f" "e\r\n:62F:C110523EUR876,84\r\n-\r\n";
// The closing balance is one cent too low, which gives the error below its difference of 0,01.
// Tests put the file's name in front of the message; the 7 is the line of :62F:.
const QByteArray kNotAddingUp = QByteArray(kAddingUp).replace("876,84", "876,83");
const QByteArray kBalanceError = "7: error: balances do not add up: opening 3236,28 + entries -2359,44 = 876,84, "
                                 "closing says 876,83 (difference 0,01)\n";
// An account of three digits is worth a warning but is no error. The statement still adds up, so a
// check of it ends with status 0.
const QByteArray kWarnings = QByteArray(kAddingUp).replace(":25:1234567890", ":25:123");
const QByteArray kWarning = "2: warning: :25: value 123 is shorter than ten digits: \"Add Zeros\" fills it\n";
const QByteArray kSharpS = "6: warning: character '\xc3\x9f' (U+00DF) is outside the SWIFT character set\n";

using Files = QList<std::pair<QString, QByteArray>>;

} // namespace

namespace {

// A camt.052 in ISO-8859-1 without an XML declaration, as a savings bank gives it.
QByteArray latin1Report()
{
    // The document is put together in UTF-8 first and encoded as a whole at the end. Replacing
    // "Stmt>" catches the opening and the closing tag alike and turns the statement into a report.
    // The byte for the capital U with its two dots makes the result invalid as UTF-8, which is
    // what the tests need.
    return kbc::test::camtEncoded(
        kbc::test::camtDocument(QByteArray(kbc::test::camtStatement(kbc::test::camtBalance("OPBD", "100") + kbc::test::camtBalance("CLBD", "110")
                                                                     + kbc::test::camtEntry("<BookgDt><Dt>2025-11-03</Dt></BookgDt>"
                                                                                            "<AddtlNtryInf>\xc3\x9c" "berweisung</AddtlNtryInf>")))
                                    .replace("Stmt>", "Rpt>"),
                                "camt.052.001.02", "BkToCstmrAcctRpt"),
        "ISO-8859-1", {});
}

} // namespace

void TestCommandLine::checksStatements_data()
{
    // A row can hold several files and name them in another order than it lists them, or hold none
    // and give its text on standard input. The messages are compared exactly and in order.
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("messages");

    QTest::newRow("adds up") << Files{{u"good.sta"_s, kAddingUp}} << QStringList{u"good.sta"_s} << QByteArray() << kAllConverted
                             << "good.sta:" + kSharpS;
    QTest::newRow("warnings only") << Files{{u"warn.sta"_s, kWarnings}} << QStringList{u"warn.sta"_s} << QByteArray()
                                   << kAllConverted << "warn.sta:" + kWarning + "warn.sta:" + kSharpS;
    // The warning comes before the error because the problems are listed in the order of their
    // lines, 6 and then 7. One error is enough for status 1.
    QTest::newRow("an error") << Files{{u"bad.sta"_s, kNotAddingUp}} << QStringList{u"bad.sta"_s} << QByteArray() << kSomeFailed
                              << "bad.sta:" + kSharpS + "bad.sta:" + kBalanceError;
    // The messages follow the order of the arguments, not that in which the files were made, and
    // the problems of one file are not mixed with the other's.
    QTest::newRow("several files, in the order named")
        << Files{{u"good.sta"_s, kAddingUp}, {u"bad.sta"_s, kNotAddingUp}} << QStringList{u"bad.sta"_s, u"good.sta"_s}
        << QByteArray() << kSomeFailed << "bad.sta:" + kSharpS + "bad.sta:" + kBalanceError + "good.sta:" + kSharpS;
    QTest::newRow("standard input") << Files{} << QStringList{} << kNotAddingUp << kSomeFailed
                                    << "standard input:" + kSharpS + "standard input:" + kBalanceError;
    QTest::newRow("ISO-8859-1 file") << Files{{u"latin1.sta"_s, QByteArray(kAddingUp).replace("\xc3\x9f", "\xdf")}}
                                     << QStringList{u"latin1.sta"_s} << QByteArray() << kAllConverted << "latin1.sta:" + kSharpS;
    // The byte 0xB3 is a different character in ISO-8859-1, a raised 3, and in ISO-8859-2, an l
    // with a stroke. Nothing in the file says which is meant, so the check reports what it read,
    // and once for the file which encodings would fit better.
    const QByteArray latin2 = QByteArray(kAddingUp).replace("Stra\xc3\x9f" "e", "Pi\xb3sudskiego");
    const QByteArray lAsSuperscript = "6: warning: character '\xc2\xb3' (U+00B3) is outside the SWIFT character set\n";
    QTest::newRow("ISO-8859-2 file read as ISO-8859-1: said once")
        << Files{{u"latin2.sta"_s, latin2}} << QStringList{u"latin2.sta"_s} << QByteArray() << kAllConverted
        << "latin2.sta:" + lAsSuperscript
               + "latin2.sta:6: warning: the file is not UTF-8 and was read as ISO-8859-1, but its byte 0xB3 suggests "
                 "ISO-8859-2 or Windows-1250: give its encoding with --encoding\n";
    // Read in the encoding given, the same byte becomes U+0142. The warning about the SWIFT
    // characters stays, with the right letter now, and the hint about the encoding is gone.
    QTest::newRow("--encoding ISO-8859-2")
        << Files{{u"latin2.sta"_s, latin2}} << QStringList{u"--encoding"_s, u"ISO-8859-2"_s, u"latin2.sta"_s} << QByteArray()
        << kAllConverted << QByteArray("latin2.sta:6: warning: character '\xc5\x82' (U+0142) is outside the SWIFT character set\n");
    // The byte is changed to 0x9C, which windows-1250 reads as U+015B. With this row the option is
    // also shown to work for standard input.
    QTest::newRow("--encoding windows-1250, standard input")
        << Files{} << QStringList{u"--encoding"_s, u"windows-1250"_s} << QByteArray(latin2).replace("\xb3", "\x9c") << kAllConverted
        << QByteArray("standard input:6: warning: character '\xc5\x9b' (U+015B) is outside the SWIFT character set\n");
    // An encoding is refused when the text read with it would not give the same bytes again, since
    // a later saving would alter the file.
    QTest::newRow("--encoding that does not give the bytes back")
        << Files{{u"undefined.sta"_s, QByteArray(latin2).replace("\xb3", "\xaa")}}
        << QStringList{u"--encoding"_s, u"IBM852"_s, u"undefined.sta"_s} << QByteArray() << kSomeFailed
        << QByteArray("kestrelbrookline-batch: undefined.sta: cannot read: The file does not read as IBM852 byte for byte: "
                      "saving it would change it\n");
    QTest::newRow("UTF-16 file") << Files{{u"utf16.sta"_s, kbc::test::utf16WithBom(QString::fromUtf8(kNotAddingUp), QStringConverter::Utf16LE)}}
                                 << QStringList{u"utf16.sta"_s} << QByteArray() << kSomeFailed
                                 << "utf16.sta:" + kSharpS + "utf16.sta:" + kBalanceError;
    QTest::newRow("no statement") << Files{{u"none.sta"_s, "ABNANL2A\r\n"}} << QStringList{u"none.sta"_s} << QByteArray()
                                  << kSomeFailed
                                  << QByteArray("kestrelbrookline-batch: none.sta: not read: it is text, but neither MT940 (it has no "
                                                "field such as :20:) nor camt (ISO 20022 XML)\n");
    QTest::newRow("bare CR line ends after a header") << Files{{u"cr.sta"_s, "ABNANL2A\r940\r" + QByteArray(kAddingUp).replace("\r\n", "\r")}}
                                                      << QStringList{u"cr.sta"_s} << QByteArray() << kAllConverted
                                                      << QByteArray("cr.sta:1: warning: the lines end in a bare CR instead of CR LF: "
                                                                    "they are read as lines\ncr.sta:8: warning: character '\xc3\x9f' "
                                                                    "(U+00DF) is outside the SWIFT character set\n");
    QTest::newRow("a PDF document") << Files{{u"day.pdf"_s, "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"}} << QStringList{u"day.pdf"_s} << QByteArray()
                                    << kSomeFailed
                                    << QByteArray("kestrelbrookline-batch: day.pdf: not read: it is a PDF document, neither MT940 text nor "
                                                  "camt (ISO 20022 XML, or a ZIP file of it)\n");
    // camt in the encodings the XML parser reads is camt, not MT940 text; its problems at its own lines.
    const QByteArray camtOff = kbc::test::camtAddingUp(kbc::test::camtEntry(""), "111");
    const QByteArray camtOffProblem = "10: error: balances do not add up: opening 100 + entries 10 = 110, closing says 111 (difference 1)\n";
    QTest::newRow("camt in UTF-16 with a BOM") << Files{{u"u16.xml"_s, kbc::test::camtEncoded(camtOff, "UTF-16LE", "UTF-16", true)}}
                                               << QStringList{u"u16.xml"_s} << QByteArray() << kSomeFailed << "u16.xml:" + camtOffProblem;
    QTest::newRow("camt in UTF-16BE without a BOM, standard input")
        << Files{} << QStringList{} << kbc::test::camtEncoded(camtOff, "UTF-16BE", "UTF-16") << kSomeFailed
        << "standard input:" + camtOffProblem;
    QTest::newRow("camt in UTF-32") << Files{{u"u32.xml"_s, kbc::test::camtEncoded(camtOff, "UTF-32LE", "UTF-32", true)}}
                                    << QStringList{u"u32.xml"_s} << QByteArray() << kSomeFailed << "u32.xml:" + camtOffProblem;
    QTest::newRow("camt in EBCDIC") << Files{{u"ebcdic.xml"_s, kbc::test::camtEncoded(camtOff, "IBM1141", "IBM1141")}}
                                    << QStringList{u"ebcdic.xml"_s} << QByteArray() << kSomeFailed << "ebcdic.xml:" + camtOffProblem;
    // The same bytes are checked with and without an encoding given, as a file of their own and
    // inside a ZIP file. Without one the message tells the option to use; in the ZIP file it names
    // the member too.
    const QByteArray report = latin1Report();
    QTest::newRow("camt without a declaration, not UTF-8")
        << Files{{u"report.xml"_s, report}} << QStringList{u"report.xml"_s} << QByteArray() << kSomeFailed
        << QByteArray("kestrelbrookline-batch: report.xml: not read: it declares no encoding and is not UTF-8 (line 14): give its "
                      "encoding with --encoding\n");
    QTest::newRow("--encoding reads it") << Files{{u"report.xml"_s, report}}
                                         << QStringList{u"--encoding"_s, u"ISO-8859-1"_s, u"report.xml"_s} << QByteArray()
                                         << kAllConverted << QByteArray();
    QTest::newRow("camt in a ZIP file without a declaration, not UTF-8: the same hint")
        << Files{{u"report.zip"_s, kbc::test::zipOf({{"1.xml", report}})}} << QStringList{u"report.zip"_s} << QByteArray()
        << kSomeFailed
        << QByteArray("kestrelbrookline-batch: report.zip: not read: its member 1.xml: it declares no encoding and is not UTF-8 "
                      "(line 14): give its encoding with --encoding\n");
    QTest::newRow("--encoding reads it in a ZIP file")
        << Files{{u"report.zip"_s, kbc::test::zipOf({{"1.xml", report}})}} << QStringList{u"--encoding"_s, u"windows-1252"_s, u"report.zip"_s}
        << QByteArray() << kAllConverted << QByteArray();
    // Made from a plain C string, the array ends at the zero byte and holds three bytes: the mark
    // FF FE and the colon. After the mark one byte is left, half of a UTF-16 character.
    const QByteArray odd = "\xFF\xFE:\x00";
    const QByteArray oddReason = ": cannot read: The file is marked as UTF-16LE but holds an odd number of bytes\n";
    QTest::newRow("a file that does not decode") << Files{{u"odd.sta"_s, odd}} << QStringList{u"odd.sta"_s} << QByteArray()
                                                 << kSomeFailed << "kestrelbrookline-batch: odd.sta" + oddReason;
    QTest::newRow("standard input that does not decode, in the same words")
        << Files{} << QStringList{} << odd << kSomeFailed << "kestrelbrookline-batch: standard input" + oddReason;
    // -v says what each file holds, a clean one too; -q leaves the errors alone.
    const QByteArray clean = QByteArray(kAddingUp).replace("Stra\xc3\x9f" "e", "Strasse");
    // The verbose line comes after a file's problems. A file without problems gets its counts and
    // "balances add up", one with problems the number of errors and warnings.
    QTest::newRow("-v: a line a file")
        << Files{{u"clean.sta"_s, clean}, {u"bad.sta"_s, kNotAddingUp}} << QStringList{u"-v"_s, u"clean.sta"_s, u"bad.sta"_s}
        << QByteArray() << kSomeFailed
        << "clean.sta: 1 statement, 1 entry, balances add up\nbad.sta:" + kSharpS + "bad.sta:" + kBalanceError
               + "bad.sta: 1 error, 1 warning\n";
    // The file with warnings alone is not mentioned at all, and of the other one just the error is
    // left. The status is the same as without -q.
    QTest::newRow("-q: errors only") << Files{{u"warn.sta"_s, kWarnings}, {u"bad.sta"_s, kNotAddingUp}}
                                     << QStringList{u"-q"_s, u"warn.sta"_s, u"bad.sta"_s} << QByteArray() << kSomeFailed
                                     << "bad.sta:" + kBalanceError;
    // QString::arg() takes a percent sign with a digit for a place to fill. A name holding "%2"
    // has to come through the making of the message unchanged.
    QTest::newRow("-q: a name with a percent sign") << Files{{u"100%2.sta"_s, kNotAddingUp}}
                                                   << QStringList{u"-q"_s, u"100%2.sta"_s} << QByteArray() << kSomeFailed
                                                   << "100%2.sta:" + kBalanceError;
    // The file that cannot be read takes its turn in the order of the arguments, and the one after
    // it is still checked.
    QTest::newRow("missing file") << Files{{u"good.sta"_s, kAddingUp}} << QStringList{u"missing.sta"_s, u"good.sta"_s}
                                  << QByteArray() << kSomeFailed
                                  << "kestrelbrookline-batch: missing.sta: cannot read: No such file or directory\ngood.sta:" + kSharpS;
}

void TestCommandLine::checksStatements()
{
    QFETCH(Files, files);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, messages);
    for (const auto& [name, bytes] : files)
        kbc::test::writeBytesOrStop(path(name), bytes);
    // A check reads and does nothing else, so the folder must be the same afterwards, file for
    // file, and standard output stays empty.
    const QMap<QString, QByteArray> before = snapshot(dir_->path());

    const Run run = runProgram(dir_->path(), QStringList{u"--check"_s} + arguments, input);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err, messages);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(snapshot(dir_->path()), before);
}

void TestCommandLine::checkListsTheFirstProblems()
{
    // 6,000 statements of one account, each with balances that do not add up (an error)
    // and three warnings: two values "Add Zeros" would fill and a "ß"; from the second on,
    // a fourth: it does not open with the closing balance of the one before.
    QByteArray text;
    // The account is cut to one digit and the tag :28C: becomes :28: with the value 1, which gives
    // two values to fill; the third warning comes from the statement's text. The total is 3 times
    // 6,000 and 5,999 more, 23,999 warnings, next to 6,000 errors.
    for (int i = 0; i < 6000; ++i)
        text += QByteArray(kNotAddingUp).replace(":25:1234567890", ":25:1").replace(":28C:1/1", ":28:1");
    kbc::test::writeBytesOrStop(path(u"many.sta"_s), text);

    const Run run = runProgram(dir_->path(), {u"--check"_s, u"many.sta"_s});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kSomeFailed);
    const QList<QByteArray> lines = run.err.split('\n');
    // Splitting at the line ends leaves an empty piece after the last one. So 10,000 problems and
    // the line of totals make 10,002 pieces, and the totals stand at index 10,000.
    QCOMPARE(lines.size(), 10'000 + 2); // the problems, the totals, and nothing after the last line end
    QCOMPARE(lines[0], QByteArray("many.sta:2: warning: :25: value 1 is shorter than ten digits: \"Add Zeros\" fills it"));
    QCOMPARE(lines[10'000], QByteArray("many.sta: 6,000 errors and 23,999 warnings in all; the first 10,000 are listed"));

    // Quiet lists the errors among those first problems, its warnings' messages unmade:
    // the first 2,000 statements fill them (4 problems, then 5 each), 2,001 starts with a warning.
    const Run quiet = runProgram(dir_->path(), {u"--check"_s, u"-q"_s, u"many.sta"_s});
    QVERIFY(quiet.finished);
    QCOMPARE(quiet.exitCode, kSomeFailed);
    const QList<QByteArray> errors = quiet.err.split('\n');
    // The list is full after 10,000 problems. The first 2,000 statements give 4 and then 1,999
    // times 5, that is 9,999, and the next is a warning of statement 2,001. The errors among them
    // are 2,000, one for each statement.
    QCOMPARE(errors.size(), 2'000 + 2);
    QVERIFY2(errors[0].startsWith("many.sta:") && errors[0].contains(": error: balance"), errors[0].constData());
    QCOMPARE(errors[2'000], QByteArray("many.sta: 6,000 errors and 23,999 warnings in all; the first 2,000 are listed"));
}

void TestCommandLine::exportsEntries_data()
{
    // One statement with a single entry, exported as CSV along different ways in and out. The
    // expected bytes are the same for every row, so they stand in the test and not in the table.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("written"); // the file written, or empty for standard output

    QTest::newRow("file to standard output") << QStringList{u"good.sta"_s} << QByteArray() << QString();
    QTest::newRow("standard input to standard output") << QStringList{} << kAddingUp << QString();
    QTest::newRow("-o") << QStringList{u"-o"_s, u"entries.csv"_s, u"good.sta"_s} << QByteArray() << u"entries.csv"_s;
    QTest::newRow("-o over an older export")
        << QStringList{u"-o"_s, u"old.csv"_s, u"good.sta"_s} << QByteArray() << u"old.csv"_s;
    QTest::newRow("-o -") << QStringList{u"-o"_s, u"-"_s, u"good.sta"_s} << QByteArray() << QString();
}

void TestCommandLine::exportsEntries()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, written);
    kbc::test::writeBytesOrStop(path(u"good.sta"_s), kAddingUp);
    kbc::test::writeBytesOrStop(path(u"old.csv"_s), "older export\r\n");

    const Run run = runProgram(dir_->path(), QStringList{u"--export"_s, u"csv"_s} + arguments, input);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kAllConverted);
    // A byte order mark, the header and one row. The debit entry gets a minus sign and a decimal
    // point, -2359.44, where the statement has a D and a comma. The text keeps its sharp s in
    // UTF-8, as CSV is not bound to the SWIFT characters.
    const QByteArray csv = "\xEF\xBB\xBF"
                           "account,number,sequence,line,value_date,entry_date,mark,funds_code,amount,currency,type,"
                           "customer_reference,bank_reference,supplementary_details,information,"
                           "status,counterparty_name,counterparty_iban,counterparty_bic,raw_information\r\n"
                           "1234567890,1,1,5,2011-05-24,2011-05-24,D,,-2359.44,EUR,NTRF,NONREF,,,Stra\xc3\x9f" "e,booked,,,,Stra\xc3\x9f" "e\r\n";
    QCOMPARE(written.isEmpty() ? run.out : kbc::test::readBytes(path(written)), csv);
    // The warnings of the check are printed while exporting too, under the name of the input, and
    // the input itself must not be changed.
    QCOMPARE(run.err, (input.isEmpty() ? "good.sta:" : "standard input:") + kSharpS);
    QCOMPARE(kbc::test::readBytes(path(u"good.sta"_s)), kAddingUp);
}

void TestCommandLine::exportsJsonWithProblems()
{
    kbc::test::writeBytesOrStop(path(u"bad.sta"_s), kNotAddingUp);

    const Run run = runProgram(dir_->path(), {u"--export"_s, u"json"_s, u"-q"_s, u"bad.sta"_s});

    QVERIFY(run.finished);
    // An export to JSON succeeds for a statement with an error, unlike one to MT940: the error
    // goes into the exported data, where a reader finds it, even though -q has kept it off the
    // screen.
    QCOMPARE(run.exitCode, kAllConverted);
    QCOMPARE(run.err, QByteArray());
    const QJsonObject exported = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(exported[u"statements"_s][0][u"transactions"_s][0][u"amount"_s].toString(), u"-2359.44"_s);
    QCOMPARE(exported[u"problems"_s][1][u"message"_s].toString().toUtf8() + '\n', kBalanceError.mid(10));
}

void TestCommandLine::exportsToPipesAndDevices_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reader"); // what reads the output: "fifo", "none" (a pipe closed), "" standard output
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("messages");

    // A write to a pipe without a reader raises SIGPIPE, which would end the program without a
    // word. The program has to survive it and report the failed write; a death by the signal would
    // show as a run that did not finish.
    const QByteArray brokenPipe = "kestrelbrookline-batch: standard output: cannot write: Broken pipe\n";
    QTest::newRow("json to a named pipe with its reader")
        << QStringList{u"json"_s, u"-o"_s, u"fifo"_s, u"good.sta"_s} << u"fifo"_s << kAllConverted << QByteArray();
    QTest::newRow("csv of camt to a named pipe with its reader")
        << QStringList{u"csv"_s, u"-o"_s, u"fifo"_s, u"good.xml"_s} << u"fifo"_s << kAllConverted << QByteArray();
    QTest::newRow("json to /dev/stdout") << QStringList{u"json"_s, u"-o"_s, u"/dev/stdout"_s, u"good.sta"_s} << QString()
                                         << kAllConverted << QByteArray();
    QTest::newRow("csv to a pipe its reader closed")
        << QStringList{u"csv"_s, u"good.sta"_s} << u"none"_s << kSomeFailed << brokenPipe;
    QTest::newRow("json of camt to a pipe its reader closed")
        << QStringList{u"json"_s, u"good.xml"_s} << u"none"_s << kSomeFailed << brokenPipe;
    QTest::newRow("mt940 to a pipe its reader closed")
        << QStringList{u"mt940"_s, u"good.sta"_s} << u"none"_s << kSomeFailed << brokenPipe;
}

// An output that is no file gets the export as it is made, the same bytes as standard
// output; one that fails says why.
void TestCommandLine::exportsToPipesAndDevices()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reader);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, messages);
    kbc::test::writeBytesOrStop(path(u"good.sta"_s), kAddingUp);
    kbc::test::writeBytesOrStop(path(u"good.xml"_s), kbc::test::camtAddingUp(kbc::test::camtEntry("<AddtlNtryInf>RENT</AddtlNtryInf>"), "110"));
    QCOMPARE(::mkfifo(QFile::encodeName(path(u"fifo"_s)).constData(), 0600), 0);
    // The reader of the named pipe in the rows that want one. It ends by itself when the program
    // has closed its end, and its output is then what went through the pipe.
    QProcess cat;
    if (reader == u"fifo"_s) {
        cat.start(u"cat"_s, {path(u"fifo"_s)});
        QVERIFY(cat.waitForStarted());
    }
    // Replaces standard output by a pipe whose reading end is closed already, so that the first
    // write fails, and not at some moment that depends on timing.
    const auto closedPipe = [] {
        int ends[2];
        if (::pipe(ends) == 0) {
            ::close(ends[0]);
            ::dup2(ends[1], STDOUT_FILENO);
        }
    };
    const QStringList quiet = {u"-q"_s, u"--export"_s};
    const Run run = reader == u"fifo"_s
        ? [&] {
              // cat opens the pipe when it runs: wait for it, so that the pipe has its reader.
              QDeadlineTimer deadline(10'000);
              // Until the reader has opened the pipe the program refuses with "nothing reads", so
              // it is started again every 10 milliseconds. A refused run has written nothing, so
              // the retries do not add to the output. After ten seconds an empty Run is returned,
              // which fails the next check.
              while (!deadline.hasExpired()) {
                  Run tried = runProgram(dir_->path(), quiet + arguments);
                  if (!tried.err.contains("nothing reads"))
                      return tried;
                  QThread::msleep(10);
              }
              return Run{};
          }()
        : runProgram(dir_->path(), quiet + arguments, {}, reader == u"none"_s ? std::function<void()>(closedPipe) : nullptr);

    QVERIFY(run.finished);
    QCOMPARE(run.err, messages);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != kAllConverted)
        return;
    // The same export once more without -o: the first argument is the format and the last one the
    // input. Its standard output is the measure for what came through the pipe or the device.
    const Run alone = runProgram(dir_->path(), quiet + QStringList{arguments[0], arguments.constLast()});
    QVERIFY(!alone.out.isEmpty());
    if (reader == u"fifo"_s) {
        QVERIFY(cat.waitForFinished(10'000));
        QCOMPARE(cat.readAllStandardOutput(), alone.out);
    } else {
        QCOMPARE(run.out, alone.out);
    }
}

void TestCommandLine::exportsMt940_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("messages");

    // The statement comes back as it went in but for one word: the sharp s is not among the SWIFT
    // characters and is spelt ss. The warning tells both spellings and the line of the input.
    const QByteArray sta = ":20:STMT\r\n:25:1234567890\r\n:28C:1/1\r\n:60F:C110522EUR3236,28\r\n"
                           ":61:1105240524D2359,44NTRFNONREF\r\n:86:Strasse\r\n:62F:C110523EUR876,84\r\n-\r\n";
    const QByteArray spelt = "good.sta:6: warning: :86: \"Stra\xc3\x9f" "e\" is written \"Strasse\": "
                             "the SWIFT character set lacks some of it\n";
    QTest::newRow("sta, SWIFT characters") << QStringList{u"good.sta"_s} << kAddingUp << sta << spelt;
    QTest::newRow("to -o") << QStringList{u"-o"_s, u"out.sta"_s, u"good.sta"_s} << kAddingUp << sta << spelt;
    QTest::newRow("standard input, quiet") << QStringList{u"-q"_s} << kAddingUp << sta << QByteArray();
    // In ISO-8859-1 the letter fits into one byte, so the text needs no other spelling and there
    // is no warning.
    QTest::newRow("latin1") << QStringList{u"--charset"_s, u"latin1"_s, u"good.sta"_s} << kAddingUp
                            << QByteArray(sta).replace("Strasse", "Stra\xdf" "e") << QByteArray();
    // The statement stands between a header and a closing brace here. Taking two characters off
    // the end removes the last CR LF, so that the brace follows the hyphen directly.
    QTest::newRow("swift form")
        << QStringList{u"--mt940-form"_s, u"swift"_s, u"-q"_s, u"good.sta"_s} << kAddingUp
        << "{1:F01XXXXXXXXXXXX0000000000}{2:O9400000110523XXXXXXXXXXXX00000000001105230000N}{4:\r\n"
               + sta.chopped(2) + "}"
        << QByteArray();
    // The one command that goes together with an export: the account 123 is filled to ten digits
    // in what is written, not in the input. The message counts the filled value, and the warning
    // that the value is too short is gone.
    QTest::newRow("add zeros") << QStringList{u"--add-zeros"_s, u"--charset"_s, u"latin1"_s, u"good.sta"_s} << kWarnings
                               << QByteArray(sta).replace("Strasse", "Stra\xdf" "e").replace(":25:1234567890", ":25:0000000123")
                               << QByteArray("good.sta: 1 value filled\n");
}

void TestCommandLine::exportsMt940()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, messages);
    kbc::test::writeBytesOrStop(path(u"good.sta"_s), input);

    const bool toFile = arguments.contains(u"-o"_s);
    // A row that names no file gets the statement on standard input. One that names it gets an
    // empty input, so that the export must come from the file.
    const Run run = runProgram(dir_->path(), QStringList{u"--export"_s, u"mt940"_s} + arguments,
                               arguments.contains(u"good.sta"_s) ? QByteArray() : input);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kAllConverted);
    QCOMPARE(toFile ? kbc::test::readBytes(path(u"out.sta"_s)) : run.out, written);
    QCOMPARE(run.err, messages);
    QCOMPARE(kbc::test::readBytes(path(u"good.sta"_s)), input);
}

void TestCommandLine::refusesMt940OfBrokenStatement()
{
    // Without its decimal comma the amount is no valid one, an error and not a warning. MT940 has
    // no place to note an error as JSON has, so nothing is written and out.sta keeps its old
    // content.
    kbc::test::writeBytesOrStop(path(u"bad.sta"_s), QByteArray(kAddingUp).replace("D2359,44", "D2359"));
    kbc::test::writeBytesOrStop(path(u"out.sta"_s), "older\r\n");

    const Run run = runProgram(dir_->path(), {u"--export"_s, u"mt940"_s, u"-o"_s, u"out.sta"_s, u"bad.sta"_s});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kSomeFailed);
    QCOMPARE(run.err, "bad.sta:5: error: statement line amount 2359 has no decimal comma\nbad.sta:" + kSharpS
                          + "bad.sta:6: warning: :86: \"Stra\xc3\x9f" "e\" is written \"Strasse\": the SWIFT character set lacks some of it\n"
                          + QByteArray("kestrelbrookline-batch: bad.sta: not written: it has errors (listed above); "
                                 "--allow-errors writes it all the same\n"));
    QCOMPARE(kbc::test::readBytes(path(u"out.sta"_s)), QByteArray("older\r\n"));
}

void TestCommandLine::exportsEachFileIntoAFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("written"); // in the folder, each the export of its input
    QTest::addColumn<QByteArray>("messages");

    const QByteArray spelt = ":6: warning: :86: \"Stra\xc3\x9f" "e\" is written \"Strasse\": the SWIFT character set lacks some of it\n";
    // What the refused file adds to the messages: its error, its warnings and the line saying that
    // it was not written. The name of the option that overrides the refusal is part of it.
    const QByteArray badMt940 = "bad.sta:5: error: statement line amount 2359 has no decimal comma\nbad.sta:" + kSharpS + "bad.sta"
        + spelt + "kestrelbrookline-batch: bad.sta: not written: it has errors (listed above); --allow-errors writes it all the same\n";
    // Three jobs at a time: the messages still come in the order the files were named.
    QTest::newRow("mt940, one refused, the others written")
        << QStringList{u"mt940"_s, u"-j"_s, u"3"_s, u"-o"_s, u"out"_s, u"good.sta"_s, u"bad.sta"_s, u"sub/good.txt"_s}
        << kSomeFailed << QStringList{u"good.sta"_s, u"good.sta"_s}
        << "good.sta" + spelt + badMt940
               + "kestrelbrookline-batch: sub/good.txt: not written: out/good.sta is also the name of the export of good.sta\n"
                 "3 files: 1 exported, 2 failed\n";
    // The slash at the end says that the name is a folder, which is what lets a single file be
    // exported into it. The export is named good.json, after the input without its extension.
    QTest::newRow("json, one file into a folder named so") << QStringList{u"json"_s, u"-q"_s, u"-o"_s, u"out/"_s, u"good.sta"_s}
                                                           << kAllConverted << QStringList{u"good.json"_s} << QByteArray();
    // The first and the third argument are the same file, which is exported once and counted once,
    // hence "2 files". The second is another file whose export would have the same name; it fails
    // and does not replace the first one's.
    QTest::newRow("camt053, the same file twice exported once")
        << QStringList{u"camt053"_s, u"-o"_s, u"out"_s, u"good.sta"_s, u"sub/good.txt"_s, u"good.sta"_s}
        << kSomeFailed << QStringList{u"good.camt053.xml"_s}
        << "good.sta:" + kSharpS
               + "kestrelbrookline-batch: sub/good.txt: not written: out/good.camt053.xml is also the name of the "
                 "export of good.sta\n2 files: 1 exported, 1 failed\n";
    // A file the run reads is not replaced by the export of another, read at the same time.
    QTest::newRow("an export would replace another input")
        << QStringList{u"csv"_s, u"-q"_s, u"-o"_s, u"sub"_s, u"good.txt"_s, u"sub/good.csv"_s} << kSomeFailed << QStringList()
        << QByteArray("kestrelbrookline-batch: good.txt: not written: sub/good.csv is sub/good.csv, which this run reads\n"
                      "kestrelbrookline-batch: sub/good.csv: not written: sub/good.csv is also the name of the export of "
                      "good.txt\n");
}

// Each input's export in the folder of -o, named after it; a refused file fails alone.
void TestCommandLine::exportsEachFileIntoAFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, written);
    QFETCH(QByteArray, messages);
    // camt's creation time, the same in the export alone.
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    const auto unset = qScopeGuard([] { qunsetenv("SOURCE_DATE_EPOCH"); });
    QVERIFY(QDir(dir_->path()).mkpath(u"out"_s) && QDir(dir_->path()).mkpath(u"sub"_s));
    kbc::test::writeBytesOrStop(path(u"good.sta"_s), kAddingUp);
    // The inputs hold the same statement apart from bad.sta, so that the export of good.sta can be
    // the measure for each file written.
    kbc::test::writeBytesOrStop(path(u"good.txt"_s), kAddingUp);
    kbc::test::writeBytesOrStop(path(u"sub/good.txt"_s), kAddingUp);
    kbc::test::writeBytesOrStop(path(u"sub/good.csv"_s), kAddingUp);
    kbc::test::writeBytesOrStop(path(u"bad.sta"_s), QByteArray(kAddingUp).replace("D2359,44", "D2359"));

    const Run run = runProgram(dir_->path(), QStringList{u"--export"_s} + arguments);

    QVERIFY(run.finished);
    QCOMPARE(run.err, messages);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    // The argument after -o is the folder, which may end in a slash; a second slash added below
    // does no harm in a path.
    const QString folder = arguments[arguments.indexOf(u"-o"_s) + 1];
    QStringList found = QDir(path(folder)).entryList(QDir::Files);
    // In the row that exports into sub, two of the inputs lie there from the start. They are taken
    // out of the list, so that what remains was made by the run.
    if (folder == u"sub"_s)
        found.removeAll(u"good.txt"_s), found.removeAll(u"good.csv"_s);
    // The list of the first row names good.sta twice; the folder can hold it once.
    written.removeDuplicates();
    QCOMPARE(found, written);
    // The export is the one of the file alone.
    for (const QString& name : written) {
        const Run alone = runProgram(dir_->path(), QStringList{u"--export"_s, arguments[0], u"-q"_s, u"good.sta"_s});
        QCOMPARE(kbc::test::readBytes(path(folder + u'/' + name)), alone.out);
    }
    // This file is an input and at the same time the name an export would get, so it must still be
    // the statement and not a CSV table.
    QCOMPARE(kbc::test::readBytes(path(u"sub/good.csv"_s)), kAddingUp);
}

void TestCommandLine::convertsCamtInTheEncodingGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out"); // a part of standard output
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("no encoding given") << QStringList{u"report.xml"_s} << kSomeFailed << QByteArray()
                                       << QByteArray("kestrelbrookline-batch: report.xml: not read: it declares no encoding and is not "
                                                     "UTF-8 (line 14): give its encoding with --encoding\n");
    // The letter in the report is a single byte that is no UTF-8. Read as ISO-8859-1 it is a
    // capital U with two dots, and in the SWIFT characters it is spelt Ue, so "Ueberweisung" shows
    // that both steps worked.
    QTest::newRow("--encoding ISO-8859-1") << QStringList{u"--encoding"_s, u"ISO-8859-1"_s, u"report.xml"_s} << kAllConverted
                                           << QByteArray("Ueberweisung") << QByteArray();
}

// --export mt940 reads camt without a declaration in the encoding given, as --check does.
void TestCommandLine::convertsCamtInTheEncodingGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    kbc::test::writeBytesOrStop(path(u"report.xml"_s), latin1Report());

    const Run run = runProgram(dir_->path(), QStringList{u"--export"_s, u"mt940"_s, u"-q"_s} + arguments);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(out), run.out.constData());
    QCOMPARE(run.err, err);
}

void TestCommandLine::judgesMt940Export_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("allowErrors");
    QTest::addColumn<QByteArray>("problem"); // a line of the messages
    QTest::addColumn<bool>("written");

    // Both dates of an entry, on lines of their own. The invalid one is made from them by changing
    // the 28 of the booking date to 30 and leaving the value date as it is.
    const QByteArray dates = "<BookgDt><Dt>2020-02-28</Dt></BookgDt>\n<ValDt><Dt>2020-02-28</Dt></ValDt>\n";
    const QByteArray camtOff = kbc::test::camtAddingUp(kbc::test::camtEntry(dates), "111");
    const QByteArray camtNoDay = kbc::test::camtAddingUp(kbc::test::camtEntry(QByteArray(dates).replace("02-28</Dt></BookgDt>", "02-30</Dt></BookgDt>")), "110");
    const QByteArray camtBalance = "in.xml:10: error: balances do not add up: opening 100 + entries 10 = 110, closing says 111 (difference 1)\n";
    // Each fault is tried with and without the option. In every row the result is written exactly
    // when errors are allowed, which is why the same value fills both columns.
    for (const bool allowed : {false, true}) {
        const char* how = allowed ? ", --allow-errors" : "";
        // The line end is cut off because the message is looked for as a part of the output and
        // not compared as a whole.
        QTest::addRow("MT940, balances off%s", how) << u"in.sta"_s << kNotAddingUp << allowed << "in.sta:" + kBalanceError.trimmed() << allowed;
        QTest::addRow("camt, balances off%s", how) << u"in.xml"_s << camtOff << allowed << camtBalance << allowed;
        QTest::addRow("camt, booked on 30 February%s", how)
            << u"in.xml"_s << camtNoDay << allowed << QByteArray("in.xml:15: error: date \"2020-02-30\" is not a date") << allowed;
    }
}

// A statement with an error is listed as --check lists it, and not written unless
// --allow-errors; either way the exit status is 1.
void TestCommandLine::judgesMt940Export()
{
    QFETCH(QString, input);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, allowErrors);
    QFETCH(QByteArray, problem);
    QFETCH(bool, written);
    kbc::test::writeBytesOrStop(path(input), bytes);
    kbc::test::writeBytesOrStop(path(u"out.sta"_s), "older\r\n");

    QStringList arguments = {u"--export"_s, u"mt940"_s, u"-o"_s, u"out.sta"_s, input};
    if (allowErrors)
        arguments.prepend(u"--allow-errors"_s);
    const Run run = runProgram(dir_->path(), arguments);

    QVERIFY(run.finished);
    // The status tells that the statement has an error. Allowing errors lets the result be written
    // but does not turn the run into a clean one, so a script still notices.
    QCOMPARE(run.exitCode, kSomeFailed);
    QVERIFY2(run.err.contains(problem), run.err.constData());
    const QByteArray notWritten = "kestrelbrookline-batch: " + input.toUtf8()
        + ": not written: it has errors (listed above); --allow-errors writes it all the same\n";
    // The refusal must be the last line when nothing was written, and must be missing when the
    // result was. The output is then compared with its old content, and both have to agree.
    QCOMPARE(run.err.endsWith(notWritten), !written);
    QCOMPARE(kbc::test::readBytes(path(u"out.sta"_s)) != "older\r\n", written);
}

void TestCommandLine::leavesTheOutputWhenAnExportIsNotWrittenWhole_data()
{
    QTest::addColumn<QString>("format"); // of --export
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("diskFills"); // no more than 4 KB may be written to any file
    QTest::addColumn<QByteArray>("reason"); // in the last line of the messages

    // A statement that can be written, and one made from it by taking away the account and giving
    // it another identification. An MT940 statement needs its account, so the second cannot be
    // written.
    const QByteArray good = kbc::test::camtStatement(kbc::test::camtBalance("OPBD", "100") + kbc::test::camtBalance("CLBD", "110") + kbc::test::camtEntry(""), "S1");
    const QByteArray noAccount = QByteArray(good).replace("S1", "S2").replace("<Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy></Acct>\n", "");
    // Written as they are read: the first statements are in the output's replacement
    // when the fault comes, and the output must stay as it was all the same.
    QTest::newRow("a later statement cannot be written") << u"mt940"_s << kbc::test::camtDocument(good.repeated(200) + noAccount) << u"out.sta"_s
                                                         << false << QByteArray("not written: it has errors (listed above); --check lists them all");
    // Forty bytes are cut off the end, so the closing tags are not whole. The fault shows at the
    // very end, after 200 statements that are in order.
    QTest::newRow("cut short after statements") << u"mt940"_s << kbc::test::camtDocument(good.repeated(200)).chopped(40) << u"out.sta"_s
                                                << false << QByteArray("it is not well-formed XML");
    QTest::newRow("the output is the input") << u"mt940"_s << kbc::test::camtDocument(good) << u"in.xml"_s << false
                                             << QByteArray("input file is output file");

    // camt of 1.6 MB of MT940, read and written in several pieces: the last statement
    // refuses the document when the pieces before it are in the replacement already.
    const qsizetype statements = 12'000; // of eight lines each
    // The sizes are chosen so that the line of the fault can be worked out. 12,000 statements of
    // eight lines make 96,000 lines, and the one added begins at 96,001.
    const QByteArray many = kAddingUp.repeated(statements);
    const QByteArray report = ":20:R1\r\n:25:DE89370400440532013000\r\n:28C:1\r\n:34F:EUR0,\r\n:13D:2011241100+0100\r\n-\r\n";
    const QByteArray last = QByteArray::number(8 * statements + 1);
    QTest::newRow("camt053, the last statement an MT942 report")
        << u"camt053"_s << many + report << u"out.sta"_s << false
        << "not written: line " + last + ": an MT942 interim report, not an MT940 statement: write it with --export camt052";
    QTest::newRow("camt052, the last report an MT940 statement")
        << u"camt052"_s << report.repeated(2 * statements) + kAddingUp << u"out.sta"_s << false
        << "not written: line " + QByteArray::number(6 * 2 * statements + 1)
               + ": an MT940 statement, not an MT942 interim report: write it with --export camt053";
    QTest::newRow("camt053, the last statement's balances off") << u"camt053"_s << many + kNotAddingUp << u"out.sta"_s << false
                                                                << QByteArray("not written: the check finds 1 error");
    // With 4 KB allowed for a file the write fails long before the text is through. The message is
    // about the output here and not about the statement.
    QTest::newRow("camt053, the disk fills up") << u"camt053"_s << many << u"out.sta"_s << true
                                                << QByteArray("kestrelbrookline-batch: out.sta: cannot write: File too large");
    QTest::newRow("camt053, the output is the input") << u"camt053"_s << many << u"in.xml"_s << false
                                                      << QByteArray("input file is output file");
    // The text's refusal is said, as to any output, rather than that the folder is missing.
    QTest::newRow("camt053, refused, into a folder that is not there")
        << u"camt053"_s << many + kNotAddingUp << u"missing/out.sta"_s << false
        << QByteArray("kestrelbrookline-batch: in.xml: not written: the check finds 1 error");
}

void TestCommandLine::leavesTheOutputWhenAnExportIsNotWrittenWhole()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, input);
    QFETCH(QString, output);
    QFETCH(bool, diskFills);
    QFETCH(QByteArray, reason);
    kbc::test::writeBytesOrStop(path(u"in.xml"_s), input);
    kbc::test::writeBytesOrStop(path(u"out.sta"_s), "older\r\n");
    // Read through the output's name and not fixed to out.sta, as some rows write to the input or
    // into a folder that does not exist.
    const QByteArray before = kbc::test::readBytes(path(output));

    const Run run = runProgram(dir_->path(), {u"--export"_s, format, u"-q"_s, u"-o"_s, output, u"in.xml"_s}, {},
                               diskFills ? limitFileSize : std::function<void()>());

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kSomeFailed);
    // The warnings are off with -q, but a statement's errors may come first. The reason is
    // therefore looked for in the last line, where the run says why it wrote nothing.
    QVERIFY2(run.err.trimmed().split('\n').last().contains(reason), run.err.constData());
    QCOMPARE(kbc::test::readBytes(path(output)), before);
    QCOMPARE(kbc::test::namesIn(dir_->path()).size(), 2); // no replacement left behind
}

void TestCommandLine::writesSwiftSamples_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("piped"); // given on standard input rather than named
    const QDir dir(QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/ballerina-iso20022-to-swiftmt"));
    // The question mark takes both endings, mt940 and mt942. The rows are made from the files
    // found in the folder, so a new pair of files is tested without a change here.
    for (const QString& expected : dir.entryList({u"*.expected.mt94?"_s}, QDir::Files, QDir::Name)) {
        // The part of the name before ".expected" is shared by the two files of a pair, the
        // message ending in .xml and the result expected for it.
        const QString xml = dir.filePath(expected.section(u".expected"_s, 0, 0) + u".xml"_s);
        QTest::newRow(qPrintable(expected)) << xml << dir.filePath(expected) << false;
        QTest::addRow("%s, standard input", qPrintable(expected)) << xml << dir.filePath(expected) << true;
    }
}

// SWIFT's scenario messages give, byte for byte, the MT940 / MT942 SWIFT's translation gives.
void TestCommandLine::writesSwiftSamples()
{
    QFETCH(QString, xml);
    QFETCH(QString, expected);
    QFETCH(bool, piped);

    // The form with its header is asked for, as the expected files have it, and -q keeps standard
    // error empty, so that the check below would show an error and nothing else.
    const QStringList command = {u"--export"_s, u"mt940"_s, u"--mt940-form"_s, u"swift"_s, u"-q"_s};
    const Run run = piped ? runProgram(dir_->path(), command, kbc::test::readBytes(xml))
                          : runProgram(dir_->path(), command + QStringList{xml});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kAllConverted);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, kbc::test::readBytes(expected));
}

void TestCommandLine::writesCamtThatPassesTheCheck_data()
{
    QTest::addColumn<QString>("xml");
    QDirIterator files(QStringLiteral(KBC_TEST_DATA_DIR "/iso20022"), {u"*.xml"_s}, QDir::Files, QDirIterator::Subdirectories);
    QStringList found;
    while (files.hasNext())
        found += files.next();
    // Sorted, because the iterator gives the files in the order the file system has them, and the
    // rows should come in the same order on each machine.
    found.sort();
    for (const QString& xml : found)
        QTest::newRow(qPrintable(QFileInfo(xml).fileName())) << xml;
}

// The .STA file written from a camt file whose check finds no error passes the check
// itself; one the camt reader refuses (another message) writes nothing.
void TestCommandLine::writesCamtThatPassesTheCheck()
{
    QFETCH(QString, xml);
    // First the input is checked as it is. What the export has to do depends on the answer.
    const Run input = runProgram(dir_->path(), {u"--check"_s, xml});
    QVERIFY(input.finished);

    const Run run = runProgram(dir_->path(), {u"--export"_s, u"mt940"_s, u"-q"_s, u"-o"_s, u"out.sta"_s, xml});

    QVERIFY(run.finished);
    // The input has errors or could not be read. The export may then fail or succeed, but it must
    // not crash or end with another status, and a failure must not leave a file behind. There is
    // nothing further to compare.
    if (input.exitCode != kAllConverted) {
        QVERIFY2(run.exitCode == kSomeFailed || run.exitCode == kAllConverted, run.err.constData());
        if (run.exitCode == kSomeFailed)
            QVERIFY(!QFileInfo::exists(path(u"out.sta"_s)));
        return;
    }
    QCOMPARE(run.exitCode, kAllConverted);
    // The program reads back what it wrote. Warnings are allowed, an error is not: it would mean
    // that the export made a statement the program itself finds wrong.
    const Run output = runProgram(dir_->path(), {u"--check"_s, u"out.sta"_s});
    QVERIFY(output.finished);
    QVERIFY2(output.exitCode == kAllConverted, output.err.constData());
}

void TestCommandLine::refusesToWriteWhileReading_data()
{
    // Combinations in which an option that only reads meets one that writes, and options that go
    // with one format but were given with another. Each is refused with a reason that names the
    // option.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    QTest::newRow("--check --in-place") << QStringList{u"--check"_s, u"--in-place"_s, u"good.sta"_s}
                                        << u"--check reads only: it does not go with --in-place"_s;
    QTest::newRow("--check --add-zeros") << QStringList{u"--check"_s, u"--add-zeros"_s, u"good.sta"_s}
                                         << u"--check reads only: it does not go with --add-zeros"_s;
    QTest::newRow("--export --format-text") << QStringList{u"--export"_s, u"json"_s, u"--format-text"_s, u"good.sta"_s}
                                            << u"--export reads only: it does not go with --format-text"_s;
    QTest::newRow("--export --in-place") << QStringList{u"--export"_s, u"csv"_s, u"--in-place"_s, u"good.sta"_s}
                                         << u"--export reads only: it does not go with --in-place"_s;
    // The short form was given and the message uses the long one, so the text does not depend on
    // how the user wrote it.
    QTest::newRow("--check -k") << QStringList{u"--check"_s, u"-k"_s, u"good.sta"_s}
                                << u"--check reads only: it does not go with --keep-date"_s;
    QTest::newRow("--check -o") << QStringList{u"--check"_s, u"-o"_s, u"out.txt"_s, u"good.sta"_s}
                                << u"--check writes nothing: it does not go with -o"_s;
    QTest::newRow("--check --export") << QStringList{u"--check"_s, u"--export"_s, u"json"_s, u"good.sta"_s}
                                      << u"--check and --export exclude each other"_s;
    QTest::newRow("--export xml") << QStringList{u"--export"_s, u"xml"_s, u"-o"_s, u"out.txt"_s, u"good.sta"_s}
                                  << u"--export writes json, csv, mt940, camt053 or camt052, not 'xml'"_s;
    QTest::newRow("--export mt940 --format-text")
        << QStringList{u"--export"_s, u"mt940"_s, u"--format-text"_s, u"good.sta"_s}
        << u"--export reads only: it does not go with --format-text"_s;
    QTest::newRow("--mt940-form with json") << QStringList{u"--export"_s, u"json"_s, u"--mt940-form"_s, u"swift"_s, u"good.sta"_s}
                                            << u"--mt940-form goes with --export mt940 only"_s;
    QTest::newRow("--charset without export") << QStringList{u"--add-zeros"_s, u"--charset"_s, u"latin1"_s, u"good.sta"_s}
                                              << u"--charset goes with --export mt940 only"_s;
    QTest::newRow("--mt940-form fin") << QStringList{u"--export"_s, u"mt940"_s, u"--mt940-form"_s, u"fin"_s, u"good.sta"_s}
                                      << u"--mt940-form is sta or swift, not 'fin'"_s;
    QTest::newRow("--charset utf8") << QStringList{u"--export"_s, u"mt940"_s, u"--charset"_s, u"utf8"_s, u"good.sta"_s}
                                    << u"--charset is swift or latin1, not 'utf8'"_s;
    QTest::newRow("--csv-style with json") << QStringList{u"--export"_s, u"json"_s, u"--csv-style"_s, u"spreadsheet"_s, u"good.sta"_s}
                                           << u"--csv-style goes with --export csv only"_s;
    QTest::newRow("--csv-style excel") << QStringList{u"--export"_s, u"csv"_s, u"--csv-style"_s, u"excel"_s, u"good.sta"_s}
                                       << u"--csv-style is rfc4180 or spreadsheet, not 'excel'"_s;
    // An export of several files needs a folder. out.txt does not exist and has no slash at its
    // end, so it is not taken for one, and it is not created either.
    QTest::newRow("--export two files into a file")
        << QStringList{u"--export"_s, u"json"_s, u"-o"_s, u"out.txt"_s, u"good.sta"_s, u"good.sta"_s}
        << u"-o: 'out.txt' is not a folder"_s;
    QTest::newRow("--export two files, no folder") << QStringList{u"--export"_s, u"csv"_s, u"good.sta"_s, u"good.sta"_s}
                                                   << u"--export of several files writes into a folder: give it with -o FOLDER"_s;
    // In a folder each export is named after its input, and standard input has no name to use. One
    // real file beside it does not help.
    QTest::newRow("--export standard input into a folder")
        << QStringList{u"--export"_s, u"mt940"_s, u"-o"_s, u"./"_s, u"good.sta"_s, u"-"_s}
        << u"--export into a folder names each export after its FILE: standard input has no name"_s;
}

void TestCommandLine::refusesToWriteWhileReading()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    // The statement has a value to fill, so a program that ignored the refusal and ran --add-zeros
    // or --in-place would change the file.
    kbc::test::writeBytesOrStop(path(u"good.sta"_s), kWarnings);

    const Run run = runProgram(dir_->path(), arguments);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kUsageError);
    QCOMPARE(QString::fromUtf8(run.err), u"kestrelbrookline-batch: "_s + reason
                                             + u"\nTry 'kestrelbrookline-batch --help' for more information.\n"_s);
    QCOMPARE(run.out, QByteArray());
    // The folder must hold the statement with its old bytes and nothing else. That covers the rows
    // with -o as well, whose out.txt must not appear.
    QCOMPARE(snapshot(dir_->path()), (QMap<QString, QByteArray>{{u"good.sta"_s, kWarnings}}));
}


namespace {

// Two entries of 10, the first booked and the second turned from booked to pending. Opening with
// 100, the statement closes with 110 and must pass the check, so the pending entry is exported but
// does not count in the sum.
const QByteArray kCamtDay = kbc::test::camtAddingUp(kbc::test::camtEntry("<AcctSvcrRef>R1</AcctSvcrRef>")
                                                    + QByteArray(kbc::test::camtEntry("")).replace("BOOK", "PDNG"), "110");
const QByteArray kCamtNotification = kbc::test::camtDocument("<Ntfctn/>", "camt.054.001.08", "BkToCstmrDbtCdtNtfctn");
// Small and harmless, with one short entity. It is refused for having a document type declaration
// at all, before anything is expanded.
const QByteArray kCamtDoctype = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaa\">]><Document/>";

} // namespace

// camt is told by its content, whatever the name, and checked as MT940 is.
void TestCommandLine::checksCamt_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("messages");

    QTest::newRow("adds up") << kCamtDay << kAllConverted << QByteArray();
    QTest::newRow("does not add up")
        << kbc::test::camtAddingUp(kbc::test::camtEntry(""), "111") << kSomeFailed
        << QByteArray("in.dat:10: error: balances do not add up: opening 100 + entries 10 = 110, closing says 111 (difference 1)\n");
    // The second day stands first in the archive and opens with 110, the closing balance of the
    // first. No message is expected although the order in the archive is not that of the days.
    QTest::newRow("ZIP of two days")
        << kbc::test::zipOf({{"2.xml", kbc::test::camtDocument(kbc::test::camtStatement(
                                                          kbc::test::camtBalance("OPBD", "110") + kbc::test::camtBalance("CLBD", "110"), "S2"))},
                              {"1.xml", kCamtDay}}) << kAllConverted << QByteArray();
    QTest::newRow("camt.054") << kCamtNotification << kSomeFailed
                              << QByteArray("kestrelbrookline-batch: in.dat: not read: a camt.054.001.08 notification, not a statement or report\n");
    QTest::newRow("DOCTYPE")
        << kCamtDoctype << kSomeFailed
        << QByteArray("kestrelbrookline-batch: in.dat: not read: it holds a document type declaration (DOCTYPE), which ISO 20022 messages never have\n");
    // A ZIP file inside a ZIP file is refused by name and not unpacked further, so the depth of
    // nesting cannot grow.
    QTest::newRow("nested ZIP") << kbc::test::zipOf({{"a.zip", kbc::test::zipOf({{"1.xml", kCamtDay}})}}) << kSomeFailed
                                << QByteArray("kestrelbrookline-batch: in.dat: not read: its member a.zip is itself a ZIP file, which is not read\n");
}

void TestCommandLine::checksCamt()
{
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, messages);
    // The ending .dat says nothing about the format, so the program has to go by the content, for
    // XML and ZIP alike.
    kbc::test::writeBytesOrStop(path(u"in.dat"_s), input);

    const Run fromFile = runProgram(dir_->path(), {u"--check"_s, u"in.dat"_s});
    // The same bytes once more through standard input, where there is neither a name nor a way to
    // jump back and forth, which matters for a ZIP file with its directory at the end. The result
    // must be the same but for the name in the messages.
    const Run fromStandardInput = runProgram(dir_->path(), {u"--check"_s, u"-"_s}, input);

    QVERIFY(fromFile.finished && fromStandardInput.finished);
    QCOMPARE(fromFile.exitCode, exitCode);
    QCOMPARE(fromFile.err, messages);
    QCOMPARE(fromStandardInput.exitCode, exitCode);
    QCOMPARE(fromStandardInput.err, QByteArray(messages).replace("in.dat", "standard input"));
}

void TestCommandLine::exportsCamt_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("toStandardOutput");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("written"); // empty: the old export is left as it was, or nothing printed

    // A file's export is written while it is read, into its replacement; standard output
    // cannot take back what it was given.
    for (const bool toStandardOutput : {false, true}) {
        const char* const to = toStandardOutput ? "to standard output" : "to a file";
        QTest::addRow("statement, %s", to) << kCamtDay << toStandardOutput << kAllConverted
                                          << QByteArray("DE89370400440532013000,7,,11,,,C,,10,EUR,,,R1,,,booked,,,,\r\n"
                                                        "DE89370400440532013000,7,,16,,,C,,10,EUR,,,,,,pending,,,,\r\n");
        QTest::addRow("camt.054, %s", to) << kCamtNotification << toStandardOutput << kSomeFailed << QByteArray();
        // The encoding must not show in the export: the rows are byte for byte those of the
        // statement in UTF-8, line numbers included.
        QTest::addRow("statement in UTF-16, %s", to) << kbc::test::camtEncoded(kCamtDay, "UTF-16BE", "UTF-16", true) << toStandardOutput
                                                    << kAllConverted
                                                    << QByteArray("DE89370400440532013000,7,,11,,,C,,10,EUR,,,R1,,,booked,,,,\r\n"
                                                                  "DE89370400440532013000,7,,16,,,C,,10,EUR,,,,,,pending,,,,\r\n");
        // The root keeps the right name but gets another namespace, so the document is not camt in
        // spite of how it looks, and it is refused.
        QTest::addRow("root in another namespace, %s", to)
            << QByteArray(kCamtDay).replace("<BkToCstmrStmt>", "<BkToCstmrStmt xmlns=\"urn:example\">") << toStandardOutput << kSomeFailed
            << QByteArray();
        QTest::addRow("text of neither format, %s", to) << QByteArray("ABNANL2A\r\n") << toStandardOutput << kSomeFailed << QByteArray();
        QTest::addRow("DOCTYPE, %s", to) << kCamtDoctype << toStandardOutput << kSomeFailed << QByteArray();
        // Ten bytes off the end damage the directory of the archive, which stands there. The
        // member itself is still whole, and the export must be empty all the same.
        QTest::addRow("ZIP cut short, %s", to)
            << kbc::test::zipOf({{"1.xml", kCamtDay}}).chopped(10) << toStandardOutput << kSomeFailed << QByteArray();
    }
}

// Refused input writes nothing, not even the part read before the fault.
void TestCommandLine::exportsCamt()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, toStandardOutput);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, written);
    kbc::test::writeBytesOrStop(path(u"in.xml"_s), input);
    kbc::test::writeBytesOrStop(path(u"out.csv"_s), "older export\r\n");

    const QStringList output = toStandardOutput ? QStringList() : QStringList{u"-o"_s, u"out.csv"_s};
    const Run run = runProgram(dir_->path(), QStringList{u"--export"_s, u"csv"_s, u"-q"_s} + output + QStringList{u"in.xml"_s});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    // Standard output or the file, whichever the row writes to, so that the two are judged by the
    // same lines below.
    const QByteArray exported = toStandardOutput ? run.out : kbc::test::readBytes(path(u"out.csv"_s));
    // On a refusal the older export must still be there, and standard output must have got
    // nothing. The latter cannot be taken back, so no byte may leave before the input is known to
    // be good.
    if (written.isEmpty()) {
        QCOMPARE(exported, toStandardOutput ? QByteArray() : QByteArray("older export\r\n"));
        QVERIFY2(run.err.startsWith("kestrelbrookline-batch: in.xml: not read: "), run.err.constData());
    } else {
        // The expected rows are joined to the last name of the header, so the comparison also
        // shows that no other row stands between the header and them.
        QVERIFY2(exported.endsWith("raw_information\r\n" + written), exported.constData());
    }
}

void TestCommandLine::leavesCamtAsItIs_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("options");

    const QByteArray zip = kbc::test::zipOf({{"1.xml", kCamtDay}});
    // The XML has plain LF line ends that Format text could convert without noticing anything. It
    // has to be recognised by its content first.
    QTest::newRow("XML, Format text in place") << kCamtDay << QStringList{u"--format-text"_s, u"--in-place"_s};
    QTest::newRow("ZIP, Format text in place") << zip << QStringList{u"--format-text"_s, u"--in-place"_s};
    // Written to another file the input would not be harmed, but the result would be of no use. It
    // is refused as well, and out.sta must not be made.
    QTest::newRow("ZIP, Add Zeros to a file") << zip << QStringList{u"--add-zeros"_s, u"-o"_s, u"out.sta"_s};
}

// The buttons would put CR LF into the bank's XML, or break a ZIP file's data.
void TestCommandLine::leavesCamtAsItIs()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, options);
    kbc::test::writeBytesOrStop(path(u"day.xml"_s), input);

    const Run run = runProgram(dir_->path(), options + QStringList{u"day.xml"_s});

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, kSomeFailed);
    // The message tells what the file is and which options do read it. Looked for as a part, it
    // leaves the beginning of the line to the other tests.
    QVERIFY2(run.err.contains("day.xml: not converted: it is ISO 20022 XML or a ZIP file, not MT940 text (--check and --export read it)"),
             run.err.constData());
    QCOMPARE(kbc::test::readBytes(path(u"day.xml"_s)), input);
    QVERIFY(!QFileInfo::exists(path(u"out.sta"_s)));
}

// Creates an application object without a graphical part, so the suite runs on a machine that has
// no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
