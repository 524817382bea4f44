// The reader: the form of every value (amounts, dates, marks, :61: lines), and how
// statements are found in texts as real files write them (line ends, headers and
// trailers, continuation lines, fragments).

#include "statements/amount.h"
#include "statements/problem_list.h"
#include "statements/statement_check.h"
#include "statements/statement_reader.h"
#include "tests/statements/statement_texts.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kbc::statements::Amount;
using kbc::statements::AmountFault;
using kbc::statements::Date;
using kbc::statements::Statement;
using kbc::statements::Transaction;

// QTest keeps each data column as a metatype, which the `fault` column of readsAmounts_data()
// needs. The macro specialises a Qt template, so it has to stand at global scope, before the
// unnamed namespace.
Q_DECLARE_METATYPE(AmountFault)

namespace {

// Pads the year to four digits and month and day to two, so year 2011, month 5, day 22 gives
// "2011-05-22". A missing date becomes the word "null", so that a row can expect it in the same
// text column.
QString isoOrNull(const std::optional<Date>& date)
{
    return date ? u"%1-%2-%3"_s.arg(date->year, 4, 10, QChar(u'0')).arg(date->month, 2, 10, QChar(u'0')).arg(date->day, 2, 10, QChar(u'0'))
                : u"null"_s;
}

// Shows an amount in its export form, with a decimal point and the decimals as written. "null"
// cannot be taken for an amount, so a refused value never passes for zero, which is "0".
QString amountOrNull(const std::optional<Amount>& amount)
{
    return amount ? kbc::statements::plainText(*amount) : u"null"_s;
}

// Passes the length along, because a view need not end in a zero byte, and decodes as UTF-8, which
// the rows with umlauts rely on. The result is a copy and stays valid when the viewed text goes.
QString text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// `lines` is only a handle, which the statement resolves to text: pass the statement the handle
// came from.
QString joined(const Statement& statement, kbc::statements::TextLines lines)
{
    QStringList parts;
    for (const std::string_view line : statement.lines(lines))
        parts += text(line);
    // No lines at all gives "null"; one empty line would give an empty string, so the two stay
    // distinct in a comparison.
    return lines.count == 0 ? u"null"_s : parts.join(u'\n');
}

// The one statement of `text`, or a failure.
Statement onlyStatement(const QByteArray& text)
{
    std::vector<Statement> read = kbc::test::readAll(text);
    // QCOMPARE leaves a failing function with a plain `return;`, which a function with a result
    // cannot do. qFatal ends the whole run instead, so no caller goes on with a wrong statement.
    if (read.size() != 1)
        qFatal("expected one statement, read %d", int(read.size()));
    return read.front();
}

} // namespace

// QTest pairs the slots by name: it calls readsAmounts_data() once to fill the table, then
// readsAmounts() once for every row, where QFETCH takes the values by column name. A slot without
// a _data partner runs once. Renaming a column or a slot therefore means changing both halves.
class TestStatementReader : public QObject {
    Q_OBJECT

private slots:
    void readsAmounts_data();
    void readsAmounts();
    void groupsAmountsForMessages_data();
    void groupsAmountsForMessages();
    void readsBalanceDates_data();
    void readsBalanceDates();
    void readsBalanceAmounts_data();
    void readsBalanceAmounts();
    void readsEntryDates_data();
    void readsEntryDates();
    void readsStatementLines_data();
    void readsStatementLines();
    void joinsInformation_data();
    void joinsInformation();
    void findsStatements_data();
    void findsStatements();
    void readsInterimReport();
    void wrappedFieldsKeepTheirTextInTheirStatement_data();
    void wrappedFieldsKeepTheirTextInTheirStatement();
};

