// The MT940 writer: each rule that turns a statement read from camt into the lines of
// a .STA file, the structured :86: and its limits, the characters, the balances it
// computes, the interim report, and real statements written and read back the same.

#include "statements/mt940_pipe.h"
#include "statements/mt940_text.h"
#include "statements/mt940_writer.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"
#include "tests/statements/statement_texts.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <thread>

using namespace Qt::StringLiterals;
using namespace kbc::statements;

using Change = std::function<void(Statement&)>;
// QTest keeps each table cell by its meta type, so what a column holds is declared to Qt here. The
// macro specialises a Qt template and therefore has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Mt940Charset)
Q_DECLARE_METATYPE(Mt940Form)

namespace {

// The outcome of one call of the writer, with its problems sorted by severity, so that a test can
// demand "no warnings" or "this warning" without looking through a mixed list.
struct Written {
    bool ok = false;
    QByteArray text;
    QStringList warnings;
    QStringList errors;
};

// Runs the writer on an empty text, since it appends to what it is given. Only the message of a
// problem is kept; its line and rule are dropped. A cause repeated in a statement is one problem
// with a count, so a list of 100 is ample even for a statement of 1000 entries.
Written write(const Statement& statement, Mt940Options options = {})
{
    ProblemList problems(100);
    Written written;
    written.ok = writeMt940(statement, options, written.text, problems);
    // The conditional yields a reference to one of the two lists, and the message is appended to
    // that list. Whatever is not an error counts as a warning.
    for (const Problem& problem : problems.take())
        (problem.severity == Severity::Error ? written.errors : written.warnings) += problem.message;
    return written;
}

// A statement as the camt reader gives it: texts in its arena, one booked credit of a
// SEPA transfer with its details.
struct CamtStatement {
    // Its texts are views into `s.owned`, and its entries, details and remittance lines refer to
    // each other by ranges of positions in its pools. A change to a test statement has to keep
    // both in order.
    Statement s;

    // Callers also pass temporaries, such as std::string(400, 'x'), that are gone after the call.
    // So a statement must store the returned view and never the argument.
    std::string_view keep(std::string_view text) { return s.owned.keep(text); }

    // Builds a statement that adds up: 1000,00 and a credit of 150,00 give 1150,00. An Amount is
    // its digits and the number of decimals, so {15000, 2} is 150,00, and a debit is negative. A
    // test that changes the amount or the side of the entry has to change a balance with it, or
    // the check of the written text finds an error.
    CamtStatement()
    {
        s.line = 3;
        s.message = keep("camt.053.001.08");
        s.createdAt = {2, keep("2026-12-24T08:30:00+01:00")};
        s.reference = {4, keep("STMT-2026-358")};
        s.account = {5, keep("DE89370400440532013000")};
        s.number = {6, keep("42")};
        s.sequence = keep("1");
        // The flag after the line number tells a final balance from an intermediate one: true is
        // written as :60F: or :62F:, false as :60M: or :62M:. The mark and the sign of the amount
        // are set apart and have to agree.
        s.opening = {7, true, "C", Date{2026, 12, 23}, keep("EUR"), Amount{100000, 2}};
        s.closing = {8, true, "C", Date{2026, 12, 24}, keep("EUR"), Amount{115000, 2}};
        Transaction& entry = s.transactions.emplace_back();
        entry.line = 9;
        entry.valueDate = Date{2026, 12, 24};
        entry.entryDate = Date{2026, 12, 24};
        entry.mark = "C";
        entry.amount = Amount{15000, 2};
        entry.currency = keep("EUR");
        // Domain, family and sub-family of the ISO code come first, then the bank's own code,
        // which goes before them. Its parts turn up in different places of the output: NTRF as the
        // type in :61:, 166 at the head of the :86:, 9310 in ?10 and 997 in ?34.
        entry.code = {keep("PMNT"), keep("RCDT"), keep("ESCT"), keep("NTRF+166+9310+997"), keep("DK")};
        entry.bankReference = keep("ABC123");
        entry.additionalInfo = keep("SEPA-GUTSCHRIFT");
        // First position and count in `detailsPool`, so the entry owns the one details record
        // added next. A batch entry has a count above 1.
        entry.details = {0, 1};
        TransactionDetails& details = s.detailsPool.emplace_back();
        details.line = 10;
        details.endToEndId = keep("E2E-1");
        // Name, IBAN and BIC land in ?32, ?31 and ?30 of the :86: when this party is the
        // counterparty. For a plain credit that is the debtor, for a debit the creditor, so both
        // are filled with texts that differ.
        details.debtor = {keep("Joerg Mueller"), keep("DE02120300000000202051"), {}, keep("BYLADEM1001")};
        details.creditor = {keep("Kestrel GmbH"), keep("DE89370400440532013000"), {}, keep("COBADEFFXXX")};
        setRemittance({"Rechnung 4711"});
    }

    // Refers to the first element of a vector. Adding an entry may move the elements, so a caller
    // that adds some takes a copy and doesn't hold on to the reference.
    Transaction& entry() { return s.transactions.front(); }
    TransactionDetails& details() { return s.detailsPool.front(); }
    // Adds the lines at the end of the pool and points the details at them; lines of an earlier
    // call stay in the pool, unreferenced. The constructor's call gives the range {0, 1}, and a
    // later call with three lines gives {1, 3}.
    void setRemittance(std::initializer_list<std::string_view> lines)
    {
        // The range is set before the loop because its start is the size of the pool before the
        // new lines go in.
        details().remittance = {std::uint32_t(s.linePool.size()), std::uint32_t(lines.size())};
        for (const std::string_view line : lines)
            s.linePool.push_back(keep(line));
    }
};

// The :86: of the first entry, its lines joined.
QByteArray information(const QByteArray& text)
{
    // The CR LF in the pattern makes sure that the tag is at the start of a line. An output
    // without a :86: gives an empty result, which fails a comparison with the expected text.
    const qsizetype from = text.indexOf("\r\n:86:");
    if (from < 0)
        return {};
    // The search goes on two characters later, past the CR LF of the match itself, which would
    // otherwise be found again. The value starts after the six characters of CR LF and ":86:". It
    // ends at the next line that starts with a colon, so the helper counts on no line within the
    // value doing so.
    const qsizetype to = text.indexOf("\r\n:", from + 2);
    return text.mid(from + 6, to - from - 6).replace("\r\n", "");
}

// Splits at LF and drops the CR before it. A text that ends with a line end gives an empty last
// element: "a", CR LF, "b", CR LF becomes "a", "b" and "".
QList<QByteArray> linesOf(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        line = line.endsWith('\r') ? line.chopped(1) : line;
    return lines;
}

// The macro comes from the build and has to be a string literal, because QStringLiteral makes its
// data at compile time.
QString dataDir() { return QStringLiteral(KBC_TEST_DATA_DIR); }

} // namespace

// Qt Test runs each private slot as a test. Where a slot has a partner ending in _data, that one
// fills a table first and the test runs once per row, fetching the columns by their names. Each
// run makes its own CamtStatement, so no row sees the changes of another.
class TestMt940Writer : public QObject {
    Q_OBJECT

private slots:
    void writesEachField_data();
    void writesEachField();
    void structuredInformation_data();
    void structuredInformation();
    void keepsInformationWithinSixLines();
    void spellsCharacters_data();
    void spellsCharacters();
    void computesMissingBalance_data();
    void computesMissingBalance();
    void refusesWhatCannotBeWritten_data();
    void refusesWhatCannotBeWritten();
    void saysEachCauseOnce_data();
    void saysEachCauseOnce();
    void writesInterimReport();
    void sumsTheEntriesWritten_data();
    void sumsTheEntriesWritten();
    void writesSwiftForm();
    void writesStatementsReadBack_data();
    void writesStatementsReadBack();
    void writesMt940BackAsItWas_data();
    void writesMt940BackAsItWas();
    void writesTheSameThroughThePipe_data();
    void writesTheSameThroughThePipe();
};

