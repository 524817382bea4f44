// Command-line file names as bytes: every byte string comes back exactly, whatever of it
// is not UTF-8, and what is UTF-8 reads as the text it is; and a file so named is read and
// written by that name, leaving nothing else in its folder.

#include "batch/file_names.h"
#include "platform/text_file.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

#include <QTest>

#include <algorithm>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void comesBackAsTheSameBytes_data();
    void comesBackAsTheSameBytes();
    void writesFileByItsOwnName_data();
    void writesFileByItsOwnName();
};

void TestFileNames::comesBackAsTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("utf8Part"); // the name with every kept byte left out

    QTest::newRow("ASCII") << QByteArray("statement.txt") << u"statement.txt"_s;
    QTest::newRow("UTF-8") << QByteArray("M\xC3\xBCller.txt") << u"M\u00FCller.txt"_s;
    QTest::newRow("ISO-8859-1") << QByteArray("M\xFCller.txt") << u"Mller.txt"_s;
    QTest::newRow("a character beyond U+FFFF, then a kept byte")
        << QByteArray("\xF0\x9F\x98\x80\xFC") << u"\U0001F600"_s;
    QTest::newRow("a sequence cut short at the end") << QByteArray("a\xE2\x82") << u"a"_s;
    QTest::newRow("an overlong slash") << QByteArray("a\xC0\xAF" "b") << u"ab"_s;
    QTest::newRow("a surrogate written as UTF-8") << QByteArray("\xED\xA0\x80") << QString();
    QTest::newRow("the UTF-8 form of a kept byte's stand-in") << QByteArray("\xED\xB3\xBC") << QString();
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QString();
}

void TestFileNames::comesBackAsTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, utf8Part);

    const QString name = kbc::batch::fileNameFromBytes(bytes);

    QCOMPARE(kbc::batch::fileNameBytes(name), bytes);
    QString readable = name;
    readable.removeIf([](QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; });
    QCOMPARE(readable, utf8Part);
}

void TestFileNames::writesFileByItsOwnName_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("throughLink"); // named by a symbolic link whose name is not UTF-8 either

    QTest::newRow("a new file") << false << false;
    QTest::newRow("a file replaced") << true << false;
    QTest::newRow("a file replaced through a link") << true << true;
}

// Read and written by the bytes of its name, with nothing else made in its folder: a
// second name would be left behind by a writer killed in the middle.
void TestFileNames::writesFileByItsOwnName()
{
    QFETCH(bool, exists);
    QFETCH(bool, throughLink);
    const kbc::test::TemporaryFolder dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray original = folder + "M\xFCller.txt";
    const QByteArray link = folder + "\xE9t\xE9.txt";
    if (exists)
        kbc::test::writeBytesNamedOrStop(original, "old");
    if (throughLink)
        QCOMPARE(::symlink("M\xFCller.txt", link.constData()), 0);
    const QString name = kbc::batch::fileNameFromBytes(throughLink ? link : original);

    if (exists) {
        const kbc::TextFileRead read = kbc::readTextFile(name);
        QVERIFY2(read.ok(), qPrintable(read.refusal.value_or(QString())));
        QCOMPARE(read.utf8, QByteArray("old"));
    }
    const kbc::TextFileWrite written = kbc::writeTextFile(name, "new", kbc::TextEncoding::Utf8);
    QVERIFY2(!written, qPrintable(written.value_or(QString())));

    QCOMPARE(kbc::test::readBytesNamed(original), QByteArray("new"));
    QList<QByteArray> expected{"M\xFCller.txt"};
    if (throughLink)
        expected.prepend("\xE9t\xE9.txt");
    std::sort(expected.begin(), expected.end());
    QCOMPARE(kbc::test::namesIn(folder), expected);
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
