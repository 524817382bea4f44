// A camt file converted to MT940: the text, the problems of reading, check and writing at
// their camt lines and at the MT940 line of their entry, and one verdict, whether the text
// is kept or given to a sink as it is written.

#include "iso20022/camt_conversion.h"
#include "tests/support/camt_texts.h"
#include "tests/support/test_files.h"
#include "tests/support/zip_builder.h"

#include <QTest>

using namespace kbc;
using namespace Qt::StringLiterals;

namespace {

// The folder is a string literal defined by the build and joined to the rest at compile time, so
// `name` is relative to the iso20022 test data.
QByteArray sample(const QString& name)
{
    return test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/") + name);
}

// The line breaks count: `problemAtItsEntry` compares line numbers within the XML built from this.
const QByteArray kDates = "<BookgDt><Dt>2025-11-03</Dt></BookgDt>\n<ValDt><Dt>2025-11-03</Dt></ValDt>\n";

// A booked credit of 10 EUR on 3 November from `name`.
QByteArray entryFrom(const QByteArray& name, const QByteArray& dates = kDates)
{
    // The name goes in as the debtor, who is the other party of a credit.
    return test::camtEntry(dates + "<NtryDtls><TxDtls><RltdPties><Dbtr><Nm>" + name
                           + "</Nm></Dbtr></RltdPties></TxDtls></NtryDtls>\n");
}

// Gives line numbers counted from 1, as the conversion reports them. For ":20:A\n:61:B\n:61:C" and
// the tag ":61:" the result is 2 and 3.
QList<qsizetype> linesStartingWith(const QByteArray& text, const QByteArray& tag)
{
    QList<qsizetype> lines;
    const QList<QByteArray> all = text.split('\n');
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].startsWith(tag))
            lines << i + 1;
    }
    return lines;
}

// Asks for the MT940 line of each problem, returned in `mt940Lines` in the same order as
// `problems`.
iso20022::Mt940ConversionSettings withLines()
{
    iso20022::Mt940ConversionSettings settings;
    settings.mt940Lines = true;
    return settings;
}

} // namespace

// Lets the enum be a column of test data. It specialises a Qt template, so it has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(iso20022::NotWritten)

class CamtConversionTest : public QObject {
    Q_OBJECT

private slots:
    // Every problem stands at its statement's first MT940 line or at an entry's :61:.
    void problemsAtTheirStatementOrEntry_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qsizetype>("statements");