// Each row changes the default statement in one respect and names a piece of the output that shows
// the result. A row with an empty Change takes the statement as it is. An empty warning is a
// demand as well: the writer must then give none at all.
void TestMt940Writer::writesEachField_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QByteArray>("line");    // a line the output must hold
    QTest::addColumn<QString>("warning");    // part of a warning it must give, or empty for none

    // Takes the statement as a parameter because a Change doesn't run while the table is built,
    // but later, on the statement of the test. The new text has to be kept by that statement.
    const auto keep = [](Statement& s, std::string_view text) { return s.owned.keep(text); };
    QTest::newRow(":20: Stmt/Id") << Change() << QByteArray(":20:STMT-2026-358") << QString();
    // A :20: holds 16 characters. The text has 20, so its first 15, "STATEMENT-2026-", are written
    // and a "+" as the sixteenth shows that something is missing.
    QTest::newRow(":20: cut with +") << Change([=](Statement& s) { s.reference.value = keep(s, "STATEMENT-2026-12-24"); })
                                     << QByteArray(":20:STATEMENT-2026-+") << u"cut to 16 characters"_s;
    QTest::newRow(":25: IBAN") << Change() << QByteArray(":25:DE89370400440532013000") << QString();
    QTest::newRow(":25: other id") << Change([=](Statement& s) { s.account.value = keep(s, "0532013000"); })
                                   << QByteArray(":25:0532013000") << QString();
    QTest::newRow(":28C: five digits and page") << Change() << QByteArray(":28C:00042/1") << QString();
    QTest::newRow(":28C: five digits, whole") << Change([=](Statement& s) { s.number.value = keep(s, "50010"); })
                                            << QByteArray(":28C:50010/1") << QString();
    // A number made of digits alone keeps its last five, which change from one statement to the
    // next: 1234567 becomes 34567.
    QTest::newRow(":28C: last five digits")
        << Change([=](Statement& s) { s.number.value = keep(s, "1234567"); }) << QByteArray(":28C:34567/1")
        << u"more than five digits"_s;
    QTest::newRow(":28C: none") << Change([](Statement& s) { s.number = {}; s.sequence = {}; }) << QByteArray(":28C:00001")
                                << u"no statement number"_s;
    // Only the digits before the first other character count: 1000.00 gives 1000, padded to 01000.
    // Dropping the point instead would give 100000, a different number and too long.
    QTest::newRow(":28C: an amount: the number it starts with")
        << Change([=](Statement& s) { s.number.value = keep(s, "1000.00"); }) << QByteArray(":28C:01000/1")
        << u":28C: (from LglSeqNb): statement number 1000.00 is not a number; the number it starts with is written: 1000"_s;
    QTest::newRow(":28C: with a letter: the number it starts with")
        << Change([=](Statement& s) { s.number.value = keep(s, "08965/A"); }) << QByteArray(":28C:08965/1")
        << u"the number it starts with is written: 08965"_s;
    QTest::newRow(":28C: starting with no number: 1")
        << Change([=](Statement& s) { s.number.value = keep(s, "A-17"); }) << QByteArray(":28C:00001/1")
        << u"statement number A-17 is not a number, nor starts with one of up to five digits; 1 is written"_s;
    // Unlike 1234567 above, this is not a number as a whole, and its leading digits are too many
    // for the field. The writer doesn't cut them but falls back to 1, with the page kept.
    QTest::newRow(":28C: starting with six digits: 1")
        << Change([=](Statement& s) { s.number.value = keep(s, "123456.7"); }) << QByteArray(":28C:00001/1")
        << u"1 is written"_s;
    QTest::newRow(":60F:") << Change() << QByteArray(":60F:C261223EUR1000,00") << QString();
    // Both balances are made intermediate together, as on a page in the middle of a statement; the
    // tag then ends in M.
    QTest::newRow(":60M: page 2") << Change([](Statement& s) { s.opening.final = false; s.closing.final = false; })
                                  << QByteArray(":60M:C261223EUR1000,00") << QString();
    // The opening balance is -50,00, so the credit of 150,00 takes the statement across zero to
    // 100,00, and the mark changes from D to C between the two balances.
    QTest::newRow(":62F: debit") << Change([](Statement& s) {
        s.opening.amount = Amount{-5000, 2};
        s.opening.mark = "D";
        s.closing.amount = Amount{10000, 2};
    }) << QByteArray(":62F:C261224EUR100,00") << QString();
    // The second amount has no decimals and is written "1,", since the comma of an MT940 amount is
    // there even with nothing after it. Its minus sign is not written; the mark D stands for it.
    QTest::newRow(":64: and :65:") << Change([=](Statement& s) {
        s.available = {11, true, "C", Date{2026, 12, 24}, keep(s, "EUR"), Amount{115000, 2}};
        s.forward.push_back({12, true, "D", Date{2026, 12, 27}, keep(s, "EUR"), Amount{-1, 0}});
    }) << QByteArray(":64:C261224EUR1150,00\r\n:65:D261227EUR1,") << QString();
    // Read from the left: value date 261224, entry date 1224, mark C, funds code R (the third
    // letter of EUR), 150,00, type NTRF, the customer's reference E2E-1 and, after the two
    // slashes, the bank's reference.
    QTest::newRow(":61: all subfields") << Change() << QByteArray(":61:2612241224CR150,00NTRFE2E-1//ABC123") << QString();
    QTest::newRow(":61: debit") << Change([](Statement& s) {
        s.transactions[0].mark = "D";
        s.transactions[0].amount = Amount{-15000, 2};
        s.closing.amount = Amount{85000, 2};
    }) << QByteArray(":61:2612241224DR150,00NTRFE2E-1//ABC123") << QString();
    // The reversal of a debit brings money in, so the amount stays positive and the balances still
    // add up. The R after RD is the funds code of EUR, not part of the mark.
    QTest::newRow(":61: reversal of a debit") << Change([](Statement& s) { s.transactions[0].mark = "RD"; })
                                              << QByteArray(":61:2612241224RDR150,00NTRF") << QString();
    QTest::newRow(":61: mark from the sign") << Change([](Statement& s) { s.transactions[0].mark = {}; })
                                             << QByteArray(":61:2612241224CR150,00") << QString();
    QTest::newRow(":61: funds code of USD") << Change([=](Statement& s) {
        // The balances change currency along with the entry. With the entry alone in USD the
        // writer would warn that it differs from its account, and the row expects no warning. The
        // funds code becomes D, the third letter of USD.
        for (Balance* balance : {&s.opening, &s.closing})
            balance->currency = keep(s, "USD");
        s.transactions[0].currency = keep(s, "USD");
    }) << QByteArray(":61:2612241224CD150,00") << QString();
    // The entry date is written as 0102, without its year. Next to the value date 261231 it reads
    // as 2027, the year it had, so no warning is due.
    QTest::newRow(":61: booking date across the year") << Change([](Statement& s) {
        s.transactions[0].valueDate = Date{2026, 12, 31};
        s.transactions[0].entryDate = Date{2027, 1, 2};
    }) << QByteArray(":61:2612310102CR") << QString();
    QTest::newRow(":61: no booking date: the value date") << Change([](Statement& s) { s.transactions[0].entryDate.reset(); })
                                                          << QByteArray(":61:2612241224CR") << QString();
    QTest::newRow(":61: no value date: the booking date") << Change([](Statement& s) {
        s.transactions[0].valueDate.reset();
        s.transactions[0].entryDate = Date{2026, 12, 23};
    }) << QByteArray(":61:2612231223CR") << u"no value date"_s;
    // The dates stand in for each other in steps: a missing value date is taken from the booking
    // date, and with both missing the statement's own date is used. Here that is the date of the
    // closing balance.
    QTest::newRow(":61: no dates: the closing balance's") << Change([](Statement& s) {
        s.transactions[0].valueDate.reset();
        s.transactions[0].entryDate.reset();
    }) << QByteArray(":61:2612241224CR")
       << u":61: value date (from Ntry/ValDt): neither a value date nor a booking date; the statement's date 2026-12-24 is written"_s;
    // The end of the period goes before the date of the closing balance: 2026-12-23 is written
    // although the closing balance is of 2026-12-24.
    QTest::newRow(":61: no dates: the end of the period") << Change([](Statement& s) {
        s.transactions[0].valueDate.reset();
        s.transactions[0].entryDate.reset();
        s.periodEnd = Date{2026, 12, 23};
    }) << QByteArray(":61:2612231223CR") << u"the statement's date 2026-12-23 is written"_s;
    // MMDD read back takes the year next to the value date's.
    QTest::newRow(":61: booking date half a year on") << Change([](Statement& s) { s.transactions[0].entryDate = Date{2026, 6, 24}; })
                                                      << QByteArray(":61:2612240624CR") << QString();
    // From 2026-05-29 to the value date there are 209 days, from there to 2027-05-29 only 156. The
    // written 0529 is therefore taken for the later year when read back, and the warning names the
    // date that a reader will see.
    QTest::newRow(":61: booking date more than half a year off") << Change([](Statement& s) {
        s.transactions[0].entryDate = Date{2026, 5, 29};
    }) << QByteArray(":61:2612240529CR")
       << u":61: entry date (from Ntry/BookgDt): booking date 2026-05-29 is more than half a year from the value date "
          "2026-12-24; the entry date, written without its year, reads as 2027-05-29"_s;
    QTest::newRow(":61: no EndToEndId") << Change([](Statement& s) { s.detailsPool[0].endToEndId = {}; })
                                        << QByteArray("NTRFNONREF//ABC123") << QString();
    // Payments use NOTPROVIDED as a filler where no end-to-end id was given. It is treated like a
    // missing one and gives NONREF without a warning, as nothing is lost.
    QTest::newRow(":61: NOTPROVIDED") << Change([=](Statement& s) { s.detailsPool[0].endToEndId = keep(s, "NOTPROVIDED"); })
                                      << QByteArray("NTRFNONREF//ABC123") << QString();
    QTest::newRow(":61: long EndToEndId cut with +")
        << Change([=](Statement& s) { s.detailsPool[0].endToEndId = keep(s, "pacs008EndToEndId-001"); })
        << QByteArray("NTRFpacs008EndToEnd+//ABC123") << u"cut to 16 characters"_s;
    // Two slashes separate the customer's reference from the bank's in a :61:. Written as it is,
    // A//B would read back as the reference A and the bank reference B, so the whole reference
    // gives way to NONREF.
    QTest::newRow(":61: reference with //") << Change([=](Statement& s) { s.detailsPool[0].endToEndId = keep(s, "A//B"); })
                                            << QByteArray("NTRFNONREF//ABC123") << u"slashes"_s;
    // The entry's own bank reference comes first; that of its transaction details fills in where
    // the entry has none.
    QTest::newRow(":61: bank reference of the transaction") << Change([=](Statement& s) {
        s.transactions[0].bankReference = {};
        s.detailsPool[0].accountServicerReference = keep(s, "TX-REF-9");
    }) << QByteArray("NTRFE2E-1//TX-REF-9") << QString();
    QTest::newRow(":61: DK code of the transaction") << Change([=](Statement& s) {
        s.transactions[0].code = {};
        s.detailsPool[0].code.proprietary = keep(s, "NDDT+105+9200+992");
    }) << QByteArray("CR150,00NDDTE2E-1") << QString();
    QTest::newRow(":61: ISO code known") << Change([=](Statement& s) {
        s.transactions[0].code = {keep(s, "PMNT"), keep(s, "ICHQ"), keep(s, "CCHQ"), {}, {}};
    }) << QByteArray("CR150,00NCHKE2E-1") << QString();
    // The first part of this code, N/AB, is no valid type for a :61:. The code is passed over for
    // the type, and the ISO code decides, giving NCHK as in the row before last.
    QTest::newRow(":61: bank's own code of no :61: type") << Change([=](Statement& s) {
        s.transactions[0].code = {keep(s, "PMNT"), keep(s, "ICHQ"), keep(s, "CCHQ"), keep(s, "N/AB+1"), {}};
    }) << QByteArray("CR150,00NCHKE2E-1") << QString();
    QTest::newRow(":61: ISO code unknown") << Change([=](Statement& s) {
        s.transactions[0].code = {keep(s, "XTND"), keep(s, "NTAV"), keep(s, "NTAV"), {}, {}};
    }) << QByteArray("CR150,00NTRFE2E-1") << QString();

    // The GVC of the :86: by the ISO code, for each family, on the side it is booked.
    const auto coded = [=](std::string_view domain, std::string_view family, std::string_view subFamily) {
        // Replaces the whole code and leaves the bank's own part empty, so that the type and the
        // number of the :86: can come only from the table of ISO codes. The captured views stay
        // valid because the rows pass string literals.
        return [=](Statement& s) { s.transactions[0].code = {keep(s, domain), keep(s, family), keep(s, subFamily), {}, {}}; };
    };
    // Turns the entry into a debit in all three places that have to agree: its mark, its sign and
    // the closing balance, 1000,00 less 150,00.
    const auto debit = [](Statement& s) {
        s.transactions[0].mark = "D";
        s.transactions[0].amount = Amount{-15000, 2};
        s.closing.amount = Amount{85000, 2};
    };
    // Gives the entry a second details record, a copy of the first, and widens its range to both.
    // The amount stays that of the whole entry, so the balances are not touched.
    const auto batch = [](Statement& s) {
        s.transactions[0].details = {0, 2};
        s.detailsPool.push_back(s.detailsPool[0]);
    };
    // The expected piece mostly runs from the end of the :61: into the start of its :86:, across
    // the line end. So one row pins the type and the number together and shows that they come from
    // the same entry.
    const auto gvc = [=](const char* name, std::function<void(Statement&)> change, const char* written, QString warning = {}) {
        QTest::newRow(name) << Change(change) << QByteArray(written) << warning;
    };
    gvc("GVC transfer received", coded("PMNT", "RCDT", "ESCT"), "NTRFE2E-1//ABC123\r\n:86:166?00SEPA-GUTSCHRIFT?20EREF+E2E-1");
    gvc("GVC transfer received, other sub-family", coded("PMNT", "RCDT", "XBCT"), "NTRFE2E-1//ABC123\r\n:86:166?00");
    // The same family and sub-family can't serve both sides, so these rows combine a code with the
    // side it is booked on. `coded` comes first and `debit` after it; they touch different
    // members, so either order would do.
    gvc("GVC transfer sent", [=](Statement& s) { coded("PMNT", "ICDT", "ESCT")(s); debit(s); }, "NTRFE2E-1//ABC123\r\n:86:177?00");
    gvc("GVC transfer sent, other sub-family", [=](Statement& s) { coded("PMNT", "ICDT", "DMCT")(s); debit(s); },
        "NTRFE2E-1//ABC123\r\n:86:116?00");
    gvc("GVC same-day transfer received", coded("PMNT", "RCDT", "SDVA"), "NTRFE2E-1//ABC123\r\n:86:088?00");
    gvc("GVC salary", coded("PMNT", "RCDT", "SALA"), "NTRFE2E-1//ABC123\r\n:86:153?00");
    gvc("GVC standing order received", coded("PMNT", "RCDT", "STDO"), "NSTOE2E-1//ABC123\r\n:86:152?00");
    gvc("GVC standing order paid", [=](Statement& s) { coded("PMNT", "ICDT", "STDO")(s); debit(s); }, "NSTOE2E-1//ABC123\r\n:86:117?00");
    gvc("GVC direct debit as debtor", [=](Statement& s) { coded("PMNT", "RDDT", "ESDD")(s); debit(s); }, "NDDTE2E-1//ABC123\r\n:86:105?00");
    gvc("GVC B2B direct debit as debtor", [=](Statement& s) { coded("PMNT", "RDDT", "BBDD")(s); debit(s); },
        "NDDTE2E-1//ABC123\r\n:86:104?00");
    gvc("GVC direct debit collected as creditor", coded("PMNT", "IDDT", "ESDD"), "NDDTE2E-1//ABC123\r\n:86:171?00");
    gvc("GVC direct debit returned to the creditor", [=](Statement& s) { coded("PMNT", "IDDT", "UPDD")(s); debit(s); },
        "NRTIE2E-1//ABC123\r\n:86:109?00");
    // The code is that of a transfer sent, but the entry stays a credit, since the money comes
    // back. Type and number are those of a return, not of a transfer.
    gvc("GVC transfer sent and returned", coded("PMNT", "ICDT", "RRTN"), "NRTIE2E-1//ABC123\r\n:86:159?00");
    gvc("GVC card payment", [=](Statement& s) { coded("PMNT", "CCRD", "POSD")(s); debit(s); }, "NMSCE2E-1//ABC123\r\n:86:106?00");
    // The mark RD is a credit to the account, yet the number stays 106, that of the card payment.
    // The side that counts is that of the booking being reversed, not the way the money goes.
    gvc("GVC card payment reversed keeps its side", [=](Statement& s) {
        coded("PMNT", "CCRD", "POSD")(s);
        s.transactions[0].mark = "RD";
    }, "RDR150,00NMSCE2E-1//ABC123\r\n:86:106?00");
    gvc("GVC cash at a machine", [=](Statement& s) { coded("PMNT", "CCRD", "CWDL")(s); debit(s); }, "NMSCE2E-1//ABC123\r\n:86:083?00");
    gvc("GVC cash paid in", coded("PMNT", "CNTR", "CDPT"), "NCMIE2E-1//ABC123\r\n:86:082?00");
    gvc("GVC cash paid out, other sub-family", [=](Statement& s) { coded("PMNT", "CNTR", "OTHR")(s); debit(s); },
        "NCMIE2E-1//ABC123\r\n:86:083?00");
    gvc("GVC cheque paid in", coded("PMNT", "RCHQ", "CCHQ"), "NCHKE2E-1//ABC123\r\n:86:070?00");
    gvc("GVC charges", [=](Statement& s) { coded("ACMT", "MDOP", "CHRG")(s); debit(s); }, "NCHGE2E-1//ABC123\r\n:86:808?00");
    gvc("GVC fees of a payment", [=](Statement& s) { coded("PMNT", "MDOP", "FEES")(s); debit(s); }, "NCHGE2E-1//ABC123\r\n:86:808?00");
    gvc("GVC interest", coded("ACMT", "MCOP", "INTR"), "NINTE2E-1//ABC123\r\n:86:805?00");
    gvc("GVC batch of transfers sent", [=](Statement& s) { coded("PMNT", "ICDT", "ESCT")(s); debit(s); batch(s); },
        "NTRFE2E-1//ABC123\r\n:86:191?00", u"holds 2 transactions"_s);
    gvc("GVC batch of direct debits collected", [=](Statement& s) { coded("PMNT", "IDDT", "ESDD")(s); batch(s); },
        "NDDTE2E-1//ABC123\r\n:86:192?00", u"holds 2 transactions"_s);
    gvc("GVC of the transaction's code", [=](Statement& s) {
        s.transactions[0].code = {};
        s.detailsPool[0].code = {keep(s, "PMNT"), keep(s, "RCDT"), keep(s, "STDO"), {}, {}};
    }, "NSTOE2E-1//ABC123\r\n:86:152?00");
    // NTRF alone is a type without a number after it. The bank's code then settles the :61:, and
    // the ISO code, changed to a salary, supplies 153 for the :86:.
    gvc("GVC of the table for a bank's code without one", [=](Statement& s) {
        s.transactions[0].code.proprietary = keep(s, "NTRF");
        s.transactions[0].code.subFamily = keep(s, "SALA");
    }, "NTRFE2E-1//ABC123\r\n:86:153?00SEPA-GUTSCHRIFT?20");
    // Only what no rule covers is free text: 999, no subfield, no "?".
    gvc("999 for a code no rule covers", coded("XTND", "NTAV", "NTAV"),
        ":86:999SEPA-GUTSCHRIFT Joerg Mueller DE02120300000000202051 Rechnung \r\n4711\r\n:62F:");
    // Free text is filled up to 65 characters a line, and 999 counts towards the first. After 999,
    // the posting text, the name and the account, "Rechnung 4" brings the line to exactly 65, so
    // "711" starts the next. As the entry is a debit, the name is the creditor's.
    gvc("999 for a debit of a family of credits", [=](Statement& s) { coded("PMNT", "RCDT", "RRTN")(s); debit(s); },
        ":86:999SEPA-GUTSCHRIFT Kestrel GmbH DE89370400440532013000 Rechnung 4\r\n711\r\n:62F:");
    // The text holds "?20", which a reader could take for the start of a subfield although the
    // :86: is free text. Each question mark becomes a full stop, with a warning about the
    // spelling.
    gvc("999 for no code, ? of the text", [=](Statement& s) {
        s.transactions[0].code = {};
        s.transactions[0].additionalInfo = {};
        s.linePool[s.detailsPool[0].remittance.first] = keep(s, "Wer?20 Wie?");
    }, ":86:999Joerg Mueller DE02120300000000202051 Wer.20 Wie.\r\n:62F:", u"is written"_s);
    // A row of hyphens or blanks would start a line with one: "-" alone ends the statement.
    gvc("999 text with a row of hyphens", [=](Statement& s) {
        coded("XTND", "NTAV", "NTAV")(s);
        s.transactions[0].details = {};
        // The hyphens and blanks form one row of 140 characters, longer than two lines, so no way
        // of cutting it could keep a line from starting with one of them. The row shrinks to its
        // first character, and A-B is left.
        s.transactions[0].additionalInfo = keep(s, "A" + std::string(70, '-') + std::string(70, ' ') + "B");
    }, ":86:999A-B\r\n:62F:", u"are written as their first character"_s);
    // A blank goes between 999 and a text that starts with a digit. Without it the line would
    // start with 99912345, and the three-digit code could not be told from the text.
    gvc("999 before a digit", [=](Statement& s) {
        coded("XTND", "NTAV", "NTAV")(s);
        s.transactions[0].details = {};
        s.transactions[0].additionalInfo = keep(s, "12345 Gebuehr");
    }, ":86:999 12345 Gebuehr\r\n:62F:");
    // Six lines of 65 characters hold 390, of which 999 takes three. So 387 of the 400 letters are
    // written, 62 in the first line and 65 in each of the other five, and the last 13 are left out
    // with a warning.
    gvc("999 text past six lines", [=](Statement& s) {
        coded("XTND", "NTAV", "NTAV")(s);
        s.transactions[0].details = {};
        s.transactions[0].additionalInfo = keep(s, std::string(400, 'x'));
    }, QByteArray(":86:999" + QByteArray(62, 'x') + QByteArray("\r\n" + QByteArray(65, 'x')).repeated(5) + "\r\n:62F:").constData(),
        u":86: (from NtryDtls): the text past six lines is left out"_s);
    // The bank's own number wins even when it is 999: the entry is written as free text, although
    // its ISO code would have given 166 and a structured :86:.
    gvc("999 of the bank's own code", [=](Statement& s) { s.transactions[0].code.proprietary = keep(s, "NMSC+999"); },
        "NMSCE2E-1//ABC123\r\n:86:999SEPA-GUTSCHRIFT Joerg Mueller");
    // A description held only in AddtlNtryInf is the purpose; past ten subfields it is cut.
    gvc("description past ten purpose subfields", [=](Statement& s) {
        // Without details the description is the only purpose text there is, and ?00 gets the
        // general GUTSCHRIFT instead. Each subfield holds 27 characters, so the first has room for
        // SVWZ+ and 22 letters. Ten of them hold 270 in all, too few for 300 letters.
        s.transactions[0].details = {};
        s.transactions[0].additionalInfo = keep(s, std::string(300, 'x'));
    }, ":86:166?00GUTSCHRIFT?109310?20SVWZ+xxxxxxxxxxxxxxxxxxxxxx?21", u"and any purpose text after it are left out"_s);
    // The IBAN ends exactly at character 65, so a plain cut would put ":20:X" at the start of the
    // second line, where it reads as a new field. The cut is made one character earlier, and the 2
    // goes down in front of the colon.
    QTest::newRow("statement information: no line starts a field") << Change([=](Statement& s) {
        s.information = {std::uint32_t(s.linePool.size()), 1};
        s.linePool.push_back(keep(s, "Kontoauszug Nr. 42 vom 24.12.2026 fuer das Konto DE89370400440532:20:X"));
    }) << QByteArray(":62F:C261224EUR1150,00\r\n:86:Kontoauszug Nr. 42 vom 24.12.2026 fuer das Konto DE8937040044053\r\n"
                     "2:20:X\r\n-\r\n")
       << QString();
    // No code stands before the text of the statement's own :86:, so its first line takes 65
    // letters too: 390 of the 400 are written.
    QTest::newRow("statement information past six lines") << Change([=](Statement& s) {
        s.information = {std::uint32_t(s.linePool.size()), 1};
        s.linePool.push_back(keep(s, std::string(400, 'y')));
    }) << QByteArray(":86:" + QByteArray(65, 'y') + QByteArray("\r\n" + QByteArray(65, 'y')).repeated(5) + "\r\n-\r\n")
       << u":86: (from AddtlStmtInf): the text past six lines is left out"_s;
    // The closing balance is set back to the opening one, because the only entry is pending and
    // doesn't reach the output. The written text then adds up without it.
    QTest::newRow("pending entry left out") << Change([](Statement& s) {
        s.transactions[0].status = EntryStatus::Pending;
        s.closing.amount = Amount{100000, 2};
    }) << QByteArray(":60F:C261223EUR1000,00\r\n:62F:C261224EUR1000,00") << u"booked entries only"_s;
}

