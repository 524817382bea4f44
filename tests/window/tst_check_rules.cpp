// The statement check's pure rules in the window: the status bar's wording and the
// zeros found by comparing a text before and after "Add Zeros".

#include "transforms/statement_transforms.h"
#include "window/check_rules.h"

#include <QTest>

using namespace kbc;

// Qt Test runs a slot once for each row that its partner ending in _data adds, so a new case is a
// new row and the slot stays as it is.
class CheckRulesTest : public QObject {
    Q_OBJECT

private slots:
    void summaryText_data();
    void summaryText();
    void insertedZeros_data();
    void insertedZeros();
    void textBoxLines_data();
    void textBoxLines();
};

void CheckRulesTest::summaryText_data()
{
    QTest::addColumn<int>("statements");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<bool>("balancesAddUp");
    QTest::addColumn<QString>("text");

    QTest::newRow("clean") << 3 << 41 << 0 << 0 << true << "3 statements, 41 entries, balances add up";
    QTest::newRow("one of each") << 1 << 1 << 0 << 0 << true << "1 statement, 1 entry, balances add up";
    QTest::newRow("thousands") << 1234 << 56789 << 0 << 0 << true
                               << "1,234 statements, 56,789 entries, balances add up";
    // With no errors or warnings the text gives the counts. A false flag merely leaves out the
    // closing words; the text does not claim that the balances are wrong.
    QTest::newRow("balances not known to add up") << 2 << 0 << 0 << 0 << false << "2 statements, 0 entries";
    // One problem is enough to swap the counts of statements and entries for those of errors and
    // warnings. Both are then named, even at zero: one error gives "1 error, 0 warnings".
    QTest::newRow("errors and a warning") << 3 << 41 << 2 << 1 << false << "2 errors, 1 warning";
    QTest::newRow("one error") << 1 << 4 << 1 << 0 << false << "1 error, 0 warnings";
    QTest::newRow("warnings only") << 3 << 41 << 0 << 3 << true << "0 errors, 3 warnings";
    QTest::newRow("many") << 0 << 0 << 25000 << 1001 << false << "25,000 errors, 1,001 warnings";
}

void CheckRulesTest::summaryText()
{
    statements::CheckSummary summary;
    QFETCH(int, statements);
    QFETCH(int, entries);
    QFETCH(int, errors);
    QFETCH(int, warnings);
    QFETCH(bool, balancesAddUp);
    summary.statements = statements;
    summary.entries = entries;
    summary.errors = errors;
    summary.warnings = warnings;
    summary.balancesAddUp = balancesAddUp;
    QTEST(statements::checkSummaryText(summary), "text");
}

namespace {

// The text with each range in brackets.
QByteArray marked(QByteArray text, const std::vector<TextRange>& ranges)
{
    // Goes from the last range to the first, because an insertion shifts what follows it and the
    // earlier positions must still hold. Within a range the closing bracket goes in first for the
    // same reason: position 4, length 5 puts ']' at 9, then '[' at 4. The ranges must be in
    // ascending order and must not overlap.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        text.insert(range->position + range->length, ']');
        text.insert(range->position, '[');
    }
    return text;
}

} // namespace

