// The export: the JSON and CSV forms as an import reads them (keys, nulls, dates,
// signed amounts as written, RFC 4180 quoting, cells a spreadsheet must not take for
// formulas), and every real statement exported and added up again from the export.

#include "statements/export_bytes.h"
#include "statements/statement_export.h"
#include "statements/statement_reader.h"
#include "tests/statements/statement_texts.h"
#include "tests/support/json_at.h"
#include "tests/support/strict_json.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cstring>

#include <new>

using namespace Qt::StringLiterals;
using kbc::statements::ExportFormat;
using kbc::statements::exportStatements;
using kbc::test::jsonAt;
using kbc::test::StrictJson;
using kbc::test::statementText;

// The data tables below carry the format in a column, and QTest stores such values through Qt's
// meta type system. The macro specializes a template of Qt, so it has to stay outside the
// namespace that follows.
Q_DECLARE_METATYPE(ExportFormat)

namespace {

// One whole entry line: value date 110524, no entry date, a credit of zero. Because the amount is
// "0,", any number of copies can be strung together without moving the balance, and the CRLF at
// its end lets another line follow directly.
const QByteArray kEntry = ":61:110524C0,N192NONREF\r\n";

// Takes the export through the strict parser first, since Qt's own reader accepts text that is not
// valid JSON. A failure ends the whole test program through qFatal: the QTest macros return
// without a value, so they cannot be used in a function that returns an object.
QJsonObject json(const QByteArray& text)
{
    const QByteArray exported = exportStatements(text, ExportFormat::Json).joined();
    if (const QString error = StrictJson::errorOf(exported); !error.isEmpty())
        qFatal("not JSON: %s", qPrintable(error));
    const QJsonDocument document = QJsonDocument::fromJson(exported);
    return document.object();
}

// RFC 4180 rows of cells, for reading back what the export wrote.
QList<QStringList> csvRows(const QByteArray& bytes)
{
    // Decoded before it is split, so that a cell compares directly with the QString values taken
    // from the JSON. The separator is fixed to a comma, so this reads the default CSV style and
    // not the semicolon forms made for some locales.
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // True between an opening quote and its closing one. In that state a comma or a CRLF belongs
    // to the cell, as in "BETREFT, FACTUUR", and does not end it.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote has to be tested before a single one: "say ""hi""" reads as say
            // "hi". With the order turned round, the first quote of a pair would close the cell.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            // The exchange hands over the cell and leaves an empty one for the next. Two commas in
            // a row therefore still add an empty cell, so "a,,b" gives three cells and later
            // columns keep their index.
            row += std::exchange(cell, QString());
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // A row ends at CRLF alone; a single CR or LF outside quotes falls through to the last
            // branch and stays in the cell. The last cell of a row has no comma after it, so it is
            // added here.
            row += std::exchange(cell, QString());
            rows += std::exchange(row, QStringList());
            ++i;
        } else {
            cell += c;
        }
    }
    // Whatever follows the last CRLF is left out. An export whose last row lacks its line end
    // comes back one row short, which the row counts in the tests then show.
    return rows;
}

// "-11.59" as millionths, independent of the program's own decimals.
qint64 micros(const QString& amount)
{
    // The sign is taken off before the number is split. In "-0.50" the whole part would be "-0",
    // which converts to plain 0 and would turn the amount positive.
    const bool negative = amount.startsWith(u'-');
    const QString digits = negative ? amount.mid(1) : amount;
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.first(point);
    const QString decimals = point < 0 ? QString() : digits.mid(point + 1);
    // The decimals are padded on the right to six digits: "11.59" gives 11 * 1000000 + 590000 =
    // 11590000. This holds for at most six decimals, as padding does not shorten a longer string.
    // An empty string, which is what a missing amount reads as, comes out as 0.
    const qint64 magnitude = whole.toLongLong() * 1'000'000 + decimals.leftJustified(6, u'0').toLongLong();
    return negative ? -magnitude : magnitude;
}

QStringList sampleFiles()
{
    // Gives bare file names, so the callers put the directory in front again. Sorting by name
    // keeps the rows, and the texts joined from these files, in the same order on each run.
    return QDir(QStringLiteral(KBC_TEST_DATA_DIR)).entryList({u"*.txt"_s}, QDir::Files, QDir::Name);
}

} // namespace

// QTest runs the private slots in the order they are declared. A slot with a partner named _data
// gets its table filled by that partner first and is then called once per row, fetching the
// columns by name. The class has no fields: each test builds its own text, so tests and rows can
// be run alone or in another order. A failed QCOMPARE or QVERIFY returns from the slot, which ends
// that row and lets the next one run.
class TestStatementExport : public QObject {
    Q_OBJECT

private slots:
    void writesJson();
    void escapesJsonStrings_data();
    void escapesJsonStrings();
    void writesNullForWhatIsMissing_data();
    void writesNullForWhatIsMissing();
    void exportsWhatIsWritten_data();
    void exportsWhatIsWritten();
    void writesCsv();
    void keepsCsvCellsAsText_data();
    void keepsCsvCellsAsText();
    void writesCsvForSpreadsheets_data();
    void writesCsvForSpreadsheets();
    void exportedAmountsAddUp_data();
    void exportedAmountsAddUp();
    void exportsInPiecesAsWhole_data();
    void exportsInPiecesAsWhole();
    void writesBeyondItsFirstBlock_data();
    void writesBeyondItsFirstBlock();
    void strictJsonRefusesWhatQtTakes_data();
    void strictJsonRefusesWhatQtTakes();
    void streamsInOrderAsWhole_data();
    void streamsInOrderAsWhole();
    void stopsAtAFailedWrite();
    void passesOnASinksFailure();
    void findsEveryByteClassAtEveryPlace_data();
    void findsEveryByteClassAtEveryPlace();
};

