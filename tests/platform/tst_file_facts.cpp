// The one read loop, against devices as the system gives them: a pipe hands over a few
// bytes at a time, and a read may fail halfway. A loop that stops at the first short read
// loses the rest of a statement; one that hides a failure passes half a file as whole.

#include "platform/file_facts.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

#include <QFile>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Gives `bytes` at most `step` at a time, then fails where `failAt` is reached (-1: never).
class TrickleDevice final : public QIODevice {
public:
    TrickleDevice(QByteArray bytes, qint64 step, qint64 failAt)
        : bytes_(std::move(bytes))
        , step_(step)
        , failAt_(failAt)
    {
        // Unbuffered, so that reads reach readData directly; QIODevice's own buffer would
        // otherwise gather the small pieces and hide them from the loop under test. The device is
        // open as soon as it is constructed.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Sequential like a pipe: there is no size to ask for and no way back to the start.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // Checked before anything is copied, so a failAt of 0 fails on the first read. The error
        // text set here is what the tests expect to find in the refusal.
        if (failAt_ >= 0 && at_ >= failAt_) {
            setErrorString(u"Input/output error"_s);
            return -1;
        }
        // At the end of the bytes this is 0, which differs from the -1 of a failure; the reader
        // has to keep the two apart.
        qint64 count = std::min({size, step_, qint64(bytes_.size()) - at_});
        // Shortens the last piece so that failAt is hit exactly. With failAt 153600 and step 4096,
        // 37 full pieces give 151552 bytes, one of 2048 follows, and the next read fails.
        if (failAt_ >= 0)
            count = std::min(count, failAt_ - at_);
        std::copy_n(bytes_.constData() + at_, count, data);
        at_ += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 step_;
    qint64 failAt_;
    qint64 at_ = 0;
};

// Repeats a line of 32 bytes and cuts the text to exactly `size`, in mid-line if need be: 100
// gives three lines and the ":61:" of a fourth. A size of 0 gives an empty text.
QByteArray statement(qsizetype size)
{
    QByteArray text;
    while (text.size() < size)
        text += ":61:2401020102C10,00NTRFNONREF\r\n";
    return text.first(size);
}

} // namespace

class TestFileFacts : public QObject {
    Q_OBJECT

private slots:
    void readsWhatTheDeviceHolds_data();
    void readsWhatTheDeviceHolds();
    void holdsAWholeInput_data();
    void holdsAWholeInput();
    void opensOnlyARegularFile_data();
    void opensOnlyARegularFile();
};

void TestFileFacts::readsWhatTheDeviceHolds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("step");    // the most the device gives at a time
    QTest::addColumn<qint64>("failAt");  // where it fails; -1: never
    // A hint that may be wrong: rows below put it at 0, under and over the true size, and the
    // bytes read must be the same.
    QTest::addColumn<qint64>("expected"); // the size it says it has, for readToEnd
    QTest::addColumn<qsizetype>("upTo"); // for readUpTo
    QTest::addColumn<QString>("reason"); // empty: read whole

    const QByteArray large = statement(300 * 1024); // more than the first guess of 64 KB
    QTest::newRow("empty") << QByteArray() << qint64(4096) << qint64(-1) << qint64(0) << qsizetype(64) << QString();
    QTest::newRow("at once") << large << qint64(large.size()) << qint64(-1) << qint64(large.size()) << qsizetype(4096) << QString();
    QTest::newRow("a byte at a time") << large.first(5000) << qint64(1) << qint64(-1) << qint64(0) << qsizetype(100)
                                      << QString();
    QTest::newRow("three bytes at a time") << large << qint64(3) << qint64(-1) << qint64(0) << qsizetype(4096)
                                           << QString();
    // 307200 bytes arrive where 1000 were announced, as four pieces of 65536 and one of 45056, so
    // the buffer must grow past the hint.
    QTest::newRow("in pieces of a pipe, more than said")
        << large << qint64(65536) << qint64(-1) << qint64(1000) << qsizetype(100'000) << QString();
    // Announces 614400 bytes for 307200: the result must end with the bytes that came, not with
    // unused space. upTo is one byte more than there is, which is no error.
    QTest::newRow("in pieces, less than said") << large << qint64(65536) << qint64(-1) << qint64(2 * large.size())
                                               << qsizetype(large.size() + 1) << QString();
    QTest::newRow("fails halfway") << large << qint64(4096) << qint64(large.size() / 2) << qint64(0)
                                   << qsizetype(large.size()) << u"Input/output error"_s;
    QTest::newRow("fails at once") << large << qint64(4096) << qint64(0) << qint64(0) << qsizetype(10)
                                   << u"Input/output error"_s;
}

