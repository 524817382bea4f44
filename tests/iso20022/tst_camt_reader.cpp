#include "iso20022/camt_reader.h"
#include "platform/file_facts.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"
#include "tests/support/camt_texts.h"
#include "tests/support/json_at.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <string>

using namespace Qt::StringLiterals;
using namespace kbc::test;
using kbc::Refusal;
using kbc::iso20022::CamtRead;
using kbc::iso20022::readCamt;
namespace statements = kbc::statements;

Q_DECLARE_METATYPE(Refusal::Cause)

namespace {

const QString kSamples = QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/");

// Both results of one run. Tests look at `read` first, so that a refused document fails with the
// text of its refusal and not with a puzzling missing JSON value.
struct Exported {
    CamtRead read;
    QJsonObject json;
};

// The document read through the check into the JSON export, as the batch tool reads it.
Exported exported(const QByteArray& xml)
{
    Exported result;
    // Control runs inwards: the exporter calls the outer lambda, which gets a visitor for piece 0
    // and hands it to the check. The check then calls the inner lambda with its own problem list
    // and visitor, and the reader works with those two.
    const statements::StatementExport out = statements::exportStatements(
        [&](const statements::PieceVisitors& visitorFor) {
            // The view does not own its bytes. It stays valid because `xml` is held by the caller
            // until the export has been joined and parsed.
            const statements::StatementVisitor visit = visitorFor(0, std::string_view(xml.constData(), std::size_t(xml.size())));
            return statements::checkStatements(
                [&](statements::ProblemList& problems, const statements::StatementVisitor& checked) {
                    // The outcome is stored through the captured reference because the exporter's
                    // result has no place for it.
                    result.read = readCamt(xml, problems, checked);
                },
                100, visit);
        },
        statements::ExportFormat::Json);
    QJsonParseError error;
    // On a parse failure `object()` gives an empty object, which would look like a document
    // without values, so the error is checked before anything is returned. `qFatal` ends the whole
    // program here, since the QVERIFY macros are meant for void functions.
    result.json = QJsonDocument::fromJson(out.joined(), &error).object();
    if (error.error != QJsonParseError::NoError)
        qFatal("not JSON: %s", qPrintable(error.errorString()));
    return result;
}

// The result of a direct read. `visited` counts the calls of the visitor, independently of the
// number of statements the reader reports, so that the two can be compared.
struct Visited {
    CamtRead read;
    qsizetype visited = 0;
    std::vector<statements::Problem> problems;
};

Visited readAll(const QByteArray& xml)
{
    statements::ProblemList problems(100);
    Visited result;
    result.read = readCamt(xml, problems, [&](const statements::Statement&) { ++result.visited; });
    // The list is local to this function, so the problems are taken out of it once the reader is
    // done.
    result.problems = problems.take();
    return result;
}

// A sample that cannot be opened ends the run at once, instead of giving empty bytes that the
// reader would refuse for a misleading reason.
QByteArray readSample(const QString& name)
{
    QFile file(kSamples + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

// The most levels of elements read: one more is refused as nested too deep.
qint64 deepestNestingRead()
{
    // Document, BkToCstmrStmt and Stmt around the elements added.
    const QByteArray statement = camtStatement(camtBalance("OPBD", "1") + camtBalance("CLBD", "1"));
    for (int levels = 4; levels <= 1024; ++levels) {
        const QByteArray xml = camtDocument(QByteArray(statement).replace(
            "<Id>S1</Id>", "<Id>S1</Id>" + QByteArray("<a>").repeated(levels - 3) + QByteArray("</a>").repeated(levels - 3)));
        statements::ProblemList problems(10);
        const CamtRead read = readCamt(xml, problems, [](const statements::Statement&) {});
        if (read.refusal.value_or(QString()).contains(u"nested deeper"_s))
            return levels - 1;
    }
    return -1;
}

} // namespace

class TestCamtReader : public QObject {
    Q_OBJECT

private slots:
    void tellsCamtByItsStart_data();
    void tellsCamtByItsStart();
    void readsEverySharedSample_data();
    void readsEverySharedSample();
    void findsTheDocument_data();
    void findsTheDocument();
    void mapsEachElement_data();
    void mapsEachElement();
    void writesTheCounterpartyInCsv_data();
    void writesTheCounterpartyInCsv();
    void checksAtTheElementsLine_data();
    void checksAtTheElementsLine();
    void refusesWhatIsNotAStatement_data();
    void refusesWhatIsNotAStatement();
    void readsEveryStatementInTurn();
    void readsALargeDocumentWhole();
    void keepsWhatAnMt940NeedsOfTheStatement();
    void keepsTheDocumentedLimits_data();
    void keepsTheDocumentedLimits();
};

void TestCamtReader::tellsCamtByItsStart_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("camt");

    QTest::newRow("XML declaration") << QByteArray("<?xml version=\"1.0\"?>") << true;
    QTest::newRow("BOM and blanks") << QByteArray("\xEF\xBB\xBF \r\n\t<Document>") << true;
    QTest::newRow("ZIP") << QByteArray("PK\x03\x04\x14\x00", 6) << true;
    QTest::newRow("empty ZIP") << QByteArray("PK\x05\x06") << true;
    QTest::newRow("UTF-16LE with a BOM") << camtEncoded("<?xml version=\"1.0\"?>", "UTF-16LE", {}, true) << true;
    QTest::newRow("UTF-16BE without a BOM, declared") << camtEncoded("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "UTF-16BE", "UTF-16")
                                                     << true;
    QTest::newRow("UTF-16LE without a BOM or declaration") << camtEncoded("\r\n <Document>", "UTF-16LE", {}) << true;
    QTest::newRow("UTF-32BE with a BOM") << camtEncoded("<Document>", "UTF-32BE", {}, true) << true;
    QTest::newRow("UTF-32LE without a BOM") << camtEncoded("<?xml version=\"1.0\"?>", "UTF-32LE", {}) << true;
    QTest::newRow("UCS-4 in the order 3412") << QByteArray("\0<\0\0\0?\0\0", 8) << true;
    QTest::newRow("EBCDIC") << QByteArray("\x4C\x6F\xA7\x94\x93") << true;
    QTest::newRow("MT940") << QByteArray(":20:STARTUMS\r\n") << false;
    QTest::newRow("MT940 in UTF-16 with a BOM") << camtEncoded(":20:STARTUMS\r\n", "UTF-16LE", {}, true) << false;
    QTest::newRow("MT940 in UTF-16BE without a BOM") << camtEncoded(":20:STARTUMS\r\n", "UTF-16BE", {}) << false;
    QTest::newRow("a lone <") << QByteArray("< 20") << false;
    QTest::newRow("MT940 in FIN blocks") << QByteArray("{1:F01ABNANL2AXXXX0000000000}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestCamtReader::tellsCamtByItsStart()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, camt);

    QCOMPARE(kbc::iso20022::looksLikeCamt(head), camt);
}

void TestCamtReader::readsEverySharedSample_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qsizetype>("statements");
    QTest::addColumn<qsizetype>("entries");

    // The samples are listed in an index that also holds the expected counts, so a new file is
    // covered by adding its row.
    QFile index(kSamples + u"INDEX.tsv"_s);
    QVERIFY(index.open(QIODevice::ReadOnly));
    // Columns other than the file name are found by their title and may move. The file name has to
    // stay in the first one, which is read as `row[0]`.
    const QStringList header = QString::fromUtf8(index.readLine()).trimmed().split(u'\t');
    while (!index.atEnd()) {
        const QStringList row = QString::fromUtf8(index.readLine()).trimmed().split(u'\t');
        const QString message = row[header.indexOf(u"message"_s)];
        // Rows for other messages are passed over, as this test expects every file it reads to be
        // accepted.
        if (message != u"camt.053" && message != u"camt.052")
            continue;
        QTest::newRow(qPrintable(row[0])) << row[0] << message << row[header.indexOf(u"n_stmt"_s)].toLongLong()
                                          << row[header.indexOf(u"n_ntry"_s)].toLongLong();
    }
}

void TestCamtReader::readsEverySharedSample()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(qsizetype, statements);
    QFETCH(qsizetype, entries);

    const Visited read = readAll(readSample(file));

    QVERIFY2(read.read.ok(), qPrintable(read.read.refusal.value_or(QString())));
    // The index names only the kind of message, such as camt.053, while the reader gives the full
    // identifier, such as camt.053.001.08. The version is therefore left open, but ".001." must
    // follow the kind.
    QVERIFY2(read.read.message.startsWith(message + u".001."_s), qPrintable(read.read.message));
    QCOMPARE(read.read.statements, statements);
    // The visitor has to be called once for each statement that the reader counts.
    QCOMPARE(read.visited, statements);
    QCOMPARE(read.read.entries, entries);
}

void TestCamtReader::findsTheDocument_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");