void TestStatementExport::writesJson()
{
    const QByteArray text = ":20:940S130101\r\n:21:NONREF\r\n:25:NL71RABO0123456789\r\n:28C:00005/2\r\n"
                            ":60M:D130101EUR5,\r\n"
                            ":61:1312311231RCR11,59N102EREF//B4E07XM\r\nNL70ABNA0987654321\r\n"
                            ":86:/EREF/01-01-2013\r\nT HOLDER \"X\"\r\n"
                            ":62F:D131231EUR16,59\r\n:64:C140101EUR0,5\r\n:65:C140102EUR1,\r\n:65:C140103EUR2,\r\n"
                            ":86:closing remark\r\n-\r\n";
    // Written as a raw string, so that \n and \" reach the JSON parser as escapes and are not
    // already resolved by the C++ compiler.
    const QByteArray expected =
        R"({"statements": [{"line": 1, "reference": "940S130101", "related_reference": "NONREF", "account": "NL71RABO0123456789",
          "number": "00005", "sequence": "2",
          "opening_balance": {"line": 5, "kind": "intermediate", "mark": "D", "date": "2013-01-01", "currency": "EUR", "amount": "-5"},
          "closing_balance": {"line": 10, "kind": "final", "mark": "D", "date": "2013-12-31", "currency": "EUR", "amount": "-16.59"},
          "available_balance": {"line": 11, "kind": "final", "mark": "C", "date": "2014-01-01", "currency": "EUR", "amount": "0.5"},
          "forward_balances": [{"line": 12, "kind": "final", "mark": "C", "date": "2014-01-02", "currency": "EUR", "amount": "1"},
                               {"line": 13, "kind": "final", "mark": "C", "date": "2014-01-03", "currency": "EUR", "amount": "2"}],
          "transactions": [{"line": 6, "value_date": "2013-12-31", "entry_date": "2013-12-31", "mark": "RC", "status": "booked",
                            "funds_code": "R", "amount": "-11.59", "currency": "EUR", "type": "N102", "customer_reference": "EREF",
                            "bank_reference": "B4E07XM", "supplementary_details": "NL70ABNA0987654321", "details": [],
                            "information": "/EREF/01-01-2013\nT HOLDER \"X\""}],
          "message": null, "information": "closing remark"}],
          "problems": [{"line": 9, "severity": "warning", "rule": "character-set",
                        "message": "character '\"' (U+0022) is outside the SWIFT character set"}]})";

    const QJsonDocument written = QJsonDocument::fromJson(exportStatements(text, ExportFormat::Json).joined());

    // Both sides are parsed and written out again by Qt, which sorts the keys and lays the text
    // out alike. The test thus pins names, values and the order in arrays, but neither spacing nor
    // the order of keys.
    QCOMPARE(written.toJson(), QJsonDocument::fromJson(expected).toJson());
}

void TestStatementExport::escapesJsonStrings_data()
{
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<QByteArray>("written"); // between the quotes of the JSON string

    // The bytes to escape are looked for sixteen at a time: some rows put them inside
    // the first or second sixteen of a longer line, or in the bytes after the last.
    QTest::newRow("plain, longer than sixteen") << QByteArray("GIRO 428428 KPN - DIGITENNE") << QByteArray("GIRO 428428 KPN - DIGITENNE");
    // Source literals need a second level of escaping here: the expected bytes are a backslash
    // followed by a quote.
    QTest::newRow("quote") << QByteArray("say \"hi\"") << QByteArray("say \\\"hi\\\"");
    QTest::newRow("backslash in the first sixteen")
        << QByteArray("0123456789\\ABCDEFGHIJ") << QByteArray("0123456789\\\\ABCDEFGHIJ");
    QTest::newRow("quote in the second sixteen")
        << QByteArray("0123456789ABCDEFGHIJ\"KLMNOPQRSTUVWXYZ") << QByteArray("0123456789ABCDEFGHIJ\\\"KLMNOPQRSTUVWXYZ");
    QTest::newRow("control character in the second sixteen")
        << QByteArray("0123456789ABCDEFGHIJK\x1fLMNOPQRSTUVWXYZ") << QByteArray("0123456789ABCDEFGHIJK\\u001fLMNOPQRSTUVWXYZ");
    QTest::newRow("tab after the last sixteen") << QByteArray("0123456789ABCDEF\tX") << QByteArray("0123456789ABCDEF\\u0009X");
    // The literal is broken after \x9f because a hex escape takes in every hex digit that follows,
    // and the "e" of the word would be one of them.
    QTest::newRow("UTF-8 in the sixteen, as it is")
        << QByteArray("Stra\xc3\x9f" "e 0123456789ABCDEF") << QByteArray("Stra\xc3\x9f" "e 0123456789ABCDEF");
    QTest::newRow("DEL, as it is") << QByteArray("0123456789ABCDEF\x7f") << QByteArray("0123456789ABCDEF\x7f");
    // A long line is escaped in slices of 4096 bytes.
    const QByteArray plain(4095, 'A');
    // After 4095 plain bytes the first quote is the last byte of the first slice and the second
    // quote opens the next slice, so an escape is needed on both sides of the cut.
    QTest::newRow("long line, quotes at 4096 and 4097 bytes")
        << plain + "\"\"" + plain << plain + "\\\"\\\"" + plain;
}