void TestFileFacts::readsWhatTheDeviceHolds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, step);
    QFETCH(qint64, failAt);
    QFETCH(qint64, expected);
    QFETCH(qsizetype, upTo);
    QFETCH(QString, reason);

    TrickleDevice whole(bytes, step, failAt);
    // Starts with content of its own, to show that readToEnd appends and does not overwrite.
    QByteArray read = "kept:";
    const kbc::Refusal refusal = whole.isOpen() ? kbc::readToEnd(whole, read, expected) : u"not open"_s;
    QCOMPARE(refusal.value_or(QString()), reason);
    if (reason.isEmpty())
        QCOMPARE(read, "kept:" + bytes); // appended, every byte, in order

    // A fresh device, since the first one has been read and cannot be rewound.
    TrickleDevice head(bytes, step, failAt);
    QByteArray first;
    const kbc::Refusal headRefusal = kbc::readUpTo(head, first, upTo);
    // readUpTo should meet the failure only if it comes before the bytes it needs. Halfway, 153600
    // is less than the 307200 asked for, so the failure must be reported; had failAt been equal to
    // upTo, all needed bytes would have come first.
    const bool failsFirst = failAt >= 0 && failAt < std::min<qint64>(upTo, bytes.size());
    QCOMPARE(headRefusal.value_or(QString()), failsFirst ? reason : QString());
    if (!failsFirst)
        QCOMPARE(first, bytes.first(std::min<qsizetype>(upTo, bytes.size())));
}

enum class Input { File, Empty, SystemFile, Directory, Fifo, TooLarge, Missing };
// Lets the test table store the type in a QVariant, as addColumn and QFETCH require.
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(kbc::Refusal::Cause)

void TestFileFacts::holdsAWholeInput_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<QString>("reason"); // empty: held
    QTest::addColumn<kbc::Refusal::Cause>("cause"); // what callers act on: the size, the system's errno
    QTest::addColumn<int>("systemError");

    using Cause = kbc::Refusal::Cause;
    QTest::newRow("a file, mapped") << Input::File << true << QString() << Cause::Other << 0;
    QTest::newRow("an empty file, read") << Input::Empty << false << QString() << Cause::Other << 0;
    QTest::newRow("a file of the system that says it is empty, read") << Input::SystemFile << false << QString()
                                                                       << Cause::Other << 0;
    QTest::newRow("a directory") << Input::Directory << false << u"it is a directory"_s << Cause::Other << 0;
    QTest::newRow("a named pipe, never waited on") << Input::Fifo << false << u"it is a named pipe (FIFO)"_s
                                                   << Cause::Other << 0;
    QTest::newRow("over the limit") << Input::TooLarge << false << u"it is larger than the 512 MB limit"_s
                                    << Cause::TooLarge << 0;
    // The text is the system's own for ENOENT, and the number is kept beside it so that callers
    // need not compare text.
    QTest::newRow("missing") << Input::Missing << false << u"No such file or directory"_s << Cause::System << ENOENT;
}