// Each row holds either an amount with the fault None, or "null" with the fault that explains the
// refusal.
void TestStatementReader::readsAmounts_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("exported"); // "null" when it is not an amount
    QTest::addColumn<AmountFault>("fault");

    QTest::newRow("cents") << QByteArray("11,59") << u"11.59"_s << AmountFault::None;
    // The number of decimals is part of the value: 11,8 stays "11.8" and does not become "11.80".
    QTest::newRow("one decimal as written") << QByteArray("11,8") << u"11.8"_s << AmountFault::None;
    QTest::newRow("no decimals: 9,") << QByteArray("9,") << u"9"_s << AmountFault::None;
    QTest::newRow("zero") << QByteArray("0,") << u"0"_s << AmountFault::None;
    QTest::newRow("leading zeros dropped") << QByteArray("000000001000,00") << u"1000.00"_s << AmountFault::None;
    QTest::newRow("below one") << QByteArray("0,05") << u"0.05"_s << AmountFault::None;
    // 15 whole digits and 2 decimals make 17, the longest amount the rows accept. The "18 digits"
    // row has one whole digit more and is refused.
    QTest::newRow("17 digits") << QByteArray("123456789012345,67") << u"123456789012345.67"_s << AmountFault::None;
    QTest::newRow("no whole digit: ,5") << QByteArray(",5") << u"null"_s << AmountFault::NoWholeDigit;
    QTest::newRow("no comma") << QByteArray("500") << u"null"_s << AmountFault::NoComma;
    // There is no comma here either, but a character that cannot belong to an amount is named
    // before the missing comma.
    QTest::newRow("decimal point") << QByteArray("11.59") << u"null"_s << AmountFault::NotANumber;
    QTest::newRow("two commas") << QByteArray("1,2,3") << u"null"_s << AmountFault::NotANumber;
    QTest::newRow("sign") << QByteArray("-5,00") << u"null"_s << AmountFault::NotANumber;
    QTest::newRow("empty") << QByteArray("") << u"null"_s << AmountFault::Empty;
    QTest::newRow("18 digits") << QByteArray("1234567890123456,78") << u"null"_s << AmountFault::TooManyDigits;
    // Which fault is named where there are several.
    QTest::newRow("18 digits, then a letter") << QByteArray("1234567890123456,78x") << u"null"_s << AmountFault::NotANumber;
    // The second comma comes only after the 18th digit, so the parser may not stop with
    // TooManyDigits as soon as the limit is passed: it has to look at the rest first.
    QTest::newRow("18 digits, then a second comma") << QByteArray("1234567890123456,78,") << u"null"_s << AmountFault::NotANumber;
    // The form is named before the length: a missing comma here, and a missing whole digit in the
    // next row, win over TooManyDigits. The number is also larger than a qint64 can hold, so its
    // digits cannot simply be summed up before the check.
    QTest::newRow("20 digits, no comma") << QByteArray("12345678901234567890") << u"null"_s << AmountFault::NoComma;
    QTest::newRow("no whole digit, 20 decimals") << QByteArray(",12345678901234567890") << u"null"_s << AmountFault::NoWholeDigit;
    // Leading zeros do not count towards the limit of 17: only the 1 and the 5 do.
    QTest::newRow("leading zeros past 17 digits") << QByteArray("00000000000000000001,5") << u"1.5"_s << AmountFault::None;
}

void TestStatementReader::readsAmounts()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, exported);
    QFETCH(AmountFault, fault);

    // The length is given explicitly, so the "empty" row is a view of size 0. Amount and fault are
    // both compared below, so a value refused for the wrong reason fails too.
    const kbc::statements::ParsedAmount parsed = kbc::statements::parseAmount(std::string_view(written.constData(), written.size()));

    QCOMPARE(amountOrNull(parsed.amount), exported);
    QCOMPARE(parsed.fault, fault);
}

void TestStatementReader::groupsAmountsForMessages_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("grouped");

    // As the statement writes it, so that a message can be compared with its line.
    QTest::newRow("thousands") << qint64(323628) << 2 << u"3236,28"_s;
    QTest::newRow("negative millions") << qint64(-123456789) << 2 << u"-1234567,89"_s;
    // With no decimals the comma still stands at the end, as in the statement's own "9,".
    QTest::newRow("three whole digits") << qint64(876) << 0 << u"876,"_s;
    // -5 with two decimals is -0,05: the whole part is 0 and cannot carry the sign, so the sign
    // has to be written separately, and the decimals filled up with a zero.
    QTest::newRow("below one") << qint64(-5) << 2 << u"-0,05"_s;
    // The magnitude is one more than the largest qint64, so the text cannot be made by negating
    // the value in that type, which would overflow.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << 0 << u"-9223372036854775808,"_s;
}

void TestStatementReader::groupsAmountsForMessages()
{
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(QString, grouped);

    // The value is units divided by ten to the power of decimals: {323628, 2} is 3236,28.
    QCOMPARE(kbc::statements::messageText({units, decimals}), grouped);
}

void TestStatementReader::readsBalanceDates_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QString>("read");

    QTest::newRow("2011") << QByteArray("110522") << u"2011-05-22"_s;
    // This row and the next fix both sides of the century's turn: two-digit years up to 79 belong
    // to 2000, from 80 on to 1900.
    QTest::newRow("79 is 2079") << QByteArray("790101") << u"2079-01-01"_s;
    QTest::newRow("80 is 1980") << QByteArray("800101") << u"1980-01-01"_s;
    QTest::newRow("991231 is 1999") << QByteArray("991231") << u"1999-12-31"_s;
    // 2000 is divisible by 400 and so has a leap day, although it is a full century. 2001 in the
    // next row has none.
    QTest::newRow("leap day 2000") << QByteArray("000229") << u"2000-02-29"_s;
    QTest::newRow("no leap day 2001") << QByteArray("010229") << u"null"_s;
    QTest::newRow("300230 does not exist") << QByteArray("300230") << u"null"_s;
    // Six zeros have the form of a date, but month 0 and day 0 do not exist, so the result is no
    // date rather than one in 2000.
    QTest::newRow("000000") << QByteArray("000000") << u"null"_s;
    QTest::newRow("month 13") << QByteArray("111301") << u"null"_s;
    QTest::newRow("31 April") << QByteArray("110431") << u"null"_s;
}