    const QByteArray statement = camtStatement(camtBalance("OPBD", "1") + camtBalance("CLBD", "1"));
    // An XML declaration is allowed only at the very start of a document, so it is cut off before
    // the document goes inside an envelope. The length is that of the literal, which has to match
    // what `camtDocument` writes first, line break included.
    const QByteArray document = camtDocument(statement).mid(int(qstrlen("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")));
    QTest::newRow("root") << camtDocument(statement) << u"camt.053.001.08"_s;
    QTest::newRow("SWIFT envelope with an AppHdr")
        << "<Envelope xmlns=\"urn:swift:xsd:envelope\"><head:AppHdr xmlns:head=\"urn:iso:std:iso:20022:tech:xsd:head.001.001.02\">"
           "<head:MsgDefIdr>camt.053.001.08</head:MsgDefIdr></head:AppHdr>"
               + document + "</Envelope>"
        << u"camt.053.001.08"_s;
    QTest::newRow("BizMsgEnvlp") << "<BizMsgEnvlp><AppHdr/>" + document + "</BizMsgEnvlp>" << u"camt.053.001.08"_s;
    // The order of the replacements matters. "</Id>" first becomes "<c:/Id>" and is then repaired
    // to "</c:Id>"; the declaration, turned into "<c:?xml", is put back the same way. Last, the
    // default namespace becomes the one bound to `c`.
    QTest::newRow("prefixed") << camtDocument(statement, "camt.053.001.13").replace("<", "<c:").replace("<c:/", "</c:").replace("<c:?", "<?").replace("xmlns=", "xmlns:c=")
                              << u"camt.053.001.13"_s;
    // The document loses its own namespace declaration, so only the envelope's binding of `c`
    // tells the version, here .04. The element `Other` binds the same prefix to something else,
    // and that binding must end with it; a reader that kept it would see the document in
    // urn:example.
    QTest::newRow("prefix declared on the envelope")
        << "<Envelope xmlns:c=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.04\"><Other xmlns:c=\"urn:example\"/>"
               + QByteArray(document).replace("<", "<c:").replace("<c:/", "</c:").replace(" xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"", "")
               + "</Envelope>"
        << u"camt.053.001.04"_s;
    // Without a namespace nothing states the version, so the message is the bare kind, told by the
    // element names.
    QTest::newRow("no namespace") << QByteArray(camtDocument(statement)).replace(" xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"", "")
                                  << u"camt.053"_s;
    // The tags are replaced in the statement before it is wrapped. "Stmt>" also ends
    // "BkToCstmrStmt>", so replacing in the whole document would damage the root's child, which is
    // passed by name instead.
    QTest::newRow("report") << camtDocument(QByteArray(statement).replace("Stmt>", "Rpt>"), "camt.052.001.02", "BkToCstmrAcctRpt")
                            << u"camt.052.001.02"_s;
}

void TestCamtReader::findsTheDocument()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);

    const Visited read = readAll(xml);

    QVERIFY2(read.read.ok(), qPrintable(read.read.refusal.value_or(QString())));
    QCOMPARE(read.read.message, message);
    QCOMPARE(read.visited, 1);
}