void TestStatementExport::escapesJsonStrings()
{
    QFETCH(QByteArray, information);
    QFETCH(QByteArray, written);

    const QByteArray exported =
        exportStatements(statementText("C110522EUR100,00", kEntry + ":86:" + information + "\r\n"), ExportFormat::Json).joined();

    // The search includes the opening quote and the closing quote with its brace. A string that
    // goes on too long, stops early or is followed by another key in the entry is not found.
    QVERIFY2(exported.contains("\"information\": \"" + written + "\"}"), exported.constData());
    // The search above looks at one string; this takes in the rest of the export too, such as the
    // messages under "problems".
    QCOMPARE(StrictJson::errorOf(exported), QString());
}

void TestStatementExport::writesNullForWhatIsMissing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");

    // A lone entry line, without any header or balance, still makes a statement. That is why paths
    // under statements/0 exist here although nearly all its fields are missing.
    const QByteArray fragment = kEntry;
    QTest::newRow("no reference") << fragment << u"statements/0/reference"_s << QByteArray("null");
    QTest::newRow("no sequence") << fragment << u"statements/0/sequence"_s << QByteArray("null");
    QTest::newRow("no opening balance") << fragment << u"statements/0/opening_balance"_s << QByteArray("null");
    // A missing list is written as an empty array and a missing single value as null, so that a
    // reader can loop over a list without testing it first.
    QTest::newRow("no forward balances") << fragment << u"statements/0/forward_balances"_s << QByteArray("[]");
    QTest::newRow("no currency for the entries") << fragment << u"statements/0/transactions/0/currency"_s << QByteArray("null");
    QTest::newRow("no entry date") << fragment << u"statements/0/transactions/0/entry_date"_s << QByteArray("null");
    QTest::newRow("no information") << fragment << u"statements/0/transactions/0/information"_s << QByteArray("null");
    QTest::newRow("no entries") << statementText() << u"statements/0/transactions"_s << QByteArray("[]");
    // 300230 is the 30th of February. The balance stays in the export with a null date, so its
    // other fields are not lost with it.
    QTest::newRow("date that does not exist")
        << statementText("C300230EUR1,00") << u"statements/0/opening_balance/date"_s << QByteArray("null");
    // The decimal mark of the format is a comma, so "1.00" is not read as an amount and gives null
    // rather than a guess.
    QTest::newRow("amount that is not a number")
        << statementText("C110522EUR1.00") << u"statements/0/opening_balance/amount"_s << QByteArray("null");
    QTest::newRow("the check's problem")
        << statementText("C300230EUR1,00") << u"problems/0"_s
        << QByteArray(R"({"line":4,"message":"opening balance date 300230 does not exist","rule":"date","severity":"error"})");
    QTest::newRow("no statement") << QByteArray("940\r\n") << u"statements"_s << QByteArray("[]");
}

void TestStatementExport::writesNullForWhatIsMissing()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, path);
    QFETCH(QByteArray, value);

    // The path is followed step by step, a number standing for a place in an array. The comparison
    // is of JSON text, so null, "null" and "" stay three different values.
    QCOMPARE(jsonAt(json(text), path), value);
}

