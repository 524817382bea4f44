// MT940 / MT942 written as camt.053 / camt.052: where each value goes, what is cut and
// refused, that the documents validate against the schemas, and that they are reproducible.

#include "iso20022/camt_writer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using kbc::iso20022::CamtExport;
using kbc::iso20022::CamtMessage;

// Lets the enum travel through QTest::addColumn and QFETCH as a column type. The macro specialises
// a Qt template and so has to stand outside any other namespace.
Q_DECLARE_METATYPE(kbc::iso20022::CamtMessage)

namespace {
// What the streamed export may do with what it gave the sink.
enum class Rewrite {
    None,    // a stream: the header waits for the message id
    Over,    // a file: the id written into its place last
    Refused, // a file that cannot take the id
};
} // namespace
// The enum sits in the unnamed namespace, which is closed before this macro and opened again after
// it, because the macro works at global scope only.
Q_DECLARE_METATYPE(Rewrite)

namespace {

// A fixed creation time makes CreDtTm predictable and lets two exports of the same text be
// compared byte for byte.
const QDateTime kCreated = QDateTime::fromSecsSinceEpoch(1577836800, Qt::UTC); // 2020-01-01

// Expects plain \n endings: a text that already has \r\n would end up with \r\r\n. The argument is
// a copy, so the caller's text stays as it is.
QByteArray crlf(QByteArray text) { return text.replace("\n", "\r\n"); }

// A statement of account DE89... opening with EUR 100,00 on 30 Dec 2019.
QByteArray statement(const QByteArray& body, const QByteArray& closing)
{
    return crlf(":20:STARTUMS\n:25:DE89370400440532013000\n:28C:00042/001\n:60F:C191230EUR100,00\n" + body + closing + "\n-\n");
}

CamtExport write(const QByteArray& text, CamtMessage message = CamtMessage::Statement)
{
    kbc::iso20022::CamtWriteSettings settings;
    settings.message = message;
    settings.createdAt = kCreated;
    return kbc::iso20022::exportCamt(text, settings);
}

// Every value at `path` ("Stmt/Ntry/Amt", "Stmt/Ntry/Amt@Ccy"), below the message's root
// (Document's child, wherever the Document is), joined with "|".
QString valuesAt(const QByteArray& xml, const QString& path)
{
    QXmlStreamReader reader(xml);
    // The names of the elements open at the moment, outermost first. Every start adds one and
    // every end takes one off, so the list is also the path to the current element.
    QStringList at;
    QStringList values;
    const qsizetype attribute = path.indexOf(u'@');
    const QString elementPath = attribute < 0 ? path : path.left(attribute);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            at.append(reader.name().toString());
            const qsizetype document = at.indexOf(u"Document"_s);
            // Two names are skipped, Document and the message's root below it. With Document,
            // root, Stmt, Ntry, Amt open the rest is Stmt/Ntry/Amt; an envelope around Document
            // only moves the index. Outside a Document the path is empty and matches nothing asked
            // for.
            const QString here = document < 0 ? QString() : at.mid(document + 2).join(u'/');
            if (here == elementPath) {
                if (attribute >= 0)
                    values.append(reader.attributes().value(path.mid(attribute + 1)).toString());
                else if (const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements); true) {
                    values.append(text);
                    // readElementText has already consumed the end tag, so the loop will not see
                    // it and the name must come off here. In the attribute case the end tag is
                    // still to come and the branch below removes the name.
                    at.removeLast();
                }
            }
        } else if (reader.isEndElement()) {
            at.removeLast();
        }
    }
    // Broken XML gives the parser's message in place of the values, so a comparison fails with the
    // reason in view. A path that occurs nowhere gives an empty text, which is what the rows for
    // left-out elements expect.
    return reader.hasError() ? u"XML error: "_s + reader.errorString() : values.join(u'|');
}

// xmllint's verdict on `xml` against the schema of `message`: empty when it validates.
QString schemaErrors(const QByteArray& xml, CamtMessage message)
{
    // The folder and the document in it are removed when this object goes out of scope, on the
    // early returns too.
    QTemporaryDir dir;
    const QString document = dir.filePath(u"document.xml"_s);
    QFile file(document);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return u"cannot write "_s + document;
    // Closing flushes the buffered bytes; xmllint is another process and would otherwise find an
    // incomplete document.
    file.close();
    const QString schema = QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/schemas/%1.xsd")
                               .arg(message == CamtMessage::Report ? u"camt.052.001.08"_s : u"camt.053.001.08"_s);
    QProcess xmllint;
    xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, schema, document});
    // Also false when xmllint is not installed and never started. The text returned is not empty,
    // so the test then fails instead of passing unvalidated. The limit is one minute.
    if (!xmllint.waitForFinished(60000))
        return u"xmllint did not run: "_s + xmllint.errorString();
    // The exit code decides, not the error output, because xmllint also writes its success message
    // there.
    return xmllint.exitCode() == 0 ? QString() : QString::fromUtf8(xmllint.readAllStandardError());
}

// A debit of 20,00, so the statements around it close with 80,00. The purpose holds &, <, > and
// quotes to make the writer escape, and it runs over a line break in the middle of ?23. The name
// is split between ?32 and ?33.
const QByteArray kStructured =
    ":61:1912301230DR20,00N037NONREF//BANK-4711\n"
    ":86:166?00SEPA-UEBERWEISUNG?109310?20EREF+E2E-1?21MREF+MANDAT-9?22CRED+DE98ZZZ09999999999?23SVWZ+Rechnung 4711 & Co\n"
    "<Lager>?24 \"Nord\"?30COBADEFFXXX?31DE89370400440532013000?32Max Muster?33mann GmbH?34997\n";

} // namespace

