// Command-line file names as bytes: every byte string comes back exactly, whatever of it
// is not UTF-8, and what is UTF-8 reads as the text it is; and a file so named is written
// under its second name and then takes its own, unless another file took it meanwhile.

#include "batch/file_names.h"
#include "tests/support/test_files.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include <dirent.h>

using namespace Qt::StringLiterals;

namespace {

// The names in `folder` as bytes: QDir leaves out the names that are not UTF-8.
QList<QByteArray> entriesOf(const QByteArray& folder)
{
    QList<QByteArray> names;
    DIR* stream = ::opendir(folder.constData());
    if (!stream)
        return {"<unreadable>"};
    while (const dirent* entry = ::readdir(stream)) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names.append(entry->d_name);
    }
    ::closedir(stream);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void comesBackAsTheSameBytes_data();
    void comesBackAsTheSameBytes();
    void givesWrittenFileItsName_data();
    void givesWrittenFileItsName();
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

void TestFileNames::givesWrittenFileItsName_data()
{
    using Use = kbc::batch::FileNameAlias::Use;
    QTest::addColumn<Use>("use");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("replacedMeanwhile");
    QTest::addColumn<QByteArray>("after"); // empty: no such file
    QTest::addColumn<bool>("published");

    QTest::newRow("rewritten") << Use::Rewrite << true << true << false << QByteArray("new") << true;
    QTest::newRow("left as it was") << Use::Rewrite << true << false << false << QByteArray("old") << true;
    QTest::newRow("replaced by another program meanwhile")
        << Use::Rewrite << true << true << true << QByteArray("theirs") << false;
    QTest::newRow("a new output") << Use::Write << false << true << false << QByteArray("new") << true;
    QTest::newRow("an output replaced") << Use::Write << true << true << false << QByteArray("new") << true;
    QTest::newRow("a new output not written") << Use::Write << false << false << false << QByteArray() << true;
}

void TestFileNames::givesWrittenFileItsName()
{
    using Use = kbc::batch::FileNameAlias::Use;
    QFETCH(Use, use);
    QFETCH(bool, exists);
    QFETCH(bool, written);
    QFETCH(bool, replacedMeanwhile);
    QFETCH(QByteArray, after);
    QFETCH(bool, published);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray original = folder + "M\xFCller.txt";
    if (exists)
        kbc::test::writeBytesNamedOrStop(original, "old");

    {
        kbc::batch::FileNameAlias alias(kbc::batch::fileNameFromBytes(original), use);
        QVERIFY2(!alias.path().isEmpty(), qPrintable(alias.error()));
        if (written) {
            QSaveFile file(alias.path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("new"), 3);
            QVERIFY(file.commit());
        }
        if (replacedMeanwhile) {
            kbc::test::writeBytesNamedOrStop(folder + "theirs", "theirs");
            QCOMPARE(std::rename(folder + "theirs", original), 0);
        }
        QCOMPARE(alias.publish().isEmpty(), published);
    }

    QCOMPARE(kbc::test::readBytesNamed(original), after.isEmpty() ? QByteArray("<unreadable>") : after);
    // Nothing else is left in the folder: no second name.
    QCOMPARE(entriesOf(folder), after.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{"M\xFCller.txt"});
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