// Writes the changed statement and looks for the expected piece, then sends the whole output
// through the reader and the check. So each row also proves that its special case gives a
// statement that can be read and adds up.
void TestMt940Writer::writesEachField()
{
    QFETCH(Change, change);
    QFETCH(QByteArray, line);
    QFETCH(QString, warning);
    CamtStatement camt;
    // A row without a change holds an empty std::function, and calling one throws.
    if (change)
        change(camt.s);

    const Written written = write(camt.s);

    QVERIFY2(written.ok, qPrintable(written.errors.join(u'\n')));
    QVERIFY2(written.text.contains(line), written.text.constData());
    if (warning.isEmpty())
        QCOMPARE(written.warnings, QStringList());
    else
        QVERIFY2(written.warnings.join(u'\n').contains(warning), qPrintable(written.warnings.join(u'\n')));
    // What it writes, the check takes without an error.
    kbc::statements::CheckSummary summary;
    // Only the summary is wanted here; the statements that were read are dropped. The filter below
    // keeps the errors and lets warnings pass.
    kbc::test::readAll(written.text, &summary);
    QCOMPARE(kbc::test::problemLines(summary).filter(u": error: "_s), QStringList());
    QCOMPARE(summary.statements, 1);
}

// Each row gives the complete :86:, not a piece of it, so a subfield too many, one missing or a
// wrong order fails as well. Line breaks are taken out first, which leaves the table independent
// of where the lines are cut.
void TestMt940Writer::structuredInformation_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QByteArray>("information"); // its lines joined

    const auto keep = [](Statement& s, std::string_view text) { return s.owned.keep(text); };
    QTest::newRow("credit: the debtor")
        << Change() << QByteArray("166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-1?21SVWZ+Rechnung 4711?30BYLADEM1001"
                                  "?31DE02120300000000202051?32Joerg Mueller?34997");
    QTest::newRow("debit: the creditor") << Change([](Statement& s) {
        s.transactions[0].mark = "D";
        s.transactions[0].amount = Amount{-15000, 2};
        s.closing.amount = Amount{85000, 2};
    }) << QByteArray("166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-1?21SVWZ+Rechnung 4711?30COBADEFFXXX"
                     "?31DE89370400440532013000?32Kestrel GmbH?34997");
    // The entry is still a credit, but the reason for a return turns the parties round: what comes
    // back was once sent to the creditor, who is therefore the other side.
    QTest::newRow("return: the other party") << Change([=](Statement& s) { s.detailsPool[0].returnReason = keep(s, "AC04"); })
                                             << QByteArray("166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-1?21SVWZ+Rechnung 4711"
                                                           "?30COBADEFFXXX?31DE89370400440532013000?32Kestrel GmbH?34997");
    // Fills every source of a keyword to fix their order. The other parts are cleared to keep the
    // row short: without a posting text there is no ?00, without the bank's code no ?10 and ?34,
    // and without the debtor no ?30 to ?32.
    QTest::newRow("keywords in order") << Change([=](Statement& s) {
        TransactionDetails& d = s.detailsPool[0];
        d.instructionId = keep(s, "INSTR-7");
        d.mandateId = keep(s, "MANDATE-1");
        d.creditorId = keep(s, "DE98ZZZ09999999999");
        d.ultimateDebtor.name = keep(s, "Anna");
        d.ultimateCreditor.name = keep(s, "Otto");
        d.debtor = {};
        s.transactions[0].additionalInfo = {};
        s.transactions[0].code = {keep(s, "PMNT"), keep(s, "RCDT"), keep(s, "ESCT"), {}, {}};
    }) << QByteArray("166?20EREF+E2E-1?21KREF+INSTR-7?22MREF+MANDATE-1?23CRED+DE98ZZZ09999999999"
                     "?24SVWZ+Rechnung 4711?25ABWA+Anna?26ABWE+Otto");
    // A subfield holds 27 characters, and the keyword counts: SVWZ+ and 22 characters of text fill
    // ?21. The rest follows in ?22 without a keyword of its own, cut in the middle of the date.
    QTest::newRow("a keyword's text goes on without it") << Change([=](Statement& s) {
        s.linePool[s.detailsPool[0].remittance.first] = keep(s, "Rechnung 4711 vom 24.12.2026 Kundennummer 0815");
    }) << QByteArray("166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-1?21SVWZ+Rechnung 4711 vom 24.1?222.2026 Kundennummer 0815"
                     "?30BYLADEM1001?31DE02120300000000202051?32Joerg Mueller?34997");
    QTest::newRow("remittance lines and creditor reference") << Change([=](Statement& s) {
        // The range has to be taken before the two lines are added. The pool already holds the
        // line of the constructor, so it becomes {1, 2}. The lines and the creditor's reference
        // are joined with blanks and then cut at 27 characters like any other purpose text.
        s.detailsPool[0].remittance = {std::uint32_t(s.linePool.size()), 2};
        s.linePool.push_back(keep(s, "Teil 1"));
        s.linePool.push_back(keep(s, "Teil 2"));
        s.detailsPool[0].creditorReference = keep(s, "RF18539007547034");
        s.detailsPool[0].debtor = {};
    }) << QByteArray("166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-1?21SVWZ+Teil 1 Teil 2 RF185390?22"
                     "07547034?34997");
    // The name is cut at 27 characters without regard to words, like the purpose text; the
    // remaining 25 go to ?33.
    QTest::newRow("long name over ?32 and ?33") << Change([=](Statement& s) {
        s.detailsPool[0].debtor.name = keep(s, "Kestrelbrookline Gesellschaft fuer Kontoauszuege mbH");
    }) << QByteArray("166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-1?21SVWZ+Rechnung 4711?30BYLADEM1001"
                     "?31DE02120300000000202051?32Kestrelbrookline Gesellscha?33ft fuer Kontoauszuege mbH?34997");
    QTest::newRow("? of the text") << Change([=](Statement& s) {
        s.linePool[s.detailsPool[0].remittance.first] = keep(s, "Wer? Wie?");
        s.detailsPool[0].debtor = {};
    }) << QByteArray("166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-1?21SVWZ+Wer. Wie.?34997");
    // A long description with no details behind it is taken as the purpose, since ?00 could not
    // hold it. The posting text is then chosen by the side of the entry, GUTSCHRIFT for this
    // credit.
    QTest::newRow("description only in AddtlNtryInf: the purpose, ?00 the posting text") << Change([=](Statement& s) {
        s.transactions[0].details = {};
        s.transactions[0].code = {keep(s, "PMNT"), keep(s, "RCDT"), keep(s, "ESCT"), {}, {}};
        s.transactions[0].additionalInfo =
            keep(s, "GIRO POST CH5109000000250092291 Bernasconi Maria Place de la Gare 12 2502 Biel/Bienne SENDER REFERENZ: 30003101");
    }) << QByteArray("166?00GUTSCHRIFT?20SVWZ+GIRO POST CH5109000000?21250092291 Bernasconi Maria ?22Place de la Gare 12 2502 Bi"
                     "?23el/Bienne SENDER REFERENZ: ?2430003101");
    // Here the details exist but carry no remittance text. The description is short enough for ?00
    // and is repeated after SVWZ+, so that the purpose is not left empty.
    QTest::newRow("short description without remittance: ?00 and the purpose") << Change([=](Statement& s) {
        s.detailsPool[0].remittance = {};
        s.detailsPool[0].debtor = {};
    }) << QByteArray("166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-1?21SVWZ+SEPA-GUTSCHRIFT?34997");
    QTest::newRow("batch entry") << Change([=](Statement& s) {
        s.transactions[0].details = {0, 2};
        s.transactions[0].additionalInfo = {};
        s.detailsPool.push_back(s.detailsPool[0]);
        // Only the first record loses its debtor; the copy made on the line before still has it.
        // That no ?30 to ?32 is expected shows that the :86: of a batch is filled from the first
        // record alone.
        s.detailsPool[0].debtor = {};
    }) << QByteArray("166?00SAMMLER?109310?20EREF+E2E-1?21SVWZ+Rechnung 4711?34997");
}