// Where a value has no valid form but is plainly meant, the export keeps it as written.
void TestStatementExport::exportsWhatIsWritten_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");

    // The rows alter copies of this text, since replace works in place. The text searched for must
    // occur in what statementText writes: replace does nothing when it is not found, and the first
    // two rows expect the value that the unaltered text has as well.
    const QByteArray plain = statementText();
    QTest::newRow("the first of two closing balances")
        << QByteArray(plain).replace(":62F:C110523EUR100,00\r\n", ":62F:C110523EUR100,00\r\n:62F:C110523EUR90,00\r\n")
        << u"statements/0/closing_balance/amount"_s << QByteArray("\"100.00\"");
    QTest::newRow("the first of two accounts")
        << QByteArray(plain).replace(":28C:", ":25:OTHER\r\n:28C:") << u"statements/0/account"_s << QByteArray("\"NL71RABO0123456789\"");
    // The replacement takes the "/1" away together with the number, so the cell holds five digits
    // and three blanks. The digits are kept as text: "00000" does not shrink to 0.
    QTest::newRow("a number without its trailing blanks")
        << QByteArray(plain).replace(":28C:00042/1", ":28C:00000   ") << u"statements/0/number"_s << QByteArray("\"00000\"");
    QTest::newRow("a balance without its trailing blanks")
        << QByteArray(plain).replace(":60F:C110522EUR100,00", ":60F:C110522EUR0, ") << u"statements/0/opening_balance/amount"_s
        << QByteArray("\"0\"");
    // Without a comma the amount ends where the type begins, at the N of NTRF, which leaves 500 as
    // a whole number.
    QTest::newRow("an amount without its comma")
        << statementText("C110522EUR100,00", ":61:1407290729C500NTRFNONREF\r\n") << u"statements/0/transactions/0/amount"_s
        << QByteArray("\"500\"");
    QTest::newRow("a type of the wrong form")
        << statementText("C110522EUR100,00", ":61:1407290729D52,58MCI0NONREF\r\n") << u"statements/0/transactions/0/type"_s
        << QByteArray("\"MCI0\"");
    // 20131209-12345678 has 17 characters, so the last 8 is dropped. The bank reference after the
    // two slashes does not become part of it.
    QTest::newRow("a customer reference of 17, held to 16")
        << statementText("C110522EUR100,00", ":61:1407290729D52,58NTRF20131209-12345678//BANK\r\n")
        << u"statements/0/transactions/0/customer_reference"_s << QByteArray("\"20131209-1234567\"");
    // The second line begins with :00:, which has the shape of a field tag. It has to stay part of
    // the :86: text, joined to the line before by a single LF.
    QTest::newRow("text after a wrap at :00:")
        << statementText("C110522EUR100,00", kEntry + ":86:/REMI/AT 12:00\r\n:00:00/EREF/NOTPROVIDED\r\n")
        << u"statements/0/transactions/0/information"_s << QByteArray("\"/REMI/AT 12:00\\n:00:00/EREF/NOTPROVIDED\"");
    // An interim report without balances: its entries are in the currency of its floor limit.
    QTest::newRow("the currency of an interim report's entries")
        << QByteArray(":20:REPORT\r\n:25:NL71RABO0123456789\r\n:28C:1\r\n:34F:EUR0,\r\n:13D:1105221200+0100\r\n"
                      ":61:110524C1,00N192NONREF\r\n-\r\n")
        << u"statements/0/transactions/0/currency"_s << QByteArray("\"EUR\"");
}

void TestStatementExport::exportsWhatIsWritten()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, path);
    QFETCH(QByteArray, value);

    QCOMPARE(jsonAt(json(text), path), value);
}

void TestStatementExport::writesCsv()
{
    const QByteArray text = statementText("C110522EUR100,00",
                                          ":61:1105240524D9,N192NONREF//X1\r\nDETAILS\r\n:86:GIRO 428428\r\nBETREFT, FACTUUR\r\n"
                                          ":61:1105250525C1,5N426NONREF\r\n"
                                          // Structured, wrapped inside the purpose; the name in ?32 and ?33.
                                          ":61:1105260526C25,00NTRFNONREF\r\n"
                                          ":86:166?00SEPA-GUTSCHRIFT?109310?20EREF+NOTPROVIDED?21SVWZ+Rechnung 4711 vom 0\r\n"
                                          "1.03.2024?30GENODEF1S04?31DE02120300000000202051?32MUSTERMANN, MAX UND ERI?33KA\r\n");

    const QByteArray csv = exportStatements(text, ExportFormat::Csv).joined();

    // Compared byte for byte, so the order of the columns is fixed here as well. Rows end in CRLF,
    // whereas a break inside a cell is a bare LF within quotes. The structured entry shows both
    // readings: its information joins "0" and "1.03.2024" into 01.03.2024, while raw_information
    // keeps the break where the line was wrapped. The byte order mark is a literal of its own, as
    // the "a" of account would count as a hex digit.
    QCOMPARE(csv,
             "\xEF\xBB\xBF"
             "account,number,sequence,line,value_date,entry_date,mark,funds_code,amount,currency,type,"
             "customer_reference,bank_reference,supplementary_details,information,"
             "status,counterparty_name,counterparty_iban,counterparty_bic,raw_information\r\n"
             "NL71RABO0123456789,00042,1,5,2011-05-24,2011-05-24,D,,-9,EUR,N192,NONREF,X1,DETAILS,\"GIRO 428428\nBETREFT, FACTUUR\",booked,,,,"
             "\"GIRO 428428\nBETREFT, FACTUUR\"\r\n"
             "NL71RABO0123456789,00042,1,9,2011-05-25,2011-05-25,C,,1.5,EUR,N426,NONREF,,,,booked,,,,\r\n"
             "NL71RABO0123456789,00042,1,10,2011-05-26,2011-05-26,C,,25.00,EUR,NTRF,NONREF,,,\"SEPA-GUTSCHRIFT\nRechnung 4711 vom 01.03.2024\","
             "booked,\"MUSTERMANN, MAX UND ERIKA\",DE02120300000000202051,GENODEF1S04,"
             "\"166?00SEPA-GUTSCHRIFT?109310?20EREF+NOTPROVIDED?21SVWZ+Rechnung 4711 vom 0\n"
             "1.03.2024?30GENODEF1S04?31DE02120300000000202051?32MUSTERMANN, MAX UND ERI?33KA\"\r\n");
}