void TestStatementReader::readsBalanceDates()
{
    QFETCH(QByteArray, date);
    QFETCH(QString, read);

    // The date stands between the mark C and the currency. An impossible one must not hide what
    // follows it, hence the check of the amount below.
    const Statement statement = onlyStatement(kbc::test::statementText("C" + date + "EUR100,00"));

    QCOMPARE(isoOrNull(statement.opening.date), read);
    QVERIFY(statement.opening.amount); // the rest of the balance is still read
}

void TestStatementReader::readsBalanceAmounts_data()
{
    QTest::addColumn<QByteArray>("field"); // in place of the statement's own, or after its closing balance
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");

    // The mark D makes the balance negative: 100,00 is read as -100.00.
    QTest::newRow(":60F:") << QByteArray(":60F:D110522EUR100,00") << u"EUR"_s << u"-100.00"_s;
    // Without its currency the amount is still plain: exported, with the error.
    QTest::newRow(":62F: without its currency") << QByteArray(":62F:C02032495000,00") << u""_s << u"95000.00"_s;
    // The date is always six digits, which is what separates it from the amount when no currency
    // stands between them: D, 020324, then 950,5. Taking digits as far as they go would give
    // 020324950,5.
    QTest::newRow(":60M: without its currency") << QByteArray(":60M:D020324950,5") << u""_s << u"-950.5"_s;
    QTest::newRow(":62M: without its currency") << QByteArray(":62M:C020324100,") << u""_s << u"100"_s;
    QTest::newRow(":64: without its currency") << QByteArray(":64:C02032412,34") << u""_s << u"12.34"_s;
    QTest::newRow(":65: without its currency") << QByteArray(":65:D020325100,") << u""_s << u"-100"_s;
    // "EU1" is no currency, and the digits could be meant as 1100,00 or as 100,00. Nothing tells
    // which, so neither is taken.
    QTest::newRow("currency of letters and digits: no amount guessed") << QByteArray(":62F:C020324EU1100,00") << u""_s << u"null"_s;
    // After the date 020324 comes 950.00, whose point makes it no amount, so both values stay
    // unread.
    QTest::newRow("neither currency nor amount") << QByteArray(":62F:C020324950.00") << u""_s << u"null"_s;
}

void TestStatementReader::readsBalanceAmounts()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QByteArray statement = kbc::test::statementText();
    // The first two digits decide, so F and M variants take the same place. replace() changes
    // nothing when it finds no match, so the texts here must equal the helper's own lines byte for
    // byte.
    if (field.startsWith(":60"))
        statement.replace(":60F:C110522EUR100,00", field);
    else if (field.startsWith(":62"))
        statement.replace(":62F:C110523EUR100,00", field);
    else
        statement.insert(statement.indexOf("-\r\n"), field + "\r\n");

    const Statement read = onlyStatement(statement);

    // The two characters after the first colon are the field's number: ":62M:" gives 62. It
    // selects the member that should have received the balance, whichever letter follows.
    const int number = field.mid(1, 2).toInt();
    const kbc::statements::Balance& balance = number == 60 ? read.opening
        : number == 62                                     ? read.closing
        : number == 64                                     ? read.available
                                                           : read.forward.at(0);
    QCOMPARE(text(balance.currency), currency);
    QCOMPARE(amountOrNull(balance.amount), amount);
}

void TestStatementReader::readsEntryDates_data()
{
    QTest::addColumn<QByteArray>("dates"); // value date and entry date of a :61: line
    QTest::addColumn<QString>("valueDate");
    QTest::addColumn<QString>("entryDate");

    QTest::newRow("same day") << QByteArray("1105240524") << u"2011-05-24"_s << u"2011-05-24"_s;
    QTest::newRow("booked later") << QByteArray("1105210523") << u"2011-05-21"_s << u"2011-05-23"_s;
    // The entry date has only month and day, so its year comes from the value date. 0102 in 2011
    // would lie 363 days before 2011-12-31; in 2012 it lies two days after, and that year is
    // taken.
    QTest::newRow("booked in the new year") << QByteArray("1112310102") << u"2011-12-31"_s << u"2012-01-02"_s;
    // The same the other way round: 1231 in 2012 would be 364 days after the value date, in 2011
    // it is two days before.
    QTest::newRow("value date in the new year") << QByteArray("1201021231") << u"2012-01-02"_s << u"2011-12-31"_s;
    // An entry date before the value date is not enough to change the year: 18 days back is nearer
    // than almost a year ahead.
    QTest::newRow("booked before, same year") << QByteArray("2002190201") << u"2020-02-19"_s << u"2020-02-01"_s;
    // The mark follows directly on the six digits of the value date, which shows that the four
    // digits of an entry date were left out.
    QTest::newRow("no entry date") << QByteArray("110524") << u"2011-05-24"_s << u"null"_s;
    // Only the entry date is lost; the value date and the entry itself stay.
    QTest::newRow("entry date does not exist") << QByteArray("1102280230") << u"2011-02-28"_s << u"null"_s;
    QTest::newRow("entry leap day of the value date's year") << QByteArray("2402280229") << u"2024-02-28"_s << u"2024-02-29"_s;
}

