// MT940 written as camt.053 and read back by the camt reader gives the same statements:
// accounts, numbers, balances, entries, references and texts, for every statement file of
// tests/data that the check accepts and for German structured information.

#include "iso20022/camt_reader.h"
#include "iso20022/camt_writer.h"
#include "statements/structured_information.h"
#include "statements/problem_list.h"
#include "statements/statement_reader.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using kbc::statements::Balance;
using kbc::statements::Statement;
using kbc::statements::Transaction;

namespace {

// A string_view need not end in a null byte, so its length is passed along; Qt counts sizes in the
// signed qsizetype.
QString s(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Applied to the MT940 side of the comparisons. The camt side is compared as it was read, so a
// stray blank at either end of a written value fails the test.
QString trimmed(std::string_view text) { return s(text).trimmed(); }

// The lines are run together without a separator, so two texts that are cut at different places
// still compare equal.
QString joined(const Statement& statement, kbc::statements::TextLines lines)
{
    QString text;
    for (const std::string_view line : statement.lines(lines))
        text += s(line);
    return text;
}

// NONREF is how MT940 says that there is no reference. The writer leaves the camt element out for
// it, so it has to come back as an empty text.
QString reference(std::string_view text)
{
    const QString value = trimmed(text);
    return value == u"NONREF"_s ? QString() : value;
}

std::vector<Statement> readMt940(const QByteArray& text)
{
    std::vector<Statement> read;
    kbc::statements::ProblemList problems(100);
    kbc::statements::readStatements({std::string_view(text.constData(), std::size_t(text.size()))}, problems,
                                    [&](const Statement& statement) { read.push_back(statement); });
    return read;
}

// A refusal is only logged here. Statements missing because of it show up in compareStatements,
// which compares the number read with the number expected.
std::vector<Statement> readCamt(const QByteArray& xml)
{
    std::vector<Statement> read;
    kbc::statements::ProblemList problems(100);
    const kbc::iso20022::CamtRead result =
        kbc::iso20022::readCamt(xml, problems, [&](const Statement& statement) { read.push_back(statement); });
    if (!result.ok())
        qWarning("%s", qPrintable(result.refusal.value_or(QString())));
    return read;
}

QString balanceText(const Balance& b)
{
    if (!b.present())
        return u"none"_s;
    // The first arg call fills %1 to %3 together, the later ones %4 to %7 in turn. Amounts are
    // brought to five decimals, so 85, on one side and 85.00 on the other print alike; an amount
    // that cannot be brought there is printed as it stands.
    return QStringLiteral("%1 %2 %3 %4-%5-%6 %7")
        .arg(b.final ? u"final"_s : u"intermediate"_s, s(b.mark), s(b.currency))
        .arg(b.date ? b.date->year : 0)
        .arg(b.date ? b.date->month : 0)
        .arg(b.date ? b.date->day : 0)
        .arg(b.amount ? kbc::statements::plainText(kbc::statements::withDecimals(*b.amount, 5).value_or(*b.amount))
                      : u"no amount"_s);
}

QString dateText(const std::optional<kbc::statements::Date>& d)
{
    return d ? QStringLiteral("%1-%2-%3").arg(d->year).arg(d->month).arg(d->day) : u"none"_s;
}

// What the writer makes of a statement line, in the reader's terms.
void compareEntry(const Statement& original, const Transaction& a, const Statement& back, const Transaction& b)
{
    QCOMPARE(s(b.mark), s(a.mark));
    // Both amounts are dereferenced in the next check, so a missing one has to end the comparison
    // here.
    QVERIFY(a.amount && b.amount);
    QVERIFY2(kbc::statements::sameValue(*a.amount, *b.amount),
             qPrintable(kbc::statements::plainText(*a.amount) + u" / "_s + kbc::statements::plainText(*b.amount)));
    QCOMPARE(dateText(b.valueDate), dateText(a.valueDate));
    QCOMPARE(dateText(b.entryDate), dateText(a.entryDate));
    QCOMPARE(s(b.bankReference), reference(a.bankReference));

    // RD takes back a debit, so money comes in and the entry counts as a credit; RC counts as a
    // debit. This decides below whether the counterparty is the debtor or the creditor.
    const bool credit = a.mark == "C" || a.mark == "RD";
    kbc::statements::TextArena texts;
    const kbc::statements::StructuredInformation info =
        kbc::statements::parseInformation(original.lines(a.information), credit, texts);
    // The writer may append the codes of the structured information to the type, as in
    // N037+166+9310+997, so the original type is only the beginning.
    QVERIFY2(s(b.code.proprietary).startsWith(s(a.type)), qPrintable(s(b.code.proprietary)));
    QCOMPARE(s(b.code.issuer), info.structured ? u"DK"_s : u"SWIFT"_s);
    QCOMPARE(s(b.additionalInfo), trimmed(info.bookingText));

    // The end-to-end id of the structured information wins over the customer reference of the :61:
    // line. With EREF+E2E-1 the result is E2E-1; without one, KUNDE-1 from the :61: line is
    // expected.
    const QString endToEnd = !info.details.endToEndId.empty() ? s(info.details.endToEndId) : reference(a.customerReference);
    const auto details = back.details(b);
    const QString remittance = trimmed(info.remittance);
    // An entry may come back without details only if the original had neither a reference nor a
    // remittance text to put there.
    if (details.empty()) {
        QVERIFY(endToEnd.isEmpty() && remittance.isEmpty());
        return;
    }
    QCOMPARE(details.size(), std::size_t(1));
    const kbc::statements::TransactionDetails& d = details.front();
    QCOMPARE(s(d.endToEndId), endToEnd);
    QCOMPARE(s(d.mandateId), s(info.details.mandateId));
    QCOMPARE(s(d.creditorId), s(info.details.creditorId));
    QCOMPARE(joined(back, d.remittance), remittance);
    // The other side of a credit is whoever paid, the debtor; of a debit it is whoever was paid,
    // the creditor. The same choice is made for the entry read back.
    const kbc::statements::Party& counterparty = credit ? info.details.debtor : info.details.creditor;
    const kbc::statements::Party& read = credit ? d.debtor : d.creditor;
    QCOMPARE(s(read.name), s(counterparty.name));
    QCOMPARE(s(read.iban), s(counterparty.iban));
}

void compareStatements(const QByteArray& mt940)
{
    kbc::iso20022::CamtWriteSettings settings;
    settings.createdAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const kbc::iso20022::CamtExport exported = kbc::iso20022::exportCamt(mt940, settings);
    QVERIFY2(exported.ok(), qPrintable(exported.refusal.value_or(QString())));
    const QByteArray xml = exported.joined();
    const std::vector<Statement> originals = readMt940(mt940);
    const std::vector<Statement> back = readCamt(xml);
    // Without this check, a text from which nothing was read would pass, since the loop below
    // would have nothing to compare.
    QVERIFY(!originals.empty());
    QCOMPARE(back.size(), originals.size());
    for (std::size_t i = 0; i < originals.size(); ++i) {
        const Statement& a = originals[i];
        const Statement& b = back[i];
        kbc::statements::TextArena texts;
        const std::string_view iban = kbc::statements::ibanIn(a.account.value, texts);
        // An account that holds an IBAN comes back as the bare IBAN, so DE89 3704 0044 0532 0130
        // 00 loses its spaces; another account comes back as written, apart from blanks at its
        // ends.
        QCOMPARE(s(b.account.value), iban.empty() ? trimmed(a.account.value) : s(iban));
        QCOMPARE(s(b.number.value), s(a.number.value));
        QCOMPARE(s(b.sequence), s(a.sequence));
        // The writer builds the statement's id from :20: and :28C:, so STARTUMS with 00042/001
        // gives STARTUMS/00042/001. Without a sequence the last part and its slash are missing.
        QString id = trimmed(a.reference.value) + u'/' + s(a.number.value);
        if (!a.sequence.empty())
            id += u'/' + s(a.sequence);
        QCOMPARE(s(b.reference.value), id);
        QCOMPARE(balanceText(b.opening), balanceText(a.opening));
        QCOMPARE(balanceText(b.closing), balanceText(a.closing));
        QCOMPARE(balanceText(b.available), balanceText(a.available));
        QCOMPARE(b.forward.size(), a.forward.size());
        for (std::size_t f = 0; f < a.forward.size(); ++f)
            QCOMPARE(balanceText(b.forward[f]), balanceText(a.forward[f]));
        QCOMPARE(joined(b, b.information), joined(a, a.information).trimmed());
        QCOMPARE(b.transactions.size(), a.transactions.size());
        for (std::size_t t = 0; t < a.transactions.size(); ++t) {
            compareEntry(a, a.transactions[t], b, b.transactions[t]);
            // A failed QCOMPARE returns from compareEntry only. Without this check the loop would
            // go on and report further entries of a test that has already failed.
            if (QTest::currentTestFailed())
                return;
        }
    }
}

} // namespace

// Every row is one MT940 text. It is exported to camt, the XML is read back, and the result is
// compared with what the MT940 reader makes of the same bytes, so the expected values come from
// the reader and not from a hand-written list.
class TestCamtRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void statementsComeBack_data();
    void statementsComeBack();
};

