// "Add Zeros" on hand-made texts. Each row runs through the document (UTF-16) form
// and through the byte forms (UTF-8, and ISO-8859-1 where the text fits), so the
// two instances of the shared rule cannot drift apart unnoticed.

#include "transforms/statement_transforms.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool fitsLatin1(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace

class TestAddZeros : public QObject {
    Q_OBJECT

private slots:
    void fillsShortDigitValues_data();
    void fillsShortDigitValues();
    void seesOnlyTheCharactersOfItsView();
};

void TestAddZeros::fillsShortDigitValues_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("filled");

    // What gets filled.
    QTest::newRow("one digit") << u":28:7\r\n"_s << u":28:0000000007\r\n"_s << 1;
    QTest::newRow("nine digits gain one zero") << u":25:123456789\r\n"_s << u":25:0123456789\r\n"_s << 1;
    QTest::newRow("leading zeros are kept") << u":28:007\r\n"_s << u":28:0000000007\r\n"_s << 1;
    QTest::newRow("all zeros") << u":28:0\r\n"_s << u":28:0000000000\r\n"_s << 1;
    QTest::newRow("several lines, only tagged ones change")
        << u":20:STARTUMSE\r\n:25:11111111\r\n:28:1\r\n:60F:C200219EUR9,29\r\n"_s
        << u":20:STARTUMSE\r\n:25:0011111111\r\n:28:0000000001\r\n:60F:C200219EUR9,29\r\n"_s << 2;

    // Values that are not short.
    QTest::newRow("ten digits unchanged") << u":25:0123456789\r\n"_s << u":25:0123456789\r\n"_s << 0;
    QTest::newRow("eleven digits not shortened") << u":25:12345678901\r\n"_s << u":25:12345678901\r\n"_s << 0;
    QTest::newRow("ten characters with a slash") << u":25:12345/6789\r\n"_s << u":25:12345/6789\r\n"_s << 0;

    // The tail: what follows the last CR LF is a line without a line end.
    QTest::newRow("tail kept and filled") << u":20:X\r\n:28:5"_s << u":20:X\r\n:28:0000000005"_s << 1;
    QTest::newRow("tail kept when not tagged") << u":28:1\r\nabc"_s << u":28:0000000001\r\nabc"_s << 1;
    QTest::newRow("no CR LF at all, filled") << u":25:42"_s << u":25:0000000042"_s << 1;
    QTest::newRow("CR at the very end") << u":28:1\r\n\r"_s << u":28:0000000001\r\n\r"_s << 1;
    QTest::newRow("CR ending the tail is part of the value") << u":28:5\r"_s << u":28:5\r"_s << 0;
    QTest::newRow("LF-only document unchanged")
        << u":20:A\n:25:123\n:28:1\n"_s << u":20:A\n:25:123\n:28:1\n"_s << 0;
    QTest::newRow("LF-only document starting with a tag")
        << u":25:12\n:28:1\n"_s << u":25:12\n:28:1\n"_s << 0;

    // Empty and short texts and lines.
    QTest::newRow("empty text") << QString() << QString() << 0;
    QTest::newRow("only CR LF") << u"\r\n"_s << u"\r\n"_s << 0;
    QTest::newRow("empty lines stay empty")
        << u"\r\n\r\n:28:1\r\n\r\n"_s << u"\r\n\r\n:28:0000000001\r\n\r\n"_s << 1;
    QTest::newRow("lines of one to three characters") << u"a\r\n:2\r\n:25\r\n"_s << u"a\r\n:2\r\n:25\r\n"_s << 0;
    QTest::newRow("tag only stays as is") << u":25:\r\n:28:\r\n"_s << u":25:\r\n:28:\r\n"_s << 0;
    QTest::newRow("tag only as the tail") << u":28:"_s << u":28:"_s << 0;

    // Tags count only as the first four characters, all four matching.
    QTest::newRow("tag after a space") << u" :25:1\r\n"_s << u" :25:1\r\n"_s << 0;
    QTest::newRow("tag further along") << u"x:28:1\r\n"_s << u"x:28:1\r\n"_s << 0;
    QTest::newRow("letter for the closing colon") << u":25X1\r\n"_s << u":25X1\r\n"_s << 0;
    QTest::newRow("digit for the closing colon") << u":2812\r\n"_s << u":2812\r\n"_s << 0;
    QTest::newRow("28C is another field") << u":28C:1\r\n"_s << u":28C:1\r\n"_s << 0;
    QTest::newRow("other field numbers") << u":20:1\r\n:26:1\r\n:58:1\r\n:35:1\r\n"_s
                                         << u":20:1\r\n:26:1\r\n:58:1\r\n:35:1\r\n"_s << 0;
    // U+013A, whose low byte is ':', in place of the opening or the closing colon.
    QTest::newRow("opening colon's low byte") << u"\u013A25:1\r\n"_s << u"\u013A25:1\r\n"_s << 0;
    QTest::newRow("closing colon's low byte") << u":28\u013A1\r\n"_s << u":28\u013A1\r\n"_s << 0;

    // Values that are not runs of ASCII digits are copied unchanged.
    QTest::newRow("statement number 1/1") << u":28:1/1\r\n"_s << u":28:1/1\r\n"_s << 0;
    QTest::newRow("statement number 00000/00") << u":28:00000/00\r\n"_s << u":28:00000/00\r\n"_s << 0;
    QTest::newRow("colon inside the value") << u":25:12:34\r\n"_s << u":25:12:34\r\n"_s << 0;
    QTest::newRow("minus sign") << u":28:-5\r\n"_s << u":28:-5\r\n"_s << 0;
    QTest::newRow("plus sign") << u":28:+5\r\n"_s << u":28:+5\r\n"_s << 0;
    QTest::newRow("leading space") << u":28: 5\r\n"_s << u":28: 5\r\n"_s << 0;
    QTest::newRow("trailing space") << u":28:5 \r\n"_s << u":28:5 \r\n"_s << 0;
    QTest::newRow("decimal point") << u":28:1.5\r\n"_s << u":28:1.5\r\n"_s << 0;
    QTest::newRow("decimal comma") << u":25:1,5\r\n"_s << u":25:1,5\r\n"_s << 0;
    QTest::newRow("letter") << u":25:12A\r\n"_s << u":25:12A\r\n"_s << 0;
    QTest::newRow("Arabic-Indic digits") << u":28:\u0661\u0662\r\n"_s << u":28:\u0661\u0662\r\n"_s << 0;
    QTest::newRow("fullwidth digits") << u":28:\uFF11\uFF12\r\n"_s << u":28:\uFF11\uFF12\r\n"_s << 0;
    QTest::newRow("superscript digits") << u":28:\u00B9\u00B2\r\n"_s << u":28:\u00B9\u00B2\r\n"_s << 0;
    QTest::newRow("digit outside the BMP") << u":28:\U0001D7CF\r\n"_s << u":28:\U0001D7CF\r\n"_s << 0;
    QTest::newRow("code unit ending in a digit byte") // U+0131: its low byte is '1'
        << u":28:\u0131\r\n"_s << u":28:\u0131\r\n"_s << 0;

    // Line ends: only CR LF ends a line; a bare CR or LF belongs to its line.
    QTest::newRow("bare CR inside a tagged line") << u":28:1\r:28:2\r\n"_s << u":28:1\r:28:2\r\n"_s << 0;
    QTest::newRow("bare CR in an untagged line") << u"a\rb\r\n:28:3\r\n"_s << u"a\rb\r\n:28:0000000003\r\n"_s << 1;
    QTest::newRow("LF directly after the tag") << u":25:\n12\r\n"_s << u":25:\n12\r\n"_s << 0;
    QTest::newRow("bare LF inside the value") << u":28:1\n2\r\n"_s << u":28:1\n2\r\n"_s << 0;
    QTest::newRow("LF CR is not a line end") << u":28:1\n\r:28:2"_s << u":28:1\n\r:28:2"_s << 0;
    QTest::newRow("code unit holding CR LF bytes") // U+0D0A: bytes 0A 0D in memory
        << u":28:1\u0D0A:28:2\r\n"_s << u":28:1\u0D0A:28:2\r\n"_s << 0;
}