void TestStatementReader::readsEntryDates()
{
    QFETCH(QByteArray, dates);
    QFETCH(QString, valueDate);
    QFETCH(QString, entryDate);

    const Statement statement = onlyStatement(kbc::test::statementText("C110522EUR100,00", ":61:" + dates + "C0,N051NONREF\r\n"));

    // This goes first because a failing QCOMPARE leaves the function, so [0] below is never used
    // on an empty list.
    QCOMPARE(statement.transactions.size(), 1u);
    QCOMPARE(isoOrNull(statement.transactions[0].valueDate), valueDate);
    QCOMPARE(isoOrNull(statement.transactions[0].entryDate), entryDate);
}

void TestStatementReader::readsStatementLines_data()
{
    QTest::addColumn<QByteArray>("lines"); // the :61: line and what follows it
    QTest::addColumn<QStringList>("read"); // mark, funds code, amount, type, customer and bank reference, details

    QTest::newRow("debit, no decimals")
        << QByteArray(":61:1105240524D9,N192NONREF\r\n") << QStringList{u"D"_s, u""_s, u"-9"_s, u"N192"_s, u"NONREF"_s, u""_s, u"null"_s};
    // The letters before the amount are split into mark and funds code: DR is D with R, not a mark
    // of its own.
    QTest::newRow("funds code")
        << QByteArray(":61:1902180218DR20,00N037NONREF\r\n") << QStringList{u"D"_s, u"R"_s, u"-20.00"_s, u"N037"_s, u"NONREF"_s, u""_s, u"null"_s};
    // In RDR the first R belongs to the mark RD, the last one is the funds code. Reversing a debit
    // gives money back, so the sign turns to plus; RCR in the next row turns to minus.
    QTest::newRow("reversal of a debit is positive")
        << QByteArray(":61:2002010219RDR1027,25N068NONREF\r\n")
        << QStringList{u"RD"_s, u"R"_s, u"1027.25"_s, u"N068"_s, u"NONREF"_s, u""_s, u"null"_s};
    QTest::newRow("reversal of a credit is negative")
        << QByteArray(":61:2002010219RCR1027,25N068NONREF\r\n")
        << QStringList{u"RC"_s, u"R"_s, u"-1027.25"_s, u"N068"_s, u"NONREF"_s, u""_s, u"null"_s};
    QTest::newRow("space before the type, bank reference")
        << QByteArray(":61:2103310331C50,00 NTRFNONREF//2109025460313532\r\n")
        << QStringList{u"C"_s, u""_s, u"50.00"_s, u"NTRF"_s, u"NONREF"_s, u"2109025460313532"_s, u"null"_s};
    // The type takes four characters, FMSC, and the reference starts right after it: 01916, up to
    // the "//" that opens the bank reference.
    QTest::newRow("type F, details on the next line")
        << QByteArray(":61:1312091209C79,7FMSC01916//NONREF\r\n20131209007602198765432000000012\r\n")
        << QStringList{u"C"_s, u""_s, u"79.7"_s, u"FMSC"_s, u"01916"_s, u"NONREF"_s, u"20131209007602198765432000000012"_s};
    QTest::newRow("reference of 16 characters")
        << QByteArray(":61:1407290729C500,NTRF29-07-2014 10:05//B4G29PGDCK1QFV3E\r\n")
        << QStringList{u"C"_s, u""_s, u"500"_s, u"NTRF"_s, u"29-07-2014 10:05"_s, u"B4G29PGDCK1QFV3E"_s, u"null"_s};
    // The reference field is 16 wide: ten digits and six blanks. What follows on the same line
    // becomes details, and the blanks around both are dropped.
    QTest::newRow("text after 16 characters is details")
        << QByteArray(":61:110527D000000001213,28N0440121470966      W.P. Jansen      \r\n")
        << QStringList{u"D"_s, u""_s, u"-1213.28"_s, u"N044"_s, u"0121470966"_s, u""_s, u"W.P. Jansen"_s};
    // Seven umlauts and nine letters are 16 characters but 23 bytes; a cut after 16 bytes would
    // end at "AB". The literal is split because the hex escape \x9F would otherwise also take the
    // letters A to F behind it.
    QTest::newRow("reference of 16 characters, not bytes")
        << QByteArray(":61:1407290729C500,NTRF\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"
                      "ABCDEFGHIW.P. Jansen\r\n")
        << QStringList{u"C"_s, u""_s, u"500"_s, u"NTRF"_s, u"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DFABCDEFGHI"_s, u""_s,
                       u"W.P. Jansen"_s};
    // The fourth character takes two bytes, so the type is five bytes long. A cut after four would
    // tear the letter apart and leave invalid UTF-8 in both values.
    QTest::newRow("type of four characters, not bytes")
        << QByteArray(":61:1807160716C104,50N05\xC4\xB1ONREF\r\n")
        << QStringList{u"C"_s, u""_s, u"104.50"_s, u"N05\u0131"_s, u"ONREF"_s, u""_s, u"null"_s};
    // The four places of the type hold "NOV" and a blank. The blank counts for the position, so
    // the reference starts at NONREF, but not for the value.
    QTest::newRow("type with a space: read without it")
        << QByteArray(":61:100722D25,03NOV NONREF\r\n") << QStringList{u"D"_s, u""_s, u"-25.03"_s, u"NOV"_s, u"NONREF"_s, u""_s, u"null"_s};
    QTest::newRow("no customer reference")
        << QByteArray(":61:200219C65,00NMSC\r\n") << QStringList{u"C"_s, u""_s, u"65.00"_s, u"NMSC"_s, u""_s, u""_s, u"null"_s};
    QTest::newRow("two lines of details")
        << QByteArray(":61:2006080608D12,35 NRTIKREF+//2016021783252833\r\n/OCMT/EUR11,85/\r\n/CHGS/EUR0,50/\r\n")
        << QStringList{u"D"_s, u""_s, u"-12.35"_s, u"NRTI"_s, u"KREF+"_s, u"2016021783252833"_s, u"/OCMT/EUR11,85/\n/CHGS/EUR0,50/"_s};
    // Without a known mark there is no telling where the amount begins. The entry is still there,
    // with empty values, so it counts as one transaction.
    QTest::newRow("mark X: the rest is not read")
        << QByteArray(":61:1105240524X9,N192NONREF\r\n") << QStringList{u""_s, u""_s, u"null"_s, u""_s, u""_s, u""_s, u"null"_s};
    // A refused amount still shows where it ends, so type and reference are read after it.
    QTest::newRow("amount ,5") << QByteArray(":61:1105240524C,5N192NONREF\r\n")
                               << QStringList{u"C"_s, u""_s, u"null"_s, u"N192"_s, u"NONREF"_s, u""_s, u"null"_s};
    // The last 8 is dropped and does not become details. That differs from the row with text after
    // 16 characters, where no "//" follows the reference.
    QTest::newRow("customer reference of 17: held to 16, the bank reference stays")
        << QByteArray(":61:1407290729C500,NTRF20131209-12345678//B4G29PGDCK1QFV3E\r\n")
        << QStringList{u"C"_s, u""_s, u"500"_s, u"NTRF"_s, u"20131209-1234567"_s, u"B4G29PGDCK1QFV3E"_s, u"null"_s};
    QTest::newRow("bank reference of 17: held to 16, as the customer reference")
        << QByteArray(":61:1407290729C500,NTRFNONREF//20131209-12345678\r\n")
        << QStringList{u"C"_s, u""_s, u"500"_s, u"NTRF"_s, u"NONREF"_s, u"20131209-1234567"_s, u"null"_s};
    // Three umlauts and 14 digits are 17 characters, and only the last digit goes. As above, the
    // literal is split to keep the digit 4 out of the hex escape.
    QTest::newRow("customer reference of 17 characters in more bytes: held to whole characters")
        << QByteArray(":61:1407290729C500,NTRF\xC3\x9C\xC3\x9C\xC3\x9C" "45678901234567//BANK\r\n")
        << QStringList{u"C"_s, u""_s, u"500"_s, u"NTRF"_s, u"\u00DC\u00DC\u00DC4567890123456"_s, u"BANK"_s, u"null"_s};
    // parseAmount() refuses a bare "500" with NoComma, but in a :61: line the letter after the
    // digits marks the end of the amount, so 500 is taken.
    QTest::newRow("amount without a comma, as meant")
        << QByteArray(":61:1407290729C500NTRFNONREF//B4G29PGDCK1QFV3E\r\n")
        << QStringList{u"C"_s, u""_s, u"500"_s, u"NTRF"_s, u"NONREF"_s, u"B4G29PGDCK1QFV3E"_s, u"null"_s};
    // The point counts as part of the amount's extent, although it spoils the value; otherwise
    // ".58N" would be taken for the type.
    QTest::newRow("amount with a point: the type and references stay")
        << QByteArray(":61:1105240524DR52.58NTRFNONREF//BANK\r\n")
        << QStringList{u"D"_s, u"R"_s, u"null"_s, u"NTRF"_s, u"NONREF"_s, u"BANK"_s, u"null"_s};
    QTest::newRow("type MCI0: the references stay")
        << QByteArray(":61:1105240524D52,58MCI0NONREF//BANK\r\n")
        << QStringList{u"D"_s, u""_s, u"-52.58"_s, u"MCI0"_s, u"NONREF"_s, u"BANK"_s, u"null"_s};
    QTest::newRow("trailing blanks")
        << QByteArray(":61:1105240524D52,58NTRFNONREF//BANK   \r\n")
        << QStringList{u"D"_s, u""_s, u"-52.58"_s, u"NTRF"_s, u"NONREF"_s, u"BANK"_s, u"null"_s};
    // A line that breaks off after its mark is joined with the next one to DR20,00N037NONREF. Only
    // the third line is then details.
    QTest::newRow("wrapped before its amount")
        << QByteArray(":61:1902180218DR\r\n20,00N037NONREF\r\ndetails\r\n")
        << QStringList{u"D"_s, u"R"_s, u"-20.00"_s, u"N037"_s, u"NONREF"_s, u""_s, u"details"_s};
    // The next line is a field of its own and may not be joined, so the entry keeps its mark and
    // has no amount.
    QTest::newRow("ends after its mark, nothing follows")
        << QByteArray(":61:1902180218D\r\n:86:x\r\n") << QStringList{u"D"_s, u""_s, u"null"_s, u""_s, u""_s, u""_s, u"null"_s};
    QTest::newRow(":NS: kept in the details")
        << QByteArray(":61:1105240524D9,N192NONREF\r\n:NS:01Kartenzahlung\r\n")
        << QStringList{u"D"_s, u""_s, u"-9"_s, u"N192"_s, u"NONREF"_s, u""_s, u":NS:01Kartenzahlung"_s};
}