// Most tests build a small text with statement(), export it with write() and look at single values
// of the XML through valuesAt(). The others hold whole documents against the schema, against a
// second export of the same text, against the streamed form, and against SWIFT's translation of
// its samples.
class TestCamtWriter : public QObject {
    Q_OBJECT

private slots:
    void mapsEachValue_data();
    void mapsEachValue();
    void mapsInterimReports_data();
    void mapsInterimReports();
    void warnsOfWhatIsChanged_data();
    void warnsOfWhatIsChanged();
    void refuses_data();
    void refuses();
    void validatesAgainstTheSchema_data();
    void validatesAgainstTheSchema();
    void sameTextSameBytes();
    void streamsTheDocument_data();
    void streamsTheDocument();
    void agreesWithSwift_data();
    void agreesWithSwift();
};

void TestCamtWriter::mapsEachValue_data()
{
    QTest::addColumn<QByteArray>("mt940");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // 100,00 less the debit of 20,00 closes at 80,00. Many rows below take this text and change
    // one thing in it.
    const QByteArray plain = statement(":61:1912301230DR20,00N192NONREF\n", ":62F:C191230EUR80,00");
    QTest::newRow("MsgId from the content") << plain << u"GrpHdr/MsgId"_s << u"KBC"_s; // prefix checked below
    QTest::newRow("CreDtTm") << plain << u"GrpHdr/CreDtTm"_s << u"2020-01-01T00:00:00+00:00"_s;
    QTest::newRow("Id: :20: and :28C:") << plain << u"Stmt/Id"_s << u"STARTUMS/00042/001"_s;
    QTest::newRow("page from :28C:") << plain << u"Stmt/StmtPgntn/PgNb"_s << u"001"_s;
    QTest::newRow("last page") << plain << u"Stmt/StmtPgntn/LastPgInd"_s << u"true"_s;
    QTest::newRow("ElctrncSeqNb") << plain << u"Stmt/ElctrncSeqNb"_s << u"00042"_s;
    QTest::newRow("LglSeqNb") << plain << u"Stmt/LglSeqNb"_s << u"00042"_s;
    // QByteArray::replace changes the object it is called on, and plain is const, so each
    // variation starts from a copy.
    QTest::newRow("no sequence, no pagination")
        << QByteArray(plain).replace(":28C:00042/001", ":28C:42") << u"Stmt/StmtPgntn/PgNb"_s << QString();
    QTest::newRow("IBAN") << plain << u"Stmt/Acct/Id/IBAN"_s << u"DE89370400440532013000"_s;
    // The spaces and the currency behind the account are not part of the IBAN and have to go.
    QTest::newRow("IBAN with spaces and currency")
        << QByteArray(plain).replace("DE89370400440532013000", "NL91 ABNA 0417 1643 00EUR") << u"Stmt/Acct/Id/IBAN"_s
        << u"NL91ABNA0417164300"_s;
    // The same account with 88 in place of the check digits 89. It only looks like an IBAN, so it
    // must go to Othr, where no check digits are required.
    QTest::newRow("wrong check digits: other id")
        << QByteArray(plain).replace("DE89370400440532013000", "DE88370400440532013000") << u"Stmt/Acct/Id/Othr/Id"_s
        << u"DE88370400440532013000"_s;
    QTest::newRow("bank code and account: other id")
        << QByteArray(plain).replace("DE89370400440532013000", "37040044/0532013000") << u"Stmt/Acct/Id/Othr/Id"_s
        << u"37040044/0532013000"_s;
    // The :25: line names no currency, so EUR has to come from elsewhere in the statement.
    QTest::newRow("currency") << plain << u"Stmt/Acct/Ccy"_s << u"EUR"_s;

    // There are no entries, so opening and closing must be equal. statement() opens with C 100,00,
    // which is why every row that uses this text swaps the opening for :60M:D191230EUR5,5.
    const QByteArray balances =
        statement("", ":62M:D191230EUR5,5\n:64:C191230EUR9,\n:65:C191231EUR000000001000,00\n:65:C200102EUR1000,01");
    // The order is opening, closing, available, then the forward balances as they stand in the
    // text, one for each :65: line.
    QTest::newRow("balance types") << QByteArray(balances).replace(":60F:C191230EUR100,00", ":60M:D191230EUR5,5")
                                   << u"Stmt/Bal/Tp/CdOrPrtry/Cd"_s << u"OPBD|CLBD|CLAV|FWAV|FWAV"_s;
    // Two values for five balances: the subtype is written for the :60M: and :62M: balances and
    // left out for the others.
    QTest::newRow("intermediate balances") << QByteArray(balances).replace(":60F:C191230EUR100,00", ":60M:D191230EUR5,5")
                                           << u"Stmt/Bal/Tp/SubTp/Cd"_s << u"INTM|INTM"_s;
    // A closing balance in :62M: means that more pages follow; with :62F: the same element says
    // true.
    QTest::newRow("not the last page") << QByteArray(balances).replace(":60F:C191230EUR100,00", ":60M:D191230EUR5,5")
                                       << u"Stmt/StmtPgntn/LastPgInd"_s << u"false"_s;
    // The comma becomes a point and leading zeros go, but decimals are neither added nor dropped:
    // 5,5 gives 5.5, 9, gives 9 and 000000001000,00 gives 1000.00. The two debit balances carry no
    // minus sign; their direction is in CdtDbtInd, checked in the next row.
    QTest::newRow("amounts as written, never negative")
        << QByteArray(balances).replace(":60F:C191230EUR100,00", ":60M:D191230EUR5,5") << u"Stmt/Bal/Amt"_s
        << u"5.5|5.5|9|1000.00|1000.01"_s;
    QTest::newRow("balance marks") << QByteArray(balances).replace(":60F:C191230EUR100,00", ":60M:D191230EUR5,5")
                                   << u"Stmt/Bal/CdtDbtInd"_s << u"DBIT|DBIT|CRDT|CRDT|CRDT"_s;
    QTest::newRow("balance dates") << QByteArray(balances).replace(":60F:C191230EUR100,00", ":60M:D191230EUR5,5")
                                   << u"Stmt/Bal/Dt/Dt"_s << u"2019-12-30|2019-12-30|2019-12-30|2019-12-31|2020-01-02"_s;

    // One entry for each mark. 1 - 2 - 3 + 4 is 0, so the closing balance is still 100,00.
    const QByteArray marks = statement(":61:1912301230C1,00N192NONREF\n:61:1912301230D2,00N192NONREF\n"
                                       ":61:1912301230RC3,00N192NONREF\n:61:1912301230RD4,00N192NONREF\n",
                                       ":62F:C191230EUR100,00");
    QTest::newRow("entry amounts") << marks << u"Stmt/Ntry/Amt"_s << u"1.00|2.00|3.00|4.00"_s;
    // 100,00 less 0,50 and 0,05 is 99,45.
    QTest::newRow("amounts under 1 keep their zero")
        << statement(":61:1912301230DR0,50N192NONREF\n:61:1912301230DR0,05N192NONREF\n", ":62F:C191230EUR99,45")
        << u"Stmt/Ntry/Amt"_s << u"0.50|0.05"_s;
    QTest::newRow("entry currency") << marks << u"Stmt/Ntry/Amt@Ccy"_s << u"EUR|EUR|EUR|EUR"_s;
    // A reversal turns the direction round: RC takes a credit back and is a debit, RD takes a
    // debit back and is a credit.
    QTest::newRow("C D RC RD") << marks << u"Stmt/Ntry/CdtDbtInd"_s << u"CRDT|DBIT|DBIT|CRDT"_s;
    // Four entries but two values, as the element is written for RC and RD only and is missing,
    // not false, for the others.
    QTest::newRow("reversals") << marks << u"Stmt/Ntry/RvslInd"_s << u"true|true"_s;
    QTest::newRow("booked") << marks << u"Stmt/Ntry/Sts/Cd"_s << u"BOOK|BOOK|BOOK|BOOK"_s;

    // The entry date 0102 has no year. Beside the value date 31 December 2019 it must be read as 2
    // January 2020, not as January 2019.
    QTest::newRow("entry date in the next year")
        << statement(":61:1912310102DR20,00N192NONREF\n", ":62F:C200102EUR80,00") << u"Stmt/Ntry/BookgDt/Dt"_s
        << u"2020-01-02"_s;
    QTest::newRow("value date") << statement(":61:1912310102DR20,00N192NONREF\n", ":62F:C200102EUR80,00")
                                << u"Stmt/Ntry/ValDt/Dt"_s << u"2019-12-31"_s;
    // The value date is not copied into the missing booking date; the element is left out.
    QTest::newRow("no entry date, no booking date") << statement(":61:191231DR20,00N192NONREF\n", ":62F:C191231EUR80,00")
                                                    << u"Stmt/Ntry/BookgDt/Dt"_s << QString();
    QTest::newRow("bank reference") << statement(":61:1912301230DR20,00N192NONREF//BANK-1\n", ":62F:C191230EUR80,00")
                                    << u"Stmt/Ntry/AcctSvcrRef"_s << u"BANK-1"_s;
    QTest::newRow("the type") << plain << u"Stmt/Ntry/BkTxCd/Prtry/Cd"_s << u"N192"_s;
    QTest::newRow("the type's issuer") << plain << u"Stmt/Ntry/BkTxCd/Prtry/Issr"_s << u"SWIFT"_s;
    QTest::newRow("customer reference") << statement(":61:1912301230DR20,00N192INV-7\n", ":62F:C191230EUR80,00")
                                        << u"Stmt/Ntry/NtryDtls/TxDtls/Refs/EndToEndId"_s << u"INV-7"_s;
    QTest::newRow("NONREF is none") << plain << u"Stmt/Ntry/NtryDtls/TxDtls/Refs/EndToEndId"_s << QString();
    // The line below :61: belongs to the entry and has a place of its own, apart from the :86:
    // text.
    QTest::newRow("supplementary details") << statement(":61:1912301230DR20,00N192NONREF\n/OCMT/EUR12,50/\n", ":62F:C191230EUR80,00")
                                           << u"Stmt/Ntry/NtryDtls/TxDtls/AddtlTxInf"_s << u"/OCMT/EUR12,50/"_s;
    // A :86: after the closing balance speaks of the statement, not of an entry. Its lines are
    // joined without a space, hence 30.12.keine in the expected text.
    QTest::newRow("statement information")
        << statement(":61:1912301230DR20,00N192NONREF\n", ":62F:C191230EUR80,00\n:86:Saldo per 30.12.\nkeine Zinsen")
        << u"Stmt/AddtlStmtInf"_s << u"Saldo per 30.12.keine Zinsen"_s;

    const QByteArray structured = statement(kStructured, ":62F:C191230EUR80,00");
    // The parts are joined with plus signs: N037 from :61:, 166 from the start of :86:, 9310 from
    // ?10 and 997 from ?34.
    QTest::newRow("DK code: type, GVC, primanota, text key")
        << structured << u"Stmt/Ntry/BkTxCd/Prtry/Cd"_s << u"N037+166+9310+997"_s;
    QTest::newRow("DK issuer") << structured << u"Stmt/Ntry/BkTxCd/Prtry/Issr"_s << u"DK"_s;
    QTest::newRow("EREF+") << structured << u"Stmt/Ntry/NtryDtls/TxDtls/Refs/EndToEndId"_s << u"E2E-1"_s;
    QTest::newRow("MREF+") << structured << u"Stmt/Ntry/NtryDtls/TxDtls/Refs/MndtId"_s << u"MANDAT-9"_s;
    QTest::newRow("CRED+") << structured << u"Stmt/Ntry/NtryDtls/TxDtls/RltdPties/Cdtr/Pty/Id/PrvtId/Othr/Id"_s
                           << u"DE98ZZZ09999999999"_s;
    // The entry is a debit, so the party named in :86: is the one who was paid. ?32 and ?33 are
    // joined without a space, or Mustermann would be torn apart.
    QTest::newRow("creditor of a debit") << structured << u"Stmt/Ntry/NtryDtls/TxDtls/RltdPties/Cdtr/Pty/Nm"_s
                                         << u"Max Mustermann GmbH"_s;
    QTest::newRow("creditor's IBAN") << structured << u"Stmt/Ntry/NtryDtls/TxDtls/RltdPties/CdtrAcct/Id/IBAN"_s
                                     << u"DE89370400440532013000"_s;
    QTest::newRow("creditor's BIC") << structured << u"Stmt/Ntry/NtryDtls/TxDtls/RltdAgts/CdtrAgt/FinInstnId/BICFI"_s
                                    << u"COBADEFFXXX"_s;
    // valuesAt undoes the XML escapes, so the expected text shows the plain characters. Unescaped
    // ones would have broken the XML or changed the text.
    QTest::newRow("remittance, escaped and read back")
        << structured << u"Stmt/Ntry/NtryDtls/TxDtls/RmtInf/Ustrd"_s << u"Rechnung 4711 & Co<Lager> \"Nord\""_s;
    QTest::newRow("booking text") << structured << u"Stmt/Ntry/AddtlNtryInf"_s << u"SEPA-UEBERWEISUNG"_s;
    // EREF+ already fills EndToEndId, so the customer reference moves to InstrId instead of being
    // lost.
    QTest::newRow("customer reference beside EREF+")
        << statement(QByteArray(kStructured).replace("NONREF//", "KUNDE-1//"), ":62F:C191230EUR80,00")
        << u"Stmt/Ntry/NtryDtls/TxDtls/Refs/InstrId"_s << u"KUNDE-1"_s;
    // XML 1.0 does not allow U+FFFE and U+FFFF. In UTF-8 they differ from the permitted U+FFFD in
    // the last byte only (BE and BF against BD), so the writer has to look at all three bytes.
    QTest::newRow("U+FFFE and U+FFFF as spaces, other three-byte characters kept")
        << statement(":61:1912301230DR20,00N192NONREF\n:86:Miete\xEF\xBF\xBEJan\xEF\xBF\xBFuar \xEF\xBF\xBD\n", ":62F:C191230EUR80,00")
        << u"Stmt/Ntry/NtryDtls/TxDtls/RmtInf/Ustrd"_s << u"Miete Jan uar \uFFFD"_s;
    // ?30 holds eight digits here and not a BIC, so it goes to the clearing system's member id and
    // not to BICFI.
    QTest::newRow("a German sort code as the bank")
        << statement(":61:1912301230DR20,00N020NONREF\n:86:020?00UEBERWEISUNG?3010020030?311234567890?32Kunde\n",
                     ":62F:C191230EUR80,00")
        << u"Stmt/Ntry/NtryDtls/TxDtls/RltdAgts/CdtrAgt/FinInstnId/ClrSysMmbId/MmbId"_s << u"10020030"_s;

    // 65 + 65 + 65 + 5 = 200 characters of free text, the umlauts a character each.
    const QByteArray free = QByteArray(60, 'a') + "ÄÖÜäö\n" + QByteArray(65, 'b') + "\n" + QByteArray(65, 'c') + "\ndddd.";
    // The first piece takes 65 + 65 characters and 10 of the c, which makes 140; the other 55 and
    // dddd. form a second piece of 60. The four umlauts take two bytes each in UTF-8, so a count
    // of bytes would cut earlier.
    QTest::newRow("free text in pieces of 140 characters")
        << statement(":61:1912301230DR20,00N192NONREF\n:86:" + free + "\n", ":62F:C191230EUR80,00")
        << u"Stmt/Ntry/NtryDtls/TxDtls/RmtInf/Ustrd"_s
        << QString::fromUtf8(QByteArray(60, 'a') + "ÄÖÜäö" + QByteArray(65, 'b') + QByteArray(10, 'c') + "|"
                             + QByteArray(55, 'c') + "dddd.");
    // The 140th character is two bytes: a piece ends after it, not inside it.
    QTest::newRow("a piece ends after a whole character")
        << statement(":61:1912301230DR20,00N192NONREF\n:86:" + QByteArray(65, 'a') + "\n" + QByteArray(65, 'a') + "\n"
                         + QByteArray(9, 'a') + "äb\n",
                     ":62F:C191230EUR80,00")
        << u"Stmt/Ntry/NtryDtls/TxDtls/RmtInf/Ustrd"_s << QString::fromUtf8(QByteArray(139, 'a') + "ä|b");
}

