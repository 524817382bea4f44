// A camt file converted to MT940 for the window: what the reading and the writing found
// is moved to the first MT940 line of its statement, naming its camt line, and a cancelled
// or refused conversion gives no text at all.

#include "iso20022/camt_conversion.h"
#include "tests/support/test_files.h"

#include <QTest>

using namespace kbc;
using namespace Qt::StringLiterals;

namespace {

QByteArray sample(const QString& name)
{
    // The directory macro has to expand to a string literal, since it is joined to the path by
    // literal concatenation; `name` is then relative to the iso20022 test data.
    return test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/") + name);
}

// The numbers of the lines of `text` that start a statement.
QList<qsizetype> statementLines(const QByteArray& text)
{
    QList<qsizetype> lines;
    const QList<QByteArray> all = text.split('\n');
    for (qsizetype i = 0; i < all.size(); ++i) {
        // The index counts from 0 and the problems' lines from 1, so a text that opens with ":20:"
        // gives 1. The tag counts only at the start of a line, not inside one.
        if (all[i].startsWith(":20:"))
            lines << i + 1;
    }
    return lines;
}

} // namespace

class CamtConversionTest : public QObject {
    Q_OBJECT

private slots:
    void problemsAtTheirStatementsFirstLine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qsizetype>("statements");

        QTest::newRow("camt.053") << u"ballerina-iso20022-to-swiftmt/CBPR_c.105.1.1_camt.053-BtoA.xml"_s
                                  << u"camt.053.001.08"_s << qsizetype(1);
        QTest::newRow("camt.052 of six reports") << u"pyiso20022/camt052_001_02.xml"_s << u"camt.052.001.02"_s
                                                 << qsizetype(6);
    }

    void problemsAtTheirStatementsFirstLine()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(qsizetype, statements);

        const iso20022::Mt940Conversion converted = iso20022::convertToMt940(sample(file), {}, 1000);
        QVERIFY2(converted.ok(), qPrintable(converted.refusal.value_or(QString())));
        QCOMPARE(converted.message, message);
        QCOMPARE(converted.statements, statements);
        const QList<qsizetype> starts = statementLines(converted.mt940);
        // One :20: line per statement: the file of six reports has to give six.
        QCOMPARE(starts.size(), statements);
        // Without this check an empty list would pass the loop below unseen.
        QVERIFY(!converted.problems.empty());
        for (const statements::Problem& problem : converted.problems) {
            // This asks only that the line starts some statement, not which one. The camt line
            // that was replaced must survive in the message text.
            QVERIFY2(starts.contains(problem.line), qPrintable(problem.message));
            QVERIFY2(problem.message.contains(u"(camt line "_s), qPrintable(problem.message));
        }
    }

    void givesNoTextWhenItDoesNotGoThrough_data()
    {
        QTest::addColumn<QByteArray>("camt");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("error");

        // The same intact statement serves two rows, so in the first one only the cancel flag can
        // be the cause of the refusal.
        const QByteArray statement = sample(u"ballerina-iso20022-to-swiftmt/CBPR_c.105.1.1_camt.053-BtoA.xml"_s);
        QTest::newRow("cancelled") << statement << true << u"cancelled"_s;
        QTest::newRow("notification") << sample(u"ballerina-iso20022-to-swiftmt/CBPR_c.54.3.1_camt.054-BtoA.xml"_s)
                                      << false << u"camt.054"_s;
        QTest::newRow("cut short") << statement.left(statement.size() / 2) << false << QString();
    }

    void givesNoTextWhenItDoesNotGoThrough()
    {
        QFETCH(QByteArray, camt);
        QFETCH(bool, cancelled);
        QFETCH(QString, error);

        // The flag is set before the call begins, so this covers a cancel found on the way, not
        // one raised by another thread meanwhile. It is passed by address and must outlive the
        // call.
        const std::atomic<bool> cancel = cancelled;
        const iso20022::Mt940Conversion converted = iso20022::convertToMt940(camt, {}, 1000, &cancel);
        QVERIFY(!converted.ok());
        QVERIFY(converted.mt940.isEmpty());
        QVERIFY2(!converted.ok() && converted.refusal.value_or(QString()).contains(error), qPrintable(converted.refusal.value_or(QString())));
    }
};

QTEST_APPLESS_MAIN(CamtConversionTest)
#include "tst_camt_conversion.moc"
