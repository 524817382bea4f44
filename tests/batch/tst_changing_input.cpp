// A statement that another program cuts short while it is converted. A large file is
// mapped, and the pages past its new end can no longer be read: the conversion of that
// file must fail with a reason and write nothing, and the program must go on with the
// next file instead of dying. The other program is a hook that truncates the file just
// after the first piece is cut, so that every run meets the same state. And a file the
// commands leave as it was, which is not written at all, however it was read; and an
// output another program swaps between the run's look at it and its open.

#include "batch/statement_file.h"
#include "batch/statement_input.h"
#include "platform/file_facts.h"
#include "tests/support/camt_texts.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using kbc::batch::Destination;

namespace {

// Many pages of lines with values to fill, so that every command has work on the pages
// after the first: in LF form for Format text, in CR LF form for Add Zeros alone.
QByteArray largeStatement(const QByteArray& lineEnd)
{
    QByteArray lines;
    for (const char* line : {":20:STATEMENT", ":25:12345", ":28:7", ":61:2312221222DR100,00NTRFNONREF"})
        lines += line + lineEnd;
    QByteArray statement;
    while (statement.size() < 256 * 1024)
        statement += lines;
    return statement;
}

} // namespace

class TestChangingInput : public QObject {
    Q_OBJECT

private slots:
    void inputCutShortFailsThatFileOnly_data();
    void inputCutShortFailsThatFileOnly();
    void inputWrittenToFailsThatFile_data();
    void inputWrittenToFailsThatFile();
    void checkOfInputCutShortEndsWithItsReason_data();
    void checkOfInputCutShortEndsWithItsReason();
    void leavesAnUnchangedFileUnwritten_data();
    void leavesAnUnchangedFileUnwritten();
    void outputSwappedAfterItsLookIsLeftAlone();
};

void TestChangingInput::inputCutShortFailsThatFileOnly_data()
{
    QTest::addColumn<bool>("formatText");
    QTest::addColumn<bool>("addZeros");
    QTest::addColumn<Destination>("destination");
    QTest::addColumn<int>("workers");

    QTest::newRow("format text, -o, threads") << true << false << Destination::OutputFile << 3;
    QTest::newRow("add zeros, -o, threads") << false << true << Destination::OutputFile << 3;
    QTest::newRow("both, in place, threads") << true << true << Destination::SameFile << 3;
    QTest::newRow("both, -o, one thread") << true << true << Destination::OutputFile << 1;
    QTest::newRow("add zeros, in place, one thread") << false << true << Destination::SameFile << 1;
}

void TestChangingInput::inputCutShortFailsThatFileOnly()
{
    QFETCH(bool, formatText);
    QFETCH(bool, addZeros);
    QFETCH(Destination, destination);
    QFETCH(int, workers);
    kbc::test::TemporaryFolder dir;
    QVERIFY(dir.isValid());
    const QString input = dir.filePath(u"statement.txt"_s);
    const QString output = dir.filePath(u"result.txt"_s);
    const QByteArray statement = largeStatement(formatText ? "\n" : "\r\n");
    kbc::test::writeBytesOrStop(input, statement);

    constexpr qint64 kLeft = 100;
    bool cut = false;
    kbc::batch::StreamSettings settings;
    settings.chunkSize = 4096;
    settings.workers = workers;
    settings.afterPiece = [&] {
        if (!std::exchange(cut, true))
            QVERIFY(QFile::resize(input, kLeft));
    };
    const kbc::batch::StatementOutcome outcome =
        kbc::batch::convertStatement({input, destination, output}, {formatText, addZeros}, settings);

    QVERIFY(cut);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.failedFile, input);
    QCOMPARE(outcome.refusal.value_or(QString()), u"cannot read: it was cut short while it was read"_s);
    QCOMPARE(kbc::test::readBytes(input), statement.left(kLeft)); // as the other program left it
    QCOMPARE(kbc::test::namesIn(dir.path()), QList<QByteArray>{"statement.txt"}); // nothing written

    // The next file, in the same process, converts as usual.
    kbc::test::writeBytesOrStop(input, ":28:7\n");
    const kbc::batch::StatementOutcome next =
        kbc::batch::convertStatement({input, Destination::OutputFile, output}, {true, true}, settings);
    QVERIFY2(next.ok(), qPrintable(next.refusal.value_or(QString())));
    QCOMPARE(kbc::test::readBytes(output), ":28:0000000007\r\n");
}