void TestStatementReader::readsStatementLines()
{
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, read);

    const Statement statement = onlyStatement(kbc::test::statementText("C110522EUR100,00", lines));

    QCOMPARE(statement.transactions.size(), 1u);
    const Transaction& entry = statement.transactions[0];
    // One list is compared, so the order here must be that of the `read` column. The extra
    // parentheses keep the macro from taking the commas between the braces for its own arguments.
    QCOMPARE((QStringList{text(entry.mark), text(entry.fundsCode), amountOrNull(entry.amount), text(entry.type),
                          text(entry.customerReference), text(entry.bankReference), joined(statement, entry.supplementaryDetails)}),
             read);
}

void TestStatementReader::joinsInformation_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QByteArray>("afterClosing");
    QTest::addColumn<QString>("entryInformation");
    QTest::addColumn<QString>("statementInformation");

    // Only a line that is just "-" can end a statement; with text behind it, as in "-INCL.", it is
    // a continuation line and keeps its dash.
    QTest::newRow("continuation lines")
        << QByteArray(":61:110524D9,N192NONREF\r\n:86:GIRO 428428\r\nBETREFT FACTUUR\r\n-INCL. 1,44 BTW\r\n") << QByteArray()
        << u"GIRO 428428\nBETREFT FACTUUR\n-INCL. 1,44 BTW"_s << u"null"_s;
    QTest::newRow("one :86: a line")
        << QByteArray(":61:110524D9,N192NONREF\r\n:86:Terugboeking\r\n:86:NIET AKKOORD\r\n") << QByteArray()
        << u"Terugboeking\nNIET AKKOORD"_s << u"null"_s;
    QTest::newRow("after the closing balance: the statement's")
        << QByteArray(":61:110524D9,N192NONREF\r\n:86:entry\r\n") << QByteArray(":86:D000004C000002\r\n")
        << u"entry"_s << u"D000004C000002"_s;
    // The entry after the empty line is there to show that reading goes on; the test looks at the
    // first entry's information only.
    QTest::newRow("an empty line ends it")
        << QByteArray(":61:110524D9,N192NONREF\r\n:86:entry\r\n\r\n:61:110524C9,N192NONREF\r\n") << QByteArray()
        << u"entry"_s << u"null"_s;
    // ":00:" has the form of a tag but is no field of a statement, so the line stays text, colons
    // included.
    QTest::newRow("ING wraps at :00:, the text goes on")
        << QByteArray(":61:110524D9,N192NONREF\r\n:86:/REMI/AT 12:00\r\n:00:00/EREF/NOTPROVIDED\r\n") << QByteArray()
        << u"/REMI/AT 12:00\n:00:00/EREF/NOTPROVIDED"_s << u"null"_s;
    // Here the number does belong to a field, 65, so the line ends the information even though its
    // letter is wrong. Otherwise a mistyped balance would vanish into the text of an entry.
    QTest::newRow("a field's number with another letter is no text")
        << QByteArray(":61:110524D9,N192NONREF\r\n:86:entry\r\n:65F:D110524EUR1,\r\n") << QByteArray() << u"entry"_s << u"null"_s;
    // The lone ":" and the "86:" on the next line are joined to ":86:GVC 166"; the line after that
    // continues the text as usual.
    QTest::newRow(":86: wrapped after its colon")
        << QByteArray(":61:110524D9,N192NONREF\r\n:\r\n86:GVC 166\r\nmore\r\n") << QByteArray()
        << u"GVC 166\nmore"_s << u"null"_s;
    // "last" does not complete a tag, so the colon is kept as a line of its own.
    QTest::newRow("a lone : that is text")
        << QByteArray(":61:110524D9,N192NONREF\r\n:86:first\r\n:\r\nlast\r\n") << QByteArray()
        << u"first\n:\nlast"_s << u"null"_s;
    QTest::newRow(":NS: after the closing balance is the statement's")
        << QByteArray(":61:110524D9,N192NONREF\r\n") << QByteArray(":NS:22Kontoauszug\r\n") << u"null"_s << u":NS:22Kontoauszug"_s;
    // Six blanks are a line of text and are kept as they are; only a line with nothing in it ends
    // the information.
    QTest::newRow("lines of spaces belong to it")
        << QByteArray(":61:110524D9,N192NONREF\r\n:86:first\r\n      \r\nlast\r\n") << QByteArray()
        << u"first\n      \nlast"_s << u"null"_s;
}