void TestCamtWriter::mapsEachValue()
{
    QFETCH(QByteArray, mt940);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const CamtExport exported = write(mt940);
    QVERIFY2(exported.ok(), qPrintable(exported.refusal.value_or(QString())));
    const QString values = valuesAt(exported.joined(), path);
    // The id depends on the text, so the row can fix only its beginning and its length. That the
    // rest follows the content is checked in sameTextSameBytes.
    if (path == u"GrpHdr/MsgId"_s) {
        QVERIFY2(values.startsWith(expected) && values.size() == 35, qPrintable(values));
        return;
    }
    QCOMPARE(values, expected);
}

void TestCamtWriter::mapsInterimReports_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("report id") << u"Rpt/Id"_s << u"100-01/10001/3"_s;
    // The time and its offset come from :13D: 2011241100+0100 and are kept as they are, not
    // converted to UTC. The creation time in the settings plays no part here.
    QTest::newRow("time from :13D:") << u"Rpt/CreDtTm"_s << u"2020-11-24T11:00:00+01:00"_s;
    QTest::newRow("currency from :34F:") << u"Rpt/Acct/Ccy"_s << u"EUR"_s;
    QTest::newRow("credit entries") << u"Rpt/TxsSummry/TtlCdtNtries/NbOfNtries"_s << u"1"_s;
    // The amount 750000, has no decimals and the sum gets none either.
    QTest::newRow("credit sum") << u"Rpt/TxsSummry/TtlCdtNtries/Sum"_s << u"750000"_s;
    // The report has no debit entry; the sum is still written, as 0.
    QTest::newRow("debit sum") << u"Rpt/TxsSummry/TtlDbtNtries/Sum"_s << u"0"_s;
    QTest::newRow("entry") << u"Rpt/Ntry/Amt"_s << u"750000"_s;
    QTest::newRow("customer reference") << u"Rpt/Ntry/NtryDtls/TxDtls/Refs/EndToEndId"_s << u"pacs008EndToEnd"_s;
}