void TestCamtRoundTrip::statementsComeBack_data()
{
    QTest::addColumn<QByteArray>("mt940");
    int accepted = 0;
    const QDir data(QStringLiteral(KBC_TEST_DATA_DIR));
    for (const QString& name : data.entryList({u"*.txt"_s}, QDir::Files, QDir::Name)) {
        QFile file(data.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The export refuses a text in which the check finds errors, so such a file could not make
        // the round trip.
        if (kbc::statements::checkStatementText(text).errors > 0)
            continue;
        QTest::newRow(qPrintable(name)) << text;
        ++accepted;
    }
    // Guards against a wrong or nearly empty data folder, where the test would otherwise pass on
    // the two rows below alone.
    QVERIFY(accepted >= 5);
    // The balances have to add up or the export is refused: 100,00 less 20,00 plus the reversed
    // debit of 5,00 is 85,00. The row also covers an IBAN with spaces, an intermediate closing
    // balance and a forward balance.
    QTest::newRow("German structured :86:")
        << QByteArray(":20:STARTUMS\r\n:25:DE89 3704 0044 0532 0130 00\r\n:28C:00042/001\r\n:60F:C191230EUR100,00\r\n"
                      ":61:1912301230DR20,00N037NONREF//BANK-4711\r\n"
                      ":86:166?00SEPA-UEBERWEISUNG?109310?20EREF+E2E-1?21MREF+MANDAT-9?22CRED+DE98ZZZ09999999999\r\n"
                      "?23SVWZ+Rechnung 4711 & Co <Lager>?30COBADEFFXXX?31DE89370400440532013000?32Max Muster?33mann\r\n"
                      ":61:1912301230RD5,00N192KUNDE-1\r\n:86:Rueckbuchung\r\n"
                      ":62M:C191230EUR85,00\r\n:64:C191230EUR85,\r\n:65:C191231EUR85,00\r\n:86:Saldo\r\n-\r\n");
    // 100,00 less 20,00 and 5,00 gives the closing 75,00.
    QTest::newRow("purpose pieces that end early, and 999 free text")
        << QByteArray(":20:STARTUMS\r\n:25:DE89370400440532013000\r\n:28C:00043/001\r\n:60F:C190219EUR100,00\r\n"
                      ":61:1902190219DR20,00NMSCNONREF\r\n"
                      ":86:106?00KARTENZAHLUNG?20SVWZ+Apple Pay?21DATUM 19.02.2019, 13.24 UHR?22Apple Store\r\n"
                      ":61:1902190219DR5,00NMSCNONREF\r\n:86:999Gebuehr Kontofuehrung Februar\r\n"
                      ":62F:C190219EUR75,00\r\n-\r\n");
}

void TestCamtRoundTrip::statementsComeBack()
{
    QFETCH(QByteArray, mt940);
    compareStatements(mt940);
}

QTEST_GUILESS_MAIN(TestCamtRoundTrip)
#include "tst_camt_round_trip.moc"
