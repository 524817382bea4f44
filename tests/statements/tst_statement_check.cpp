// The check: one small statement for each rule with the message it must give, the
// bounded list of problems, and the real statements of tests/data with their figures
// worked out by hand.

#include "statements/statement_check.h"
#include "tests/statements/statement_texts.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QTest>

#include <new>

using namespace Qt::StringLiterals;
using kbc::test::statementText;

namespace {

// A credit of 100,00 EUR on 22 May 2011. Rows that vary only the entries or the closing balance
// pass it, and the sums in their messages start from 100,00.
const QByteArray kOpening = "C110522EUR100,00";
const QByteArray kClosing = "C110523EUR100,00";
// The amount 0, leaves the opening and closing balances equal, so a row can add this entry without
// also getting a balance error. The CR LF belongs to it because the next field follows directly.
const QByteArray kEntry = ":61:110524C0,N192NONREF\r\n";

// The statement with its line starting with `prefix` left out.
QByteArray without(QByteArray text, const QByteArray& prefix)
{
    // Searching for the LF and the prefix together finds it only at the start of a line; the + 1
    // then steps past that LF. The first line has no LF before it, hence the separate startsWith.
    // The prefix must occur: with indexOf giving -1, -1 + 1 = 0 would take out the first line
    // instead.
    const qsizetype at = text.startsWith(prefix) ? 0 : text.indexOf("\n" + prefix) + 1;
    // Removes up to and including the LF, so the lines after it move up by one and the expected
    // line numbers count without it.
    return text.remove(at, text.indexOf('\n', at) + 1 - at);
}

// Works on its own copy, so a shared text such as `plain` stays as it is for the next row.
// QByteArray::replace changes every occurrence, so `line` has to be long enough to match only what
// is meant.
QByteArray replaced(QByteArray text, const QByteArray& line, const QByteArray& by) { return text.replace(line, by); }

// Statements of 3,000 accounts, then the next of each in the same order, the one of account
// 137 opening with 90,00 where the one before closed with 100,00: more accounts than a
// piece, or a shard of the accounts linked across pieces, first has room for, so that each
// is found again after they have been moved.
QByteArray manyAccounts()
{
    // Must stay above 137, and the line numbers 18826 and 827 expected by findsProblems_data()
    // depend on it: the second round starts after 3000 * 6 = 18000 lines.
    constexpr int kAccounts = 3000;
    QByteArray text;
    for (int round = 0; round < 2; ++round) {
        // The whole first round comes before the second, so 2,999 other accounts lie between the
        // two statements of any one account.
        for (int account = 0; account < kAccounts; ++account) {
            // Used for both the opening and the closing balance of the second round, so the
            // statement of account 137 still adds up by itself and breaks only the link to the one
            // before.
            const QByteArray balance = round == 1 && account == 137 ? "EUR90,00" : "EUR100,00";
            // The first round closes on 110523 with 100,00 and the second opens on that date,
            // which is what makes the two follow each other.
            const QByteArray statement =
                round == 0 ? statementText() : statementText("C110523" + balance, {}, "C110524" + balance);
            // Swaps the ten digits of the account for ten others, so 137 gives NL71RABO1000000137.
            // Starting at 1000000000 keeps the number of digits the same for each account.
            text += replaced(statement, "0123456789", QByteArray::number(1000000000 + account));
        }
    }
    return text;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like another with _data added fills
// the table of rows for it. The two names must therefore change together.
class TestStatementCheck : public QObject {
    Q_OBJECT

private slots:
    void findsProblems_data();
    void findsProblems();
    void countsEveryProblemKeepsTheFirst_data();
    void countsEveryProblemKeepsTheFirst();
    void checksRealStatements_data();
    void checksRealStatements();
    void readsInPiecesAsWhole_data();
    void readsInPiecesAsWhole();
    void passesOnAVisitorsFailure();
};

// A row expects the complete list of problems, each as "line: severity: rule: message". A text
// must therefore be faultless apart from what its row is about, and a rule that starts to report
// more breaks rows that seem to have nothing to do with it.
void TestStatementCheck::findsProblems_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("problems");

    // Lines of statementText(): 1 :20:, 2 :25:, 3 :28C:, 4 :60F:, then the entries, the :62F: and "-".
    const QByteArray plain = statementText();
    // An empty list is an expectation too: the check must stay silent on this text.
    QTest::newRow("adds up: nothing to say") << statementText(kOpening, kEntry) << QStringList{};
    // The debit mark makes the opening balance negative: -10,00 + 10,00 = 0,00.
    QTest::newRow("debit opening balance adds up")
        << statementText("D110522EUR10,00", ":61:110524C10,00N192NONREF\r\n", "C110523EUR0,00") << QStringList{};

    QTest::newRow("balances do not add up")
        << statementText("C110522EUR3236,28", ":61:110524D2359,44NTRFNONREF\r\n", "C110523EUR876,83")
        << QStringList{u"6: error: balance: balances do not add up: opening 3236,28 + entries -2359,44 = 876,84, "
                       "closing says 876,83 (difference 0,01)"_s};
    // RD reverses a debit and so counts as a credit: -0,5 + 2 = 1,5. The one decimal of 0,5 is the
    // most given here, so the whole numbers are shown as 100,0 as well.
    QTest::newRow("balances: figures as precise as the most precise")
        << statementText("C110522EUR100,", ":61:110524D0,5N192NONREF\r\n:61:110524RD2,N192NONREF\r\n", "C110523EUR100,")
        << QStringList{u"7: error: balance: balances do not add up: opening 100,0 + entries 1,5 = 101,5, "
                       "closing says 100,0 (difference 1,5)"_s};

    // Amounts of different decimals are added at the same point: 100 + 0.5 is 100.50.
    QTest::newRow("balances: whole opening, half entry, closing in cents")
        << statementText("C110522EUR100,", ":61:110524C0,5N192NONREF\r\n", "C110523EUR100,50") << QStringList{};
    // 100,50 - 0,5 = 100,00, which must equal a closing balance written without decimals.
    QTest::newRow("balances: opening in cents, half entry, whole closing")
        << statementText("C110522EUR100,50", ":61:110524D0,5N192NONREF\r\n", "C110523EUR100,") << QStringList{};
    // Taking the 5 of 0,5 for five cents would give exactly 100,05 and hide the error, so the row
    // expects the difference of 0,45.
    QTest::newRow("balances: 100 + 0.5 is not 100.05")
        << statementText("C110522EUR100,", ":61:110524C0,5N192NONREF\r\n", "C110523EUR100,05")
        << QStringList{u"6: error: balance: balances do not add up: opening 100,00 + entries 0,50 = 100,50, "
                       "closing says 100,05 (difference 0,45)"_s};
    QTest::newRow("no :20:") << without(plain, ":20:").prepend("ABNANL2A\r\n") // the statement starts at :25:
                             << QStringList{u"2: error: missing-field: statement has no :20: reference"_s};
    QTest::newRow("no :25:") << without(plain, ":25:") << QStringList{u"1: error: missing-field: statement has no :25: account"_s};
    QTest::newRow("no :28C:") << without(plain, ":28C:")
                              << QStringList{u"1: error: missing-field: statement has no :28C: statement number"_s};
    QTest::newRow("no opening balance")
        << without(plain, ":60F:") << QStringList{u"1: error: missing-field: statement has no :60F: opening balance"_s};
    QTest::newRow("no closing balance")
        << without(plain, ":62F:") << QStringList{u"5: error: missing-field: statement has no :62F: closing balance"_s}; // where it should stand
    QTest::newRow("fragment: a lone :61:")
        << kEntry
        << QStringList{u"1: error: missing-field: statement has no :20: reference"_s,
                       u"1: error: missing-field: statement has no :25: account"_s,
                       u"1: error: missing-field: statement has no :28C: statement number"_s,
                       u"1: error: missing-field: statement has no :60F: opening balance"_s,
                       u"2: error: missing-field: statement has no :62F: closing balance"_s};

    // Six digits in the form YYMMDD, but 30 February is in no calendar. The next row has letters
    // in the date and gets the other message.
    QTest::newRow("date 300230") << statementText("C300230EUR100,00")
                                 << QStringList{u"4: error: date: opening balance date 300230 does not exist"_s};
    QTest::newRow("date with letters") << statementText("C11AB22EUR100,00")
                                       << QStringList{u"4: error: date: opening balance date 11AB22 is not a date (YYMMDD)"_s};
    // The date 110228 before it is valid; only the four digits of the entry date, month 02 and day
    // 30, are at fault.
    QTest::newRow("entry date 0230")
        << statementText(kOpening, ":61:1102280230C0,N192NONREF\r\n")
        << QStringList{u"5: error: date: statement line entry date 0230 does not exist"_s};
    QTest::newRow("balance mark") << statementText("X110522EUR100,00")
                                  << QStringList{u"4: error: mark: opening balance mark X is not C or D"_s};
    QTest::newRow("statement line mark")
        << statementText(kOpening, ":61:110524X9,N192NONREF\r\n")
        << QStringList{u"5: error: mark: statement line mark X is not C, D, RC or RD"_s};
    // The three characters after the date are taken as the currency, EU1, and 100,00 remains as
    // the amount, so the amount gets no error of its own.
    QTest::newRow("currency") << statementText("C110522EU1100,00")
                              << QStringList{u"4: error: currency: opening balance currency EU1 is not three letters"_s};
    // An opening balance that cannot be read is left out of the sums: the closing balance gets no
    // second error for not matching.
    QTest::newRow("amount with a point")
        << statementText("C110522EUR100.00")
        << QStringList{u"4: error: amount: opening balance amount 100.00 is not a number (digits with one decimal comma)"_s};
    // Read as 0,5 the entry would make 100,50 against a closing balance of 100,00. That only one
    // error is expected shows that no sum is checked with a faulty amount.
    QTest::newRow("amount ,5") << statementText(kOpening, ":61:110524C,5N192NONREF\r\n")
                               << QStringList{u"5: error: amount: statement line amount ,5 has no digit before its decimal comma"_s};
    // The value stops after the currency. One error tells of the whole form, in place of one for
    // the empty amount.
    QTest::newRow("balance too short") << statementText("C110522EUR")
                                       << QStringList{u"4: error: form: opening balance C110522EUR is too short: it needs a "
                                                      "mark, a date, a currency and an amount"_s};
    QTest::newRow("statement line type")
        << statementText(kOpening, ":61:110524C0,X192NONREF\r\n")
        << QStringList{u"5: error: form: statement line type X192 is not N, F or S and three characters"_s};
    // As ING writes them in every file: plainly meant, told once for the statement.
    QTest::newRow("statement line type ending in a blank")
        << statementText(kOpening, ":61:100722C0,NOV NONREF\r\n")
        << QStringList{u"5: warning: type-blank: statement line type NOV ends in a blank: it is read as NOV"_s};
    QTest::newRow("statement line types ending in a blank: one warning, at the first")
        << statementText(kOpening, ":61:100722C0,NTRFNONREF\r\n:61:100722C0,NVZ NONREF\r\n:86:x\r\n:61:100722C0,NOV NONREF\r\n")
               + statementText("C110523EUR100,00", ":61:100722C0,NGT NONREF\r\n", "C110524EUR100,00")
        << QStringList{u"6: warning: type-blank: 2 statement line types end in a blank (the first: NVZ): each is read without it"_s,
                       u"15: warning: type-blank: statement line type NGT ends in a blank: it is read as NGT"_s};
    // Only a blank at the end is forgiven with a warning; with one before the last letter the type
    // is an error.
    QTest::newRow("statement line type with a blank inside")
        << statementText(kOpening, ":61:100722C0,N V NONREF\r\n")
        << QStringList{u"5: error: form: statement line type N V has a blank: it is N, F or S and three characters"_s};
    // The funds code R does not fit PLN, whose last letter is N, yet nothing is said of it: an
    // entry whose amount cannot be read gets that one error. The closing balance is 100,00 - 52,58
    // = 47,42.
    QTest::newRow("amount with a point: one error, no funds code, no type")
        << statementText("C110522PLN100,00", ":61:1105240524DR52.58NTRFNONREF\r\n", "C110523PLN47,42")
        << QStringList{u"5: error: amount: statement line amount 52.58 is not a number (digits with one decimal comma)"_s};
    // The closing balance is what 100,00 + 500 would give, but an amount without its comma is not
    // used in a sum, whichever way that sum would come out.
    QTest::newRow("amount without a comma: no balance guessed")
        << statementText(kOpening, ":61:1407290729C500NTRFNONREF\r\n", "C110523EUR600,00")
        << QStringList{u"5: error: amount: statement line amount 500 has no decimal comma"_s};
    // The amount is exported as written; nothing is added up or compared with it.
    QTest::newRow("closing balance without a currency: no difference invented")
        << statementText(kOpening, {}, "C140220105000,00")
        << QStringList{u"5: error: currency: closing balance has no currency before its amount 105000,00"_s};
    QTest::newRow("opening balance without a currency: not compared with the one before")
        << statementText() + statementText("C11052390,00")
        << QStringList{u"10: error: currency: opening balance has no currency before its amount 90,00"_s};
    // Letters do follow the date here, so the currency counts as given but wrong, unlike the rows
    // above where a digit follows at once and the currency counts as absent.
    QTest::newRow("balance with a currency of letters and digits")
        << statementText(kOpening, {}, "C110523EU1100,00")
        << QStringList{u"5: error: currency: closing balance currency EU1 is not three letters"_s};
    // Thirteen digits, the comma and two decimals make 16. Both balances are over the limit but
    // equal, so only their length is told.
    QTest::newRow("amount of 16 characters")
        << statementText("C110522EUR1234567890100,00", {}, "C110523EUR1234567890100,00")
        << QStringList{u"4: error: amount: opening balance amount 1234567890100,00 is longer than 15 characters"_s,
                       u"5: error: amount: closing balance amount 1234567890100,00 is longer than 15 characters"_s};
    // Also 16 characters, but 100,00 without the zeros would fit, so this is a warning. The amount
    // is still used: it adds up with the closing balance of 100,00.
    QTest::newRow("amount of 16 characters with its leading zeros")
        << statementText("C110522EUR0000000000100,00")
        << QStringList{u"4: warning: amount: opening balance amount 0000000000100,00 is longer than 15 characters (with its "
                       "leading zeros)"_s};
    // 9 + 1 + 7 = 17 characters, one more than allowed. The rows for :21: and for the two
    // references of an entry also use 17, to hold the limit at its edge.
    QTest::newRow(":20: of 17 characters")
        << replaced(plain, ":20:STATEMENT", ":20:STATEMENT-1234567")
        << QStringList{u"1: error: form: :20: reference STATEMENT-1234567 is longer than 16 characters"_s};
    QTest::newRow(":21: of 17 characters")
        << replaced(plain, ":25:", ":21:RELATED-123456789\r\n:25:")
        << QStringList{u"2: error: form: :21: related reference RELATED-123456789 is longer than 16 characters"_s};
    // The customer reference ends at the "//", so BANK does not count towards its 17 characters.
    QTest::newRow("customer reference of 17 characters")
        << statementText(kOpening, ":61:110524C0,NTRF20131209-12345678//BANK\r\n")
        << QStringList{u"5: error: form: statement line customer reference 20131209-12345678 is longer than 16 characters"_s};
    QTest::newRow("bank reference of 17 characters")
        << statementText(kOpening, ":61:110524C0,NTRFNONREF//20131209-12345678\r\n")
        << QStringList{u"5: error: form: statement line bank reference 20131209-12345678 is longer than 16 characters"_s};
    QTest::newRow("closing balance given twice")
        << replaced(plain, ":62F:C110523EUR100,00\r\n", ":62F:C110523EUR100,00\r\n:62F:C110523EUR90,00\r\n")
        << QStringList{u"6: error: duplicate-field: field :62F: is given twice in one statement: the first, on line 5, is kept"_s};
    QTest::newRow("account given twice")
        << replaced(plain, ":28C:", ":25:NL71RABO0123456780\r\n:28C:")
        << QStringList{u"3: error: duplicate-field: field :25: is given twice in one statement: the first, on line 2, is kept"_s};
    // The second opening balance of 90,00 must not enter the sum, or the closing balance of 100,00
    // would no longer match.
    QTest::newRow("opening balance given twice")
        << replaced(plain, ":62F:", ":60F:C110522EUR90,00\r\n:62F:")
        << QStringList{u"5: error: duplicate-field: field :60F: is given twice in one statement: the first, on line 4, is kept"_s};
    // The blanks are dropped before the values are examined, so neither the statement number nor
    // the amount gets an error for its form.
    QTest::newRow("trailing blanks")
        << replaced(replaced(plain, ":60F:C110522EUR100,00", ":60F:C110522EUR100,00 "), ":28C:00042/1", ":28C:00042   ")
        << QStringList{u"3: warning: trailing-blanks: :28C: value ends in blanks: it is read without them"_s,
                       u"4: warning: trailing-blanks: :60F: value ends in blanks: it is read without them"_s};
    // With a :34F: floor limit the report needs no opening or closing balance, so no missing field
    // is expected. The currency to compare with then comes from the floor limit: R is not the N of
    // PLN, and the :90C: in EUR is told as well.
    QTest::newRow("funds code, interim report without an opening balance")
        << QByteArray(":20:INTERIM\r\n:25:1234567890\r\n:28C:1/1\r\n:34F:PLND0,\r\n:61:1405070507CR5,NTRFNONREF\r\n"
                      ":90C:1EUR5,\r\n-\r\n")
        << QStringList{u"5: error: other-currency: statement line funds code R is not the last letter of the :34F: floor limit's currency PLN"_s,
                       u"6: error: other-currency: :90C: credit entries is in EUR, the :34F: floor limit in PLN"_s};
    QTest::newRow("statement number")
        << replaced(plain, ":28C:00042/1", ":28C:42A/1")
        << QStringList{u"3: error: form: statement number 42A/1 is not a number with an optional /sequence"_s};
    QTest::newRow("empty account") << replaced(plain, ":25:NL71RABO0123456789", ":25:")
                                   << QStringList{u"2: error: form: :25: account is empty"_s};

    QTest::newRow("closing balance in another currency")
        << statementText(kOpening, {}, "C110523USD100,00")
        << QStringList{u"5: error: other-currency: closing balance is in USD, the opening balance in EUR"_s};
    // The letter after the mark C is the funds code. It is compared with the last letter of the
    // currency, the R of EUR, and D differs.
    QTest::newRow("statement line in another currency")
        << statementText(kOpening, ":61:110524CD0,N192NONREF\r\n")
        << QStringList{u"5: error: other-currency: statement line funds code D is not the last letter of the opening "
                       "balance's currency EUR"_s};
    QTest::newRow("text after the last statement")
        << plain + "ABNANL2A\r\n-\r\n" << QStringList{u"7: error: trailing-text: text after the last statement is not a trailer"_s};
    // The end of a SWIFT block, an empty line and the control character 03 may follow the last
    // statement without a word.
    QTest::newRow("trailers after the last statement") << plain + "-}{5:}\r\n\r\n\x03" << QStringList{};
    // The closing balance still comes after this "-", so the statement goes on and is complete. In
    // the next row a new :20: follows the "-", which makes it the end of a statement without a
    // closing balance.
    QTest::newRow("a \"-\" inside a statement")
        << replaced(plain, ":62F:", "-\r\n:62F:")
        << QStringList{u"5: warning: separator: a \"-\" line inside a statement, before its closing balance: it is read as a separator"_s};
    QTest::newRow("a \"-\" ends a statement without a closing balance")
        << without(plain, ":62F:") + plain
        << QStringList{u"5: error: missing-field: statement has no :62F: closing balance"_s};
    QTest::newRow("^Z between files")
        << plain + "\x1A" + plain
        << QStringList{u"7: warning: end-of-file-mark: a DOS end-of-file mark (^Z) between files: it is read as a separator"_s};
    // At the very end of a text the mark is expected and separates nothing, so there is no
    // warning.
    QTest::newRow("a lone ^Z at the end") << plain + "\x1A" << QStringList{};
    QTest::newRow("CR line ends")
        << QByteArray(plain).replace("\r\n", "\r")
        << QStringList{u"1: warning: line-ends: the lines end in a bare CR instead of CR LF: they are read as lines"_s};
    QTest::newRow(":NS: after :28C:")
        << replaced(plain, ":60F:", ":NS:22Kontoauszug\r\n:60F:")
        << QStringList{u"4: warning: non-standard: field :NS: is not a standard field: it is kept as text of the field before it"_s};
    QTest::newRow("a third :61: line")
        << statementText(kOpening, ":61:110524C0,N192NONREF\r\ndetails\r\nmore\r\n")
        << QStringList{u"7: warning: statement-line-lines: statement line has more than two lines: this one is kept in its "
                       "supplementary details"_s};
    QTest::newRow("ING :86: wrapped at :00:")
        << statementText(kOpening, kEntry + ":86:/TRTP/SEPA OVERBOEKING/REMI/BETALING 12:00\r\n:00:00/EREF/NOTPROVIDED\r\n")
        << QStringList{u"7: warning: continuation: line starts like a field :00: but goes on with the information before: it is "
                       "read as its text"_s};
    QTest::newRow(":61: wrapped before its amount")
        << statementText(kOpening, ":61:1105240524DR\r\n0,NTRFNONREF\r\n")
        << QStringList{u"6: warning: wrapped-line: statement line is wrapped before its amount: this line is read as its rest"_s};
    QTest::newRow(":86: wrapped after its colon")
        << statementText(kOpening, kEntry + ":\r\n86:text\r\n")
        << QStringList{u"6: warning: wrapped-line: a field is wrapped after its first colon: this line and the next are read as one"_s};
    QTest::newRow("text inside a statement")
        << replaced(plain, "\r\n:28C:", "\r\nABNANL2A\r\n:28C:")
        << QStringList{u"3: error: stray-text: this line belongs to no field"_s};
    // A text of no lines still gets a line number, 1, and only this error: with no statement there
    // are no missing fields to list.
    QTest::newRow("no statement: empty") << QByteArray() << QStringList{u"1: error: no-statement: the text holds no statement"_s};
    QTest::newRow("no statement: headers only")
        << QByteArray("ABNANL2A\r\n940\r\n") << QStringList{u"1: error: no-statement: the text holds no statement"_s};

    // Holds 61 characters. Adding ABCD makes 65 and ABCDE 66. The tag is not counted in the
    // length: ":86:" with 61 + 5 characters is told as 66, not 70.
    const QByteArray sixtyFive(61, 'X');
    // The second line has no tag and reaches the limit exactly with 61 + 4 = 65.
    QTest::newRow("65 characters") << statementText(kOpening, kEntry + ":86:" + sixtyFive + "\r\n" + sixtyFive + "ABCD\r\n")
                                   << QStringList{};
    QTest::newRow("66 characters")
        << statementText(kOpening, kEntry + ":86:" + sixtyFive + "ABCDE\r\n")
        << QStringList{u"6: warning: line-length: line is 66 characters long, at most 65 are allowed"_s};
    // 66 bytes: the umlaut is one character of two.
    QTest::newRow("65 characters with an umlaut")
        << statementText(kOpening, kEntry + ":86:" + sixtyFive + "\r\n" + QByteArray(64, 'X') + "\xc3\x84\r\n")
        << QStringList{u"7: warning: character-set: character '\u00C4' (U+00C4) is outside the SWIFT character set"_s};
    // The literal is split after \x9f because a hex escape takes in every hex digit that follows
    // it, and the "e" of the word is one.
    QTest::newRow("character outside the SWIFT set")
        << statementText(kOpening, kEntry + ":86:Tankstelle Leipziger Stra\xc3\x9f" "e\r\n")
        << QStringList{u"6: warning: character-set: character 'ß' (U+00DF) is outside the SWIFT character set"_s};
    // A control character has nothing to show between quotes, so the message gives only its code.
    QTest::newRow("tab") << statementText(kOpening, kEntry + ":86:GPSEOUL\tMPBZ\r\n")
                         << QStringList{u"6: warning: character-set: character (U+0009) is outside the SWIFT character set"_s};
    QTest::newRow("seven lines of information")
        << statementText(kOpening, kEntry + ":86:1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n")
        << QStringList{u"12: warning: information-lines: information has more than six lines"_s};
    QTest::newRow("bare LF line ends")
        << QByteArray(plain).replace("\r\n", "\n")
        << QStringList{u"1: warning: line-ends: 6 lines end in a bare LF instead of CR LF: \"Format text\" fixes them"_s};
    QTest::newRow("one bare LF")
        << replaced(plain, ":25:NL71RABO0123456789\r\n", ":25:NL71RABO0123456789\n")
        << QStringList{u"2: warning: line-ends: 1 line ends in a bare LF instead of CR LF: \"Format text\" fixes it"_s};
    QTest::newRow(":28: value Add Zeros fills")
        << replaced(plain, ":28C:00042/1", ":28:7")
        << QStringList{u"3: warning: add-zeros: :28: value 7 is shorter than ten digits: \"Add Zeros\" fills it"_s};
    // Nine digits, one short of ten.
    QTest::newRow(":25: value Add Zeros fills")
        << replaced(plain, ":25:NL71RABO0123456789", ":25:517852257")
        << QStringList{u"2: warning: add-zeros: :25: value 517852257 is shorter than ten digits: \"Add Zeros\" fills it"_s};
    // Ten digits need no zeros, and 12/3 is not made of digits alone, so neither value is told.
    QTest::newRow("values Add Zeros leaves") << replaced(replaced(plain, ":28C:00042/1", ":28:0000000007"), ":25:NL71RABO0123456789", ":25:12/3")
                                             << QStringList{};
    // The amount of this field is no number either, but the value of an unknown field is not
    // examined: only the field is told.
    QTest::newRow("unknown field")
        << replaced(plain, ":62F:", ":65F:Dnullnull7414,3\r\n:62F:")
        << QStringList{u"5: warning: unknown-field: field :65F: is not a field of a statement; it is left out of the export"_s};

    // Opens on the date and with the amount `plain` closes with, so the rows below can break the
    // link by changing one thing.
    const QByteArray next = statementText("C110523EUR100,00", {}, "C110524EUR100,00");
    QTest::newRow("next statement opens with the closing balance") << plain + next << QStringList{};
    QTest::newRow("next statement opens with another balance")
        << plain + replaced(next, "C110523EUR100,00", "C110523EUR90,00").replace("C110524EUR100,00", "C110524EUR90,00")
        << QStringList{u"10: warning: continuity: opening balance EUR 90,00 is not the closing balance EUR 100,00 of the "
                       "account's statement before (line 5)"_s};
    // Statements are linked by account and currency together: USD 90,00 is not held against EUR
    // 100,00 of the same account.
    QTest::newRow("statements of another currency of the account")
        << plain + replaced(next, "C110523EUR100,00", "C110523USD90,00").replace("C110524EUR100,00", "C110524USD90,00")
        << QStringList{};
    // Six lines a statement: the 3,137th opens on line 18826, the 137th closed on line 827.
    QTest::newRow("one of many accounts opens with another balance")
        << manyAccounts()
        << QStringList{u"18826: warning: continuity: opening balance EUR 90,00 is not the closing balance EUR 100,00 of the "
                       "account's statement before (line 827)"_s};
    // RABO1 makes it another account, so the 90,00 has no statement before it to be compared with.
    QTest::newRow("statements of other accounts")
        << plain + replaced(next, "C110523EUR100,00", "C110523EUR90,00").replace("C110524EUR100,00", "C110524EUR90,00").replace("RABO0", "RABO1")
        << QStringList{};

    const QByteArray interim = ":20:INTERIM\r\n:25:123456789\r\n:28C:1/1\r\n:34F:EURD0,\r\n:13D:1405071512+0200\r\n"
                               ":61:1405070507C500,NTRFNONREF\r\n:61:1405070507D7,50NTRFNONREF\r\n"
                               ":90D:1EUR7,50\r\n:90C:1EUR500,\r\n-\r\n";
    QTest::newRow("interim report") << replaced(interim, ":25:123456789", ":25:1234567890") << QStringList{};
    QTest::newRow("interim report: debit entries")
        << replaced(interim, ":25:123456789", ":25:1234567890").replace(":90D:1EUR7,50", ":90D:2EUR7,51")
        << QStringList{u"8: error: balance: :90D: debit entries says 2 entries, the report has 1"_s,
                       u"8: error: balance: :90D: debit entries says 7,51, the entries add up to 7,50"_s};
    QTest::newRow("interim report: one entry said, two given")
        << replaced(interim, ":25:123456789", ":25:1234567890")
               .replace(":61:1405070507C500,NTRFNONREF\r\n", ":61:1405070507C250,NTRFNONREF\r\n:61:1405070507C250,NTRFNONREF\r\n")
        << QStringList{u"10: error: balance: :90C: credit entries says 1 entry, the report has 2"_s};
    // The entry of 0,00 changes no sum but raises the count of debits to two, so the count must go
    // by the mark and not by the amount.
    QTest::newRow("interim report: a debit of nothing is still a debit")
        << replaced(interim, ":25:123456789", ":25:1234567890")
               .replace(":61:1405070507D7,50NTRFNONREF\r\n", ":61:1405070507D7,50NTRFNONREF\r\n:61:1405070507D0,00NTRFNONREF\r\n")
               .replace(":90D:1EUR7,50", ":90D:2EUR7,50")
        << QStringList{};
    // The account of the first is joined by the reader; the second is compared with it.
    QTest::newRow("continuity after an account wrapped after its colon")
        << replaced(statementText(), ":25:", ":\r\n25:") + statementText("C110523EUR90,00", {}, "C110524EUR90,00")
        << QStringList{u"2: warning: wrapped-line: a field is wrapped after its first colon: this line and the next are read as one"_s,
                       u"11: warning: continuity: opening balance EUR 90,00 is not the closing balance EUR 100,00 of the account's statement before (line 6)"_s};
    // The ten digits are a good date and time; only the time zone is left off.
    QTest::newRow("interim report: date and time")
        << replaced(interim, ":25:123456789", ":25:1234567890").replace("1405071512+0200", "1405071512")
        << QStringList{u"5: error: form: :13D: date and time 1405071512 is not YYMMDDHHMM and a time zone (+hhmm)"_s};
}

// Runs once for each row above. It compares the list as a whole, so the order of the problems and
// their line numbers count too.
void TestStatementCheck::findsProblems()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, problems);

    const kbc::statements::CheckSummary summary = kbc::statements::checkStatementText(text);

    // Compared before the counts, so that a failing row shows the wrong message and not just a
    // number.
    QCOMPARE(kbc::test::problemLines(summary), problems);
    // filter() keeps the strings that contain the text. The colons and blanks around "error" match
    // the severity field and not the word inside a message.
    const qsizetype errors = problems.filter(u": error: "_s).size();
    QCOMPARE(summary.errors, errors);
    // There are two severities here, so whatever is expected and is not an error must be counted
    // as a warning.
    QCOMPARE(summary.warnings, problems.size() - errors);
}