// What "Add Zeros" really makes of each text, so that the rows follow the transform.
void CheckRulesTest::insertedZeros_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("marked"); // the text after, the inserted zeros in brackets

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("nothing to fill") << QByteArray(":20:A\r\n:25:1234567890\r\n:28:1/1\r\n")
                                     << QByteArray(":20:A\r\n:25:1234567890\r\n:28:1/1\r\n");
    // Values are filled to ten digits: 12345 gets five zeros and 7 gets nine. The :28C: line is
    // left as it is.
    QTest::newRow("two values") << QByteArray(":20:A\r\n:25:12345\r\n:28:7\r\n:28C:00000/00\r\n")
                                << QByteArray(":20:A\r\n:25:[00000]12345\r\n:28:[000000000]7\r\n:28C:00000/00\r\n");
    // The new zeros run into the value's own, so the comparison alone cannot tell them apart. The
    // range is expected at the front: seven zeros, then 007.
    QTest::newRow("a value that starts with zeros") << QByteArray(":28:007\r\n")
                                                    << QByteArray(":28:[0000000]007\r\n");
    QTest::newRow("all zeros") << QByteArray(":25:0\r\n") << QByteArray(":25:[000000000]0\r\n");
    QTest::newRow("last line without a line end") << QByteArray(":20:A\r\n:28:42")
                                                  << QByteArray(":20:A\r\n:28:[00000000]42");
    QTest::newRow("first line") << QByteArray(":25:9\r\n:20:A\r\n") << QByteArray(":25:[000000000]9\r\n:20:A\r\n");
    // Add Zeros takes CR LF as the line end. Here :28: stands in the middle of a line that began
    // with :25:, and neither value is filled.
    QTest::newRow("bare LF lines are not filled")
        << QByteArray(":25:12345\n:28:7\r\n") << QByteArray(":25:12345\n:28:7\r\n");
    QTest::newRow("after a line with a bare LF and a bare CR")
        << QByteArray("x\ny\rz\r\n:28:7\r\n") << QByteArray("x\ny\rz\r\n:28:[000000000]7\r\n");
    QTest::newRow("many lines, some filled")
        << QByteArray(":20:1\r\n:25:1\r\n:61:2\r\n:28:22\r\n:25:AB1\r\n:28:333\r\n")
        << QByteArray(":20:1\r\n:25:[000000000]1\r\n:61:2\r\n:28:[00000000]22\r\n:25:AB1\r\n:28:[0000000]333\r\n");
}

void CheckRulesTest::insertedZeros()
{
    QFETCH(QByteArray, before);
    const QByteArray after = AddZeros(QByteArrayView(before)).text;
    // The kbc:: is needed: inside the class the plain name finds the slot insertedZeros(), which
    // takes no arguments.
    QTEST(marked(after, kbc::insertedZeros(before, after)), "marked");
}

void CheckRulesTest::textBoxLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<qsizetype>>("checkLines");
    QTest::addColumn<QList<qsizetype>>("boxLines");

    QTest::newRow("CR LF") << QByteArray(":20:A\r\n:86:B\r\n:62F:C\r\n") << QList<qsizetype>{1, 3}
                           << QList<qsizetype>{1, 3};
    QTest::newRow("LF") << QByteArray(":20:A\n:86:B\n:62F:C") << QList<qsizetype>{2, 3} << QList<qsizetype>{2, 3};
    QTest::newRow("bare CRs in a line before") << QByteArray(":20:A\r\n:86:A\rB\rC\r\n:62F:C\r\n")
                                               << QList<qsizetype>{1, 2, 3} << QList<qsizetype>{1, 2, 5};
    QTest::newRow("CR CR LF") << QByteArray(":86:A\r\r\n:62F:C") << QList<qsizetype>{2} << QList<qsizetype>{3};
    QTest::newRow("two problems on one line") << QByteArray("\r:62F:C\n:64:D") << QList<qsizetype>{2, 2}
                                              << QList<qsizetype>{3, 3};
    // A number beyond the end of the text comes back unchanged: 5 stays 5, although the bare CR
    // adds a box line.
    QTest::newRow("a line past the text") << QByteArray(":20:A\r\r\n") << QList<qsizetype>{5}
                                          << QList<qsizetype>{5};
}

void CheckRulesTest::textBoxLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<qsizetype>, checkLines);
    QFETCH(QList<qsizetype>, boxLines);
    std::vector<statements::Problem> problems;
    for (const qsizetype line : checkLines)
        problems.push_back({line, statements::Severity::Error, QStringLiteral("rule"), QStringLiteral("message")});

    numberAsTextBoxLines(text, problems);

    QList<qsizetype> lines;
    for (const statements::Problem& problem : problems)
        lines.append(problem.line);
    QCOMPARE(lines, boxLines);
}

// Creates no application object, which is enough for rules that work on plain values. A test that
// needs a widget would need QTEST_MAIN instead.
QTEST_APPLESS_MAIN(CheckRulesTest)
#include "tst_check_rules.moc"