void TestStatementReader::joinsInformation()
{
    QFETCH(QByteArray, entries);
    QFETCH(QByteArray, afterClosing);
    QFETCH(QString, entryInformation);
    QFETCH(QString, statementInformation);
    QByteArray text = kbc::test::statementText("C110522EUR100,00", entries);
    // The text goes before the first "-" that ends a line, which is the statement's end as long as
    // no line of `entries` ends in a dash.
    text.insert(text.indexOf("-\r\n"), afterClosing);

    const Statement statement = onlyStatement(text);

    QVERIFY(!statement.transactions.empty());
    QCOMPARE(joined(statement, statement.transactions[0].information), entryInformation);
    QCOMPARE(joined(statement, statement.information), statementInformation);
}

void TestStatementReader::findsStatements_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<qsizetype>>("firstLines"); // of each statement
    QTest::addColumn<QList<qsizetype>>("entries");    // of each statement

    const QByteArray one = kbc::test::statementText("C110522EUR100,00", ":61:110524C0,N192NONREF\r\n");
    QTest::newRow("CR LF") << one << QList<qsizetype>{1} << QList<qsizetype>{1};
    QTest::newRow("LF") << QByteArray(one).replace("\r\n", "\n") << QList<qsizetype>{1} << QList<qsizetype>{1};
    // Five bytes are the "-" line and the line end before it, so the text stops right after the
    // closing balance.
    QTest::newRow("no line end after the last line")
        << one.chopped(5) << QList<qsizetype>{1} << QList<qsizetype>{1};
    QTest::newRow("headers, blocks and trailers")
        << "ABNANL2A\r\n940\r\n{1:F01INGBNL2AXXXX00001}\r\n{4:\r\n" + one.chopped(3) + "-}{5:}\r\n"
        << QList<qsizetype>{5} << QList<qsizetype>{1};
    QTest::newRow("control characters around a message")
        << "\x01{1:F01POFICHBEAXXX0000000000}{4:\r\n" + one.chopped(3) + "-}\x03" << QList<qsizetype>{2} << QList<qsizetype>{1};
    QTest::newRow("two statements, no trailer between them")
        << one.chopped(3) + one << QList<qsizetype>{1, 7} << QList<qsizetype>{1, 1};
    QTest::newRow("a header line between statements")
        << one + "ABNANL2A\r\n" + one << QList<qsizetype>{1, 9} << QList<qsizetype>{1, 1};
    QTest::newRow("a block opens the next statement")
        << one.chopped(3) + "{1:F01}{4:\r\n" + one << QList<qsizetype>{1, 8} << QList<qsizetype>{1, 1};
    QTest::newRow("fragment: a lone :61: line")
        << QByteArray(":61:110524C0,N192NONREF\r\n:86:x\r\n") << QList<qsizetype>{1} << QList<qsizetype>{1};
    QTest::newRow("fragment: entries after a closing balance")
        << QByteArray(":62F:C110523EUR1,00\r\n:61:110524C0,N192NONREF\r\n:61:110524C0,N192NONREF\r\n")
        << QList<qsizetype>{1, 2} << QList<qsizetype>{0, 2};
    QTest::newRow(":940: and :KO: are not tags")
        << ":940:\r\n" + QByteArray(one).replace(":86:", ":86:x\r\n:KO:NR\r\n") << QList<qsizetype>{2} << QList<qsizetype>{1};
    QTest::newRow("CR line ends") << QByteArray(one).replace("\r\n", "\r") << QList<qsizetype>{1} << QList<qsizetype>{1};
    QTest::newRow("^Z between files") << one + "\x1A" + one << QList<qsizetype>{1, 8} << QList<qsizetype>{1, 1};
    // An entry after the "-" can still belong to the open statement, so the dash alone does not
    // end it, and both entries are counted together.
    QTest::newRow("a \"-\" inside a statement")
        << QByteArray(one).replace(":62F:", "-\r\n:61:110524C0,N192NONREF\r\n:62F:") << QList<qsizetype>{1} << QList<qsizetype>{2};
    QTest::newRow("a \"-\" then a field it holds: the next statement")
        << QByteArray(one).replace(":62F:", "-\r\n:25:NL71RABO0123456789\r\n:62F:") << QList<qsizetype>{1, 7} << QList<qsizetype>{1, 0};
    QTest::newRow("nothing but headers") << QByteArray("ABNANL2A\r\n940\r\n") << QList<qsizetype>{} << QList<qsizetype>{};
    QTest::newRow("empty") << QByteArray() << QList<qsizetype>{} << QList<qsizetype>{};
}