// The limit bounds the list of problems, not the counts. The rows stand at its edges: nothing
// kept, one kept, and an odd number that ends between the two problems of a statement.
void TestStatementCheck::countsEveryProblemKeepsTheFirst_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("bareLfs"); // then a warning of the whole text's line ends comes first

    QTest::newRow("none kept") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("fewer than there are") << 7 << false;
    QTest::newRow("more than there are") << 1000 << false;
    QTest::newRow("none kept, bare LFs") << 0 << true;
    QTest::newRow("one, bare LFs") << 1 << true;
    QTest::newRow("fewer than there are, bare LFs") << 7 << true;
    QTest::newRow("more than there are, bare LFs") << 1000 << true;
}

void TestStatementCheck::countsEveryProblemKeepsTheFirst()
{
    QFETCH(int, limit);
    QFETCH(bool, bareLfs);
    // Each statement: a fillable :25: value (a warning on its second line) and balances
    // that do not add up (an error on its last line, found only when it is complete).
    QByteArray text;
    // Two problems a statement make 1,000, and the line-ends warning makes 1,001.
    constexpr int kStatements = 500;
    // The account numbers 1 to 500 are all shorter than ten digits, which gives the warning, and
    // all different: a repeated account would add a continuity warning, since a statement closes
    // with 1,00 and the next opens with 100,00.
    for (int i = 0; i < kStatements; ++i)
        text += replaced(statementText(kOpening, {}, "C110523EUR1,00"), ":25:NL71RABO0123456789", ":25:" + QByteArray::number(i + 1));
    if (bareLfs)
        text.replace("\r\n", "\n");
    // The number of places the line-ends warning takes at the front of the list; the line numbers
    // below are reckoned from after it.
    const int first = bareLfs ? 1 : 0;

    // In one piece, and in many read at the same time.
    for (const kbc::statements::ReadSettings settings : {kbc::statements::ReadSettings{}, kbc::statements::ReadSettings{1, 64}}) {
        // The limit is given explicitly, with no visitor, so only the summary is looked at.
        const kbc::statements::CheckSummary summary = kbc::statements::checkStatementText(text, std::size_t(limit), {}, settings);

        // The three counts must be the same for any limit, even 0, and for both ways of reading.
        QCOMPARE(summary.statements, kStatements);
        QCOMPARE(summary.errors, kStatements);
        QCOMPARE(summary.warnings, kStatements + first);
        // With bare LFs a limit of 1,000 keeps 1,000 of the 1,001 problems; without them it keeps
        // all 1,000.
        const int kept = std::min(limit, 2 * kStatements + first);
        QCOMPARE(int(summary.problems.size()), kept);
        // The test of `kept` comes first because front() must not be called on an empty list.
        if (bareLfs && kept > 0)
            QCOMPARE(summary.problems.front().rule, u"line-ends"_s);
        // The first ones by line, in line order: a warning on line 2, an error on line 5, and so on.
        for (int i = first; i < kept; ++i) {
            const qsizetype line = 6 * ((i - first) / 2) + ((i - first) % 2 == 0 ? 2 : 5);
            QCOMPARE(summary.problems[std::size_t(i)].line, line);
        }
    }
}

