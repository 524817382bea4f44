// The converter streams UTF-8 and ISO-8859-1 statements in pieces, on several threads;
// the editor transforms the whole decoded text. Both must give the same bytes wherever
// the pieces are cut: the edge statements here run with pieces of 1 to 7 bytes (so that
// every CR LF and tag is cut at every place), 64 bytes and the real size, the real
// samples of tests/data in the real size, against the whole-text transforms on the
// decoded text, encoded again.

#include "batch/statement_file.h"
#include "batch/statement_stream.h"
#include "platform/text_file.h"
#include "transforms/statement_transforms.h"
#include "tests/support/test_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kbc::batch::Commands;

namespace {


// What the editor's buttons do: the decoded text through Format text, then Add Zeros,
// encoded back in the file's encoding.
struct WholeText {
    QByteArray bytes;
    kbc::batch::TransformReport report;
};

WholeText transformedWhole(const QByteArray& file, Commands commands)
{
    const kbc::DecodedText decoded = kbc::decodeText(file);
    if (!decoded.ok())
        qFatal("the fixture does not decode: %s", qPrintable(decoded.refusal.value_or(QString())));
    WholeText whole;
    QByteArray text = decoded.utf8;
    if (commands.formatText) {
        const auto converted = kbc::Unix2Dos(text);
        whole.report.lineEndsRefused = converted.refused;
        if (!converted.refused) {
            text = converted.text;
            whole.report.lineEndsConverted = converted.lineEndsConverted;
        }
    }
    if (commands.addZeros) {
        const auto filled = kbc::AddZeros(text);
        text = filled.text;
        whole.report.valuesFilled = filled.valuesFilled;
    }
    const kbc::EncodedText encoded = kbc::encodeText(text, decoded.encoding);
    if (!encoded.ok())
        qFatal("the result does not encode: %s", qPrintable(encoded.refusal.value_or(QString())));
    whole.bytes = encoded.bytes;
    return whole;
}

QByteArray lfForm(QByteArray statement)
{
    return statement.replace("\r\n", "\n");
}

using Statements = QList<std::pair<QString, QByteArray>>;

// Hand-made statements for the edges; none of them UTF-16.
Statements edgeStatements()
{
    return {
        {u"empty"_s, ""},
        {u"tail without CR LF"_s, ":20:A\r\n:28:5"},
        {u"tail is a bare CR after a line"_s, ":28:1\r\n\r"},
        {u"LF only"_s, ":20:A\n:25:123\n:28:1\n"},
        {u"LF only, tagged tail"_s, ":25:12\n:28:7"},
        {u"bare CR inside lines"_s, ":28:1\r:25:2\r\n\r:28:3\r\n"},
        {u"CR CR LF"_s, ":28:4\r\r\n:28:5\r\n"},
        {u"empty lines"_s, "\r\n\r\n:28:1\r\n\r\n"},
        {u"longest fillable line as tail"_s, ":20:A\r\n:28:123456789"},
        {u"longest fillable line, CR LF cut anywhere"_s, ":28:123456789\r\n:25:123456789\r\n"},
        {u"one past the longest fillable line"_s, ":28:1234567890\r\n:28:12345678901"},
        // Cut just before the bare CR, the line would look like a value to fill. Pieces
        // read in 1 to 7 bytes end there after a line of 7 bytes or of 46; in memory,
        // pieces grow from the line's start, and those of 1, 2 and 7 bytes end there.
        {u"longest fillable line going on after a bare CR"_s, ":20:A\r\n:25:123456789\rX\r\n"},
        {u"longest fillable line going on after a bare CR, after a long line"_s,
         QByteArray(44, 'x') + "\r\n:25:123456789\rX\r\n"},
        {u"longest fillable line going on after CRs"_s, ":28:123456789\r\r\rXY\r\n:28:1\r\n"},
        // Cut between the CR and the LF of a long line, the line after would not be filled.
        {u"long line, then a line to fill"_s, ":25:1234567890123\r\n:25:1\r\n"},
        {u"long lines around a short one"_s, QByteArray(200, 'x') + "\r\n:28:5\r\n" + QByteArray(300, 'y')},
        {u"long line ending in CRs"_s, QByteArray(40, 'x') + "\r\r\r\n:28:5\r\n" + QByteArray(30, 'y') + "\r"},
        {u"long LF-only run, then CR LF"_s, QByteArray(100, 'a') + "\n:28:1\n" + QByteArray(50, 'b') + "\r\n:25:77\r\n"},
        // The transforms scan blocks of 32 bytes: a CR LF and a tag across a block end.
        {u"CR LF across a block end"_s, QByteArray(31, 'x') + "\r\n:28:5\r\n" + QByteArray(40, 'y')},
        {u"tag across a block end"_s, QByteArray(28, 'x') + "\r\n:25:123\r\n" + QByteArray(40, 'y')},
        {u"LF at a block end, LF form"_s, QByteArray(31, 'a') + "\n:28:1\n" + QByteArray(40, 'b') + "\n"},
        {u"every line filled, the shortest lines"_s, QByteArray(":28:1\r\n").repeated(40) + ":25:2"},
        {u"UTF-8 beyond ASCII"_s, ":86:\xC3\x9C" "berweisung \xE2\x82\xAC\n:28:7\n"},
        {u"ISO-8859-1"_s, ":86:\xDC" "berweisung\r\n:28:7\r\n:25:\xB9\r\n"},
    };
}

Statements sampleStatements()
{
    Statements statements;
    const QDir data(QStringLiteral(KBC_TEST_DATA_DIR));
    for (const QString& name : data.entryList({u"*.txt"_s}, QDir::Files, QDir::Name)) {
        const QByteArray statement = kbc::test::readBytes(data.filePath(name));
        statements.append({name, statement});
        statements.append({name + u" as LF"_s, lfForm(statement)});
    }
    return statements;
}

// Rows of every statement with every command set and every piece size.
void addRows(const Statements& statements, const QList<qsizetype>& chunkSizes)
{
    const QList<std::pair<const char*, Commands>> commandSets = {
        {"format text", {true, false}},
        {"add zeros", {false, true}},
        {"both", {true, true}},
    };
    for (const auto& [name, statement] : statements) {
        for (const auto& [commandName, commands] : commandSets) {
            for (const qsizetype chunkSize : chunkSizes) {
                QTest::addRow("%s, %s, pieces of %lld", qPrintable(name), commandName, qlonglong(chunkSize))
                    << statement << commands.formatText << commands.addZeros << chunkSize;
            }
        }
    }
}

void addColumns()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("formatText");
    QTest::addColumn<bool>("addZeros");
    QTest::addColumn<qsizetype>("chunkSize");
}

