// Counts and amounts read the same in every locale (the grouping of counts in German and
// Dutch sentences is tested with the translations): the figures of docs/translations.md, and an
// amount in a message as the statement line it names writes it.

#include "core/number_text.h"

#include <QLocale>
#include <QTest>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

// Checks countText, countedText and amountText from core/number_text.h against strings written out
// in full. Qt Test calls a _data function first and then its test once per row; for countText and
// amountText, addLocales makes three rows of each figure, and the test sets that row's locale as
// the default of the process before it calls. A result that followed the default locale would
// differ in at least one of them. cleanup puts the C locale back after each row, which
// countsWithTheirWord needs, as it sets none itself.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void countsWithEnglishSeparators_data();
    void countsWithEnglishSeparators();
    void countsWithTheirWord_data();
    void countsWithTheirWord();
    void writesAmountsAsStatements_data();
    void writesAmountsAsStatements();
};

// Each figure under the C locale and under German, whose own separators would be "12.000".
void addLocales(const char* name, const std::function<void(QTestData&)>& row)
{
    // The locale is streamed first, so "locale" has to be the first column of a table filled
    // through here; the callback then streams the rest in column order. "four digits" becomes
    // "four digits, C", "four digits, de_DE" and "four digits, nl_NL".
    for (const char* locale : {"C", "de_DE", "nl_NL"})
        row(QTest::addRow("%s, %s", name, locale) << QString::fromLatin1(locale));
}

void TestNumberText::countsWithEnglishSeparators_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");

    // 999 and 1000 stand on both sides of the first separator. The most negative count has no
    // positive counterpart in qint64, so code that negates it before it writes the digits would
    // overflow.
    const struct {
        const char* name;
        qint64 count;
        const char* text;
    } rows[] = {{"none", 0, "0"},
                {"three digits", 999, "999"},
                {"four digits", 1000, "1,000"},
                {"the listed problems", 10'000, "10,000"},
                {"millions", 1'234'567, "1,234,567"},
                {"negative", -12'000, "-12,000"},
                {"largest", std::numeric_limits<qint64>::max(), "9,223,372,036,854,775,807"},
                {"most negative", std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& r : rows)
        addLocales(r.name, [&](QTestData& row) { row << r.count << QString::fromLatin1(r.text); });
}

void TestNumberText::countsWithEnglishSeparators()
{
    QFETCH(QString, locale);
    QFETCH(qint64, count);
    QFETCH(QString, text);

    QLocale::setDefault(QLocale(locale));
    QCOMPARE(kbc::countText(count), text);
}

void TestNumberText::countsWithTheirWord_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<kbc::Counted>("what");
    QTest::addColumn<QString>("text");

    using kbc::Counted;
    // Just 1 takes the singular; 0 takes the plural, as 41 does. In "line ends converted" the
    // plural falls inside the phrase, so adding an "s" at the end would not do.
    QTest::newRow("one warning") << qint64(1) << Counted::Warning << u"1 warning"_s;
    QTest::newRow("no warnings") << qint64(0) << Counted::Warning << u"0 warnings"_s;
    QTest::newRow("one file") << qint64(1) << Counted::File << u"1 file"_s;
    QTest::newRow("thousands of errors") << qint64(12'000) << Counted::Error << u"12,000 errors"_s;
    QTest::newRow("one entry") << qint64(1) << Counted::Entry << u"1 entry"_s;
    QTest::newRow("entries") << qint64(41) << Counted::Entry << u"41 entries"_s;
    QTest::newRow("one statement") << qint64(1) << Counted::Statement << u"1 statement"_s;
    QTest::newRow("lines") << qint64(2) << Counted::Line << u"2 lines"_s;
    QTest::newRow("one value filled") << qint64(1) << Counted::ValueFilled << u"1 value filled"_s;
    QTest::newRow("line ends converted") << qint64(3400) << Counted::LineEndConverted << u"3,400 line ends converted"_s;
}

void TestNumberText::countsWithTheirWord()
{
    QFETCH(qint64, count);
    QFETCH(kbc::Counted, what);
    QFETCH(QString, text);

    QCOMPARE(kbc::countedText(count, what), text);
}

void TestNumberText::writesAmountsAsStatements_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    // An amount is a whole number of its smallest units: 323628 with 2 decimals is "3236,28". The
    // comma stays with 0 decimals ("9,"), and -5 with 2 decimals has to be padded with zeros to
    // "-0,05".
    const struct {
        const char* name;
        qint64 units;
        int decimals;
        const char* text;
    } rows[] = {{"opening balance", 323628, 2, "3236,28"},
                {"negative, no grouping", -42144, 2, "-421,44"},
                {"no decimals written", 9, 0, "9,"},
                {"one decimal", 118, 1, "11,8"},
                {"below one", -5, 2, "-0,05"},
                {"zero", 0, 2, "0,00"},
                {"leading zeros not kept", 100000, 2, "1000,00"},
                {"most negative", std::numeric_limits<qint64>::min(), 2, "-92233720368547758,08"}};
    for (const auto& r : rows)
        addLocales(r.name, [&](QTestData& row) { row << r.units << r.decimals << QString::fromLatin1(r.text); });
}

void TestNumberText::writesAmountsAsStatements()
{
    QFETCH(QString, locale);
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(QString, text);

    QLocale::setDefault(QLocale(locale));
    QCOMPARE(kbc::amountText(units, decimals), text);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