void TestCamtWriter::mapsInterimReports()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // One report serves all the rows, which differ in the path they look at. It has a single
    // credit, matched by the totals in :90D: and :90C:.
    const QByteArray report = crlf(":20:100-01\n:25:DE8547812\n:28C:10001/3\n:34F:EUR0,\n:13D:2011241100+0100\n"
                                   ":61:201124C750000,NTRFpacs008EndToEnd\n:90D:0EUR0,\n:90C:1EUR750000,\n-\n");
    const CamtExport exported = write(report, CamtMessage::Report);
    QVERIFY2(exported.ok(), qPrintable(exported.refusal.value_or(QString())));
    QCOMPARE(valuesAt(exported.joined(), path), expected);
}

void TestCamtWriter::warnsOfWhatIsChanged_data()
{
    QTest::addColumn<QByteArray>("mt940");
    QTest::addColumn<qsizetype>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("account too long")
        << statement(":61:1912301230DR20,00N192NONREF\n", ":62F:C191230EUR80,00")
               .replace("DE89370400440532013000", "1234567890/123456789012345678901234") << qsizetype(2)
        << u"the :25: account is 35 characters long; camt's Id takes 34: cut after 34"_s;
    QTest::newRow("control character")
        << statement(":61:1912301230DR20,00N192NONREF\n:86:Miete\x01Januar\n", ":62F:C191230EUR80,00") << qsizetype(6)
        << u"the :86: remittance information holds U+0001, which XML cannot carry: written as a space"_s;
    QTest::newRow("U+FFFE")
        << statement(":61:1912301230DR20,00N192NONREF\n:86:Miete\xEF\xBF\xBEJanuar\n", ":62F:C191230EUR80,00") << qsizetype(6)
        << u"the :86: remittance information holds U+FFFE, which XML cannot carry: written as a space"_s;
    QTest::newRow("U+FFFF")
        << statement(":61:1912301230DR20,00N192NONREF\n:86:Miete\xEF\xBF\xBFJanuar\n", ":62F:C191230EUR80,00") << qsizetype(6)
        << u"the :86: remittance information holds U+FFFF, which XML cannot carry: written as a space"_s;
    QTest::newRow("related reference") << statement("", ":62F:C191230EUR100,00").replace(":25:", ":21:REL-1\r\n:25:")
                                       << qsizetype(2) << u"camt has no place for the :21: related reference: left out"_s;
}