// These rows hold the figures only, not the messages, which findsProblems() covers with small
// texts.
void TestStatementCheck::checksRealStatements_data()
{
    QTest::addColumn<QString>("file");
    // Qt Test compares the type of a streamed value with that of its column, so the plain numbers
    // below are wrapped in qsizetype().
    QTest::addColumn<qsizetype>("statements");
    QTest::addColumn<qsizetype>("entries");
    // False also for a file whose balances cannot be compared because one is absent, not just for
    // one where a sum differs.
    QTest::addColumn<bool>("addsUp");

    // The figures below were added up by hand from each file.
    // 3,236.28 - (9 + 11.59 + 11.63 + 11.8 + 13.45 + 15.49 + 107 + 141.48) = 2,914.84, closes 876.84
    QTest::newRow("abnamro") << u"abnamro.txt"_s << qsizetype(2) << qsizetype(10) << false;
    // 0.00 + 50.00 = 50.00, closes 0.00
    QTest::newRow("bug-core-5401") << u"bug-core-5401.txt"_s << qsizetype(1) << qsizetype(1) << false;
    // 0.00 - 12.35 = -12.35, closes 0.00 (both files)
    QTest::newRow("commerzbank") << u"commerzbank.txt"_s << qsizetype(1) << qsizetype(1) << false;
    QTest::newRow("deutschebank") << u"deutschebank.txt"_s << qsizetype(1) << qsizetype(1) << false;
    // 100.00 - 10.00 = 90.00; 90.00 - 10.00 = 80.00
    QTest::newRow("generic") << u"generic.txt"_s << qsizetype(2) << qsizetype(2) << true;
    // 0.00 - 50.27 + 4.68 = -45.59, closes 3.47
    QTest::newRow("ing-dos") << u"ing-dos.txt"_s << qsizetype(1) << qsizetype(7) << false;
    QTest::newRow("ing-unix") << u"ing-unix.txt"_s << qsizetype(1) << qsizetype(7) << false;
    // no :62F: closing balance (its :65F: is not a field)
    QTest::newRow("K4262927") << u"K4262927_20200905-080000-952.txt"_s << qsizetype(1) << qsizetype(1) << false;
    // 0 + 500 = 500; then 3,058.98 - 7,260 + 500 = -3,701.02, closes 798.98; "C500N" has no comma
    QTest::newRow("knab") << u"knab.txt"_s << qsizetype(2) << qsizetype(3) << false;
    // 0.00 - 0.01 + 0.01 = 0.00
    QTest::newRow("lbbw") << u"lbbw.txt"_s << qsizetype(1) << qsizetype(2) << true;
    // 0 + 104.50 = 104.50, closes 0
    QTest::newRow("oldenburgischelandesbank") << u"oldenburgischelandesbank.txt"_s << qsizetype(1) << qsizetype(1) << false;
    // no closing balance
    QTest::newRow("oldenburgischelandesbank2") << u"oldenburgischelandesbank2.txt"_s << qsizetype(1) << qsizetype(1) << false;
    // 279,998.57 + 1,727.00 = 281,725.57, closes 0.00
    QTest::newRow("oldenburgischelandesbankmitbindestrich")
        << u"oldenburgischelandesbankmitbindestrich.txt"_s << qsizetype(1) << qsizetype(1) << false;
    // 0 + 79.7 + 149.5 = 229.2; 229.2 - 79.9 + 10.1 = 159.4, closes 159.6
    QTest::newRow("postfinance") << u"postfinance.txt"_s << qsizetype(2) << qsizetype(4) << false;
    // 1,000.00 - 25.00 - 10.00 = 965.00; 965.00 - 25.00 - 10.00 = 930.00
    QTest::newRow("rabobank-iban") << u"rabobank-iban.txt"_s << qsizetype(2) << qsizetype(4) << true;
    // 473.17 - 1,213.28 = -740.11, closes 395.82
    QTest::newRow("rabobank") << u"rabobank.txt"_s << qsizetype(4) << qsizetype(5) << false;
    // 1,234.56 - 20.00 - 5.00 = 1,209.56; 1,209.56 with no entries
    QTest::newRow("sns") << u"sns.txt"_s << qsizetype(2) << qsizetype(2) << true;
    // 194.57 - 20.00 = 174.57; 174.57 - 20.00 = 154.57
    QTest::newRow("sparkasse") << u"sparkasse.txt"_s << qsizetype(2) << qsizetype(2) << true;
    // RD: 931,052.29 + 1,027.25 = 932,079.54, closes 931,304.50
    QTest::newRow("sparkasse2") << u"sparkasse2.txt"_s << qsizetype(1) << qsizetype(1) << false;
    // RC: 931,052.29 - 1,027.25 = 930,025.04, closes 931,304.50
    QTest::newRow("sparkasse3") << u"sparkasse3.txt"_s << qsizetype(1) << qsizetype(1) << false;
    // as sparkasse, then 0 with no entries closes 0
    QTest::newRow("sparkasse_interim_balance") << u"sparkasse_interim_balance.txt"_s << qsizetype(3) << qsizetype(2) << true;
    // 4,975.09 - 15.70 - 700.00 = 4,259.39, closes 4,370.79
    QTest::newRow("triodos") << u"triodos.txt"_s << qsizetype(1) << qsizetype(2) << false;
    // 3,085 + 65 + 80 = 3,230; + 80 = 3,310; + 55 + 65 = 3,430; + 80 + 55 + 55 = 3,620;
    // + 65 = 3,685; + 50 = 3,735; + 40 = 3,775; + 55 = 3,830
    QTest::newRow("volksbankenraiffeisenbanken") << u"volksbankenraiffeisenbanken.txt"_s << qsizetype(8) << qsizetype(12) << true;
}