void TestStatementReader::findsStatements()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<qsizetype>, firstLines);
    QFETCH(QList<qsizetype>, entries);

    QList<qsizetype> readLines;
    QList<qsizetype> readEntries;
    for (const Statement& statement : kbc::test::readAll(text)) {
        readLines += statement.line;
        readEntries += qsizetype(statement.transactions.size());
    }

    QCOMPARE(readLines, firstLines);
    QCOMPARE(readEntries, entries);
}

void TestStatementReader::readsInterimReport()
{
    // An interim report has no opening or closing balance, only totals: one debit of 7,50 and one
    // credit of 500, which agree with the two entries.
    const QByteArray report = ":20:INTERIM\r\n:25:123456789\r\n:28C:1/1\r\n:34F:EURD0,\r\n:13D:1405071512+0200\r\n"
                              ":61:1405070507C500,NTRFNONREF\r\n:61:1405070507D7,50NTRFNONREF\r\n"
                              ":90D:1EUR7,50\r\n:90C:1EUR500,\r\n-\r\n";
    kbc::statements::CheckSummary summary;

    const std::vector<Statement> read = kbc::test::readAll(report, &summary);

    QCOMPARE(read.size(), 1u);
    QVERIFY(read[0].interim());
    QCOMPARE(read[0].transactions.size(), 2u);
    QCOMPARE(read[0].debits.count, 1);
    QCOMPARE(amountOrNull(read[0].credits.amount), u"500"_s);
    // The missing balances must not count as errors, nor may the totals disagree with the entries.
    QCOMPARE(summary.errors, 0);
}

