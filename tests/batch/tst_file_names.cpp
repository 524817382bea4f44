// Command-line file names as bytes: every byte string comes back exactly, whatever of it
// is not UTF-8, and what is UTF-8 reads as the text it is.

#include "batch/file_names.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void comesBackAsTheSameBytes_data();
    void comesBackAsTheSameBytes();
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

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