void TestStatementExport::keepsCsvCellsAsText_data()
{
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<QByteArray>("cell"); // as written in the CSV

    QTest::newRow("plain") << QByteArray("GIRO 428428") << QByteArray("GIRO 428428");
    // Two rules meet in this row. The apostrophe is put before the leading = first, then the
    // quotes inside are doubled and the whole cell, apostrophe included, is put in quotes.
    QTest::newRow("formula") << QByteArray("=HYPERLINK(\"http://x\")") << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
    QTest::newRow("plus") << QByteArray("+31 20 1234567") << QByteArray("'+31 20 1234567");
    QTest::newRow("minus") << QByteArray("-Nr. 1000620785") << QByteArray("'-Nr. 1000620785");
    QTest::newRow("at") << QByteArray("@SUM(1)") << QByteArray("'@SUM(1)");
    // A leading tab is guarded like the signs above. Neither a tab nor an apostrophe calls for
    // quotes, so the cell stays bare.
    QTest::newRow("tab") << QByteArray("\t=1") << QByteArray("'\t=1");
    QTest::newRow("comma") << QByteArray("A, B") << QByteArray("\"A, B\"");
    QTest::newRow("quote") << QByteArray("say \"hi\"") << QByteArray("\"say \"\"hi\"\"\"");
    QTest::newRow("UTF-8") << QByteArray("Stra\xc3\x9f" "e") << QByteArray("Stra\xc3\x9f" "e");
    // Commas and quotes are looked for sixteen bytes at a time.
    QTest::newRow("comma in the first sixteen")
        << QByteArray("0123456789, ABCDEFGHIJ") << QByteArray("\"0123456789, ABCDEFGHIJ\"");
    QTest::newRow("quote in the second sixteen")
        << QByteArray("0123456789ABCDEFGHIJ\"KLMNOPQRSTUVWXYZ") << QByteArray("\"0123456789ABCDEFGHIJ\"\"KLMNOPQRSTUVWXYZ\"");
}

void TestStatementExport::keepsCsvCellsAsText()
{
    QFETCH(QByteArray, information);
    QFETCH(QByteArray, cell);

    // The text is unstructured, so information and raw_information must hold the same cell, and
    // the check below expects it twice with the status and three empty counterparty cells in
    // between.
    const QByteArray csv =
        exportStatements(statementText("C110522EUR100,00", ":61:110524D1,00N192NONREF\r\n:86:" + information + "\r\n"), ExportFormat::Csv).joined();

    // The amount keeps its sign; only text cells are guarded.
    QVERIFY2(csv.endsWith(",-1.00,EUR,N192,NONREF,,," + cell + ",booked,,,," + cell + "\r\n"), csv.constData());
}

void TestStatementExport::writesCsvForSpreadsheets_data()
{
    // All rows describe the same entry; what differs is the separator, the decimal mark and the
    // form of the dates. The text "A;B, C" holds both possible separators, so it has to be quoted
    // in each of them.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("row"); // the entry's, after a header with the same separator

    // A comma for a decimal mark puts a semicolon between the cells; a cell holding the
    // separator is quoted; one of digits only is kept as text (="00042").
    QTest::newRow("German") << u"de_DE"_s
                            << QByteArray("NL71RABO0123456789;=\"00042\";=\"1\";5;04.05.2011;04.05.2011;D;;-1000,5;EUR;NTRF;NONREF;;;\"A;B, C\";booked;;;;\"A;B, C\"\r\n");
    QTest::newRow("Dutch") << u"nl_NL"_s
                           << QByteArray("NL71RABO0123456789;=\"00042\";=\"1\";5;04-05-2011;04-05-2011;D;;-1000,5;EUR;NTRF;NONREF;;;\"A;B, C\";booked;;;;\"A;B, C\"\r\n");
    QTest::newRow("Swedish: year first") << u"sv_SE"_s
                                         << QByteArray("NL71RABO0123456789;=\"00042\";=\"1\";5;2011-05-04;2011-05-04;D;;-1000,5;EUR;NTRF;NONREF;;;\"A;B, C\";booked;;;;\"A;B, C\"\r\n");
    QTest::newRow("US English: month first, unpadded") << u"en_US"_s
                                                       << QByteArray("NL71RABO0123456789,=\"00042\",=\"1\",5,5/4/2011,5/4/2011,D,,-1000.5,EUR,NTRF,NONREF,,,\"A;B, C\",booked,,,,\"A;B, C\"\r\n");
    // A point for a decimal mark, but numbers grouped with an apostrophe: a semicolon.
    QTest::newRow("Swiss German") << u"de_CH"_s
                                  << QByteArray("NL71RABO0123456789;=\"00042\";=\"1\";5;04.05.2011;04.05.2011;D;;-1000.5;EUR;NTRF;NONREF;;;\"A;B, C\";booked;;;;\"A;B, C\"\r\n");
    // "d MMM yyyy": a month's name would not be read back as a date.
    QTest::newRow("C") << u"C"_s
                       << QByteArray("NL71RABO0123456789,=\"00042\",=\"1\",5,2011-05-04,2011-05-04,D,,-1000.5,EUR,NTRF,NONREF,,,\"A;B, C\",booked,,,,\"A;B, C\"\r\n");
}