void TestMt940Writer::structuredInformation()
{
    QFETCH(Change, change);
    QFETCH(QByteArray, information);
    CamtStatement camt;
    change ? change(camt.s) : void();

    const Written written = write(camt.s);

    QVERIFY2(written.ok, qPrintable(written.errors.join(u'\n')));
    // The double colon is needed: the column fetched above has the same name as the helper and
    // hides it.
    QCOMPARE(::information(written.text), information);
}

// Gives the :86: far more than it can hold, 420 characters of remittance text and a name that
// needs two subfields. It then checks the form of each line and which parts survived.
void TestMt940Writer::keepsInformationWithinSixLines()
{
    CamtStatement camt;
    const std::string long140(140, 'x');
    camt.setRemittance({long140, long140, long140});
    camt.details().debtor.name = camt.keep("Joerg Mueller-Luedenscheidt und Soehne Grosshandel");

    const Written written = write(camt.s);

    QVERIFY(written.ok);
    const qsizetype from = written.text.indexOf(":86:");
    // Cuts out the :86: with its tag, up to the closing balance and without the line end before
    // it; with the line end included, the list would get an empty seventh line.
    const QList<QByteArray> lines = linesOf(written.text.mid(from, written.text.indexOf("\r\n:62F:") - from));
    QCOMPARE(lines.size(), 6);
    for (const QByteArray& line : lines) {
        // The first line is found by its address, which works because the loop variable is a
        // reference into the list. It may be four characters longer than the others, as the tag
        // ":86:" doesn't count towards the 65.
        QVERIFY2(line.size() <= (&line == &lines.front() ? 65 + 4 : 65), line.constData());
        QVERIFY2(!line.startsWith(':') || &line == &lines.front(), line.constData());
        // A hyphen at the start of a line could be taken for the end of the statement, just as a
        // colon could be taken for a new field.
        QVERIFY2(!line.startsWith('-'), line.constData());
    }
    // The counterparty is kept; the purpose text gives way, with a warning.
    const QByteArray joined = ::information(written.text);
    QVERIFY2(joined.endsWith("?30BYLADEM1001?31DE02120300000000202051?32Joerg Mueller-Luedenscheidt?33 und Soehne Grosshandel?34997"), joined.constData());
    // The purpose gives up no more than it must. Of 390 characters, the code, ?00, ?10 and ?20
    // take 41 and the subfields from ?30 on take 101. The 248 left are room for eight full
    // subfields of 30, tag included, which are ?21 to ?28.
    QVERIFY(joined.contains("?28"));
    QVERIFY2(written.warnings.join(u'\n').contains(u"left out"_s), qPrintable(written.warnings.join(u'\n')));
}