void TestCamtWriter::warnsOfWhatIsChanged()
{
    QFETCH(QByteArray, mt940);
    QFETCH(qsizetype, line);
    QFETCH(QString, message);
    const CamtExport exported = write(mt940);
    // A warning does not stop the export, so the document has to be there as well.
    QVERIFY2(exported.ok(), qPrintable(exported.refusal.value_or(QString())));
    QStringList found;
    for (const kbc::statements::Problem& problem : exported.check.problems) {
        // Line, text and severity must all match; other problems beside the expected one do not
        // matter.
        if (problem.line == line && problem.message == message && problem.severity == kbc::statements::Severity::Warning)
            return;
        found.append(QString::number(problem.line) + u": "_s + problem.message);
    }
    // Reached when nothing matched. All the problems found are listed, which shows whether the
    // line, the wording or the severity is different.
    QFAIL(qPrintable(found.join(u'\n')));
}

void TestCamtWriter::refuses_data()
{
    QTest::addColumn<QByteArray>("mt940");
    QTest::addColumn<CamtMessage>("message");
    QTest::addColumn<QString>("error");
    const QByteArray report = crlf(":20:R1\n:25:DE89370400440532013000\n:28C:1\n:34F:EUR0,\n:13D:2011241100+0100\n-\n");
    QTest::newRow("interim report as camt.053")
        << report << CamtMessage::Statement
        << u"not written: line 1: an MT942 interim report, not an MT940 statement: write it with --export camt052"_s;
    QTest::newRow("statement as camt.052")
        << statement("", ":62F:C191230EUR100,00") << CamtMessage::Report
        << u"not written: line 1: an MT940 statement, not an MT942 interim report: write it with --export camt053"_s;
    // There are no entries, so 100,00 cannot close at 99,00.
    QTest::newRow("balances that do not add up") << statement("", ":62F:C191230EUR99,00") << CamtMessage::Statement
                                                 << u"not written: the check finds 1 error"_s;
    QTest::newRow("no statement") << QByteArray("hello\r\n") << CamtMessage::Statement
                                  << u"not written: the check finds 1 error"_s;
    // 100,00 less 0,123456 is 99,876544, so the balances add up and the six decimals are the only
    // reason left to refuse.
    QTest::newRow("more decimals than camt carries")
        << statement(":61:1912301230DR0,123456N192NONREF\n", ":62F:C191230EUR99,876544") << CamtMessage::Statement
        << u"not written: line 5: the amount has more decimals than camt's five"_s;
}