void TestCamtReader::mapsEachElement_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");

    const auto entry = [](const QByteArray& inside, const QByteArray& amount = "10", const QByteArray& indicator = "CRDT") {
        return camtDocument(camtStatement(camtBalance("OPBD", "100") + camtBalance("CLBD", "110") + camtEntry(inside, amount, indicator)));
    };
    const auto balances = [](const QByteArray& inside) { return camtDocument(camtStatement(inside)); };
    const auto details = [&](const QByteArray& inside) { return entry("<NtryDtls><TxDtls>" + inside + "</TxDtls></NtryDtls>"); };
    const QString e = u"statements/0/transactions/0/"_s;
    const QString d = e + u"details/0/"_s;

    // The entry.
    QTest::newRow("credit") << entry("") << e + u"amount"_s << QByteArray("\"10\"");
    QTest::newRow("credit mark") << entry("") << e + u"mark"_s << QByteArray("\"C\"");
    QTest::newRow("debit, negative") << entry("", "12.50", "DBIT") << e + u"amount"_s << QByteArray("\"-12.50\"");
    QTest::newRow("debit mark") << entry("", "12.50", "DBIT") << e + u"mark"_s << QByteArray("\"D\"");
    QTest::newRow("reversal debited: RC, negative")
        << entry("<RvslInd>true</RvslInd>", "3.1", "DBIT") << e + u"amount"_s << QByteArray("\"-3.1\"");
    QTest::newRow("reversal debited mark") << entry("<RvslInd>true</RvslInd>", "3.1", "DBIT") << e + u"mark"_s << QByteArray("\"RC\"");
    QTest::newRow("reversal credited: RD, positive") << entry("<RvslInd>true</RvslInd>") << e + u"mark"_s << QByteArray("\"RD\"");
    QTest::newRow("five decimals, exact") << entry("", "0.00001") << e + u"amount"_s << QByteArray("\"0.00001\"");
    QTest::newRow("entry's own currency") << QByteArray(entry("")).replace("<Amt Ccy=\"EUR\">10", "<Amt Ccy=\"CHF\">10")
                                          << e + u"currency"_s << QByteArray("\"CHF\"");
    QTest::newRow("booked") << entry("") << e + u"status"_s << QByteArray("\"booked\"");
    QTest::newRow("pending as Sts/Cd") << QByteArray(entry("")).replace("<Cd>BOOK</Cd>", "<Cd>PDNG</Cd>") << e + u"status"_s
                                       << QByteArray("\"pending\"");
    QTest::newRow("information as old-style Sts text")
        << QByteArray(entry("")).replace("<Sts><Cd>BOOK</Cd></Sts>", "<Sts>INFO</Sts>") << e + u"status"_s
        << QByteArray("\"information\"");
    QTest::newRow("booking date as Dt") << entry("<BookgDt><Dt>2025-11-03</Dt></BookgDt>") << e + u"entry_date"_s
                                        << QByteArray("\"2025-11-03\"");
    QTest::newRow("value date as DtTm") << entry("<ValDt><DtTm>2025-11-04T23:59:59.123+01:00</DtTm></ValDt>") << e + u"value_date"_s
                                        << QByteArray("\"2025-11-04\"");
    QTest::newRow("AcctSvcrRef") << entry("<AcctSvcrRef>2025110300042</AcctSvcrRef>") << e + u"bank_reference"_s
                                 << QByteArray("\"2025110300042\"");
    QTest::newRow("ISO code")
        << entry("<BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>RCDT</Cd><SubFmlyCd>ESCT</SubFmlyCd></Fmly></Domn></BkTxCd>")
        << e + u"bank_transaction_code"_s
        << QByteArray(R"j({"domain":"PMNT","family":"RCDT","issuer":null,"proprietary":null,"sub_family":"ESCT"})j");
    const QByteArray german = "<BkTxCd><Prtry><Cd>NTRF+166+9310+997</Cd><Issr>DK</Issr></Prtry></BkTxCd>";
    QTest::newRow("German proprietary code") << entry(german) << e + u"bank_transaction_code/proprietary"_s
                                             << QByteArray("\"NTRF+166+9310+997\"");
    QTest::newRow("its issuer") << entry(german) << e + u"bank_transaction_code/issuer"_s << QByteArray("\"DK\"");
    QTest::newRow("its type") << entry(german) << e + u"type"_s << QByteArray("\"NTRF\"");
    QTest::newRow("code only at the transaction, empty at the entry")
        << entry("<BkTxCd/><NtryDtls><TxDtls>" + german + "</TxDtls></NtryDtls>") << e + u"bank_transaction_code/proprietary"_s
        << QByteArray("\"NTRF+166+9310+997\"");
    QTest::newRow("AddtlNtryInf") << entry("<AddtlNtryInf>SEPA-GUTSCHRIFT</AddtlNtryInf>") << e + u"information"_s
                                  << QByteArray("\"SEPA-GUTSCHRIFT\"");

    // Its transactions.
    QTest::newRow("EndToEndId") << details("<Refs><EndToEndId>E2E-1</EndToEndId></Refs>") << d + u"end_to_end_id"_s
                                << QByteArray("\"E2E-1\"");
    QTest::newRow("EndToEndId as customer reference")
        << details("<Refs><EndToEndId>E2E-LONGER-THAN-SIXTEEN</EndToEndId></Refs>") << e + u"customer_reference"_s
        << QByteArray("\"E2E-LONGER-THAN-SIXTEEN\"");
    QTest::newRow("InstrId where EndToEndId is NOTPROVIDED")
        << details("<Refs><InstrId>I-1</InstrId><EndToEndId>NOTPROVIDED</EndToEndId></Refs>") << e + u"customer_reference"_s
        << QByteArray("\"I-1\"");
    QTest::newRow("MndtId") << details("<Refs><MndtId>M-7</MndtId></Refs>") << d + u"mandate_id"_s << QByteArray("\"M-7\"");
    QTest::newRow("transaction's AcctSvcrRef") << details("<Refs><AcctSvcrRef>R-9</AcctSvcrRef></Refs>")
                                               << d + u"account_servicer_reference"_s << QByteArray("\"R-9\"");
    QTest::newRow("creditor id")
        << details("<RltdPties><Cdtr><Pty><Nm>Stadtwerke</Nm><Id><PrvtId><Othr><Id>DE98ZZZ09999999999</Id></Othr></PrvtId></Id></Pty></Cdtr></RltdPties>")
        << d + u"creditor_id"_s << QByteArray("\"DE98ZZZ09999999999\"");
    QTest::newRow("debtor name before .08") << details("<RltdPties><Dbtr><Nm>Max Muster</Nm></Dbtr></RltdPties>")
                                            << d + u"debtor/name"_s << QByteArray("\"Max Muster\"");
    QTest::newRow("debtor name from .08 on") << details("<RltdPties><Dbtr><Pty><Nm>Max Muster</Nm></Pty></Dbtr></RltdPties>")
                                             << d + u"debtor/name"_s << QByteArray("\"Max Muster\"");
    QTest::newRow("debtor IBAN")
        << details("<RltdPties><DbtrAcct><Id><IBAN>DE02120300000000202051</IBAN></Id></DbtrAcct></RltdPties>") << d + u"debtor/iban"_s
        << QByteArray("\"DE02120300000000202051\"");
    QTest::newRow("creditor's other account") << details("<RltdPties><CdtrAcct><Id><Othr><Id>0532013000</Id></Othr></Id></CdtrAcct></RltdPties>")
                                              << d + u"creditor/other_account"_s << QByteArray("\"0532013000\"");
    QTest::newRow("BICFI") << details("<RltdAgts><DbtrAgt><FinInstnId><BICFI>BYLADEM1001</BICFI></FinInstnId></DbtrAgt></RltdAgts>")
                           << d + u"debtor/bic"_s << QByteArray("\"BYLADEM1001\"");
    QTest::newRow("BIC, as before .04") << details("<RltdAgts><CdtrAgt><FinInstnId><BIC>COBADEFFXXX</BIC></FinInstnId></CdtrAgt></RltdAgts>")
                                        << d + u"creditor/bic"_s << QByteArray("\"COBADEFFXXX\"");
    QTest::newRow("counterparty of a credit is the debtor")
        << details("<RltdPties><Dbtr><Nm>Payer</Nm></Dbtr><Cdtr><Nm>Us</Nm></Cdtr></RltdPties>") << e + u"details/0/debtor/name"_s
        << QByteArray("\"Payer\"");
    QTest::newRow("ultimate debtor") << details("<RltdPties><UltmtDbtr><Pty><Nm>On behalf</Nm></Pty></UltmtDbtr></RltdPties>")
                                     << d + u"ultimate_debtor/name"_s << QByteArray("\"On behalf\"");
    QTest::newRow("Ustrd lines") << details("<RmtInf><Ustrd>Invoice 1</Ustrd><Ustrd>and 2</Ustrd></RmtInf>") << d + u"remittance"_s
                                 << QByteArray("\"Invoice 1\\nand 2\"");
    QTest::newRow("remittance as the entry's information")
        << QByteArray(details("<RmtInf><Ustrd>Invoice 1</Ustrd></RmtInf>")).replace("<NtryDtls>", "<AddtlNtryInf>GUTSCHRIFT</AddtlNtryInf><NtryDtls>")
        << e + u"information"_s << QByteArray("\"GUTSCHRIFT\\nInvoice 1\"");
    const QByteArray longText(150, 'x');
    QTest::newRow("Ustrd over 140 characters, uncut") << details("<RmtInf><Ustrd>" + longText + "</Ustrd></RmtInf>") << d + u"remittance"_s
                                                       << "\"" + longText + "\"";
    QTest::newRow("structured creditor reference")
        << details("<RmtInf><Strd><CdtrRefInf><Tp><CdOrPrtry><Cd>SCOR</Cd></CdOrPrtry></Tp><Ref>RF18539007547034</Ref></CdtrRefInf></Strd></RmtInf>")
        << d + u"creditor_reference"_s << QByteArray("\"RF18539007547034\"");
    QTest::newRow("purpose") << details("<Purp><Cd>SALA</Cd></Purp>") << d + u"purpose"_s << QByteArray("\"SALA\"");
    QTest::newRow("AddtlTxInf") << details("<AddtlTxInf>Dauerauftrag</AddtlTxInf>") << d + u"additional_info"_s
                                << QByteArray("\"Dauerauftrag\"");
    QTest::newRow("return reason") << details("<RtrInf><Rsn><Cd>AC04</Cd></Rsn></RtrInf>") << d + u"return_reason"_s
                                   << QByteArray("\"AC04\"");
    QTest::newRow("entities resolved, UTF-8 kept") << details("<RltdPties><Dbtr><Nm>M&amp;M Stra\xc3\x9f" "e</Nm></Dbtr></RltdPties>")
                                                   << d + u"debtor/name"_s << QByteArray("\"M&M Stra\xc3\x9f" "e\"");
    // In every encoding the parser reads: told by a byte order mark, by the declaration's first bytes, or by "<" alone.
    const QByteArray strasse = details("<AddtlTxInf>Stra\xc3\x9f" "e</AddtlTxInf>");
    const QByteArray strasseJson("\"Stra\xc3\x9f" "e\"");
    QTest::newRow("UTF-16LE with a BOM") << camtEncoded(strasse, "UTF-16LE", "UTF-16", true) << d + u"additional_info"_s << strasseJson;
    QTest::newRow("UTF-16BE with a BOM, no declaration") << camtEncoded(strasse, "UTF-16BE", {}, true) << d + u"additional_info"_s
                                                         << strasseJson;
    QTest::newRow("UTF-16BE without a BOM") << camtEncoded(strasse, "UTF-16BE", "UTF-16") << d + u"additional_info"_s << strasseJson;
    QTest::newRow("UTF-16LE without a BOM or declaration") << camtEncoded(strasse, "UTF-16LE", {}) << d + u"additional_info"_s
                                                           << strasseJson;
    QTest::newRow("UTF-32LE with a BOM") << camtEncoded(strasse, "UTF-32LE", "UTF-32", true) << d + u"additional_info"_s << strasseJson;
    QTest::newRow("UTF-32BE without a BOM or declaration") << camtEncoded(strasse, "UTF-32BE", {}) << d + u"additional_info"_s
                                                           << strasseJson;
    QTest::newRow("EBCDIC, the German code page") << camtEncoded(strasse, "IBM1141", "IBM1141") << d + u"additional_info"_s
                                                  << strasseJson;
    QTest::newRow("EBCDIC, the US code page") << camtEncoded(strasse, "IBM037", "IBM037") << d + u"additional_info"_s << strasseJson;
    QTest::newRow("ISO-8859-1, declared") << camtEncoded(strasse, "ISO-8859-1", "ISO-8859-1") << d + u"additional_info"_s
                                          << strasseJson;
    // One value past what any output carries is cut, not held whole; a character is not split.
    const QByteArray pastTheBound = "x" + QByteArray("\xc3\xa4").repeated(40000);
    QTest::newRow("value past 64 KiB, cut at a character's start") << details("<RmtInf><Ustrd>" + pastTheBound + "</Ustrd></RmtInf>")
                                                                  << d + u"remittance"_s << "\"" + pastTheBound.left(65535) + "\"";
    QTest::newRow("text around a comment, joined")
        << details("<AddtlTxInf>Dauer<!-- note -->auftrag</AddtlTxInf><Purp><Cd>SALA</Cd></Purp>") << d + u"additional_info"_s
        << QByteArray("\"Dauerauftrag\"");
    QTest::newRow("the element after it still read")
        << details("<AddtlTxInf>Dauer<!-- note -->auftrag</AddtlTxInf><Purp><Cd>SALA</Cd></Purp>") << d + u"purpose"_s
        << QByteArray("\"SALA\"");
    QTest::newRow("CDATA") << details("<AddtlTxInf><![CDATA[a < b]]></AddtlTxInf>") << d + u"additional_info"_s << QByteArray("\"a < b\"");
    QTest::newRow("transaction amount, signed as its entry")
        << entry("<NtryDtls><TxDtls><Amt Ccy=\"EUR\">4</Amt></TxDtls><TxDtls><Amt Ccy=\"EUR\">6</Amt></TxDtls></NtryDtls>", "10", "DBIT")
        << e + u"details/1/amount"_s << QByteArray("\"-6\"");
    QTest::newRow("batch entry: one entry, every transaction")
        << entry("<NtryDtls><Btch><NbOfTxs>2</NbOfTxs></Btch><TxDtls><Amt Ccy=\"EUR\">4</Amt></TxDtls><TxDtls><Amt Ccy=\"EUR\">6</Amt></TxDtls></NtryDtls>")
        << u"statements/0/transactions"_s.append(u"/0/details/1/amount"_s) << QByteArray("\"6\"");
    QTest::newRow("transaction amount before .04") << details("<AmtDtls><TxAmt><Amt Ccy=\"USD\">7.5</Amt></TxAmt></AmtDtls>")
                                                   << d + u"amount"_s << QByteArray("\"7.5\"");

    // The statement.
    QTest::newRow("OPBD opens") << balances(camtBalance("OPBD", "5", "DBIT")) << u"statements/0/opening_balance/amount"_s
                                << QByteArray("\"-5\"");
    QTest::newRow("PRCD opens") << balances(camtBalance("PRCD", "5", "CRDT", "2025-11-02")) << u"statements/0/opening_balance/date"_s
                                << QByteArray("\"2025-11-02\"");
    QTest::newRow("OPBD before PRCD") << balances(camtBalance("PRCD", "5") + camtBalance("OPBD", "6"))
                                      << u"statements/0/opening_balance/amount"_s << QByteArray("\"6\"");
    QTest::newRow("OPBD after PRCD") << balances(camtBalance("OPBD", "6") + camtBalance("PRCD", "5"))
                                     << u"statements/0/opening_balance/amount"_s << QByteArray("\"6\"");
    QTest::newRow("CLBD closes") << balances(camtBalance("CLBD", "8.25", "DBIT")) << u"statements/0/closing_balance/amount"_s
                                 << QByteArray("\"-8.25\"");
    QTest::newRow("CLAV available") << balances(camtBalance("CLAV", "9")) << u"statements/0/available_balance/amount"_s
                                    << QByteArray("\"9\"");
    QTest::newRow("FWAV forward") << balances(camtBalance("FWAV", "1") + camtBalance("FWAV", "2", "CRDT", "2025-11-05"))
                                  << u"statements/0/forward_balances/1/date"_s << QByteArray("\"2025-11-05\"");
    QTest::newRow("INTM: intermediate")
        << balances(QByteArray(camtBalance("OPBD", "1")).replace("</CdOrPrtry>", "</CdOrPrtry><SubTp><Cd>INTM</Cd></SubTp>"))
        << u"statements/0/opening_balance/kind"_s << QByteArray("\"intermediate\"");
    QTest::newRow("balance date as DtTm") << balances(QByteArray(camtBalance("CLBD", "1")).replace("<Dt><Dt>2025-11-03</Dt></Dt>", "<Dt><DtTm>2025-11-03T20:00:00.000</DtTm></Dt>"))
                                          << u"statements/0/closing_balance/date"_s << QByteArray("\"2025-11-03\"");
    QTest::newRow("balance without CdtDbtInd, as written")
        << balances(QByteArray(camtBalance("CLBD", "4")).replace("<CdtDbtInd>CRDT</CdtDbtInd>", ""))
        << u"statements/0/closing_balance"_s
        << QByteArray(R"j({"amount":"4","currency":"EUR","date":"2025-11-03","kind":"final","line":9,"mark":null})j");
    const QByteArray report = camtDocument(QByteArray(camtStatement(camtBalance("ITBD", "1") + camtBalance("ITBD", "3") + camtBalance("ITAV", "2")))
                                               .replace("Stmt>", "Rpt>"),
                                           "camt.052.001.08", "BkToCstmrAcctRpt");
    QTest::newRow("report: first ITBD opens") << report << u"statements/0/opening_balance/amount"_s << QByteArray("\"1\"");
    QTest::newRow("report: last ITBD closes") << report << u"statements/0/closing_balance/amount"_s << QByteArray("\"3\"");
    QTest::newRow("report: ITAV available") << report << u"statements/0/available_balance/amount"_s << QByteArray("\"2\"");
    const QByteArray oneInterim = camtDocument(QByteArray(camtStatement(camtBalance("ITBD", "4"))).replace("Stmt>", "Rpt>"),
                                               "camt.052.001.08", "BkToCstmrAcctRpt");
    QTest::newRow("report: a lone ITBD closes") << oneInterim << u"statements/0/closing_balance/amount"_s << QByteArray("\"4\"");
    QTest::newRow("report: a lone ITBD opens nothing") << oneInterim << u"statements/0/opening_balance"_s << QByteArray("null");
    QTest::newRow("Id") << balances("") << u"statements/0/reference"_s << QByteArray("\"S1\"");
    QTest::newRow("IBAN") << balances("") << u"statements/0/account"_s << QByteArray("\"DE89370400440532013000\"");
    QTest::newRow("other account id") << QByteArray(balances("")).replace("<IBAN>DE89370400440532013000</IBAN>", "<Othr><Id>DD01100056869</Id></Othr>")
                                      << u"statements/0/account"_s << QByteArray("\"DD01100056869\"");
    QTest::newRow("ElctrncSeqNb numbers") << balances("") << u"statements/0/number"_s << QByteArray("\"7\"");
    QTest::newRow("LglSeqNb first") << QByteArray(balances("")).replace("<ElctrncSeqNb>7</ElctrncSeqNb>", "<ElctrncSeqNb>7</ElctrncSeqNb><LglSeqNb>42</LglSeqNb>")
                                    << u"statements/0/number"_s << QByteArray("\"42\"");
    QTest::newRow("page as sequence") << balances("<StmtPgntn><PgNb>2</PgNb><LastPgInd>true</LastPgInd></StmtPgntn>")
                                      << u"statements/0/sequence"_s << QByteArray("\"2\"");
    QTest::newRow("LastPgInd true") << balances("<StmtPgntn><PgNb>2</PgNb><LastPgInd>true</LastPgInd></StmtPgntn>")
                                    << u"statements/0/last_page"_s << QByteArray("true");
    QTest::newRow("LastPgInd 0: more pages follow") << balances("<StmtPgntn><PgNb>2</PgNb><LastPgInd>0</LastPgInd></StmtPgntn>")
                                                    << u"statements/0/last_page"_s << QByteArray("false");
    QTest::newRow("message") << balances("") << u"statements/0/message"_s << QByteArray("\"camt.053.001.08\"");
    QTest::newRow("account currency") << balances("") << u"statements/0/account_currency"_s << QByteArray("\"EUR\"");
    QTest::newRow("creation time")
        << QByteArray(balances("")).replace("<ElctrncSeqNb>", "<CreDtTm>2025-11-04T06:00:00.000+01:00</CreDtTm><ElctrncSeqNb>")
        << u"statements/0/created_at"_s << QByteArray("\"2025-11-04T06:00:00.000+01:00\"");
}