// The column `changed` tells whether a character was replaced, and so whether a warning is due. It
// doesn't compare bytes: Latin-1 writes an umlaut as one byte where UTF-8 has two, and that is no
// change.
void TestMt940Writer::spellsCharacters_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<Mt940Charset>("charset");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("changed");

    QTest::newRow("plain") << QByteArray("Rechnung 4711/A (Teil 2), ok?") << Mt940Charset::Swift
                           << QByteArray("Rechnung 4711/A (Teil 2), ok?") << false;
    QTest::newRow("umlauts spelt out") << QByteArray("M\xc3\xbcller \xc3\x84pfel \xc3\x96l \xc3\x9c \xc3\xa4\xc3\xb6")
                                       << Mt940Charset::Swift << QByteArray("Mueller Aepfel Oel Ue aeoe") << true;
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows; unsplit, the compiler would read 9fe as one character. Other literals in the table
    // are split for the same reason.
    QTest::newRow("sharp s") << QByteArray("Stra\xc3\x9f" "e") << Mt940Charset::Swift << QByteArray("Strasse") << true;
    // An accented letter falls back to the letter under its accent. The barred L has no such parts
    // in Unicode and becomes a full stop.
    QTest::newRow("base letters") << QByteArray("Jos\xc3\xa9 \xc3\x91" "and\xc3\xba \xc5\x81\xc3\xb3" "d\xc5\xba")
                                  << Mt940Charset::Swift << QByteArray("Jose Nandu .odz") << true;
    // One character gives one full stop, whatever its length in UTF-8: the euro sign has three
    // bytes, and with the semicolon after it "5.." is expected.
    QTest::newRow("others stand in") << QByteArray("A&B {x} 5\xe2\x82\xac; \"q\"") << Mt940Charset::Swift
                                     << QByteArray("A.B .x. 5.. .q.") << true;
    QTest::newRow("tab and line break") << QByteArray("a\tb\nc") << Mt940Charset::Swift << QByteArray("a b c") << true;
    // The byte ff can't occur in UTF-8. It is replaced by a full stop, and the letters around it
    // survive.
    QTest::newRow("not UTF-8") << QByteArray("a\xff" "b") << Mt940Charset::Swift << QByteArray("a.b") << true;
    QTest::newRow("latin1 keeps umlauts") << QByteArray("M\xc3\xbcller Stra\xc3\x9f" "e & Co")
                                          << Mt940Charset::Latin1 << QByteArray("M\xfcller Stra\xdf" "e & Co") << false;
    // Latin-1 has the accented o and keeps it as one byte, but it lacks the accented z, the barred
    // L and the euro sign. So the rules for base letters and full stops apply there too.
    QTest::newRow("latin1 base letters") << QByteArray("\xc5\x81\xc3\xb3" "d\xc5\xba 5\xe2\x82\xac") << Mt940Charset::Latin1
                                         << QByteArray(".\xf3" "dz 5.") << true;
}

void TestMt940Writer::spellsCharacters()
{
    QFETCH(QByteArray, utf8);
    QFETCH(Mt940Charset, charset);
    QFETCH(QByteArray, written);
    QFETCH(bool, changed);

    const SpeltText spelt = spellText(std::string_view(utf8.constData(), std::size_t(utf8.size())), charset);

    QCOMPARE(spelt.bytes, written);
    QCOMPARE(spelt.changed, changed);
    // In a subfield of a structured :86: the separator stands in too.
    QCOMPARE(spellText("ok?", charset, true).bytes, QByteArray("ok."));
}

// A row takes away one balance and gives both as they must be written. The vertical bar only
// separates the two lines within the column.
void TestMt940Writer::computesMissingBalance_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QByteArray>("balances"); // :60F: and :62F: written
    QTest::addColumn<QString>("warning");

    // 1150,00 less the credit of 150,00 gives 1000,00. The computed balance is dated 261224, not
    // 261223: the date of the opening balance is gone with the balance.
    QTest::newRow("opening from closing") << Change([](Statement& s) { s.opening = {}; })
                                          << QByteArray(":60F:C261224EUR1000,00|:62F:C261224EUR1150,00")
                                          << u":60F: (from Bal OPBD): the opening balance is missing; computed from the closing "
                                             "balance and the entries: C EUR 1000,00"_s;
    QTest::newRow("closing from opening") << Change([](Statement& s) { s.closing = {}; })
                                          << QByteArray(":60F:C261223EUR1000,00|:62F:C261224EUR1150,00")
                                          << u":62F: (from Bal CLBD): the closing balance is missing; computed from the opening "
                                             "balance and the entries: C EUR 1150,00"_s;
    // 1000,00 less 1000,01 is -0,01. The sign has to turn into the mark D in front of an amount
    // without a sign.
    QTest::newRow("closing turns debit") << Change([](Statement& s) {
        s.closing = {};
        s.transactions[0].mark = "D";
        s.transactions[0].amount = Amount{-100001, 2};
    }) << QByteArray(":60F:C261223EUR1000,00|:62F:D261224EUR0,01") << u"D EUR 0,01"_s;
    // The amounts have five and three decimals and must be brought to the same number before they
    // are subtracted: 0,00001 less 0,00300 is -0,00299. Rounding to cents would give zero.
    QTest::newRow("exact past the cents") << Change([](Statement& s) {
        s.opening = {};
        s.closing.amount = Amount{1, 5};
        s.transactions[0].amount = Amount{3, 3};
    }) << QByteArray(":60F:D261224EUR0,00299|:62F:C261224EUR0,00001") << u"D EUR 0,00299"_s;
}