void TestCamtWriter::refuses()
{
    QFETCH(QByteArray, mt940);
    QFETCH(CamtMessage, message);
    QFETCH(QString, error);
    const CamtExport exported = write(mt940, message);
    QCOMPARE(exported.refusal.value_or(QString()), error);
    // A refusal leaves no parts behind, so a caller cannot take half a document for a whole one.
    QVERIFY(exported.parts.empty());
}

void TestCamtWriter::validatesAgainstTheSchema_data()
{
    QTest::addColumn<QByteArray>("mt940");
    QTest::addColumn<CamtMessage>("message");
    QTest::newRow("German structured, escapes") << statement(kStructured, ":62F:C191230EUR80,00") << CamtMessage::Statement;
    // The RC of 3,00 and the RD of 3,00 cancel out, so the balance stays at 100,00.
    QTest::newRow("reversals, intermediate and forward balances")
        << statement(":61:1912301230RC3,00N192NONREF//B1\n/OCMT/EUR3,/\n:61:1912301230RD3,00N192NONREF\n",
                     ":62M:C191230EUR100,00\n:64:C191230EUR100,\n:65:C191231EUR100,")
        << CamtMessage::Statement;
    // A debit and a credit of 20,00 leave 100,00. The three lines of 65 make 195 characters, more
    // than the 140 of one remittance piece, so the schema also sees a repeated element.
    QTest::newRow("long texts, sort code, other account")
        << statement(":61:1912301230DR20,00N020NONREF\n:86:020?00UEBERWEISUNG?3010020030?311234567890?32Kunde\n"
                     ":61:1912301230CR20,00NMSCNONREF\n:86:" + QByteArray(65, 'x') + "\n" + QByteArray(65, 'y') + "\n" + QByteArray(65, 'z') + "\n",
                     ":62F:C191230EUR100,00\n:86:Saldo")
        << CamtMessage::Statement;
    // The one row that is held against the camt.052 schema; schemaErrors picks the schema by the
    // message.
    QTest::newRow("interim report") << crlf(":20:100-01\n:25:DE8547812\n:28C:10001/3\n:34F:EUR0,\n:13D:2011241100+0100\n"
                                            ":61:201124C750000,NTRFpacs008EndToEnd\n:90C:1EUR750000,\n-\n")
                                    << CamtMessage::Report;
}

