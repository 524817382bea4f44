// The German structured :86: taken apart, the German bank code of a :61: taken apart and put
// together, and the IBAN check that decides how an account is written.

#include "statements/gvc_codes.h"
#include "statements/structured_information.h"

#include <QTest>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString s(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::vector<std::string_view> linesOf(const QByteArray& text, std::vector<std::string>& store)
{
    store.clear();
    for (const QByteArray& line : text.split('\n'))
        store.push_back(line.toStdString());
    return {store.begin(), store.end()};
}

} // namespace

class TestStructuredInformation : public QObject {
    Q_OBJECT

private slots:
    void parsesTheGermanForm_data();
    void parsesTheGermanForm();
    void counterpartyIsTheOtherSide();
    void validIban_data();
    void validIban();
    void ibanInAccount_data();
    void ibanInAccount();
    void germanBankCode_data();
    void germanBankCode();
};

void TestStructuredInformation::parsesTheGermanForm_data()
{
    QTest::addColumn<QByteArray>("information"); // :86: lines, LF between them
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    const QByteArray transfer = "166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-4711?21KREF+K-1?22MREF+M-77?23CRED+DE98ZZZ09999999999"
                                "?24SVWZ+Rechnung 4711 vom?25 1.2.2019?30COBADEFFXXX?31DE89370400440532013000?32Max Muster?33mann GmbH?34997";
    QTest::newRow("gvc") << transfer << u"gvc"_s << u"166"_s;
    QTest::newRow("booking text ?00") << transfer << u"bookingText"_s << u"SEPA-GUTSCHRIFT"_s;
    QTest::newRow("primanota ?10") << transfer << u"primanota"_s << u"9310"_s;
    QTest::newRow("text key extension ?34") << transfer << u"textKeyExtension"_s << u"997"_s;
    QTest::newRow("EREF+") << transfer << u"endToEndId"_s << u"E2E-4711"_s;
    QTest::newRow("KREF+") << transfer << u"instructionId"_s << u"K-1"_s;
    QTest::newRow("MREF+") << transfer << u"mandateId"_s << u"M-77"_s;
    QTest::newRow("CRED+") << transfer << u"creditorId"_s << u"DE98ZZZ09999999999"_s;
    QTest::newRow("SVWZ+ across subfields, a space not doubled") << transfer << u"remittance"_s << u"Rechnung 4711 vom 1.2.2019"_s;
    QTest::newRow("name ?32 ?33 joined") << transfer << u"debtorName"_s << u"Max Mustermann GmbH"_s;
    QTest::newRow("IBAN ?31") << transfer << u"debtorIban"_s << u"DE89370400440532013000"_s;
    QTest::newRow("BIC ?30") << transfer << u"debtorBic"_s << u"COBADEFFXXX"_s;

    // Banks wrap at 65 characters wherever the field is, even inside a marker.
    QTest::newRow("wrapped inside a subfield") << QByteArray("177?00ONLINE-UEBERWEISUNG?109310?20SVWZ+Apple Pay?21DATUM 19.\n"
                                                             "02.2019, 13.24 UHR?2\n21.TAN 002153?32Max Mustermann")
                                               << u"remittance"_s << u"Apple Pay DATUM 19.02.2019, 13.24 UHR1.TAN 002153"_s;
    // A piece shorter than its 27 characters ended early, at the end of a word; a full one
    // may have been cut inside one.
    QTest::newRow("a piece that ended early joins with a space")
        << QByteArray("177?00ONLINE-UEBERWEISUNG?20SVWZ+Apple Pay?21DATUM 19.02.2019") << u"remittance"_s
        << u"Apple Pay DATUM 19.02.2019"_s;
    QTest::newRow("a full piece joins without one") << QByteArray("166?20SVWZ+Rechnung 4711 vom 24.1?222.2026")
                                                    << u"remittance"_s << u"Rechnung 4711 vom 24.12.2026"_s;
    QTest::newRow("a piece's length in characters, not bytes")
        << QByteArray("166?20SVWZ+Gr\xc3\xbc\xc3\x9f" "e an J\xc3\xb6rg und Uwe?21Danke") << u"remittance"_s
        << u"Gr\u00fc\u00dfe an J\u00f6rg und Uwe Danke"_s;
    QTest::newRow("a piece ending in a space adds none") << QByteArray("166?20SVWZ+Miete ?21Januar") << u"remittance"_s
                                                         << u"Miete Januar"_s;
    QTest::newRow("a reference goes on as it is") << QByteArray("166?20EREF+123456789012345678901?2101?22SVWZ+Miete")
                                                  << u"endToEndId"_s << u"12345678901234567890101"_s;
    QTest::newRow("ended early, then a keyword") << QByteArray("166?20SVWZ+Miete?21ABWA+Otto") << u"remittance"_s
                                                 << u"Miete"_s;
    QTest::newRow("NOTPROVIDED is no reference") << QByteArray("105?00FOLGELASTSCHRIFT?20EREF+NOTPROVIDED?21SVWZ+Strom")
                                                 << u"endToEndId"_s << QString();
    QTest::newRow("ABWA+ ultimate debtor") << QByteArray("106?00KARTENZAHLUNG?20SVWZ+Tanken?21ABWA+Aral Tankstelle")
                                           << u"ultimateDebtor"_s << u"Aral Tankstelle"_s;
    QTest::newRow("ABWE+ ultimate creditor") << QByteArray("116?00UEBERWEISUNG?20SVWZ+Miete?21ABWE+Hausverwaltung")
                                             << u"ultimateCreditor"_s << u"Hausverwaltung"_s;
    QTest::newRow("text under no keyword") << QByteArray("051?00UEBERWEISUNG?20Miete Januar?21Wohnung 3")
                                           << u"remittance"_s << u"Miete Januar Wohnung 3"_s;
    QTest::newRow("a keyword camt has no element for stays in the text")
        << QByteArray("166?00GUTSCHRIFT?20SVWZ+Rechnung?21OAMT+12,50") << u"remittance"_s << u"Rechnung OAMT+12,50"_s;
    QTest::newRow("?6x continues the purpose") << QByteArray("166?20SVWZ+Teil eins?60 Teil zwei") << u"remittance"_s
                                               << u"Teil eins Teil zwei"_s;
    QTest::newRow("subfields camt has no place for are kept") << QByteArray("166?00GUTSCHRIFT?38DE02120300000000202051")
                                                              << u"otherSubfields"_s << u"?38DE02120300000000202051"_s;
    QTest::newRow("an account that is no IBAN") << QByteArray("051?00UEBERWEISUNG?3010020030?311234567890?32Kunde")
                                                << u"debtorOtherAccount"_s << u"1234567890"_s;
    QTest::newRow("a ? without two digits is text") << QByteArray("166?20SVWZ+Wer? Wie?21 Was") << u"remittance"_s
                                                    << u"Wer? Wie Was"_s;

    QTest::newRow("free text is all remittance") << QByteArray("GIRO   428428 KPN - DIGITENNE\nBETREFT FACTUUR")
                                                 << u"remittance"_s << u"GIRO   428428 KPN - DIGITENNEBETREFT FACTUUR"_s;
    QTest::newRow("free text is not structured") << QByteArray("/EREF/01-01-2013/BENM//NAME/JOHN DOE") << u"structured"_s
                                                 << u"no"_s;
    QTest::newRow("999 before free text") << QByteArray("999Rechnung 4711 Kunde 0815") << u"remittance"_s
                                          << u"Rechnung 4711 Kunde 0815"_s;
    QTest::newRow("999 before free text is its GVC") << QByteArray("999Rechnung 4711") << u"gvc"_s << u"999"_s;
    QTest::newRow("999, a blank and digits: the blank keeps them apart") << QByteArray("999 1234 Rechnung") << u"remittance"_s
                                                                       << u"1234 Rechnung"_s;
    QTest::newRow("999 and more digits are free text as they are") << QByteArray("9991234 Rechnung") << u"remittance"_s
                                                                   << u"9991234 Rechnung"_s;
    QTest::newRow("digits without a subfield are free text") << QByteArray("1234 Rechnung") << u"structured"_s << u"no"_s;
}