void TestMt940Writer::computesMissingBalance()
{
    QFETCH(Change, change);
    QFETCH(QByteArray, balances);
    QFETCH(QString, warning);
    CamtStatement camt;
    change(camt.s);

    const Written written = write(camt.s);

    QVERIFY(written.ok);
    // The line ends on both sides make the match cover a whole line, so an amount with digits too
    // many doesn't pass as one that merely starts right.
    for (const QByteArray& balance : balances.split('|'))
        QVERIFY2(written.text.contains("\r\n" + balance + "\r\n"), written.text.constData());
    QVERIFY2(written.warnings.join(u'\n').contains(warning), qPrintable(written.warnings.join(u'\n')));
    kbc::statements::CheckSummary summary;
    kbc::test::readAll(written.text, &summary);
    // The check adds up the written text on its own, so an error in the computed balance shows
    // here even if the table had the same mistake.
    QVERIFY(summary.balancesAddUp);
    QCOMPARE(summary.errors, 0);
}

// Each row makes the statement impossible to write and gives the whole message, which has to be
// the first problem reported.
void TestMt940Writer::refusesWhatCannotBeWritten_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("error");

    QTest::newRow("no balance") << Change([](Statement& s) { s.opening = {}; s.closing = {}; })
                                << u"statement has neither an opening nor a closing balance, which MT940 cannot do without"_s;
    QTest::newRow("no account") << Change([](Statement& s) { s.account = {}; })
                                << u"statement has no account (:25:), which MT940 cannot do without"_s;
    QTest::newRow("no amount") << Change([](Statement& s) { s.transactions[0].amount.reset(); })
                               << u"statement line has no amount that can be written"_s;
    // A report without a closing balance or a period has no date of its own to stand in.
    QTest::newRow("no date, nor one of the statement") << Change([](Statement& s) {
        s.transactions[0].valueDate.reset();
        s.transactions[0].entryDate.reset();
        s.opening = {};
        s.closing = {};
        // With a date and time of its own the statement counts as an interim report, which may do
        // without balances. Otherwise it would be refused for the missing balances before its
        // entry came into question. The text is a literal and lasts, so it needs no `keep`.
        s.dateTime = {4, "2026-12-24T10:15:00+01:00"};
    }) << u"statement line has no value date and no booking date"_s;
    // The amount has 14 digits before the comma and two after it, 17 characters with the comma,
    // where 15 are allowed.
    QTest::newRow("amount too long") << Change([](Statement& s) { s.closing.amount = Amount{1'000'000'000'000'000, 2}; })
                                     << u"closing balance 10000000000000,00 has more than 15 characters, more than MT940 can hold"_s;
    QTest::newRow("too many decimals") << Change([](Statement& s) { s.transactions[0].amount = Amount{1, 17}; })
                                       << u"statement line amount has 17 decimals, more than MT940 can hold"_s;
    // Each debit fits in a line; their :90D: sum, counted in the .STA form, does not fit in an amount.
    QTest::newRow("debits too large to add up") << Change([](Statement& s) {
        s.opening = {};
        s.closing = {};
        s.dateTime = {4, "2026-12-24T10:15:00+01:00"};
        s.transactions[0].mark = "D";
        // Both amounts use the full 15 characters: 14 digits and a comma here, and 0,0000000000001
        // for the second entry. Their exact sum needs 14 digits before the comma and 13 after it.
        s.transactions[0].amount = Amount{-99'999'999'999'999, 0};
        Transaction small = s.transactions[0];
        small.amount = Amount{-1, 13};
        s.transactions.push_back(small);
    }) << u"the amounts are too large to add up exactly"_s;
}

// The text handed in is not empty, to show that a refused statement leaves it as it was. Callers
// rely on that when they write several statements into one text.
void TestMt940Writer::refusesWhatCannotBeWritten()
{
    QFETCH(Change, change);
    QFETCH(QString, error);
    CamtStatement camt;
    change(camt.s);
    QByteArray out = "before";
    ProblemList problems(10);

    QVERIFY(!writeMt940(camt.s, {}, out, problems));

    QCOMPARE(out, QByteArray("before"));
    const std::vector<Problem> found = problems.take();
    QVERIFY(!found.empty());
    QCOMPARE(found.front().message, error);
}

// The change runs once for each entry, right after that entry was added, so `back()` is always the
// new one. The warnings are compared as a whole list, in their order.
void TestMt940Writer::saysEachCauseOnce_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<Change>("change"); // of each entry
    QTest::addColumn<QStringList>("warnings");

    const auto keep = [](Statement& s, std::string_view text) { return s.owned.keep(text); };
    // All entries are copies with the same range of details, so they share this one record.
    // Setting the name again for each entry changes nothing more, but each entry still meets the
    // name when it is written.
    const Change umlauts = [=](Statement& s) { s.detailsPool[0].debtor.name = keep(s, "J\u00f6rg M\u00fcller"); };
    const QString spelt = u":86: ?32-?33 name (from Dbtr/Nm): \"J\u00f6rg M\u00fcller\" is written \"Joerg Mueller\": "
                          "the SWIFT character set lacks some of it"_s;
    QTest::newRow("once: as it was said") << 1 << umlauts << QStringList{spelt};
    // The count is added only for more than one occurrence, and with a separator for thousands.
    QTest::newRow("1000 entries with umlauts") << 1000 << umlauts
                                               << QStringList{spelt + u" (1,000 times in this statement)"_s};
    QTest::newRow("in another currency") << 3 << Change([=](Statement& s) { s.transactions.back().currency = keep(s, "USD"); })
                                         << QStringList{u":61: amount (from Ntry/Amt): the entry is in USD, its account in EUR; "
                                                        "an MT940 line has no currency of its own, so its amount reads as one in EUR "
                                                        "(3 times in this statement)"_s};
    QTest::newRow("pending and left out") << 2 << Change([](Statement& s) { s.transactions.back().status = EntryStatus::Pending; })
                                          << QStringList{u":61: (from Ntry/Sts): a pending entry is left out: MT940 holds booked "
                                                         "entries only (2 times in this statement)"_s};
    // Each cause and field on its own, in the order they were found; a value spelt and cut is both.
    QTest::newRow("three causes") << 2 << Change([=](Statement& s) {
        s.transactions.back().valueDate.reset();
        // The spelling comes before the cut, since it can lengthen a text: the umlaut becomes two
        // letters, which makes 20 characters. The first 16 are kept. Unlike the references cut in
        // :20: and :61: above, the bank's reference gets no "+" at its end.
        s.transactions.back().bankReference = keep(s, "BANK-R\u00c4FERENCE-0001");
    }) << QStringList{u":61: value date (from Ntry/ValDt): no value date; the booking date is written "
                      "(2 times in this statement)"_s,
                      u":61: bank reference (from AcctSvcrRef): \"BANK-R\u00c4FERENCE-0001\" is written \"BANK-RAeFERENCE-0001\": "
                      "the SWIFT character set lacks some of it (2 times in this statement)"_s,
                      u":61: bank reference (from AcctSvcrRef): \"BANK-RAeFERENCE-0001\" is cut to 16 characters: "
                      "\"BANK-RAeFERENCE-\" (2 times in this statement)"_s};
}

// A warning found for many entries is said once for the statement, with its count.
void TestMt940Writer::saysEachCauseOnce()
{
    QFETCH(int, entries);
    QFETCH(Change, change);
    QFETCH(QStringList, warnings);
    CamtStatement camt;
    Statement& s = camt.s;
    // A copy, as the list it comes from is cleared on the next line.
    const Transaction entry = s.transactions.front();
    s.transactions.clear();
    for (int i = 0; i < entries; ++i) {
        s.transactions.push_back(entry);
        // Each entry gets a line number of its own, 9, 19, 29 and so on. That shows that warnings
        // are put together by their cause and not because they point at the same line.
        s.transactions.back().line = 9 + 10 * i;
        change(s);
    }

    const Written written = write(s);

    QVERIFY2(written.ok, qPrintable(written.errors.join(u'\n')));
    QCOMPARE(written.warnings, warnings);
    // A list that keeps none counts them the same.
    ProblemList none(0);
    QByteArray text;
    QVERIFY(writeMt940(s, {}, text, none));
    // Even with no room to keep a problem the list counts it. For 1000 entries with the same
    // umlauts the count is 1, so the occurrences are put together before they reach the list.
    QCOMPARE(none.warnings(), qsizetype(warnings.size()));
}

// A statement with a date and time, no opening balance and a closing balance that is not final is
// written as an MT942. The test adds one pending entry and one for information, which the two
// kinds of message treat differently.
void TestMt940Writer::writesInterimReport()
{
    CamtStatement camt;
    Statement& s = camt.s;
    s.opening = {};
    s.closing.final = false; // the interim booked balance
    s.dateTime = {4, camt.keep("2026-12-24T10:15:00+01:00")};
    Transaction pending = s.transactions[0];
    pending.status = EntryStatus::Pending;
    pending.mark = "D";
    pending.amount = Amount{-2050, 2};
    pending.line = 20;
    Transaction information = pending;
    information.status = EntryStatus::Information;
    information.line = 30;
    s.transactions.push_back(pending);
    s.transactions.push_back(information);

    const Written written = write(s);

    QVERIFY2(written.ok, qPrintable(written.errors.join(u'\n')));
    const QList<QByteArray> lines = linesOf(written.text);
    // The time of the report, 10:15 with its offset, becomes 2612241015+0100 in the :13D:. The
    // fields stand where an MT940 would have its opening balance.
    QCOMPARE(lines.mid(0, 6), (QList<QByteArray>{":20:STMT-2026-358", ":25:DE89370400440532013000", ":28C:00042/1",
                                                  ":34F:EUR0,", ":13D:2612241015+0100",
                                                  ":61:2612241224CR150,00NTRFE2E-1//ABC123"}));
    // In an MT940 a pending entry is left out; an interim report writes it like a booked one.
    QVERIFY(written.text.contains("\r\n:61:2612241224DR20,50NTRFE2E-1//ABC123\r\n"));
    // The sums cover the two entries written, a debit of 20,50 and a credit of 150,00. The entry
    // for information has the same amount as the pending one and would double the debits if it
    // were counted.
    QVERIFY(written.text.endsWith("\r\n:90D:1EUR20,50\r\n:90C:1EUR150,00\r\n-\r\n"));
    QCOMPARE(written.warnings, (QStringList{u":60F: / :62F: / :64: / :65: (from Bal): an MT942 has no balances; the report's are left out"_s,
                                            u":61: (from Ntry/Sts): an entry for information only is left out"_s}));
    kbc::statements::CheckSummary summary;
    kbc::test::readAll(written.text, &summary);
    QCOMPARE(summary.errors, 0);
    QCOMPARE(summary.entries, 2);
}

// The report's summary may disagree with the entries. Each row gives a summary and the sums
// expected, which follow the entries written; a difference from the summary is reported and not
// copied.
void TestMt940Writer::sumsTheEntriesWritten_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Mt940Form>("form");
    QTest::addColumn<QByteArray>("sums");        // the text from the first :90 on
    QTest::addColumn<QStringList>("warnings");   // those of the sums

    // Line, number of entries, currency and total. One entry of 150,00 is just what is written, so
    // there is no warning.
    QTest::newRow("as the summary gives them") << Change([](Statement& s) { s.credits = {5, 1, "EUR", Amount{15000, 2}}; })
                                               << Mt940Form::Sta << QByteArray(":90D:0EUR0,\r\n:90C:1EUR150,00\r\n-\r\n")
                                               << QStringList();
    QTest::newRow("a summary of entries it does not hold") << Change([](Statement& s) {
        s.transactions.clear();
        s.debits = {5, 72, "EUR", Amount{123400, 2}};
    }) << Mt940Form::Sta << QByteArray(":90D:0EUR0,\r\n:90C:0EUR0,\r\n-\r\n")
       << QStringList{u":90D: (from TxsSummry/TtlDbtNtries): the report's summary gives 72 entries of 1234,00; "
                      "0 entries of 0, are written, and summed"_s};
    // The added entry of 10,00 is in the report's summary, 2 entries of 160,00, but is not
    // written. So the sum stays at one entry of 150,00, and the warning explains the gap.
    QTest::newRow("an entry for information only left out of the sum") << Change([](Statement& s) {
        Transaction information = s.transactions[0];
        information.status = EntryStatus::Information;
        information.amount = Amount{1000, 2};
        s.transactions.push_back(information);
        s.credits = {5, 2, "EUR", Amount{16000, 2}};
    }) << Mt940Form::Sta << QByteArray(":90D:0EUR0,\r\n:90C:1EUR150,00\r\n-\r\n")
       << QStringList{u":90C: (from TxsSummry/TtlCdtNtries): the report's summary gives 2 entries of 160,00; "
                      "1 entry of 150,00 are written, and summed"_s};
    // The sum is again that of the entry written, 150, and not the 450,00 of the summary. SWIFT's
    // form drops the zeros after the comma, ends with "-}" and has no :90D: here, as there is no
    // debit.
    QTest::newRow("SWIFT's form: the sums the summary gives") << Change([](Statement& s) {
        s.credits = {5, 3, "EUR", Amount{45000, 2}};
    }) << Mt940Form::Swift << QByteArray(":90C:1EUR150,\r\n-}")
       << QStringList{u":90C: (from TxsSummry/TtlCdtNtries): the report's summary gives 3 entries of 450,00; "
                      "1 entry of 150,00 are written, and summed"_s};
}