void TestCamtWriter::validatesAgainstTheSchema()
{
    QFETCH(QByteArray, mt940);
    QFETCH(CamtMessage, message);
    const CamtExport exported = write(mt940, message);
    QVERIFY2(exported.ok(), qPrintable(exported.refusal.value_or(QString())));
    const QString errors = schemaErrors(exported.joined(), message);
    // The text of xmllint becomes the failure message, and so does the reason when xmllint could
    // not run.
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TestCamtWriter::sameTextSameBytes()
{
    const QByteArray text = statement(kStructured, ":62F:C191230EUR80,00");
    const QByteArray first = write(text).joined();
    // Both exports get the same creation time, so any difference would come from the writer
    // itself.
    QCOMPARE(write(text).joined(), first);
    // Another text, another id.
    const QByteArray other = write(QByteArray(text).replace("Rechnung", "Rechnungen")).joined();
    // The message id comes from the content: one longer word in the purpose must be enough to
    // change it.
    QVERIFY(valuesAt(other, u"GrpHdr/MsgId"_s) != valuesAt(first, u"GrpHdr/MsgId"_s));
    // A text read in pieces at the same time gives the document read whole.
    QByteArray many;
    // The repeated text is many times longer than eight pieces of 4096 bytes, so the read in
    // pieces below really has something to divide.
    for (int i = 0; i < 2000; ++i)
        many += text;
    kbc::iso20022::CamtWriteSettings whole;
    whole.createdAt = kCreated;
    // With one piece at most the text is read in one go, which gives the document to compare with.
    whole.read.mostPieces = 1;
    kbc::iso20022::CamtWriteSettings pieces = whole;
    pieces.read.smallestPiece = 4096;
    pieces.read.mostPieces = 8;
    // The statements must come out in the order of the text, whichever piece is finished first,
    // and the message id must not depend on where the text was divided.
    QCOMPARE(kbc::iso20022::exportCamt(many, pieces).joined(), kbc::iso20022::exportCamt(many, whole).joined());
}

void TestCamtWriter::streamsTheDocument_data()
{
    QTest::addColumn<QByteArray>("mt940");
    QTest::addColumn<int>("refusedWrite"); // the sink's first write it refuses, or -1
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<Rewrite>("rewrite");
    // Large enough to be read in several pieces under the settings in streamsTheDocument.
    const QByteArray many = statement(kStructured, ":62F:C191230EUR80,00").repeated(2000);
    const QByteArray report = crlf(":20:R1\n:25:DE89370400440532013000\n:28C:1\n:34F:EUR0,\n:13D:2011241100+0100\n-\n");
    const QString otherMessage =
        u"not written: line 18001: an MT942 interim report, not an MT940 statement: write it with --export camt052"_s;
    QTest::newRow("in pieces") << many << -1 << QString() << Rewrite::None;
    // A sink that says no is not a refusal of the text, so the expected refusal is empty here; the
    // failure shows in the written flag instead.
    QTest::newRow("the header refused") << many << 0 << QString() << Rewrite::None;
    QTest::newRow("a later write refused") << many << 3 << QString() << Rewrite::None;
    // The fault lies in the very last statement, when the entries before it may already have been
    // made into XML. The end of the document must still be held back.
    QTest::newRow("the last statement another message") << many + report << -1 << otherMessage << Rewrite::None;
    QTest::newRow("no statement") << QByteArray("hello\r\n") << -1 << u"not written: the check finds 1 error"_s << Rewrite::None;
    QTest::newRow("the id written into its place") << many << -1 << QString() << Rewrite::Over;
    QTest::newRow("one statement, the id into its place") << statement(kStructured, ":62F:C191230EUR80,00") << -1
                                                          << QString() << Rewrite::Over;
    QTest::newRow("the id cannot be written") << many << -1 << QString() << Rewrite::Refused;
    QTest::newRow("a write refused before the id") << many << 3 << QString() << Rewrite::Over;
    // Here the sink could take the id, but a refused text must not lead to any attempt to write
    // it.
    QTest::newRow("refused, the id not written") << many + report << -1 << otherMessage << Rewrite::Over;
}

// The document written as it is made, through the pieces read at the same time, is the
// whole one byte for byte; a sink that refuses a write is given nothing after it, and a
// refused document never gets its end.
void TestCamtWriter::streamsTheDocument()
{
    QFETCH(QByteArray, mt940);
    QFETCH(int, refusedWrite);
    QFETCH(QString, refusal);
    QFETCH(Rewrite, rewrite);
    kbc::iso20022::CamtWriteSettings settings;
    settings.createdAt = kCreated;
    // Small pieces, up to eight of them, so that even these test texts are divided and the parts
    // have to be put back in order.
    settings.read.smallestPiece = 4096;
    settings.read.mostPieces = 8;
    QByteArray streamed;
    int writes = 0;
    int rewrites = 0;
    const kbc::iso20022::ByteRewrite over = [&](std::size_t offset, std::string_view bytes) {
        // Counted before anything can be turned down, so a count of 0 further down proves that no
        // attempt was made.
        ++rewrites;
        // Only over what the sink was given, and only once every byte of it is there.
        if (rewrite == Rewrite::Refused || !streamed.endsWith("</Document>\n") || offset + bytes.size() > std::size_t(streamed.size()))
            return false;
        // As many bytes go out as come in, so the offsets of everything behind the id stay the
        // same.
        streamed.replace(qsizetype(offset), qsizetype(bytes.size()), QByteArray(bytes.data(), qsizetype(bytes.size())));
        return true;
    };
    const kbc::iso20022::StreamedCamt exported = kbc::iso20022::exportCamt(
        [&](const kbc::statements::PieceVisitors& visitorFor) {
            // The export does not read the text itself. It hands over its visitors, and the check
            // feeds them while it reads, so checking and writing happen in one pass.
            return kbc::statements::checkStatementText(mt940, settings.maxProblems, visitorFor, settings.read);
        },
        settings,
        [&](std::string_view bytes) {
            // The counter goes up on every call, the refused one included. It starts at 0, so a
            // refusedWrite of -1 never matches and the sink takes everything.
            if (writes++ == refusedWrite)
                return false;
            streamed.append(bytes.data(), qsizetype(bytes.size()));
            return true;
        },
        rewrite == Rewrite::None ? kbc::iso20022::ByteRewrite() : over);
    QCOMPARE(exported.refusal.value_or(QString()), refusal);
    if (!refusal.isEmpty()) {
        // Part of the document may have reached the sink before the refusal; without its end tag
        // it cannot be mistaken for a complete one.
        QVERIFY(!streamed.endsWith("</Document>\n"));
        QVERIFY(!exported.written); // what reached the sink is no document, however well it took it
        QCOMPARE(rewrites, 0);
        return;
    }
    // True needs both: every write was taken, and the id, where it is written last, found its
    // place.
    QCOMPARE(exported.written, refusedWrite < 0 && rewrite != Rewrite::Refused);
    // The bytes then lack the id, so the comparison with the whole document below would fail.
    if (rewrite == Rewrite::Refused)
        return;
    if (refusedWrite >= 0) {
        // Writes count from 0, so refusing write 3 makes it the fourth call. One more call would
        // mean that the export went on after the refusal.
        QCOMPARE(writes, refusedWrite + 1);
        return;
    }
    QVERIFY(writes > 2); // the header, pieces and the end, each handed on by itself
    // The whole document comes from the other overload of exportCamt, so this compares the two
    // ways of writing, the message id included.
    QCOMPARE(streamed, write(mt940).joined());
}

void TestCamtWriter::agreesWithSwift_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<CamtMessage>("message");
    // The row is named after the sample, and the same name gives both files: the source here and,
    // with another ending, SWIFT's translation.
    for (const char* name : {"mt940_camt_053_B_D", "mt940_camt_053_B_Dbtr", "mt940_camt_053_C_D", "mt940_camt_053_D_E"})
        QTest::newRow(name) << QString::fromLatin1(name) + u".source.mt940"_s << CamtMessage::Statement;
    for (const char* name : {"mt942_camt_052_A_B", "mt942_camt_052_C_D"})
        QTest::newRow(name) << QString::fromLatin1(name) + u".source.mt942"_s << CamtMessage::Report;
}