void TestAddZeros::fillsShortDigitValues()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(int, filled);

    const auto text = kbc::AddZeros(input);
    QCOMPARE(text.text, expected);
    QCOMPARE(text.valuesFilled, qsizetype(filled));

    const QByteArray utf8 = input.toUtf8();
    const auto bytes = kbc::AddZeros(QByteArrayView(utf8));
    QCOMPARE(bytes.text, expected.toUtf8());
    QCOMPARE(bytes.valuesFilled, qsizetype(filled));

    if (fitsLatin1(input)) {
        const QByteArray latin1 = input.toLatin1();
        const auto latin1Result = kbc::AddZeros(QByteArrayView(latin1));
        QCOMPARE(latin1Result.text, expected.toLatin1());
        QCOMPARE(latin1Result.valuesFilled, qsizetype(filled));
    }
}

// A view into a longer text: the characters around it must not change how its
// first and last lines are read.
void TestAddZeros::seesOnlyTheCharactersOfItsView()
{
    const QString document = u":25:1\r\n:28:12345678\r\n"_s;

    // ":28:1" ends the view, though the value goes on in the document.
    const QStringView cutValue = QStringView(document).mid(7, 5);
    QCOMPARE(kbc::AddZeros(cutValue).text, u":28:0000000001"_s);

    // The view starts at the LF of a CR LF, so it opens with a bare LF.
    const QStringView afterCr = QStringView(document).mid(6);
    QCOMPARE(kbc::AddZeros(afterCr).text, afterCr.toString());

    const QByteArray bytes = document.toUtf8();
    QCOMPARE(kbc::AddZeros(QByteArrayView(bytes).sliced(7, 5)).text, ":28:0000000001"_ba);
    QCOMPARE(kbc::AddZeros(QByteArrayView(bytes).sliced(6)).text, bytes.mid(6));
}

QTEST_GUILESS_MAIN(TestAddZeros)
#include "tst_add_zeros.moc"