// An MT942 of a camt.052 sums in :90D: and :90C: the entries it holds as :61:.
void TestMt940Writer::sumsTheEntriesWritten()
{
    QFETCH(Change, change);
    QFETCH(Mt940Form, form);
    QFETCH(QByteArray, sums);
    QFETCH(QStringList, warnings);
    CamtStatement camt;
    Statement& s = camt.s;
    // Marks the statement as a report. Together with its time it may go without any balance, so
    // the rows are free to change entries without keeping a balance right.
    s.report = true;
    s.opening = {};
    s.closing = {};
    s.dateTime = {4, camt.keep("2026-12-24T10:15:00+01:00")};
    change(s);

    const Written written = write(s, {form, Mt940Charset::Swift, "DEUTDEFFXXX", "AZSEDEMM", {}});

    QVERIFY2(written.ok, qPrintable(written.errors.join(u'\n')));
    // Compares everything from the first :90 line to the end of the text; the two characters added
    // skip the CR LF that was part of the search.
    QCOMPARE(written.text.mid(written.text.indexOf("\r\n:90") + 2), sums);
    // SWIFT's form also warns that the :86: is left out. Only warnings about the sums matter here.
    QCOMPARE(written.warnings.filter(u":90"_s), warnings);
}

void TestMt940Writer::writesSwiftForm()
{
    CamtStatement camt;
    camt.details().instructionId = camt.keep("INSTR-7");
    // Amounts that end in 50 cents show the shorter spelling: 1000,50 is written 1000,5, and
    // 150,00 becomes "150,".
    camt.s.opening.amount = Amount{100050, 2};
    camt.s.closing.amount = Amount{115050, 2};

    const Mt940Options swift{Mt940Form::Swift, Mt940Charset::Swift, "DEUTDEFFXXX", "AZSEDEMM", {}};
    const Written written = write(camt.s, swift);

    // The whole message is compared, with its header blocks. The statement was made at 08:30 with
    // an offset of one hour, hence the 0730 in block 2. Against the .STA form, the number in :28C:
    // is not padded, and the :61: has no entry date, funds code or bank reference.
    QCOMPARE(written.text, QByteArray("{1:F01AZSEDEMMXXXX0000000000}{2:O9400730261224DEUTDEFFXXXX00000000002612240730N}{4:\r\n"
                                      ":20:STMT-2026-358\r\n:25:DE89370400440532013000\r\n:28C:42/1\r\n"
                                      ":60F:C261223EUR1000,5\r\n:61:261224C150,NTRFE2E-1\r\n:62F:C261224EUR1150,5\r\n-}"));
    QCOMPARE(written.warnings, QStringList{u":86: (from NtryDtls): SWIFT's form has no :86:; the entry's details are left out"_s});
    // A debit names the debtor's instruction; a second message starts on a line of its own.
    camt.entry().mark = "D";
    camt.entry().amount = Amount{-15000, 2};
    camt.s.closing.amount = Amount{85050, 2};
    // Starts from the first message, since the line end between two messages is written only when
    // the text already holds one.
    QByteArray two = written.text;
    ProblemList problems(10);
    QVERIFY(writeMt940(camt.s, swift, two, problems));
    QVERIFY(two.contains("-}\r\n{1:F01AZSEDEMMXXXX"));
    QVERIFY(two.contains("\r\n:61:261224D150,NTRFINSTR-7\r\n"));
}

// Each text file in the data directory gives two rows, one for each form. Sorting by name keeps
// the order of the rows the same on every system. A file added there is tested without a change
// here.
void TestMt940Writer::writesStatementsReadBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Mt940Form>("form");
    for (const QString& file : QDir(dataDir()).entryList({u"*.txt"_s}, QDir::Files, QDir::Name)) {
        QTest::addRow("%s sta", qPrintable(file)) << file << Mt940Form::Sta;
        QTest::addRow("%s swift", qPrintable(file)) << file << Mt940Form::Swift;
    }
}

// Reads a file, writes its statements, reads the result and compares the two readings. Comparing
// values and not bytes allows for differences in spelling, such as zeros left out after the comma.
void TestMt940Writer::writesStatementsReadBack()
{
    QFETCH(QString, file);
    QFETCH(Mt940Form, form);
    const QByteArray text = kbc::test::readBytes(dataDir() + u'/' + file);
    kbc::statements::CheckSummary before;
    const std::vector<Statement> statements = kbc::test::readAll(text, &before);
    QByteArray written;
    ProblemList problems(1000);
    // The statements that were written, in order, so that the one at a position matches the one
    // read back there. The pointers lead into `statements`, which must not change while they are
    // in use.
    std::vector<const Statement*> writable;
    for (const Statement& statement : statements) {
        // Only a statement with a value the reader could not read is refused.
        if (writeMt940(statement, {form, Mt940Charset::Swift, {}, {}, {}}, written, problems))
            writable.push_back(&statement);
        else
            QVERIFY(before.errors > 0);
    }

    kbc::statements::CheckSummary after;
    const std::vector<Statement> back = kbc::test::readAll(written, &after);

    QCOMPARE(back.size(), writable.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        const Statement& a = *writable[i];
        const Statement& b = back[i];
        QCOMPARE(q(b.reference.value), q(a.reference.value));
        QCOMPARE(b.transactions.size(), a.transactions.size());
        // A balance must not appear or vanish in between. The two lines after it compare the
        // values only where the input had one; a closing balance that was missing is not compared,
        // as the writer computes it.
        QCOMPARE(b.opening.amount.has_value(), a.opening.amount.has_value());
        QVERIFY(!a.opening.amount || sameValue(*b.opening.amount, *a.opening.amount));
        QVERIFY(!a.closing.amount || sameValue(*b.closing.amount, *a.closing.amount));
        for (std::size_t j = 0; j < b.transactions.size(); ++j) {
            const Transaction& x = a.transactions[j];
            const Transaction& y = b.transactions[j];
            QCOMPARE(q(y.mark), q(x.mark));
            QVERIFY(sameValue(*y.amount, *x.amount));
            // Covers a missing date too: if the input had none, none may come back.
            QVERIFY(y.valueDate == x.valueDate);
            QVERIFY(y.entryDate == x.entryDate);
            QCOMPARE(q(y.customerReference), q(x.customerReference));
        }
    }
    // Checked as the input was: no error where it had none.
    if (before.errors == 0)
        QCOMPARE(kbc::test::problemLines(after).filter(u": error: "_s), QStringList());
    // A missing balance is computed, so they may add up where they did not.
    QVERIFY(after.balancesAddUp || !before.balancesAddUp);
    // Same statements, same bytes.
    QByteArray again;
    // Goes through all statements, also those refused the first time. A refused one leaves the
    // text alone, so the result must still be the same bytes.
    for (const Statement& statement : statements)
        writeMt940(statement, {form, Mt940Charset::Swift, {}, {}, {}}, again, problems);
    QCOMPARE(again, written);
}

