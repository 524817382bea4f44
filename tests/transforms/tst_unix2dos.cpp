// "Format text" on hand-made texts, through the document (UTF-16) form and the
// UTF-8 byte form, which must agree row by row.

#include "transforms/statement_transforms.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestUnix2Dos : public QObject {
    Q_OBJECT

private slots:
    void convertsBareLineFeeds_data();
    void convertsBareLineFeeds();
    void seesOnlyTheCharactersOfItsView();
};

void TestUnix2Dos::convertsBareLineFeeds_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("expected"); // empty on a refusal
    QTest::addColumn<int>("converted");

    // Conversions.
    QTest::newRow("every line ends in LF") << u"a\nb\n"_s << false << u"a\r\nb\r\n"_s << 2;
    QTest::newRow("last line without LF") << u":20:A\n:28:1"_s << false << u":20:A\r\n:28:1"_s << 1;
    QTest::newRow("run of LF keeps its count") << u"a\n\n\nb"_s << false << u"a\r\n\r\n\r\nb"_s << 3;
    QTest::newRow("LF alone") << u"\n"_s << false << u"\r\n"_s << 1;
    QTest::newRow("LF first") << u"\nx"_s << false << u"\r\nx"_s << 1;

    // Nothing to convert, not refused either.
    QTest::newRow("empty text") << QString() << false << QString() << 0;
    QTest::newRow("one line, no line end") << u":25:123"_s << false << u":25:123"_s << 0;

    // Bare CR and other characters are copied unchanged.
    QTest::newRow("bare CR kept") << u"a\rb\n"_s << false << u"a\rb\r\n"_s << 1;
    QTest::newRow("CR at the very end") << u"a\nb\r"_s << false << u"a\r\nb\r"_s << 1;
    QTest::newRow("CR alone") << u"\r"_s << false << u"\r"_s << 0;
    QTest::newRow("LF CR is not a CR LF") << u"a\n\rb"_s << false << u"a\r\n\rb"_s << 1;
    QTest::newRow("non-ASCII text") << u"Geb\u00FChr\n\u20AC 5"_s << false << u"Geb\u00FChr\r\n\u20AC 5"_s << 1;
    QTest::newRow("other line breaks stay") // NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR, VT, FF
        << u"a\u0085b\u2028c\u2029d\u000Be\u000Cf\n"_s << false << u"a\u0085b\u2028c\u2029d\u000Be\u000Cf\r\n"_s
        << 1;
    QTest::newRow("code units holding LF and CR bytes") // U+0A0A, U+0D0A, U+0A0D
        << u"\u0A0A\u0D0A\u0A0D\n"_s << false << u"\u0A0A\u0D0A\u0A0D\r\n"_s << 1;

    // A CR LF anywhere refuses the whole text.
    QTest::newRow("one CR LF among LF") << u"a\nb\r\nc\n"_s << true << QString() << 0;
    QTest::newRow("CR LF at the start") << u"\r\na\n"_s << true << QString() << 0;
    QTest::newRow("CR LF at the end") << u"a\nb\r\n"_s << true << QString() << 0;
    QTest::newRow("CR LF alone") << u"\r\n"_s << true << QString() << 0;
    QTest::newRow("CR CR LF") << u"a\r\r\n"_s << true << QString() << 0;
    QTest::newRow("already converted") << u":20:A\r\n:28:1\r\n"_s << true << QString() << 0;
}

void TestUnix2Dos::convertsBareLineFeeds()
{
    QFETCH(QString, input);
    QFETCH(bool, refused);
    QFETCH(QString, expected);
    QFETCH(int, converted);

    const auto text = kbc::Unix2Dos(input);
    QCOMPARE(text.refused, refused);
    QCOMPARE(text.text, expected);
    QCOMPARE(text.lineEndsConverted, qsizetype(converted));

    const QByteArray utf8 = input.toUtf8();
    const auto bytes = kbc::Unix2Dos(QByteArrayView(utf8));
    QCOMPARE(bytes.refused, refused);
    QCOMPARE(bytes.text, expected.toUtf8());
    QCOMPARE(bytes.lineEndsConverted, qsizetype(converted));
}

// A view that starts at the LF of a CR LF holds no CR LF of its own.
void TestUnix2Dos::seesOnlyTheCharactersOfItsView()
{
    const QString document = u"a\r\nb\n"_s;
    const auto text = kbc::Unix2Dos(QStringView(document).mid(2));
    QCOMPARE(text.refused, false);
    QCOMPARE(text.text, u"\r\nb\r\n"_s);

    const QByteArray bytes = document.toUtf8();
    const auto fromBytes = kbc::Unix2Dos(QByteArrayView(bytes).sliced(2));
    QCOMPARE(fromBytes.refused, false);
    QCOMPARE(fromBytes.text, "\r\nb\r\n"_ba);
}

QTEST_GUILESS_MAIN(TestUnix2Dos)
#include "tst_unix2dos.moc"
