// Properties of both transforms on every real statement in the test data, as
// stored and in LF form, on a text longer than a 16-bit line number reaches, and
// against plain line-by-line rules on texts that put each line end and tag at every
// place of the blocks the transforms scan.

#include "transforms/line_rules.h"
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

// Add Zeros and Format text as plain rules on lines, the way a reader of the rules
// would apply them by hand.
QString plainAddZeros(const QString& text, qsizetype& filled)
{
    QStringList lines = text.split(u"\r\n"_s);
    filled = 0;
    for (QString& line : lines) {
        if (qualifies(line)) {
            line.insert(4, QString(14 - line.size(), u'0'));
            ++filled;
        }
    }
    return lines.join(u"\r\n"_s);
}

// Where `unit` stands in [begin, end), as a reader finds it line by line, block by block,
// against a plain search from each place on.
template <typename Unit>
void compareFoundUnits(const Unit* begin, const Unit* end, Unit unit)
{
    kbc::rules::UnitFinder<Unit> finder(begin, end, unit);
    for (const Unit* from = begin;;) {
        const Unit* const found = finder.next(from);
        QCOMPARE(found - begin, std::find(from, end, unit) - begin);
        if (found == end)
            break;
        from = found + 1;
    }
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
    void matchesPlainRulesAtEveryBlockPlace_data();
    void matchesPlainRulesAtEveryBlockPlace();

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

// Each fixture stands between 0 to 70 units of filler and some 40 more, so that its
// line ends and tags fall at every place of a 32-unit block, across a block end, and
// in the rest after the last whole block.
void TestStatementProperties::matchesPlainRulesAtEveryBlockPlace_data()
{
    QTest::addColumn<QString>("text");
    const QList<std::pair<const char*, QString>> fixtures = {
        {"tags after CR LF", u"\r\n:28:7\r\n:25:123456789\r\n:28:1234567890\r\n"_s},
        {"the only CR LF, split by a block end", u"\r\n:25:12"_s},
        {"tag after a bare LF, then after a bare CR", u"\n:28:7\r\n\r:25:8\r\n"_s},
        {"values that are not filled", u"\r\n:20:12\r\n:25:1x\r\n:28:\r\n:28:12\r\r\n:28:3\n\r\n"_s},
        {"tagged last line without a line end", u"\r\n:28:123"_s},
        {"LF line ends, a CR before one", u"\n:28:7\n\r\r\n"_s},
        {"LF only", u"\n\n:25:1\n"_s},
        {"CR at the end", u"\n:28:1\r"_s},
    };
    for (const auto& [name, fixture] : fixtures) {
        for (int filler = 0; filler <= 70; ++filler)
            QTest::addRow("%s, after %d", name, filler) << QString(filler, u'x') + fixture + QString(40 + filler % 3, u'y');
    }
}

void TestStatementProperties::matchesPlainRulesAtEveryBlockPlace()
{
    QFETCH(QString, text);
    const QByteArray bytes = text.toUtf8();

    qsizetype filled = 0;
    const QString zeros = plainAddZeros(text, filled);
    const auto zerosText = kbc::AddZeros(text);
    QCOMPARE(zerosText.text, zeros);
    QCOMPARE(zerosText.valuesFilled, filled);
    const auto zerosBytes = kbc::AddZeros(QByteArrayView(bytes));
    QCOMPARE(zerosBytes.text, zeros.toUtf8());
    QCOMPARE(zerosBytes.valuesFilled, filled);

    const bool refused = text.contains(u"\r\n"_s);
    const QString dos = refused ? QString() : QString(text).replace(u"\n"_s, u"\r\n"_s);
    const qsizetype converted = refused ? 0 : text.count(u'\n');
    const auto dosText = kbc::Unix2Dos(text);
    QCOMPARE(dosText.refused, refused);
    QCOMPARE(dosText.text, dos);
    QCOMPARE(dosText.lineEndsConverted, converted);
    const auto dosBytes = kbc::Unix2Dos(QByteArrayView(bytes));
    QCOMPARE(dosBytes.refused, refused);
    QCOMPARE(dosBytes.text, dos.toUtf8());
    QCOMPARE(dosBytes.lineEndsConverted, converted);

    // Also without the filler after the fixture, so that its line ends come in the last
    // block and in the rest after it.
    for (const qsizetype size : {text.size(), qsizetype(text.lastIndexOf(QRegularExpression(u"[^y]"_s)) + 1)}) {
        for (const char unit : {'\n', '\r'}) {
            compareFoundUnits(bytes.constData(), bytes.constData() + size, unit);
            compareFoundUnits(reinterpret_cast<const char16_t*>(text.constData()),
                              reinterpret_cast<const char16_t*>(text.constData() + size), char16_t(unit));
        }
    }
}

QTEST_GUILESS_MAIN(TestStatementProperties)
#include "tst_statement_properties.moc"