// Statements that were MT940 to begin with must come back as they were, except where a character
// can't be written. Each entry takes 1,00 from the balance, so that 100,00 and 99,00 fit every
// row.
void TestMt940Writer::writesMt940BackAsItWas_data()
{
    QTest::addColumn<QByteArray>("entries"); // of a statement that adds up
    QTest::addColumn<QByteArray>("written"); // what stands between its balances

    // RC is the reversal of a credit and takes money away, as the debits in the other rows do.
    QTest::newRow("every subfield") << QByteArray(":61:1105230524RCR1,00N192REF-1//BANK-1\r\n")
                                    << QByteArray(":61:1105230524RCR1,00N192REF-1//BANK-1\r\n");
    // What the entry leaves out must not be filled in: no entry date, no funds code, no NONREF,
    // and "1," stays without zeros.
    QTest::newRow("no entry date, funds code or references") << QByteArray(":61:110523D1,NTRF\r\n")
                                                            << QByteArray(":61:110523D1,NTRF\r\n");
    // A type has four characters. The blank after NOV is the fourth, and dropping it would let the
    // reader take the N of NONREF for part of the type.
    QTest::newRow("type of three letters") << QByteArray(":61:110523D1,00NOV NONREF\r\n")
                                           << QByteArray(":61:110523D1,00NOV NONREF\r\n");
    QTest::newRow("type with a control character") << QByteArray(":61:110523D1,00N\x01XXNONREF\r\n")
                                                   << QByteArray(":61:110523D1,00N XXNONREF\r\n");
    // The umlaut becomes two letters, so the type would have five, NAeXX. It is cut back to four,
    // because the reference starts right after them.
    QTest::newRow("type spelt longer: its first four") << QByteArray(":61:110523D1,00N\xc3\x84XXNONREF\r\n")
                                                    << QByteArray(":61:110523D1,00NAeXNONREF\r\n");
    // Line breaks of the input are kept: the break before "B?30X" stands where it was, although
    // both parts would fit in one line.
    QTest::newRow("supplementary details and :86: lines")
        << QByteArray(":61:110523D1,00NTRFNONREF\r\n/OCMT/EUR1,00/\r\n:86:166?00GUTSCHRIFT?20SVWZ+A\r\nB?30X\r\n")
        << QByteArray(":61:110523D1,00NTRFNONREF\r\n/OCMT/EUR1,00/\r\n:86:166?00GUTSCHRIFT?20SVWZ+A\r\nB?30X\r\n");
    // The second :86: of the entry goes on as a line of the first. Its text starts with ":20:",
    // which would be a field there, so the colon gives way to a full stop.
    QTest::newRow("a line that would read as a field") << QByteArray(":61:110523D1,00NTRFNONREF\r\n:86:one\r\n:86::20:X\r\n")
                                                       << QByteArray(":61:110523D1,00NTRFNONREF\r\n:86:one\r\n.20:X\r\n");
    // A line with nothing but a hyphen ends the statement, and all that follows would be lost to a
    // reader. The full stop in front prevents it.
    QTest::newRow("a line that would end the statement") << QByteArray(":61:110523D1,00NTRFNONREF\r\n:86:one\r\n:86: -\r\n")
                                                         << QByteArray(":61:110523D1,00NTRFNONREF\r\n:86:one\r\n.-\r\n");
}

void TestMt940Writer::writesMt940BackAsItWas()
{
    QFETCH(QByteArray, entries);
    QFETCH(QByteArray, written);
    const QByteArray text = kbc::test::statementText("C110522EUR100,00", entries, "C110523EUR99,00");
    const std::vector<Statement> read = kbc::test::readAll(text);
    QCOMPARE(read.size(), std::size_t(1));

    const Written out = write(read.front());

    QVERIFY2(out.ok, qPrintable(out.errors.join(u'\n')));
    // Builds the expected text with the same helper as the input, so the fields around the entries
    // have to come back byte for byte too.
    QCOMPARE(out.text, kbc::test::statementText("C110522EUR100,00", written, "C110523EUR99,00"));
}

// The number 300 is meant to spread the statements over several batches of work. The rows with an
// unwritable one put the gap at the start or in the middle, where order and separators are most
// easily lost.
void TestMt940Writer::writesTheSameThroughThePipe_data()
{
    QTest::addColumn<int>("statements");
    QTest::addColumn<int>("unwritable"); // the one without an account, or -1
    QTest::addColumn<bool>("swift");     // FIN messages, a CR LF between two
    QTest::addColumn<bool>("sizesVary"); // 1 to 5 entries, so that a smaller statement fills a larger one's room

    QTest::newRow("none") << 0 << -1 << false << false;
    QTest::newRow("one") << 1 << -1 << false << false;
    QTest::newRow("over several batches") << 300 << -1 << false << false;
    QTest::newRow("one that cannot be written among them") << 300 << 170 << false << false;
    QTest::newRow("SWIFT form") << 300 << -1 << true << false;
    // Without the first message the second one opens the text and must not be preceded by a CR LF.
    QTest::newRow("SWIFT form, the first cannot be written") << 300 << 0 << true << false;
    QTest::newRow("statements of different sizes") << 300 << -1 << false << true;
    QTest::newRow("statements of different sizes, one cannot be written") << 300 << 41 << false << true;
}

// Written on the pipe's thread, or by the threads that read the pieces (each on a thread
// of its own here, finishing in any order), the statements give the text and the
// problems, in their order, that writing them one by one gives.
void TestMt940Writer::writesTheSameThroughThePipe()
{
    QFETCH(int, statements);
    QFETCH(int, unwritable);
    QFETCH(bool, swift);
    QFETCH(bool, sizesVary);
    std::vector<Statement> given;
    for (int i = 0; i < statements; ++i) {
        CamtStatement camt;
        const std::string number = std::to_string(i);
        camt.s.line = 10 * i + 1;
        camt.s.reference = {10 * i + 4, camt.keep("STMT-" + number)};
        camt.details().debtor.name = camt.keep("J\u00f6rg M\u00fcller " + number); // spelt out, with a warning
        // Adds (i * 7) % 5 further entries: none for the first statement, then 2, 4, 1, 3, and so
        // on again. Neighbours therefore differ in size, and each has 1 to 5 entries.
        for (int more = 0; sizesVary && more < (i * 7) % 5; ++more) {
            // A copy, because `camt.entry()` refers into the list that grows below.
            Transaction entry = camt.entry();
            entry.amount = Amount{100 * (more + 1), 2};
            entry.bankReference = camt.keep("REF-" + number + "-" + std::to_string(more));
            camt.s.transactions.push_back(entry);
        }
        if (i == unwritable)
            camt.s.account = {};
        // The copy has to hold its texts by itself, since `camt` and its statement are gone after
        // each round.
        given.push_back(camt.s);
    }
    Mt940Options options;
    options.form = swift ? Mt940Form::Swift : Mt940Form::Sta;
    ProblemList oneByOne(1000);
    QByteArray expected;
    // The result is ignored on purpose: an unwritable statement adds nothing to the text, only its
    // error to the list, and both belong to what is expected.
    for (const Statement& statement : given)
        writeMt940(statement, options, expected, oneByOne);
    const std::vector<Problem> expectedProblems = oneByOne.take();

    ProblemList inPieces(1000);
    QByteArray pieced;
    // The first argument plays the part of the reader: it is given a way to get a visitor for each
    // piece, feeds the statements and reports each piece as done. The last one takes the finished
    // bytes.
    const StreamedExport exported = exportMt940(
        [&](const PieceVisitors& visitorFor) {
            // With 300 statements this makes 43 pieces, the last with six. With none there are no
            // pieces and no threads, and the text stays empty.
            constexpr std::size_t kPerPiece = 7;
            std::vector<StatementVisitor> visitors;
            // All visitors are made on this thread and in the order of the pieces before any
            // reader starts. The threads then only use the vector, which no longer grows under
            // them.
            for (std::size_t first = 0; first < given.size(); first += kPerPiece)
                visitors.push_back(visitorFor(visitors.size(), {}));
            std::vector<std::thread> readers;
            // Starts with the last piece, so that the later pieces tend to be ready before the
            // earlier ones. The comparison below holds only if the export puts them back in order.
            for (std::size_t piece = visitors.size(); piece-- > 0;) {
                // The number of the piece is captured by value because the loop goes on counting;
                // the rest is shared by reference and outlives the threads.
                readers.emplace_back([&, piece] {
                    for (std::size_t i = piece * kPerPiece; i < std::min(given.size(), (piece + 1) * kPerPiece); ++i)
                        visitors[piece](given[i]);
                    // Comes after the last statement of the piece and from the thread that read
                    // it.
                    visitorFor.done(piece, true);
                });
            }
            // The threads use local variables by reference, so they must end before this function
            // returns. Destroying a thread that was not joined would also end the program.
            for (std::thread& reader : readers)
                reader.join();
            return CheckSummary{};
        },
        options, inPieces, 1000, [&](std::string_view bytes) {
            pieced.append(bytes.data(), qsizetype(bytes.size()));
            return true;
        });
    QVERIFY(exported.written);
    QCOMPARE(pieced, expected);
    // Compares whole problems, not just their messages, so the line numbers have to match too.
    QCOMPARE(inPieces.take(), expectedProblems);

    ProblemList piped(1000);
    QByteArray text;
    {
        Mt940Pipe pipe(options, piped);
        // Goes last in the test, as it empties the statements of `given` one after another.
        for (Statement& statement : given) {
            pipe.add(statement);
            // Clears the statement while the pipe may still be at work on it elsewhere. The text
            // can only come out right if `add` took all it needs before it returned.
            statement = Statement(); // as a reader reuses its statement
        }
        // Called once, after the last `add`; it hands back the whole text. The problems are
        // compared only after the block, when the pipe is gone.
        text = pipe.finish();
    }

    QCOMPARE(text, expected);
    QCOMPARE(piped.take(), expectedProblems);
}

// Supplies a main function without a GUI, so the test runs on machines without a display. The
// include after it brings in the code that moc generates for a Q_OBJECT class defined in a source
// file.
QTEST_GUILESS_MAIN(TestMt940Writer)
#include "tst_mt940_writer.moc"