void TestStructuredInformation::parsesTheGermanForm()
{
    QFETCH(QByteArray, information);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    std::vector<std::string> store;
    const std::vector<std::string_view> lines = linesOf(information, store);
    kbc::statements::TextArena texts;
    const kbc::statements::StructuredInformation info = kbc::statements::parseInformation(lines, true, texts);
    const kbc::statements::TransactionDetails& d = info.details;
    const QMap<QString, QString> fields = {
        {u"structured"_s, info.structured ? u"yes"_s : u"no"_s},
        {u"gvc"_s, s(info.gvc)},
        {u"bookingText"_s, s(info.bookingText)},
        {u"primanota"_s, s(info.primanota)},
        {u"textKeyExtension"_s, s(info.textKeyExtension)},
        {u"remittance"_s, s(info.remittance)},
        {u"otherSubfields"_s, s(info.otherSubfields)},
        {u"endToEndId"_s, s(d.endToEndId)},
        {u"instructionId"_s, s(d.instructionId)},
        {u"mandateId"_s, s(d.mandateId)},
        {u"creditorId"_s, s(d.creditorId)},
        {u"debtorName"_s, s(d.debtor.name)},
        {u"debtorIban"_s, s(d.debtor.iban)},
        {u"debtorOtherAccount"_s, s(d.debtor.otherAccount)},
        {u"debtorBic"_s, s(d.debtor.bic)},
        {u"ultimateDebtor"_s, s(d.ultimateDebtor.name)},
        {u"ultimateCreditor"_s, s(d.ultimateCreditor.name)},
    };
    QVERIFY2(fields.contains(field), qPrintable(field));
    QCOMPARE(fields.value(field), expected);
}