void TestCamtReader::mapsEachElement()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, path);
    QFETCH(QByteArray, value);

    const Exported read = exported(xml);

    QVERIFY2(read.read.ok(), qPrintable(read.read.refusal.value_or(QString())));
    // The values are compared as JSON text. The quotes in the expected "10" thus also check that
    // an amount is a string and not a number.
    QCOMPARE(jsonAt(read.json, path), value);
}

void TestCamtReader::writesTheCounterpartyInCsv_data()
{
    QTest::addColumn<QByteArray>("indicator");
    QTest::addColumn<QByteArray>("reversal");
    QTest::addColumn<QByteArray>("cells"); // the row's last ones: status and the counterparty (no :86: as written follows)

    QTest::newRow("credit: the debtor") << QByteArray("CRDT") << QByteArray("false") << QByteArray("booked,Payer,DE02120300000000202051,BYLADEM1001");
    QTest::newRow("debit: the creditor") << QByteArray("DBIT") << QByteArray("false") << QByteArray("booked,Payee,DE89370400440532013000,COBADEFFXXX");
    QTest::newRow("reversed credit (RC): the debtor") << QByteArray("DBIT") << QByteArray("true") << QByteArray("booked,Payer,DE02120300000000202051,BYLADEM1001");
    QTest::newRow("reversed debit (RD): the creditor") << QByteArray("CRDT") << QByteArray("true") << QByteArray("booked,Payee,DE89370400440532013000,COBADEFFXXX");
}