void TestStatementExport::writesCsvForSpreadsheets()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, row);
    const kbc::statements::CsvStyle style = kbc::statements::spreadsheetCsvStyle(QLocale(locale));

    // The entry takes 1000,5 from an opening balance of 1000,50, which leaves the closing 0,00
    // given as the last argument. An amount above 999 would show a thousands separator if the
    // locale's number format put one in.
    const QByteArray csv = exportStatements(statementText("C110503EUR1000,50", ":61:1105040504D1000,5NTRFNONREF\r\n:86:A;B, C\r\n", "C110504EUR0,00"),
                                            ExportFormat::Csv, 1000, {}, style)
                               .joined();

    // The byte right after the 18 characters of the account is the separator of the expected row.
    // Taking it from there makes the header below follow the same one without a further column in
    // the table.
    const QByteArray separator(1, row.at(qsizetype(std::strlen("NL71RABO0123456789"))));
    QVERIFY2(csv.startsWith("\xEF\xBB\xBF" "account" + separator + "number" + separator + "sequence" + separator), csv.constData());
    // The header's last cell directly before the expected row also shows that the export holds
    // this one row and nothing else.
    QVERIFY2(csv.endsWith("raw_information\r\n" + row), csv.constData());
}

void TestStatementExport::exportedAmountsAddUp_data()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : sampleFiles())
        QTest::newRow(qPrintable(file)) << file;
}

// Opening balance + the exported amounts = closing balance, where the check says the
// balances add up; the CSV holds the same entries with the same amounts.
void TestStatementExport::exportedAmountsAddUp()
{
    QFETCH(QString, file);
    const QByteArray text = kbc::test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/") + file);
    const kbc::statements::StatementExport exported = exportStatements(text, ExportFormat::Json);
    // The export is read back through Qt and not through the program's own types, so the sums
    // below rest on what was written.
    const QJsonArray statements = QJsonDocument::fromJson(exported.joined()).object().value(u"statements"_s).toArray();

    QStringList jsonAmounts;
    qsizetype addingUp = 0;
    for (const QJsonValue& statement : statements) {
        // Summed in whole millionths, so the comparison with the closing balance is exact, which
        // it would not be with binary fractions. A missing balance counts as 0 here.
        qint64 sum = micros(statement[u"opening_balance"_s][u"amount"_s].toString());
        for (const QJsonValue& entry : statement[u"transactions"_s].toArray()) {
            jsonAmounts += entry[u"amount"_s].toString();
            sum += micros(entry[u"amount"_s].toString());
        }
        // Both balances have to be present as objects. Without that condition a statement with no
        // balances and no entries would count as adding up, since 0 equals 0.
        addingUp += sum == micros(statement[u"closing_balance"_s][u"amount"_s].toString())
            && statement[u"closing_balance"_s].isObject() && statement[u"opening_balance"_s].isObject();
    }
    QCOMPARE(qsizetype(statements.size()), exported.check.statements);
    QCOMPARE(qsizetype(jsonAmounts.size()), exported.check.entries);
    // The check's verdict is tested in both directions: when it says the balances add up, all
    // statements must do so here, and when it says they do not, at least one must fail here too.
    if (exported.check.balancesAddUp)
        QCOMPARE(addingUp, exported.check.statements);
    else
        QVERIFY(addingUp < exported.check.statements);

    const QList<QStringList> rows = csvRows(exportStatements(text, ExportFormat::Csv).joined());
    // One row per entry and one for the header. This also makes sure there is a first row before
    // rows[0] and sliced(1) are used below.
    QCOMPARE(rows.size(), jsonAmounts.size() + 1);
    QStringList csvAmounts;
    for (const QStringList& row : rows.sliced(1)) {
        QCOMPARE(row.size(), rows[0].size());
        csvAmounts += row[rows[0].indexOf(u"amount"_s)];
    }
    // Compared as strings, so both formats must write the same digits, "25.00" and not "25", and
    // keep the entries in the same order.
    QCOMPARE(csvAmounts, jsonAmounts);
}

void TestStatementExport::exportsInPiecesAsWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ExportFormat>("format");

    // The sample files are joined into one long text, so that the cuts between pieces fall in many
    // different surroundings.
    QByteArray all;
    for (const QString& file : sampleFiles())
        all += kbc::test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/") + file);
    QTest::newRow("JSON") << all << ExportFormat::Json;
    QTest::newRow("CSV") << all << ExportFormat::Csv;
    // The first piece holds no statement, so the first comma is in a later one.
    QTest::newRow("JSON, headers first") << QByteArray(4096, 'X') + "\r\n" + statementText() + statementText() << ExportFormat::Json;
    // No piece has a statement to write here, yet the array must still be opened and closed for
    // the result to be valid.
    QTest::newRow("JSON, no statement") << QByteArray("ABNANL2A\r\n940\r\n") << ExportFormat::Json;
}

// The pieces exported at the same time join to the export of the whole text.
void TestStatementExport::exportsInPiecesAsWhole()
{
    QFETCH(QByteArray, text);
    QFETCH(ExportFormat, format);

    // A smallest piece of 1 GiB and at most one piece keep the text uncut, which gives the
    // measure. The next line allows pieces from one byte up, at most 64 of them.
    const QByteArray whole = exportStatements(text, format, 1000, {qsizetype(1) << 30, 1}).joined();
    const QByteArray inPieces = exportStatements(text, format, 1000, {1, 64}).joined();

    QCOMPARE(inPieces, whole);
    // Equal bytes alone would not show a fault that both exports share, such as a comma too many,
    // so the JSON is checked on its own as well.
    if (format == ExportFormat::Json)
        QCOMPARE(StrictJson::errorOf(inPieces), QString());
}

void TestStatementExport::writesBeyondItsFirstBlock_data()
{
    QTest::addColumn<ExportFormat>("format");

    QTest::newRow("JSON") << ExportFormat::Json;
    QTest::newRow("CSV") << ExportFormat::Csv;
}