void TestStructuredInformation::counterpartyIsTheOtherSide()
{
    const std::vector<std::string_view> lines = {"116?00UEBERWEISUNG?30COBADEFFXXX?31DE89370400440532013000?32Vermieter"};
    kbc::statements::TextArena texts;
    const auto debit = kbc::statements::parseInformation(lines, false, texts);
    QCOMPARE(s(debit.details.creditor.name), u"Vermieter"_s);
    QCOMPARE(s(debit.details.creditor.iban), u"DE89370400440532013000"_s);
    QVERIFY(debit.details.debtor.empty());
    const auto credit = kbc::statements::parseInformation(lines, true, texts);
    QCOMPARE(s(credit.details.debtor.bic), u"COBADEFFXXX"_s);
    QVERIFY(credit.details.creditor.empty());
}

void TestStructuredInformation::validIban_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("German") << QByteArray("DE89370400440532013000") << true;
    QTest::newRow("Dutch") << QByteArray("NL91ABNA0417164300") << true;
    QTest::newRow("British, letters in the middle") << QByteArray("GB29NWBK60161331926819") << true;
    QTest::newRow("Swiss") << QByteArray("CH9300762011623852957") << true;
    QTest::newRow("one check digit wrong") << QByteArray("DE88370400440532013000") << false;
    QTest::newRow("two digits swapped") << QByteArray("DE89370400440532031000") << false;
    QTest::newRow("lower-case country") << QByteArray("de89370400440532013000") << false;
    QTest::newRow("with spaces") << QByteArray("DE89 3704 0044 0532 0130 00") << false;
    QTest::newRow("German bank code and account") << QByteArray("37040044/0532013000") << false;
    QTest::newRow("too short") << QByteArray("DE89") << false;
    QTest::newRow("too long") << QByteArray("DE8937040044053201300000000000000000") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestStructuredInformation::validIban()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(kbc::statements::isValidIban(std::string_view(text.constData(), std::size_t(text.size()))), valid);
}

void TestStructuredInformation::ibanInAccount_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QString>("iban");
    QTest::newRow("as it is") << QByteArray("DE89370400440532013000") << u"DE89370400440532013000"_s;
    QTest::newRow("in groups of four") << QByteArray("DE89 3704 0044 0532 0130 00") << u"DE89370400440532013000"_s;
    QTest::newRow("currency after it") << QByteArray("NL91ABNA0417164300EUR") << u"NL91ABNA0417164300"_s;
    QTest::newRow("currency after a space") << QByteArray("NL91ABNA0417164300 EUR") << u"NL91ABNA0417164300"_s;
    QTest::newRow("wrong check digits") << QByteArray("NL92ABNA0417164300") << QString();
    QTest::newRow("bank code and account") << QByteArray("87052000/123456789") << QString();
    QTest::newRow("account number") << QByteArray("517852257") << QString();
}

void TestStructuredInformation::ibanInAccount()
{
    QFETCH(QByteArray, account);
    QFETCH(QString, iban);
    kbc::statements::TextArena texts;
    QCOMPARE(s(kbc::statements::ibanIn(std::string_view(account.constData(), std::size_t(account.size())), texts)), iban);
}

void TestStructuredInformation::germanBankCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("parts"); // type|GVC|primanota|extension; empty where not a bank code
    QTest::addColumn<QString>("written"); // the parts put together again

    QTest::newRow("all four") << u"NTRF+166+9310+997"_s << u"NTRF|166|9310|997"_s << u"NTRF+166+9310+997"_s;
    QTest::newRow("type and GVC") << u"NDDT+105"_s << u"NDDT|105||"_s << u"NDDT+105"_s;
    QTest::newRow("extension without primanota") << u"NTRF+166++997"_s << u"NTRF|166||997"_s << u"NTRF+166++997"_s;
    QTest::newRow("type alone gets the GVC's plus") << u"FCHG"_s << u"FCHG|||"_s << u"FCHG+"_s;
    QTest::newRow("digits in the type") << u"S101+152"_s << u"S101|152||"_s << u"S101+152"_s;
    QTest::newRow("no N, F or S") << u"XTRF+166"_s << QString() << QString();
    QTest::newRow("lower case") << u"Ntrf+166"_s << QString() << QString();
    QTest::newRow("type of five") << u"NTRFX+166"_s << QString() << QString();
}

void TestStructuredInformation::germanBankCode()
{
    QFETCH(QString, code);
    QFETCH(QString, parts);
    QFETCH(QString, written);
    const std::string text = code.toStdString();
    const std::optional<kbc::statements::DkCode> parsed = kbc::statements::parseDkCode(text);
    QCOMPARE(parsed.has_value(), !parts.isEmpty());
    QCOMPARE(s(kbc::statements::swiftTypeOf(text)), parts.section(u'|', 0, 0));
    if (!parsed)
        return;
    QCOMPARE(s(parsed->type) + u'|' + s(parsed->gvc) + u'|' + s(parsed->primanota) + u'|' + s(parsed->extension), parts);
    QCOMPARE(s(kbc::statements::dkCodeText(*parsed)), written);
}

QTEST_GUILESS_MAIN(TestStructuredInformation)
#include "tst_structured_information.moc"