const QList<qsizetype> kEveryCut = {1, 2, 3, 4, 5, 6, 7, 64, kbc::batch::kDefaultChunkSize};
constexpr int kWorkers = 3; // more than one, so that the pieces are transformed out of order

} // namespace

class TestWholeTextEquivalence : public QObject {
    Q_OBJECT

private slots:
    // Named files: mapped, or for UTF-16 read whole, through the file layer.
    void fileEqualsWholeText_data();
    void fileEqualsWholeText();
    // Pipes and files that cannot be mapped: read piece by piece.
    void readPiecesEqualWholeText_data();
    void readPiecesEqualWholeText();

private:
    QTemporaryDir dir_;
};

void TestWholeTextEquivalence::fileEqualsWholeText_data()
{
    addColumns();
    addRows(edgeStatements(), kEveryCut);
    addRows({{u"UTF-8 BOM with :25: first"_s, "\xEF\xBB\xBF:25:123\r\n:28:1\r\n"},
             {u"UTF-8 BOM with :25: first, LF"_s, "\xEF\xBB\xBF:25:123\n:28:1"},
             {u"UTF-8 BOM alone"_s, "\xEF\xBB\xBF"}},
            kEveryCut);
    addRows(sampleStatements(), {kbc::batch::kDefaultChunkSize});
    // UTF-16 is read whole, so the size of the pieces plays no part.
    addRows({{u"UTF-16LE, LF"_s, kbc::test::utf16WithBom(u":25:123\n:28:1\n:86:\u00DC\n"_s, QStringConverter::Utf16LE)},
             {u"UTF-16BE, CR LF"_s, kbc::test::utf16WithBom(u":25:123\r\n:28:1"_s, QStringConverter::Utf16BE)}},
            {kbc::batch::kDefaultChunkSize});
}

void TestWholeTextEquivalence::fileEqualsWholeText()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, formatText);
    QFETCH(bool, addZeros);
    QFETCH(qsizetype, chunkSize);
    const Commands commands{formatText, addZeros};
    const QString input = dir_.filePath(u"statement.txt"_s);
    const QString output = dir_.filePath(u"result.txt"_s);
    kbc::test::writeBytesOrStop(input, file);

    kbc::batch::StreamSettings settings;
    settings.chunkSize = chunkSize;
    settings.workers = kWorkers;
    const kbc::batch::StatementOutcome outcome =
        kbc::batch::convertStatement({input, kbc::batch::Destination::OutputFile, output}, commands, settings);

    QVERIFY2(outcome.ok(), qPrintable(outcome.refusal.value_or(QString())));
    const WholeText expected = transformedWhole(file, commands);
    QCOMPARE(kbc::test::readBytes(output), expected.bytes);
    QCOMPARE(outcome.report.lineEndsRefused, expected.report.lineEndsRefused);
    QCOMPARE(outcome.report.lineEndsConverted, expected.report.lineEndsConverted);
    QCOMPARE(outcome.report.valuesFilled, expected.report.valuesFilled);
}

void TestWholeTextEquivalence::readPiecesEqualWholeText_data()
{
    addColumns();
    addRows(edgeStatements(), kEveryCut);
    addRows(sampleStatements(), {kbc::batch::kDefaultChunkSize});
}

void TestWholeTextEquivalence::readPiecesEqualWholeText()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, formatText);
    QFETCH(bool, addZeros);
    QFETCH(qsizetype, chunkSize);
    const Commands commands{formatText, addZeros};
    QBuffer input(&file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QByteArray output;
    QBuffer sink(&output);
    QVERIFY(sink.open(QIODevice::WriteOnly));

    kbc::batch::ChunkSource source(input, chunkSize);
    const kbc::batch::StreamPlan plan = kbc::batch::planStatement(source, commands);
    QVERIFY(!plan.readFailed);
    const kbc::batch::StreamResult result = kbc::batch::streamStatement(source, sink, plan, kWorkers);

    QCOMPARE(result.failure, kbc::batch::StreamFailure::None);
    const WholeText expected = transformedWhole(file, commands);
    QCOMPARE(output, expected.bytes);
    QCOMPARE(result.report.lineEndsRefused, expected.report.lineEndsRefused);
    QCOMPARE(result.report.lineEndsConverted, expected.report.lineEndsConverted);
    QCOMPARE(result.report.valuesFilled, expected.report.valuesFilled);
}

QTEST_GUILESS_MAIN(TestWholeTextEquivalence)
#include "tst_whole_text_equivalence.moc"