void TestChangingInput::inputWrittenToFailsThatFile_data()
{
    QTest::addColumn<Destination>("destination");
    QTest::addColumn<QString>("backupSuffix");
    QTest::addColumn<bool>("replaced"); // a new file renamed over it, instead of written into it
    QTest::addColumn<QString>("reason");

    const QString read = u"cannot read: another program changed it while it was read"_s;
    const QString replaced = u"not replaced: another program changed it while it was converted"_s;
    QTest::newRow("-o") << Destination::OutputFile << QString() << false << read;
    QTest::newRow("in place") << Destination::SameFile << QString() << false << read;
    QTest::newRow("in place with a backup") << Destination::SameFile << u".orig"_s << false << read;
    QTest::newRow("replaced, in place") << Destination::SameFile << QString() << true << replaced;
    QTest::newRow("replaced, in place with a backup") << Destination::SameFile << u".orig"_s << true << replaced;
}

// Another program writes over the first line of the file, keeping its size, or puts a
// new file in its place, while the rest is converted: the result would hold the old
// start and the new rest of the file, or undo the other program's file.
void TestChangingInput::inputWrittenToFailsThatFile()
{
    QFETCH(Destination, destination);
    QFETCH(QString, backupSuffix);
    QFETCH(bool, replaced);
    QFETCH(QString, reason);
    kbc::test::TemporaryFolder dir;
    QVERIFY(dir.isValid());
    const QString input = dir.filePath(u"statement.txt"_s);
    const QByteArray statement = largeStatement("\n");
    kbc::test::writeBytesOrStop(input, statement);

    const QByteArray otherStart = ":20:OVERWRITTEN";
    bool written = false;
    kbc::batch::StreamSettings settings;
    settings.chunkSize = 4096;
    settings.afterPiece = [&] {
        if (std::exchange(written, true))
            return;
        if (replaced) {
            const QString other = input + u".new"_s;
            kbc::test::writeBytesOrStop(other, otherStart + statement.mid(otherStart.size()));
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(input).constData()) == 0);
            return;
        }
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(otherStart), otherStart.size());
        file.close();
        // A second later, so that the change shows whatever the file system's clock step.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(1), QFileDevice::FileModificationTime));
    };
    kbc::batch::StatementJob job{input, destination, dir.filePath(u"result.txt"_s)};
    job.rewrite.backupSuffix = backupSuffix;
    const kbc::batch::StatementOutcome outcome = kbc::batch::convertStatement(job, {true, true}, settings);

    QVERIFY(written);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.refusal.value_or(QString()), reason);
    QCOMPARE(kbc::test::readBytes(input), otherStart + statement.mid(otherStart.size()));
    QCOMPARE(kbc::test::namesIn(dir.path()), QList<QByteArray>{"statement.txt"}); // nothing written
}

void TestChangingInput::leavesAnUnchangedFileUnwritten_data()
{
    QTest::addColumn<bool>("formatText");
    QTest::addColumn<bool>("mapped"); // else read piece by piece, and known unchanged only at its end
    QTest::addColumn<bool>("dryRun");

    QTest::newRow("add zeros, nothing to fill, mapped") << false << true << false;
    QTest::newRow("add zeros, nothing to fill, read piece by piece") << false << false << false;
    QTest::newRow("both, CR LF and nothing to fill, read piece by piece") << true << false << false;
    QTest::newRow("add zeros, nothing to fill, read piece by piece, dry run") << false << false << true;
}