// Makes a main() without an application object, which suffices because the tests need no event
// loop.
QTEST_APPLESS_MAIN(TestStatementReader)
void TestStatementReader::wrappedFieldsKeepTheirTextInTheirStatement_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("accounts"); // of each statement

    const QByteArray one = kbc::test::statementText("C110522EUR100,00", ":61:110524C0,N192NONREF\r\n");
    // mid(1) takes off the first colon and ":\r\n" puts it on a line of its own. If the two were
    // not joined, the second :20: would go unnoticed and only one account be found.
    QTest::newRow("a :20: wrapped after its colon") << one.chopped(3) + ":\r\n" + one.mid(1)
                                                    << QStringList{u"NL71RABO0123456789"_s, u"NL71RABO0123456789"_s};
    // Joined, the lines give a second :25:, which opens a new statement. Each account has to show
    // up in its own statement: the first keeps NL71, the second has NL00.
    QTest::newRow("after a \"-\", a field it holds, wrapped after its colon")
        << QByteArray(one).replace(":62F:", "-\r\n:\r\n25:NL00WRAP0000000001\r\n:62F:")
        << QStringList{u"NL71RABO0123456789"_s, u"NL00WRAP0000000001"_s};
}

// The text of a field wrapped after its colon is joined, and so kept by the reader: in the
// statement it belongs to, not in the one before, which the reader forgets once it is shown.
// (Read without copies of the statements, as the batch tool reads; the sanitizer build sees
// a view into a forgotten statement.)
void TestStatementReader::wrappedFieldsKeepTheirTextInTheirStatement()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, accounts);

    kbc::statements::ProblemList problems(100);
    QStringList read;
    // The account is copied into a QString inside the callback, while the statement still exists.
    // `::text` names the helper, which the local `text` hides here.
    kbc::statements::readStatements({std::string_view(text.constData(), std::size_t(text.size()))}, problems,
                                    [&](const Statement& statement) { read << ::text(statement.account.value); });
    QCOMPARE(read, accounts);
}

#include "tst_statement_reader.moc"