void TestStatementCheck::checksRealStatements()
{
    QFETCH(QString, file);
    QFETCH(qsizetype, statements);
    QFETCH(qsizetype, entries);
    QFETCH(bool, addsUp);

    // KBC_TEST_DATA_DIR has to be a string literal, since it is joined with "/" when compiled.
    const kbc::statements::CheckSummary summary =
        kbc::statements::checkStatementText(kbc::test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/") + file));

    QCOMPARE(summary.statements, statements);
    QCOMPARE(summary.entries, entries);
    // One answer for the whole file: the first statement of postfinance.txt leads to 229.2, but
    // the second gives 159.4 against 159.6, and that makes the file false.
    QCOMPARE(summary.balancesAddUp, addsUp);
}

// The expected result is not written down: readsInPiecesAsWhole() takes it from reading the same
// text in one piece. A new sample in the directory therefore becomes a row without any change
// here.
void TestStatementCheck::readsInPiecesAsWhole_data()
{
    QTest::addColumn<QByteArray>("text");

    QByteArray all;
    // Sorted by name, so the rows and the joined text do not depend on the order in which the file
    // system lists the files.
    for (const QString& file : QDir(QStringLiteral(KBC_TEST_DATA_DIR)).entryList({u"*.txt"_s}, QDir::Files, QDir::Name)) {
        const QByteArray sample = kbc::test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/") + file);
        // Twice, so that the same accounts come back in another piece.
        QTest::newRow(qPrintable(file)) << sample + sample;
        all += sample;
    }
    // One text of many banks' styles, so that pieces of different kinds meet.
    QTest::newRow("every sample") << all;
    QTest::newRow("many accounts") << manyAccounts();
    // Problems at both ends and in between: two header lines, a second statement closing with
    // 90,00 after opening with 100,00, a third opening with 91,00 against that 90,00, and text
    // after the end.
    QTest::newRow("headers before the first statement")
        << QByteArray("ABNANL2A\r\n940\r\n") + statementText() + statementText("C110523EUR100,00", {}, "C110524EUR90,00")
               + statementText("C110524EUR91,00") + "trailing\r\n";
    // One piece alone fills the list of problems kept: the pieces after it only count theirs.
    QByteArray faulty;
    // 11AB24 is no date, so each line is one error: 1,200 in a single statement, more than the
    // 1,000 kept.
    for (int i = 0; i < 1200; ++i)
        faulty += ":61:11AB24C0,N192NONREF\r\n";
    QByteArray full = statementText() + statementText("C110522EUR100,00", faulty);
    // Forty statements after the full one, each 1,00 short, whose errors can only show in the
    // counts.
    for (int i = 0; i < 40; ++i)
        full += statementText("C110522EUR100,00", {}, "C110523EUR99,00");
    QTest::newRow("a piece with more problems than are kept") << full;
    // No piece alone holds as many as are kept, the pieces before a later one do together.
    QByteArray someFaults;
    // 30 errors a statement and 60 statements make 1,800. The 1,000 kept are reached within the
    // 34th statement, as 33 * 30 = 990.
    for (int i = 0; i < 30; ++i)
        someFaults += ":61:11AB24C0,N192NONREF\r\n";
    QByteArray spread;
    for (int i = 0; i < 60; ++i)
        spread += statementText("C110522EUR100,00", someFaults);
    QTest::newRow("the pieces before fill the problems kept together") << spread;
    // Only a text with no LF at all has lines that end in a CR alone: a last piece
    // without one is still cut at LFs, as the whole text is.
    QTest::newRow("bare CRs in the last piece only") << statementText() + ":20:NEXT\r:25:X\r-\r";
}

// Where a large text is cut into pieces read at the same time changes nothing: the
// same statements, figures and problems (continuity across pieces included).
void TestStatementCheck::readsInPiecesAsWhole()
{
    // The text is read three times: as a whole, in pieces, and in pieces without the messages of
    // warnings. The first reading is the measure for the other two.
    QFETCH(QByteArray, text);
    // The cast comes before the shift so that it is done in qsizetype. With 1 << 30, over a
    // thousand million, the texts here stay in one piece; with 1 even a short one is cut.
    const kbc::statements::ReadSettings whole{qsizetype(1) << 30, 1};
    const kbc::statements::ReadSettings tiny{1, 64};

    kbc::statements::CheckSummary inOne;
    kbc::statements::CheckSummary inPieces;
    // Gives back the statements and fills the summary through the pointer, so the content read and
    // the problems found come from the same run.
    const std::vector<kbc::statements::Statement> one = kbc::test::readAll(text, &inOne, whole);
    const std::vector<kbc::statements::Statement> pieces = kbc::test::readAll(text, &inPieces, tiny);

    QCOMPARE(kbc::test::problemLines(inPieces), kbc::test::problemLines(inOne));
    QCOMPARE(inPieces.statements, inOne.statements);
    QCOMPARE(inPieces.entries, inOne.entries);
    QCOMPARE(inPieces.errors, inOne.errors);
    QCOMPARE(inPieces.warnings, inOne.warnings);
    // One wrong statement in any piece must decide for the whole text, so the answers of the
    // pieces have to be brought together.
    QCOMPARE(inPieces.balancesAddUp, inOne.balancesAddUp);
    // Must come before the loop, which indexes `pieces` by the length of `one`; a failed QCOMPARE
    // leaves the function.
    QCOMPARE(pieces.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        // The line is counted from the start of the whole text, so a piece has to add the lines of
        // those before it.
        QCOMPARE(pieces[i].line, one[i].line);
        QCOMPARE(pieces[i].transactions.size(), one[i].transactions.size());
    }

    // Warnings left unsaid (--check -q) keep their places and counts: only their messages go.
    kbc::statements::ReadSettings unsaid = tiny;
    unsaid.warningMessages = false;
    // The limit of 1,000 has to agree with the one readAll() uses, or the lists would differ in
    // length for the texts with more problems than that.
    const kbc::statements::CheckSummary quiet = kbc::statements::checkStatementText(text, 1000, {}, unsaid);
    QCOMPARE(quiet.errors, inOne.errors);
    QCOMPARE(quiet.warnings, inOne.warnings);
    // Guards the indexing in the loop below in the same way as the comparison of the statements
    // above.
    QCOMPARE(quiet.problems.size(), inOne.problems.size());
    for (std::size_t i = 0; i < quiet.problems.size(); ++i) {
        // A copy, so that taking out the message leaves the first reading's list unchanged.
        kbc::statements::Problem said = inOne.problems[i];
        if (said.severity == kbc::statements::Severity::Warning)
            said.message.clear();
        // Whole problems are compared: a warning must have an empty message and all else equal,
        // while an error must still have its full message.
        QCOMPARE(quiet.problems[i], said);
    }
}

// The pieces wait for each other between their steps: one whose visitor fails (as
// the export's when memory runs out) must not leave the others waiting for ever.
void TestStatementCheck::passesOnAVisitorsFailure()
{
    // Eight faultless statements, so that there is more than one piece and the only thing to fail
    // is a visitor.
    QByteArray text;
    for (int i = 0; i < 8; ++i)
        text += statementText();
    // Asked for a visitor by the number of the piece. The return type is written out because the
    // two returns, an empty visitor and a lambda, have no common type to deduce.
    const auto visitorFor = [](std::size_t piece, std::string_view) -> kbc::statements::StatementVisitor {
        // The first piece gets no visitor and so does not fail itself; it is one of those that
        // could be left waiting for the others.
        if (piece == 0)
            return {};
        return [](const kbc::statements::Statement&) { throw std::bad_alloc(); };
    };

    // The exception must reach the caller as the same type, although a visitor threw it while a
    // piece was being read. If the others were left waiting, the call would not return, so a fault
    // here shows as a test that hangs.
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, kbc::statements::checkStatementText(text, 1000, visitorFor, {1, 4}));
}

// Runs the tests without creating an application object, so the code under test must not come to
// need one, such as for an event loop. The include after it is needed because the Q_OBJECT class
// is defined in this .cpp and not in a header.
QTEST_APPLESS_MAIN(TestStatementCheck)
#include "tst_statement_check.moc"