void TestCamtReader::writesTheCounterpartyInCsv()
{
    QFETCH(QByteArray, indicator);
    QFETCH(QByteArray, reversal);
    QFETCH(QByteArray, cells);
    const QByteArray xml = camtDocument(camtStatement(camtEntry(
        "<RvslInd>" + reversal + "</RvslInd><NtryDtls><TxDtls><RltdPties><Dbtr><Pty><Nm>Payer</Nm></Pty></Dbtr>"
        "<DbtrAcct><Id><IBAN>DE02120300000000202051</IBAN></Id></DbtrAcct><Cdtr><Pty><Nm>Payee</Nm></Pty></Cdtr>"
        "<CdtrAcct><Id><IBAN>DE89370400440532013000</IBAN></Id></CdtrAcct></RltdPties><RltdAgts><DbtrAgt><FinInstnId><BICFI>BYLADEM1001</BICFI>"
        "</FinInstnId></DbtrAgt><CdtrAgt><FinInstnId><BICFI>COBADEFFXXX</BICFI></FinInstnId></CdtrAgt></RltdAgts></TxDtls></NtryDtls>",
        "10", indicator)));

    const QByteArray csv = statements::exportStatements(
        [&](const statements::PieceVisitors& visitorFor) {
            return statements::checkStatements(
                [&](statements::ProblemList& problems, const statements::StatementVisitor& visit) { readCamt(xml, problems, visit); }, 10,
                visitorFor(0, {}));
        },
        statements::ExportFormat::Csv).joined();

    QVERIFY2(csv.endsWith("," + cells + ",\r\n"), csv.constData());
}