void TestFileFacts::holdsAWholeInput()
{
    QFETCH(Input, input);
    QFETCH(bool, mapped);
    QFETCH(QString, reason);
    QFETCH(kbc::Refusal::Cause, cause);
    QFETCH(int, systemError);
    kbc::test::TemporaryFolder dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(u"statement.sta"_s);
    QByteArray content = statement(100'000);
    switch (input) {
    case Input::File:
        kbc::test::writeBytesOrStop(path, content);
        break;
    case Input::Empty:
        // Cleared so that the comparison at the end expects no bytes.
        content.clear();
        kbc::test::writeBytesOrStop(path, content);
        break;
    case Input::SystemFile:
        // The kernel reports size 0 for this file yet delivers bytes when it is read, so a size of
        // 0 cannot be taken as proof of an empty file. Its content changes from read to read,
        // hence the check below for some bytes rather than for given ones.
        path = u"/proc/self/stat"_s;
        break;
    case Input::Directory:
        QCOMPARE(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
        break;
    case Input::Fifo:
        // Nobody opens the other end, so a plain blocking open for reading would wait forever and
        // hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Input::TooLarge: {
        QFile sparse(path);
        // One byte over the limit. Resizing leaves a hole in the file on file systems that support
        // it, so the 512 MB need not be written.
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(kbc::kMaxTextFileSize + 1));
        break;
    }
    case Input::Missing:
        break;
    }

    kbc::WholeInput whole;
    const kbc::Refusal refusal = whole.open(path);

    QCOMPARE(refusal.value_or(QString()), reason);
    QCOMPARE(refusal.cause(), cause);
    QCOMPARE(refusal.systemError(), systemError);
    QCOMPARE(whole.mapped(), mapped);
    if (input == Input::SystemFile)
        QVERIFY(whole.bytes().size() > 0);
    else if (reason.isEmpty())
        QVERIFY(whole.bytes() == QByteArrayView(content));
    // Holds for refused inputs as well: with nothing held, nothing counts as changed.
    QVERIFY(whole.unchanged());
    if (input == Input::File) {
        // Written to by another program while it is held: what was read may be of neither version.
        QFile other(path);
        // Append keeps the existing content. Truncating instead would take pages away from under
        // the mapping, and touching those ends in a signal.
        QVERIFY(other.open(QIODevice::Append));
        QCOMPARE(other.write(":62F:C240102EUR1,00\r\n"), 21);
        // QFile buffers the 21 bytes; closing writes them out, so that the file has grown from
        // 100000 to 100021 bytes before unchanged() looks.
        other.close();
        QVERIFY(!whole.unchanged());
    }
}

void TestFileFacts::opensOnlyARegularFile_data()
{
    QTest::addColumn<QString>("swappedIn"); // what takes the file's name after its type was looked at
    QTest::addColumn<QString>("reason");    // empty: opened

    QTest::newRow("nothing: opened") << QString() << QString();
    QTest::newRow("a named pipe, never waited on") << u"fifo"_s << u"it is a named pipe (FIFO)"_s;
    QTest::newRow("a directory") << u"directory"_s << u"it is a directory"_s;
}

void TestFileFacts::opensOnlyARegularFile()
{
    QFETCH(QString, swappedIn);
    QFETCH(QString, reason);
    kbc::test::TemporaryFolder dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"statement.sta"_s);
    kbc::test::writeBytesOrStop(path, statement(100));
    const QByteArray name = QFile::encodeName(path);
    // Passed to openRegularFile, which runs it between looking at the type and opening. A check of
    // the name alone would then approve a file that is no longer there, so the type has to be
    // found out from what was really opened.
    const auto swap = [&] {
        if (swappedIn.isEmpty())
            return;
        // The name must be free first: mkfifo and mkdir both fail on an existing one.
        QCOMPARE(::unlink(name.constData()), 0);
        QCOMPARE(swappedIn == u"fifo"_s ? ::mkfifo(name.constData(), 0600) : ::mkdir(name.constData(), 0700), 0);
    };

    QFile file;
    const kbc::Refusal refusal = kbc::openRegularFile(path, file, QIODevice::ReadOnly, swap);

    QCOMPARE(refusal.value_or(QString()), reason);
    // A refusal must also leave the QFile closed, so a caller cannot go on to read from the pipe
    // or directory.
    QCOMPARE(file.isOpen(), reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestFileFacts)
#include "tst_file_facts.moc"