// A named pipe the run looked at, put aside for a regular file before the export opens it:
// the file would be written over in place, not replaced, and is left as it is instead.
void TestChangingInput::outputSwappedAfterItsLookIsLeftAlone()
{
    kbc::test::TemporaryFolder dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(u"export.json"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(output).constData(), 0600), 0);
    const kbc::batch::ResolvedOutput resolved = kbc::batch::resolveOutput(output);
    QVERIFY(!resolved.takesBack());
    QCOMPARE(::unlink(QFile::encodeName(output).constData()), 0);
    kbc::test::writeBytesOrStop(output, "kept");

    bool written = false;
    const kbc::Refusal refusal = kbc::batch::writeOutput(resolved, [&](QIODevice&) {
        written = true;
        return kbc::batch::Written::Whole;
    });

    QVERIFY(refusal);
    QVERIFY2(refusal->contains(u"changed"_s), qPrintable(*refusal));
    QVERIFY(!written);
    QCOMPARE(kbc::test::readBytes(output), QByteArray("kept"));
}

// In place, the very file stays: not a copy of the same bytes, which would take another
// file's place, lose its hard links and need a folder that takes new files.
void TestChangingInput::leavesAnUnchangedFileUnwritten()
{
    QFETCH(bool, formatText);
    QFETCH(bool, mapped);
    QFETCH(bool, dryRun);
    kbc::test::TemporaryFolder dir;
    QVERIFY(dir.isValid());
    const QString input = dir.filePath(u"statement.txt"_s);
    const QByteArray statement = QByteArray(":28:0000000001\r\n").repeated(1000);
    kbc::test::writeBytesOrStop(input, statement);
    const std::optional<kbc::FileIdentity> before = kbc::identityOf(input);
    QVERIFY(before);

    kbc::batch::StreamSettings settings;
    settings.chunkSize = 4096;
    settings.mapFiles = mapped;
    kbc::batch::StatementJob job{input, Destination::SameFile, QString()};
    job.dryRun = dryRun;
    const kbc::batch::StatementOutcome outcome = kbc::batch::convertStatement(job, {formatText, true}, settings);

    QVERIFY2(outcome.ok(), qPrintable(outcome.refusal.value_or(QString())));
    QVERIFY(!outcome.report.changedText());
    QVERIFY(kbc::identityOf(input) == before);
    QCOMPARE(kbc::test::readBytes(input), statement);
    QCOMPARE(kbc::test::namesIn(dir.path()), QList<QByteArray>{"statement.txt"});
}

void TestChangingInput::checkOfInputCutShortEndsWithItsReason_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("MT940 text") << largeStatement("\r\n");
    QTest::newRow("MT940 text with a UTF-8 BOM") << "\xEF\xBB\xBF" + largeStatement("\r\n");
    QByteArray entries;
    while (entries.size() < 256 * 1024)
        entries += kbc::test::camtEntry("<BookgDt><Dt>2024-01-02</Dt></BookgDt>");
    QTest::newRow("camt") << kbc::test::camtDocument(kbc::test::camtStatement(entries));
}

// The check reads a mapped file on many threads, which cannot each be stopped halfway:
// a file cut short after it was mapped ends the program with the file's error line, in
// a child here, so that the test goes on.
void TestChangingInput::checkOfInputCutShortEndsWithItsReason()
{
    QFETCH(QByteArray, content);
    kbc::test::TemporaryFolder dir;
    QVERIFY(dir.isValid());
    const QString input = dir.filePath(u"statement.txt"_s);
    kbc::test::writeBytesOrStop(input, content);
    int messages[2];
    QCOMPARE(::pipe(messages), 0);

    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(messages[1], STDERR_FILENO);
        kbc::batch::StatementSource source(input);
        const bool read = !source.failure();
        const bool cut = QFile::resize(input, 10);
        if (read && cut)
            source.check(10);
        ::_exit(read && cut ? 0 : 2);
    }
    ::close(messages[1]);
    QFile said;
    QVERIFY(said.open(messages[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QByteArray message = said.readAll();
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);

    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
    QCOMPARE(message, "kestrelbrookline-batch: " + QFile::encodeName(input) + ": cannot read: it was cut short while it was read\n");
}

QTEST_GUILESS_MAIN(TestChangingInput)
#include "tst_changing_input.moc"