// SWIFT's own translation of its sample messages and ours agree on every value both
// write, except where we choose otherwise on purpose: the ids, the time, ElctrncSeqNb
// (SWIFT's the :28C: sequence, ours the statement number), the page of a report (SWIFT's
// always 1, ours the :28C: sequence), and the transaction code (SWIFT's NOTPROVIDED).
void TestCamtWriter::agreesWithSwift()
{
    QFETCH(QString, sample);
    QFETCH(CamtMessage, message);
    const QString folder = QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/ballerina-swiftmt-to-iso20022/");
    QFile source(folder + sample);
    // Takes off .source.mt940 or .source.mt942 at the end and puts .xml there. The replacement
    // works on a copy, since sample is const.
    QFile expected(folder + QString(sample).replace(QRegularExpression(u"\\.source\\.mt94[02]$"_s), u".xml"_s));
    QVERIFY(source.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    const QByteArray swift = expected.readAll();
    const CamtExport exported = write(source.readAll(), message);
    QVERIFY2(exported.ok(), qPrintable(exported.refusal.value_or(QString())));
    const QByteArray ours = exported.joined();
    const QString root = message == CamtMessage::Report ? u"Rpt/"_s : u"Stmt/"_s;
    // Only paths on which the two are meant to agree are listed; the differences named above are
    // left out on purpose.
    QStringList paths = {u"LglSeqNb"_s, u"CreDtTm"_s, u"Acct/Id/IBAN"_s, u"Acct/Id/Othr/Id"_s, u"Acct/Ccy"_s,
                         u"Bal/Tp/CdOrPrtry/Cd"_s, u"Bal/Amt"_s, u"Bal/Amt@Ccy"_s, u"Bal/CdtDbtInd"_s, u"Bal/Dt/Dt"_s,
                         u"TxsSummry/TtlCdtNtries/NbOfNtries"_s, u"TxsSummry/TtlCdtNtries/Sum"_s,
                         u"TxsSummry/TtlDbtNtries/NbOfNtries"_s, u"TxsSummry/TtlDbtNtries/Sum"_s, u"Ntry/Amt"_s,
                         u"Ntry/Amt@Ccy"_s, u"Ntry/CdtDbtInd"_s, u"Ntry/RvslInd"_s, u"Ntry/Sts/Cd"_s, u"Ntry/BookgDt/Dt"_s,
                         u"Ntry/ValDt/Dt"_s, u"Ntry/AcctSvcrRef"_s, u"Ntry/NtryDtls/TxDtls/Refs/EndToEndId"_s,
                         u"Ntry/NtryDtls/TxDtls/Amt"_s, u"Ntry/NtryDtls/TxDtls/CdtDbtInd"_s};
    // Page values are compared for statements only, because the page number of a report is one of
    // the intended differences.
    if (message == CamtMessage::Statement)
        paths += {u"StmtPgntn/PgNb"_s, u"StmtPgntn/LastPgInd"_s};
    int compared = 0;
    for (const QString& path : paths) {
        const QString theirs = valuesAt(swift, root + path);
        const QString mine = valuesAt(ours, root + path);
        // A value that one side does not write is passed over, since leaving it out is no
        // disagreement.
        if (theirs.isEmpty() || mine.isEmpty())
            continue;
        ++compared;
        // valuesAt joins all the values of a path, so a different number or order of entries fails
        // here as well as a different value.
        QVERIFY2(theirs == mine, qPrintable(path + u": SWIFT "_s + theirs + u", ours "_s + mine));
    }
    // Paths can be skipped above, so a wrong root or an empty translation would compare nothing.
    // At least ten compared paths rule that out.
    QVERIFY2(compared >= 10, qPrintable(QString::number(compared)));
}

QTEST_GUILESS_MAIN(TestCamtWriter)
#include "tst_camt_writer.moc"