void TestCamtReader::checksAtTheElementsLine_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("problem"); // the first one

    QTest::newRow("adds up") << camtAddingUp(camtEntry("") + camtEntry("", "2.5", "DBIT"), "107.5") << QByteArray("null");
    QTest::newRow("does not add up, at the closing balance")
        << camtAddingUp(camtEntry(""), "111")
        << QByteArray(R"j({"line":10,"message":"balances do not add up: opening 100 + entries 10 = 110, closing says 111 (difference 1)","rule":"balance","severity":"error"})j");
    QTest::newRow("pending entries are not in the booked balance")
        << camtAddingUp(camtEntry("") + QByteArray(camtEntry("")).replace("BOOK", "PDNG"), "110") << QByteArray("null");
    QTest::newRow("amount with a comma, at its line")
        << camtAddingUp("<Ntry>\n<Amt Ccy=\"EUR\">10,00</Amt>\n<CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts></Ntry>\n", "110")
        << QByteArray(R"j({"line":12,"message":"amount \"10,00\" is not a decimal number with a point","rule":"camt","severity":"error"})j");
    QTest::newRow("date that does not exist")
        << camtAddingUp(camtEntry("<BookgDt><Dt>2025-02-30</Dt></BookgDt>\n"), "110")
        << QByteArray(R"j({"line":15,"message":"date \"2025-02-30\" is not a date of the form YYYY-MM-DD","rule":"camt","severity":"error"})j");
    QTest::newRow("entry in another currency")
        << camtAddingUp(QByteArray(camtEntry("")).replace("Ccy=\"EUR\"", "Ccy=\"USD\""), "110")
        << QByteArray(R"j({"line":11,"message":"entry is in USD, the opening balance in EUR","rule":"other-currency","severity":"error"})j");
    QTest::newRow("no CdtDbtInd")
        << camtAddingUp("<Ntry>\n<Amt Ccy=\"EUR\">10</Amt><Sts><Cd>BOOK</Cd></Sts></Ntry>\n", "110")
        << QByteArray(R"j({"line":11,"message":"entry has no CdtDbtInd","rule":"camt","severity":"error"})j");
    QTest::newRow("report: its summary against its entries")
        << camtDocument("<Rpt>\n<Id>R1</Id>\n<ElctrncSeqNb>1</ElctrncSeqNb>\n<Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy></Acct>\n"
                        "<TxsSummry>\n<TtlCdtNtries><NbOfNtries>2</NbOfNtries><Sum>10</Sum></TtlCdtNtries>\n</TxsSummry>\n"
                            + QByteArray(camtEntry("")).replace("BOOK", "PDNG") + "</Rpt>\n",
                        "camt.052.001.08", "BkToCstmrAcctRpt")
        << QByteArray(R"j({"line":10,"message":"TxsSummry/TtlCdtNtries says 2 entries, the report has 1","rule":"balance","severity":"error"})j");
    QTest::newRow("value of a few MB: cut, with a warning at its line")
        << camtAddingUp(camtEntry("<NtryDtls><TxDtls><RmtInf>\n<Ustrd>" + QByteArray(3'000'000, 'x') + "</Ustrd></RmtInf></TxDtls></NtryDtls>\n"), "110")
        << QByteArray(R"j({"line":16,"message":"Ustrd holds 3,000,000 bytes, more than any output carries: only its first 65,536 are read","rule":"camt","severity":"warning"})j");
    const QByteArray balanced = camtStatement(camtBalance("OPBD", "1") + camtBalance("CLBD", "1"));
    QTest::newRow("version .13 known") << camtDocument(balanced, "camt.053.001.13") << QByteArray("null");
    QTest::newRow("version .14 read as those before")
        << camtDocument(balanced, "camt.053.001.14")
        << QByteArray(R"j({"line":2,"message":"camt.053.001.14 is not a version this program knows (camt.05x.001.02 to .13): read as those are","rule":"camt","severity":"warning"})j");
    QTest::newRow("no closing balance") << camtDocument(camtStatement(camtBalance("OPBD", "1")))
                                        << QByteArray(R"j({"line":5,"message":"statement has no closing balance (Bal CLBD)","rule":"missing-field","severity":"error"})j");
    QTest::newRow("next statement opens where the one before closed")
        << camtDocument(camtStatement(camtBalance("OPBD", "1") + camtBalance("CLBD", "1"))
                        + camtStatement(camtBalance("OPBD", "2") + camtBalance("CLBD", "2"), "S2"))
        << QByteArray(R"j({"line":16,"message":"opening balance EUR 2 is not the closing balance EUR 1 of the account's statement before (line 10)","rule":"continuity","severity":"warning"})j");
}

void TestCamtReader::checksAtTheElementsLine()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, problem);

    const Exported read = exported(xml);

    QVERIFY2(read.read.ok(), qPrintable(read.read.refusal.value_or(QString())));
    // Only the first problem is compared, so a row says nothing about others that may follow it.
    QCOMPARE(jsonAt(read.json, u"problems/0"_s), problem);
}