// Short entries give an export many times the size of their text, more than its
// first block holds: every entry is still there once, whole and in order.
void TestStatementExport::writesBeyondItsFirstBlock()
{
    QFETCH(ExportFormat, format);
    // An entry line is 25 bytes, so the text is about 500,000 bytes long, and its export is larger
    // still as each entry is written with its column values or keys.
    constexpr int kEntries = 20000;
    QByteArray entries;
    for (int i = 0; i < kEntries; ++i)
        entries += kEntry;

    // Held to one piece, so that a single piece has to write the output of all the entries.
    const QByteArray exported = exportStatements(statementText("C110522EUR100,00", entries), format, 1000, {qsizetype(1) << 30, 1}).joined();

    QList<qsizetype> lines;
    if (format == ExportFormat::Json) {
        QCOMPARE(StrictJson::errorOf(exported), QString());
        const QJsonDocument document = QJsonDocument::fromJson(exported);
        for (const QJsonValue entry : document.object().value(u"statements"_s).toArray().at(0).toObject().value(u"transactions"_s).toArray())
            lines += entry.toObject().value(u"line"_s).toInteger();
    } else {
        const QList<QStringList> rows = csvRows(exported);
        for (const QStringList& row : rows.sliced(1)) {
            QCOMPARE(row.size(), rows[0].size());
            // The fourth column is "line", the place in the text where the entry starts.
            lines += row[3].toLongLong();
        }
    }
    // The loop below runs over the lines that were found, so without this count a list cut short
    // at its end would pass.
    QCOMPARE(lines.size(), kEntries);
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i], 5 + i);
}

void TestStatementExport::strictJsonRefusesWhatQtTakes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("escapes") << QByteArray(R"({"a": "\" \\ \/ \b \f \n \r \t \u00e9", "b": [1, -0.5, 2e3, true, null]})") << true;
    // What QJsonDocument::fromJson reads without a word:
    QTest::newRow("raw LF in a string") << QByteArray("{\"a\": \"x\ny\"}") << false;
    QTest::newRow("raw TAB in a string") << QByteArray("{\"a\": \"x\ty\"}") << false;
    QTest::newRow("unknown escape") << QByteArray(R"({"a": "\C"})") << false;
    QTest::newRow("short \\u") << QByteArray(R"({"a": "\u00"})") << false;
    QTest::newRow("comma before }") << QByteArray(R"({"a": 1,})") << false;
    QTest::newRow("text after the value") << QByteArray(R"({"a": 1} x)") << false;
    // The byte 0xff does not occur anywhere in valid UTF-8, so the text must be refused although
    // its JSON structure is right.
    QTest::newRow("not UTF-8") << QByteArray("{\"a\": \"\xff\"}") << false;
}

// The oracle of the export's JSON must itself catch a writer that stops escaping.
void TestStatementExport::strictJsonRefusesWhatQtTakes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);

    // Compares whether there is an error and not its wording, so the messages can be changed
    // freely.
    QCOMPARE(StrictJson::errorOf(text).isEmpty(), valid);
}

void TestStatementExport::streamsInOrderAsWhole_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<qsizetype>("smallestPiece");
    QTest::addColumn<bool>("growing"); // the first pieces small, growing to the full size

    for (const auto& [name, format] : {std::pair("JSON", ExportFormat::Json), std::pair("CSV", ExportFormat::Csv)}) {
        // The sizes run from the finest cut allowed to one larger than the text, which leaves it
        // whole. The casts give the list one type, as initializer lists do not convert mixed ones.
        for (const qsizetype piece : {qsizetype(1), qsizetype(300), qsizetype(1) << 30})
            QTest::addRow("%s, pieces of %lld bytes", name, qlonglong(piece)) << format << piece << false;
        for (const qsizetype piece : {qsizetype(300), qsizetype(20000)})
            QTest::addRow("%s, pieces growing to %lld bytes", name, qlonglong(piece)) << format << piece << true;
    }
}

// Written as it is made, piece after piece and through reused memory, the export is
// the same bytes as the export of the whole text in one piece.
void TestStatementExport::streamsInOrderAsWhole()
{
    QFETCH(ExportFormat, format);
    QFETCH(qsizetype, smallestPiece);
    QFETCH(bool, growing);
    QByteArray text;
    for (const QString& file : sampleFiles())
        text += kbc::test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/") + file);
    // The number in the :86: tells the added statements apart, so a piece written twice or out of
    // turn changes the bytes.
    for (int i = 0; i < 300; ++i)
        text += statementText("C110522EUR100,00", kEntry + ":86:ENTRY " + QByteArray::number(i) + "\r\n");
    const QByteArray whole = exportStatements(text, format, 1000, {qsizetype(1) << 30, 1}).joined();

    QByteArray streamed;
    // Control runs from the outside in: the export calls the first function with its visitors, the
    // check cuts the text and feeds them, and the finished bytes go to the sink in the last
    // argument. The text has to outlive the call, as the lambda refers to it.
    const kbc::statements::StreamedExport result = exportStatements(
        [&](const kbc::statements::PieceVisitors& visitorFor) {
            return kbc::statements::checkStatementText(text, 1000, visitorFor,
                                                       {.smallestPiece = smallestPiece, .mostPieces = 1 << 16, .growingPieces = growing});
        },
        format,
        [&](std::string_view bytes) {
            // The bytes are copied during the call, because the memory behind the view is used
            // again for later pieces. There is no lock here: the sink relies on being called for
            // one piece at a time.
            streamed.append(bytes.data(), qsizetype(bytes.size()));
            return true;
        });

    QVERIFY(result.written);
    // The sizes are compared first, as a difference in length is far easier to read in the log
    // than two long byte arrays.
    QCOMPARE(streamed.size(), whole.size());
    QCOMPARE(streamed, whole);
}

