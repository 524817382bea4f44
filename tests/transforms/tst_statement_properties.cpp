// Properties of both transforms on every real statement in the test data, as
// stored and in LF form, and on a text longer than a 16-bit line number reaches.

#include "transforms/statement_transforms.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The statement with every CR that stands before an LF removed.
QByteArray lfForm(const QByteArray& statement)
{
    QByteArray lf = statement;
    lf.replace("\r\n", "\n");
    return lf;
}

// A line that "Add Zeros" must fill: a :25: or :28: tag, then one to nine ASCII digits.
bool qualifies(const QString& line)
{
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(u":2[58]:[0-9]{1,9}"_s));
    return rule.match(line).hasMatch();
}

} // namespace

class TestStatementProperties : public QObject {
    Q_OBJECT

private slots:
    void addZerosIsIdempotent_data() { addStatementRows(); }
    void addZerosIsIdempotent();
    void addZerosOnlyPadsQualifyingValues_data() { addStatementRows(); }
    void addZerosOnlyPadsQualifyingValues();
    void unix2DosConvertsOrRefuses_data() { addStatementRows(); }
    void unix2DosConvertsOrRefuses();
    void byteFormsMatchTheDocumentForm_data() { addStatementRows(); }
    void byteFormsMatchTheDocumentForm();
    void processesTextsBeyondA16BitLineNumber();

private:
    static void addStatementRows();
};

// One row per statement as stored, one per its LF form; the column is the file's bytes.
void TestStatementProperties::addStatementRows()
{
    QTest::addColumn<QByteArray>("statement");
    const QDir data(QStringLiteral(KBC_TEST_DATA_DIR));
    const QStringList names = data.entryList({u"*.txt"_s}, QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), "no statements in the test data");
    for (const QString& name : names) {
        const QByteArray statement = kbc::test::readBytes(data.filePath(name));
        QTest::newRow(qPrintable(name)) << statement;
        QTest::newRow(qPrintable(name + u" as LF"_s)) << lfForm(statement);
    }
}

void TestStatementProperties::addZerosIsIdempotent()
{
    QFETCH(QByteArray, statement);
    const QString text = QString::fromUtf8(statement);

    const auto once = kbc::AddZeros(text);
    const auto twice = kbc::AddZeros(once.text);
    QCOMPARE(twice.text, once.text);
    QCOMPARE(twice.valuesFilled, qsizetype(0));
}

// Line by line, the output is the input with zeros put in front of exactly the
// qualifying values; removing them gives the input back.
void TestStatementProperties::addZerosOnlyPadsQualifyingValues()
{
    QFETCH(QByteArray, statement);
    const QString text = QString::fromUtf8(statement);

    const auto result = kbc::AddZeros(text);
    const QStringList inputLines = text.split(u"\r\n"_s);
    const QStringList outputLines = result.text.split(u"\r\n"_s);
    QCOMPARE(outputLines.size(), inputLines.size());

    qsizetype filled = 0;
    for (qsizetype i = 0; i < inputLines.size(); ++i) {
        const QString& in = inputLines[i];
        if (qualifies(in)) {
            ++filled;
            QCOMPARE(outputLines[i], in.left(4) + QString(14 - in.size(), u'0') + in.mid(4));
        } else {
            QCOMPARE(outputLines[i], in);
        }
    }
    QCOMPARE(result.valuesFilled, filled);
}

void TestStatementProperties::unix2DosConvertsOrRefuses()
{
    QFETCH(QByteArray, statement);
    const QString text = QString::fromUtf8(statement);

    const auto result = kbc::Unix2Dos(text);
    const bool holdsCrLf = text.contains(u"\r\n"_s);
    QCOMPARE(result.refused, holdsCrLf);
    if (holdsCrLf) {
        QCOMPARE(result.text, QString());
        return;
    }
    const qsizetype lineFeeds = text.count(u'\n');
    QCOMPARE(result.lineEndsConverted, lineFeeds);
    QCOMPARE(result.text.size(), text.size() + lineFeeds);
    QCOMPARE(QString(result.text).replace(u"\r\n"_s, u"\n"_s), text);
    QCOMPARE(kbc::Unix2Dos(result.text).refused, lineFeeds > 0);
}

void TestStatementProperties::byteFormsMatchTheDocumentForm()
{
    QFETCH(QByteArray, statement);
    const QString text = QString::fromUtf8(statement);
    QCOMPARE(text.toUtf8(), statement); // every sample is valid UTF-8

    const auto zerosText = kbc::AddZeros(text);
    const auto zerosBytes = kbc::AddZeros(QByteArrayView(statement));
    QCOMPARE(zerosBytes.text, zerosText.text.toUtf8());
    QCOMPARE(zerosBytes.valuesFilled, zerosText.valuesFilled);

    const auto dosText = kbc::Unix2Dos(text);
    const auto dosBytes = kbc::Unix2Dos(QByteArrayView(statement));
    QCOMPARE(dosBytes.refused, dosText.refused);
    QCOMPARE(dosBytes.text, dosText.text.toUtf8());
    QCOMPARE(dosBytes.lineEndsConverted, dosText.lineEndsConverted);
}

// 70,000 lines pass both 32,767 and 65,535; the last one has no line end.
void TestStatementProperties::processesTextsBeyondA16BitLineNumber()
{
    constexpr int lines = 70'000;
    QString input;
    QString filled;
    QString lfLines;
    for (int i = 0; i < lines; ++i) {
        const QString number = QString::number(i % 1000 + 1);
        input += u":28:"_s + number + u"\r\n"_s;
        filled += u":28:"_s + number.rightJustified(10, u'0') + u"\r\n"_s;
        lfLines += u"x\n"_s;
    }
    input += u":25:7"_s;
    filled += u":25:0000000007"_s;

    const auto zeros = kbc::AddZeros(input);
    QCOMPARE(zeros.valuesFilled, qsizetype(lines + 1));
    QCOMPARE(zeros.text, filled);
    const QByteArray inputBytes = input.toUtf8();
    QCOMPARE(kbc::AddZeros(QByteArrayView(inputBytes)).text, filled.toUtf8());

    const auto dos = kbc::Unix2Dos(lfLines);
    QCOMPARE(dos.lineEndsConverted, qsizetype(lines));
    QCOMPARE(dos.text, QString(lfLines).replace(u"\n"_s, u"\r\n"_s));
    const QByteArray lfBytes = lfLines.toUtf8();
    QCOMPARE(kbc::Unix2Dos(QByteArrayView(lfBytes)).lineEndsConverted, qsizetype(lines));
}

QTEST_GUILESS_MAIN(TestStatementProperties)
#include "tst_statement_properties.moc"