void TestCamtReader::refusesWhatIsNotAStatement_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    QTest::addColumn<Refusal::Cause>("cause"); // OtherMessage: a ZIP file skips such a member

    const QByteArray statement = camtStatement(camtBalance("OPBD", "1") + camtBalance("CLBD", "1"));
    QTest::newRow("DOCTYPE with an entity")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE Document [<!ENTITY lol \"lol\">]>\n"
               + camtDocument(QByteArray(statement).replace("<Id>S1</Id>", "<Id>&lol;</Id>")).mid(22)
        << u"it holds a document type declaration (DOCTYPE), which ISO 20022 messages never have"_s << Refusal::Cause::Other;
    QTest::newRow("entity that is not declared") << camtDocument(QByteArray(statement).replace("<Id>S1</Id>", "<Id>&lol;</Id>"))
                                                 << u"it is not well-formed XML (line 6: Entity 'lol' not defined)"_s << Refusal::Cause::Other;
    QTest::newRow("camt.054") << camtDocument("<Ntfctn/>", "camt.054.001.08", "BkToCstmrDbtCdtNtfctn")
                              << u"a camt.054.001.08 notification, not a statement or report"_s << Refusal::Cause::OtherMessage;
    QTest::newRow("camt.054 in no namespace")
        << QByteArray(camtDocument("<Ntfctn/>", "camt.054.001.08", "BkToCstmrDbtCdtNtfctn")).replace(" xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.08\"", "")
        << u"a camt.054 notification, not a statement or report"_s << Refusal::Cause::OtherMessage;
    QTest::newRow("payment order") << camtDocument("", "pain.001.001.03", "CstmrCdtTrfInitn")
                                   << u"a pain.001.001.03 message, not a statement or report"_s << Refusal::Cause::OtherMessage;
    QTest::newRow("statement root in a report's namespace") << camtDocument(statement, "camt.052.001.08")
                                                            << u"its Document is a camt.052.001.08, but holds BkToCstmrStmt in place of BkToCstmrAcctRpt"_s << Refusal::Cause::Other;
    QTest::newRow("statement's Document with another child") << camtDocument(statement, "camt.053.001.08", "BkToCstmrStmtX")
                                                             << u"its Document is a camt.053.001.08, but holds BkToCstmrStmtX in place of BkToCstmrStmt"_s << Refusal::Cause::Other;
    QTest::newRow("statement root in another namespace")
        << QByteArray(camtDocument(statement)).replace("<BkToCstmrStmt>", "<BkToCstmrStmt xmlns=\"urn:example\">")
        << u"its BkToCstmrStmt is in the namespace urn:example, not in its Document's (urn:iso:std:iso:20022:tech:xsd:camt.053.001.08)"_s << Refusal::Cause::Other;
    QTest::newRow("statement root in a namespace, its Document in none")
        << QByteArray(camtDocument(statement)).replace(" xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"", "")
               .replace("<BkToCstmrStmt>", "<BkToCstmrStmt xmlns=\"urn:example\">")
        << u"its BkToCstmrStmt is in the namespace urn:example, its Document in none"_s << Refusal::Cause::Other;
    const QByteArray latin1 = camtEncoded(camtDocument(QByteArray(statement).replace("<Id>S1</Id>", "<Id>Stra\xc3\x9f" "e</Id>")), "ISO-8859-1", {});
    QTest::newRow("ISO-8859-1 that declares no encoding") << latin1 << u"it declares no encoding and is not UTF-8 (line 5)"_s
                                                          << Refusal::Cause::UndeclaredEncoding;
    QTest::newRow("ISO-8859-1 declared as UTF-8: the parser's words on one line")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + latin1
        << u"it is not well-formed XML (line 6: Input is not proper UTF-8, indicate encoding ! Bytes: 0xDF 0x65 0x3C 0x2F)"_s << Refusal::Cause::Other;
    QTest::newRow("attribute past the parser's bound")
        << QByteArray(camtDocument(statement)).replace("Ccy=\"EUR\"", "Ccy=\"" + QByteArray(11'000'000, 'E') + "\"")
        << u"it is not well-formed XML (line 9: a name or value is larger than 10 MB)"_s << Refusal::Cause::Other;
    QTest::newRow("other XML") << QByteArray("<html><body/></html>")
                               << u"it is XML, but not an ISO 20022 message (it has no Document element)"_s << Refusal::Cause::OtherMessage;
    QTest::newRow("Document of another namespace") << QByteArray("<Document xmlns=\"urn:example\"/>")
                                                   << u"it is XML, but not an ISO 20022 message (its Document is in the namespace urn:example)"_s << Refusal::Cause::OtherMessage;
    QTest::newRow("nested past any statement's depth")
        << camtDocument(QByteArray(statement).replace("<Id>S1</Id>", "<Id>S1</Id>" + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300)))
        << u"it is not well-formed XML (line 6: elements nested deeper than 256)"_s << Refusal::Cause::Other;
    QTest::newRow("encoding the first bytes deny")
        << QByteArray("\0<\0\0\0</Acc>\n\t\t", 14)
        << u"it is not well-formed XML (line 1: encoding not supported UCS4 3412)"_s << Refusal::Cause::Other;
    QTest::newRow("encoding not known") << QByteArray("<?xml version=\"1.0\" encoding=\"x-klingon\"?><Document/>")
                                        << u"it is not well-formed XML (line 1: Unsupported encoding x-klingon)"_s << Refusal::Cause::Other;
    QTest::newRow("not XML") << QByteArray(":20:STARTUMS\r\n:25:123\r\n")
                             << u"it is not well-formed XML (line 1: Start tag expected, '<' not found)"_s << Refusal::Cause::Other;
    QTest::newRow("cut short") << camtDocument(statement).chopped(30)
                               << u"it is not well-formed XML (line 11: Premature end of data in tag BkToCstmrStmt)"_s << Refusal::Cause::Other;
}

void TestCamtReader::refusesWhatIsNotAStatement()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    QFETCH(Refusal::Cause, cause);

    const Visited read = readAll(xml);

    QVERIFY(!read.read.ok());
    QCOMPARE(read.read.refusal.value_or(QString()), error);
    QCOMPARE(read.read.refusal.cause(), cause);
}

// The statement shown to the visitor is reused: each one is complete while it is visited.
void TestCamtReader::readsEveryStatementInTurn()
{
    // The numbers of entries are 1, 0 and 2 on purpose: if the reused statement were not emptied
    // in between, the second one would still show the entry of the first.
    const QByteArray xml = camtDocument(camtStatement(camtBalance("OPBD", "1") + camtEntry("<AcctSvcrRef>first</AcctSvcrRef>"), "S1")
                                        + camtStatement(camtBalance("OPBD", "2"), "S2")
                                        + camtStatement(camtEntry("<AcctSvcrRef>third</AcctSvcrRef>") + camtEntry(""), "S3"));
    statements::ProblemList problems(10);
    QStringList seen;
    std::vector<statements::Statement> copies;
    const CamtRead read = readCamt(xml, problems, [&](const statements::Statement& s) {
        seen += QString::fromUtf8(s.reference.value.data(), qsizetype(s.reference.value.size()))
            + u':' + QString::number(s.transactions.size());
        // The copy is made inside the visit, since the reader overwrites its statement when the
        // next one begins.
        copies.push_back(s);
    });

    QVERIFY(read.ok());
    QCOMPARE(seen, (QStringList{u"S1:1"_s, u"S2:0"_s, u"S3:2"_s}));
    QCOMPARE(read.entries, 3);
    // A copy's views stay valid after the reader has moved on.
    QCOMPARE(copies[0].transactions[0].bankReference, "first");
    QCOMPARE(copies[2].transactions[0].bankReference, "third");
    QCOMPARE(copies[0].reference.value, "S1");
}