// A write that fails (a full disk) is the last one the export makes, and says so.
void TestStatementExport::stopsAtAFailedWrite()
{
    QByteArray text;
    // There must be enough text for at least three writes, or the failing one is never reached and
    // the count of 3 below does not come out.
    for (int i = 0; i < 2000; ++i)
        text += statementText("C110522EUR100,00", kEntry);
    int writes = 0;
    int writesAfterFailure = 0;
    const kbc::statements::StreamedExport result = exportStatements(
        [&](const kbc::statements::PieceVisitors& visitorFor) {
            return kbc::statements::checkStatementText(text, 1000, visitorFor, {4096, 1 << 16});
        },
        ExportFormat::Json,
        [&](std::string_view) {
            if (++writes > 3)
                ++writesAfterFailure;
            // The first two calls return true and the third returns false. A fourth call would be
            // counted as a write after the failure.
            return writes < 3;
        });

    QVERIFY(!result.written);
    QCOMPARE(writes, 3);
    QCOMPARE(writesAfterFailure, 0);
    // A failed write stops the output but not the reading, so all 2000 statements are still
    // counted.
    QCOMPARE(result.check.statements, 2000); // the check itself is whole
}

// A sink that throws (out of memory) while other pieces wait for their turn to be
// written must not leave them waiting for ever: the exception goes to the caller.
void TestStatementExport::passesOnASinksFailure()
{
    QByteArray text;
    for (int i = 0; i < 4000; ++i)
        text += statementText("C110522EUR100,00", kEntry);
    int writes = 0;
    // Wrapped in a lambda so that the macro at the end, which puts its expression in a try block,
    // gets one short call.
    const auto exportWithFailingSink = [&] {
        exportStatements(
            [&](const kbc::statements::PieceVisitors& visitorFor) {
                return kbc::statements::checkStatementText(text, 1000, visitorFor, {1024, 1 << 16});
            },
            ExportFormat::Csv,
            [&](std::string_view) -> bool {
                // The second write throws, after one has gone through and with pieces of about
                // 1024 bytes still to come from a text of 4000 statements.
                if (++writes == 2)
                    throw std::bad_alloc();
                return true;
            });
    };

    // Passes only when std::bad_alloc itself arrives here, on the calling thread. Should a waiting
    // piece not be released, the call would not return and the test would hang instead of
    // reporting a failure.
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, exportWithFailingSink());
}

void TestStatementExport::findsEveryByteClassAtEveryPlace_data()
{
    QTest::addColumn<int>("length");

    // Within the first sixteen, in the second, and in the bytes after the last sixteen.
    for (const int length : {1, 15, 16, 17, 31, 32, 40, 47})
        QTest::addRow("%d bytes", length) << length;
}

// The byte classes are found sixteen bytes at a time: every one of the 256 bytes, at
// every place of a text, must be found (or passed over) as the one-byte rule says.
void TestStatementExport::findsEveryByteClassAtEveryPlace()
{
    using namespace kbc::statements;
    QFETCH(int, length);
    for (int byte = 0; byte < 256; ++byte) {
        // From 128 on this is negative where char is signed, so the one-byte rules and the block
        // search have to agree on such values too.
        const char c = char(byte);
        for (int place = 0; place < length; ++place) {
            // The filler has to be a byte that neither search looks for and that is in the SWIFT
            // set. Then the result depends on the one byte put in its place.
            QByteArray text(length, 'A');
            text[place] = c;
            const char* const begin = text.constData();
            const char* const end = begin + text.size();
            // The search returns the end pointer when nothing is found, which is turned into -1
            // here so that it cannot be mistaken for a place.
            const auto found = [&](const char* at) { return at == end ? -1 : int(at - begin); };
            const int json = isJsonSpecial(c) ? place : -1;
            const int csv = isCsvSpecial(c) ? place : -1;
            // The expected place comes from the one-byte rule itself. This shows that both forms
            // agree, while the rows on escaping and quoting above show what the rule has to be.
            QCOMPARE(found(findSpecial(begin, end, jsonSpecials, isJsonSpecial)), json);
            QCOMPARE(found(findSpecial(begin, end, csvSpecials, isCsvSpecial)), csv);
            // Asks about the whole text, so the answer is that of the single byte wherever it
            // stands. The code point is made from the int, because a negative char would turn into
            // a huge one.
            QCOMPARE(allSwiftCharacters(std::string_view(begin, std::size_t(length))), isSwiftCharacter(char32_t(byte)));
        }
    }
}

// Makes a main function without an application object, which these tests do not need as they use
// no event loop. The class is declared in a source file, so the moc output has to be included
// after it.
QTEST_APPLESS_MAIN(TestStatementExport)
#include "tst_statement_export.moc"