        QTest::newRow("camt.053") << u"ballerina-iso20022-to-swiftmt/CBPR_c.105.1.1_camt.053-BtoA.xml"_s
                                  << u"camt.053.001.08"_s << qsizetype(1);
        QTest::newRow("camt.052 of six reports") << u"pyiso20022/camt052_001_02.xml"_s << u"camt.052.001.02"_s
                                                 << qsizetype(6);
    }

    void problemsAtTheirStatementOrEntry()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(qsizetype, statements);

        iso20022::Mt940ConversionSettings settings = withLines();
        // With errors allowed the text is written even if the sample has some, and there are lines
        // to look the problems up in.
        settings.allowErrors = true;
        const iso20022::Mt940Conversion converted = iso20022::convertToMt940(sample(file), settings);
        QVERIFY2(converted.written(), qPrintable(converted.refusal.value_or(QString())));
        QCOMPARE(converted.message, message);
        QCOMPARE(converted.statements, statements);
        const QList<qsizetype> starts = linesStartingWith(converted.mt940, ":20:");
        const QList<qsizetype> entries = linesStartingWith(converted.mt940, ":61:");
        // One :20: opens each statement, so their number must match the count the conversion
        // reports.
        QCOMPARE(starts.size(), statements);
        // Without a problem the loop below would check nothing and pass.
        QVERIFY(!converted.problems.empty());
        QCOMPARE(converted.mt940Lines.size(), converted.problems.size());
        for (std::size_t i = 0; i < converted.problems.size(); ++i) {
            const qsizetype line = converted.mt940Lines[i];
            QVERIFY2(starts.contains(line) || entries.contains(line), qPrintable(converted.problems[i].message));
        }
    }

    // A warning about an entry stands at that entry's :61:, in a ZIP member named as the
    // check names it; one about the statement at its first line.
    void problemAtItsEntry_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::newRow("XML") << false;
        QTest::newRow("ZIP member") << true;
    }

    void problemAtItsEntry()
    {
        QFETCH(bool, zipped);
        // Two credits of 10 on an opening balance of 100 close at 120, so the balances add up.
        const QByteArray xml = test::camtAddingUp(entryFrom("Anna") + entryFrom("Jörg"), "120");
        const QByteArray camt = zipped ? test::zipOf({{"day.xml", xml}}) : xml;

        const iso20022::Mt940Conversion converted = iso20022::convertToMt940(camt, withLines());

        QVERIFY2(converted.written(), qPrintable(converted.refusal.value_or(QString())));
        const QList<qsizetype> entries = linesStartingWith(converted.mt940, ":61:");
        QCOMPARE(entries.size(), 2);
        // The problem is found by the name it quotes; its index then picks the matching MT940
        // line, which must be the second :61:.
        const auto spelt = std::find_if(converted.problems.begin(), converted.problems.end(),
                                        [](const statements::Problem& p) { return p.message.contains(u"Jörg"_s); });
        QVERIFY(spelt != converted.problems.end());
        QCOMPARE(converted.mt940Lines[std::size_t(spelt - converted.problems.begin())], entries[1]);
        // At a line of its own entry in the camt.
        const qsizetype named = xml.indexOf("Jörg");
        // The line must lie between the `<Ntry>` that opens last before the name and the name
        // itself. A line number is the count of line breaks before it plus one.
        QVERIFY(spelt->line >= xml.left(xml.lastIndexOf("<Ntry>", named)).count('\n') + 1);
        QVERIFY(spelt->line <= xml.left(named).count('\n') + 1);
        // Checked both ways: the member's name leads the message for a ZIP and is absent for plain
        // XML.
        QCOMPARE(spelt->message.startsWith(u"day.xml: "_s), zipped);
    }

    // Written or not, and why: the reading's, the check's and the writing's errors decide alike.
    void verdict_data()
    {
        QTest::addColumn<QByteArray>("camt");
        QTest::addColumn<bool>("allowErrors");
        QTest::addColumn<iso20022::NotWritten>("notWritten");
        QTest::addColumn<qsizetype>("errors");

        const QByteArray good = test::camtAddingUp(entryFrom("Anna"), "110");
        // One credit of 10 on 100 closes at 110, so a stated 111 is off by one.
        const QByteArray offBalance = test::camtAddingUp(entryFrom("Anna"), "111");
        // Only the booking date is impossible; the value date, 28 February, exists, which leaves a
        // single error.
        const QByteArray noDate = test::camtAddingUp(
            entryFrom("Anna", "<BookgDt><Dt>2020-02-30</Dt></BookgDt>\n<ValDt><Dt>2020-02-28</Dt></ValDt>\n"), "110");
        using iso20022::NotWritten;
        QTest::newRow("adds up") << good << false << NotWritten::No << qsizetype(0);
        QTest::newRow("balances off") << offBalance << false << NotWritten::Errors << qsizetype(1);
        // Allowing errors changes the verdict, not the count: the error is still reported.
        QTest::newRow("balances off, allowed") << offBalance << true << NotWritten::No << qsizetype(1);
        QTest::newRow("booked on 30 February") << noDate << false << NotWritten::Errors << qsizetype(1);
        QTest::newRow("booked on 30 February, allowed") << noDate << true << NotWritten::No << qsizetype(1);
        // From here on errors are allowed and still nothing is written, as these cases are not a
        // matter of tolerance.
        QTest::newRow("no statement") << test::camtDocument("") << true << NotWritten::NoStatement << qsizetype(1);
        QTest::newRow("notification")
            << sample(u"ballerina-iso20022-to-swiftmt/CBPR_c.54.3.1_camt.054-BtoA.xml"_s) << true << NotWritten::Refused
            << qsizetype(-1);
        // Half the file ends in the middle of the XML, so it cannot be read to its end.
        QTest::newRow("cut short") << good.left(good.size() / 2) << true << NotWritten::Refused << qsizetype(-1);
        // The replaced text must match the built document exactly; otherwise the account stays and
        // the file converts. The copy is needed because `good` is const.
        QTest::newRow("no account") << QByteArray(good).replace("<Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy></Acct>\n", "")
                                    << true << NotWritten::NotWhole << qsizetype(-1);
    }

    void verdict()
    {
        QFETCH(QByteArray, camt);
        QFETCH(bool, allowErrors);
        QFETCH(iso20022::NotWritten, notWritten);
        QFETCH(qsizetype, errors); // -1: any number

        iso20022::Mt940ConversionSettings settings;
        settings.allowErrors = allowErrors;
        // Converted twice with the same settings, once keeping the text and once giving it to a
        // sink, to show that both ways reach the same verdict.
        const iso20022::Mt940Conversion kept = iso20022::convertToMt940(camt, settings);
        QByteArray given;
        const iso20022::Mt940Conversion sunk = iso20022::convertToMt940(camt, settings, [&](std::string_view bytes) {
            // The bytes are copied because a string view does not own them.
            given.append(bytes.data(), qsizetype(bytes.size()));
            return true;
        });

        for (const iso20022::Mt940Conversion* converted : {&kept, &sunk}) {
            QCOMPARE(converted->notWritten, notWritten);
            QCOMPARE(converted->written(), !converted->refusal.has_value());
            if (errors >= 0)
                QCOMPARE(converted->errors(), errors);
            QCOMPARE(converted->problems, kept.problems);
        }
        // Text is kept exactly when the verdict is that it was written; with a sink `mt940` stays
        // empty either way.
        QCOMPARE(kept.mt940.isEmpty(), notWritten != iso20022::NotWritten::No);
        QVERIFY(sunk.mt940.isEmpty());
        // What the sink received is compared only for a written text; after any other verdict the
        // test asks nothing of it.
        if (notWritten == iso20022::NotWritten::No)
            QCOMPARE(given, kept.mt940);
    }

    void stopsWhenCancelled()
    {
        // Set before the conversion starts. The settings hold only a pointer, so the flag has to
        // outlive the call.
        const std::atomic<bool> cancel = true;
        iso20022::Mt940ConversionSettings settings;
        settings.cancel = &cancel;
        const iso20022::Mt940Conversion converted =
            iso20022::convertToMt940(sample(u"ballerina-iso20022-to-swiftmt/CBPR_c.105.1.1_camt.053-BtoA.xml"_s), settings);
        QCOMPARE(converted.notWritten, iso20022::NotWritten::Cancelled);
        QVERIFY(converted.mt940.isEmpty());
    }

    // A sink that fails stops the conversion's verdict, whatever it found.
    void sinkThatFails()
    {
        // The same camt as the row "adds up", so only the sink's false can account for the
        // verdict.
        const iso20022::Mt940Conversion converted = iso20022::convertToMt940(
            test::camtAddingUp(entryFrom("Anna"), "110"), {}, [](std::string_view) { return false; });
        QCOMPARE(converted.notWritten, iso20022::NotWritten::SinkFailed);
    }
};

// Runs without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(CamtConversionTest)
#include "tst_camt_conversion.moc"