// The parser is fed a piece at a time: texts and tags cut between pieces, and lines past
// 65,535, read as in a small document.
void TestCamtReader::readsALargeDocumentWhole()
{
    QByteArray entries;
    constexpr int kEntries = 30000;
    for (int i = 0; i < kEntries; ++i) {
        // The number is part of both texts, so an entry whose text was torn, lost or mixed with
        // its neighbour's is noticed. The "&amp;" also makes the parser deliver the second text in
        // parts.
        const QByteArray n = QByteArray::number(i);
        entries += camtEntry("<AcctSvcrRef>reference " + n + "</AcctSvcrRef>\n<AddtlNtryInf>A &amp; B " + n + "</AddtlNtryInf>\n");
    }
    // A faulty amount in the very last entry gives a problem whose line lies beyond all the
    // others.
    const QByteArray wrong = camtEntry("", "1.2.3");
    const QByteArray xml = camtDocument(camtStatement(entries + wrong));
    // The line breaks before the entry count the full lines above it. Adding 1 gives the line of
    // its Ntry and adding 2 that of its Amt.
    const qsizetype wrongLine = xml.left(xml.indexOf(wrong)).count('\n') + 2; // its Amt
    // The document has to be long enough for the test to mean anything: a line number that stuck
    // at 65,535 or wrapped around once would then be wrong.
    QVERIFY(wrongLine > 65535 * 2);

    statements::ProblemList problems(10);
    int seen = 0;
    std::size_t readEntries = 0;
    QString first;
    const CamtRead read = readCamt(xml, problems, [&](const statements::Statement& s) {
        readEntries = s.transactions.size();
        // The loop stops before the faulty entry, and also at the end of a list that came out too
        // short, so that a failed read gives a failed comparison and not an access past the end.
        for (int i = 0; i < kEntries && std::size_t(i) < s.transactions.size(); ++i) {
            const statements::Transaction& t = s.transactions[std::size_t(i)];
            const std::string n = std::to_string(i);
            if (t.bankReference != "reference " + n || t.additionalInfo != "A & B " + n) {
                // Only the first mismatch is kept, with its number and the text found. One is
                // enough to see where the reading went wrong.
                if (first.isEmpty())
                    first = QString::fromStdString(n) + u": "_s + QString::fromUtf8(t.bankReference.data(), qsizetype(t.bankReference.size()));
                continue;
            }
            ++seen;
        }
    });

    QVERIFY(read.ok());
    // The entry with the faulty amount is still passed on with the others, hence one more than
    // `kEntries`.
    QCOMPARE(readEntries, std::size_t(kEntries + 1));
    // This comes before the count because a failure then prints the first wrong entry instead of a
    // bare number.
    QCOMPARE(first, QString());
    QCOMPARE(seen, kEntries);
    const std::vector<statements::Problem> found = problems.take();
    QVERIFY(!found.empty());
    QCOMPARE(found.front().line, wrongLine);
}

// The values an MT940 or MT942 written from the statement takes, beyond what the export shows.
void TestCamtReader::keepsWhatAnMt940NeedsOfTheStatement()
{
    const QByteArray report = camtDocument(
        "<Rpt>\n<Id>R1</Id>\n<RptPgntn><PgNb>3</PgNb><LastPgInd>false</LastPgInd></RptPgntn>\n<ElctrncSeqNb>12</ElctrncSeqNb>\n"
        "<LglSeqNb>4</LglSeqNb>\n<CreDtTm>2025-11-03T11:00:00+01:00</CreDtTm>\n"
        "<FrToDt><FrDtTm>2025-11-01T00:00:00+01:00</FrDtTm><ToDtTm>2025-11-03T10:59:59+01:00</ToDtTm></FrToDt>\n"
        "<Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy><Ownr><Nm>Muster GmbH</Nm></Ownr>"
        "<Svcr><FinInstnId><BICFI>COBADEFFXXX</BICFI></FinInstnId></Svcr></Acct>\n"
        "<TxsSummry><TtlCdtNtries><NbOfNtries>1</NbOfNtries><Sum>10</Sum></TtlCdtNtries></TxsSummry>\n"
        + camtEntry("") + "</Rpt>\n",
        "camt.052.001.08", "BkToCstmrAcctRpt");
    statements::ProblemList problems(10);
    std::vector<statements::Statement> read;
    QVERIFY(readCamt(report, problems, [&](const statements::Statement& s) { read.push_back(s); }).ok());
    QCOMPARE(read.size(), std::size_t(1));
    const statements::Statement& s = read.front();

    QVERIFY(s.report && s.interim());
    QCOMPARE(s.message, "camt.052.001.08");
    QCOMPARE(s.page.value, "3");
    QVERIFY(!s.lastPage);
    QCOMPARE(s.electronicSequence.value, "12");
    QCOMPARE(s.legalSequence.value, "4");
    QCOMPARE(s.createdAt.value, "2025-11-03T11:00:00+01:00");
    QCOMPARE(s.dateTime.value, s.createdAt.value); // the report's time, as :13D: gives it
    QVERIFY(s.periodEnd == (statements::Date{2025, 11, 3})); // the date of entries that have none
    QCOMPARE(s.accountCurrency, "EUR");
    QCOMPARE(s.accountOwner, "Muster GmbH");
    QCOMPARE(s.servicerBic, "COBADEFFXXX");
    QCOMPARE(s.credits.count, std::optional<qint64>(1));
    QCOMPARE(s.credits.currency, "EUR");
    QCOMPARE(s.debits.line, 0);
    QCOMPARE(problems.errors(), 0);
}

// The limits the manual and the man pages give, whoever changes a default.
void TestCamtReader::keepsTheDocumentedLimits_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("documented");

    constexpr qint64 kMegabyte = 1024 * 1024;
    QTest::newRow("512 MB a ZIP member") << kbc::iso20022::CamtLimits{}.memberSize << 512 * kMegabyte;
    QTest::newRow("2 GB all ZIP members together") << kbc::iso20022::CamtLimits{}.totalSize << 2048 * kMegabyte;
    QTest::newRow("256 levels of elements") << deepestNestingRead() << qint64(256);
    QTest::newRow("512 MB a file") << kbc::kMaxTextFileSize << 512 * kMegabyte;
}

void TestCamtReader::keepsTheDocumentedLimits()
{
    QFETCH(qint64, limit);
    QFETCH(qint64, documented);
    QCOMPARE(limit, documented);
}

// This variant creates a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestCamtReader)
#include "tst_camt_reader.moc"
