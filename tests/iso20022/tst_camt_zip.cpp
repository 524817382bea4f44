/*
 * Builds ZIP archives in memory, one ZIP64 file aside, and checks what readCamt makes of them: the
 * statements it visits, the problems it lists and the refusal it returns. Most tests go through
 * readZip, which gathers these three results into one ZipRead. The table of refusals drives one
 * test body, where the sign of a number picks the limit it sets. The test of problem positions
 * goes through checkStatements instead, since balances are compared there and not while reading.
 */
#include "iso20022/camt_reader.h"
#include "statements/problem_list.h"
#include "statements/statement_check.h"
#include "tests/support/camt_texts.h"
#include "tests/support/zip_builder.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kbc::test;
using kbc::iso20022::CamtLimits;
using kbc::iso20022::CamtRead;
using kbc::iso20022::readCamt;
namespace statements = kbc::statements;

namespace {

// One document with one statement and no entries, so its balances add up just when opening and
// closing are equal. With "110" and "120" they do not, yet reading alone gives no warning of it.
QByteArray day(const QByteArray& id, const QByteArray& opening, const QByteArray& closing)
{
    return camtDocument(camtStatement(camtBalance("OPBD", opening) + camtBalance("CLBD", closing), id));
}

struct ZipRead {
    CamtRead read;
    QStringList statements; // their ids, in the order visited
    QStringList warnings;
};

// The visitor runs during readCamt and fills result.statements before result.read is assigned. It
// copies the id as text, so the result holds no reference to the visited statement. Problems are
// taken after the read, when the list is complete.
ZipRead readZip(const QByteArray& zip, CamtLimits limits = {})
{
    statements::ProblemList problems(100);
    ZipRead result;
    result.read = readCamt(
        zip, problems,
        [&](const statements::Statement& s) { result.statements += QString::fromUtf8(s.reference.value.data(), qsizetype(s.reference.value.size())); },
        limits);
    for (const statements::Problem& problem : problems.take())
        result.warnings += problem.message;
    return result;
}

} // namespace

class TestCamtZip : public QObject {
    Q_OBJECT

private slots:
    void readsSeveralDaysInNameOrder();
    void refusesHostileZipFiles_data();
    void refusesHostileZipFiles();
    void refusesAnEncryptedMember();
    void readsZip64();
    void namesTheMemberOfEachProblem();
    void skipsOtherMembersByTheirStart();
};

// Members in name order, whatever the order in the file; what is not XML is named and skipped.
void TestCamtZip::readsSeveralDaysInNameOrder()
{
    // DAY2 is stored before DAY1, so visiting in archive order would fail the comparison of ids
    // below.
    const QByteArray zip = zipOf({
        {"2025-11-04_C53_DE89370400440532013000_EUR_000002.xml", day("DAY2", "110", "120")},
        {"README.txt", "Your statements\r\n"},
        {"2025-11-03_C53_DE89370400440532013000_EUR_000001.xml", day("DAY1", "100", "110")},
        {"folder/", {}},
        {"2025-11-05_C53_DE89370400440532013000_EUR_000003.xml", day("DAY3", "120", "120")},
        {"2025-11-05_C54.xml", camtDocument("<Ntfctn/>", "camt.054.001.08", "BkToCstmrDbtCdtNtfctn")},
    });
    QVERIFY(!zip.isEmpty());

    const ZipRead read = readZip(zip);

    QVERIFY2(read.read.ok(), qPrintable(read.read.refusal.value_or(QString())));
    QCOMPARE(read.read.message, u"camt.053.001.08"_s);
    QCOMPARE(read.read.statements, 3);
    QCOMPARE(read.statements, (QStringList{u"DAY1"_s, u"DAY2"_s, u"DAY3"_s}));
    // The skipped members are also named in name order: the digit of "2025" sorts before the "R"
    // of "README.txt", though the archive holds them the other way round. The entry "folder/"
    // gives no warning.
    QCOMPARE(read.warnings, (QStringList{u"member 2025-11-05_C54.xml skipped: a camt.054.001.08 notification, not a statement or report"_s,
                                         u"member README.txt is not XML: skipped"_s}));
}

void TestCamtZip::refusesHostileZipFiles_data()
{
    QTest::addColumn<QByteArray>("zip");
    // Three meanings in one number: above 1 it limits each member, below 0 its absolute value
    // limits all members together, and 1 leaves the defaults in place.
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("error"); // empty: read

    const QByteArray good = day("DAY1", "1", "1");
    // Blanks inflate a thousandfold: the limit is met while inflating, not by the header alone.
    const QByteArray bomb = good + QByteArray(64 * 1024, ' ');
    // This row and the next pin the limit as inclusive: a member of bomb.size() bytes passes, and
    // the same member fails once the limit is one byte less. Blanks after the root element are
    // legal XML, so the padded document still parses.
    QTest::newRow("member of exactly the limit: read") << zipOf({{"a.xml", good}, {"b.xml", bomb}}) << qint64(bomb.size())
                                                       << QString();
    QTest::newRow("member a byte over the limit") << zipOf({{"a.xml", good}, {"b.xml", bomb}}) << qint64(bomb.size() - 1)
                                                  << u"its member b.xml inflates to more than the %1 bytes limit"_s.arg(bomb.size() - 1);
    QTest::newRow("members of exactly the limit of all together: read")
        << zipOf({{"a.xml", bomb}, {"b.xml", bomb}}) << -qint64(2 * bomb.size()) << QString();
    QTest::newRow("member over the limit") << zipOf({{"a.xml", good}, {"b.xml", bomb}}) << qint64(32 * 1024)
                                           << u"its member b.xml inflates to more than the 32768 bytes limit"_s;
    // The same member with a header that claims 100 bytes, in its local and its central entry.
    QByteArray lying = zipOf({{"b.xml", bomb}});
    // Overwrites four bytes with 100 (0x64) in little-endian order. The length is passed because
    // the literal contains zero bytes, and replacing four bytes by four keeps all offsets in the
    // archive valid.
    const auto claim = [&](qsizetype at) { lying.replace(at, 4, QByteArray("\x64\x00\x00\x00", 4)); };
    // The uncompressed size lies 22 bytes into a local header, which starts at byte 0 for the
    // first member, and 24 bytes into a central directory entry.
    claim(22);
    claim(lying.indexOf("PK\x01\x02") + 24);
    QTest::newRow("member over the limit, whatever its header claims")
        << lying << qint64(32 * 1024) << u"its member b.xml inflates to more than the 32768 bytes limit"_s;
    // Three members of more than 65536 bytes each make over 196608, past the 153600 allowed for
    // all together.
    QTest::newRow("members over the limit of all together")
        << zipOf({{"a.xml", bomb}, {"b.xml", bomb}, {"c.xml", bomb}}) << qint64(-150 * 1024)
        << u"its members inflate to more than the 153600 bytes limit of all together"_s;
    QTest::newRow("ZIP in the ZIP") << zipOf({{"a.xml", good}, {"inner.zip", zipOf({{"c.xml", good}})}}) << qint64(1)
                                    << u"its member inner.zip is itself a ZIP file, which is not read"_s;
    // Cutting 40 bytes takes the closing tags away, so the parser meets the end with Bal still
    // open. The line in the message counts from the start of b.xml.
    QTest::newRow("broken member") << zipOf({{"a.xml", good}, {"b.xml", good.chopped(40)}}) << qint64(1 << 20)
                                   << u"its member b.xml: it is not well-formed XML (line 10: Premature end of data in tag Bal)"_s;
    QByteArray damaged = zipOf({{"a.xml", good + QByteArray(1000, 'x')}});
    // The local header takes 30 bytes and the name "a.xml" 5, so without an extra field the data
    // starts at byte 35. XOR with a nonzero value is sure to change the byte.
    damaged[40] = char(damaged[40] ^ 0x55); // in the deflated data
    QTest::newRow("damaged data") << damaged << qint64(1 << 20) << u"its member a.xml is damaged"_s;
    // 30 bytes hold no more than the fixed part of the local header; the central directory at the
    // end of the archive is gone.
    QTest::newRow("only its start") << zipOf({{"a.xml", good}}).first(30) << qint64(1 << 20) << u"it is not a readable ZIP file"_s;
    QTest::newRow("no camt member") << zipOf({{"a.txt", "text"}}) << qint64(1 << 20)
                                    << u"it is a ZIP file without a camt.053 or camt.052 member"_s;
}

void TestCamtZip::refusesHostileZipFiles()
{
    QFETCH(QByteArray, zip);
    QFETCH(qint64, limit);
    QFETCH(QString, error);
    QVERIFY(!zip.isEmpty());

    // A negative limit is one of all members together.
    CamtLimits limits;
    // A limit of 1 matches neither branch, so rows that are not about size run with the default
    // limits.
    if (limit > 1)
        limits.memberSize = limit;
    else if (limit < 0)
        limits.totalSize = -limit;
    const ZipRead read = readZip(zip, limits);

    if (error.isEmpty()) {
        QVERIFY2(read.read.ok(), qPrintable(read.read.refusal.value_or(QString())));
        QVERIFY(!read.statements.isEmpty());
        return;
    }
    QVERIFY(!read.read.ok());
    // Compares the start of the refusal only, so a row need not spell out text that follows.
    QVERIFY2(read.read.refusal.value_or(QString()).startsWith(error), qPrintable(read.read.refusal.value_or(QString())));
}

void TestCamtZip::refusesAnEncryptedMember()
{
    // libzip can be built without cryptography; then the archive for this test cannot be made.
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        QSKIP("this libzip cannot encrypt");
    // The plain member comes first by name: a reader that handed out statements member by member
    // would have visited DAY1 before meeting the encrypted b.xml.
    const QByteArray zip = zipOf({{"a.xml", day("DAY1", "1", "1")}, {"b.xml", day("DAY2", "1", "1"), ZIP_EM_AES_256}});

    const ZipRead read = readZip(zip);

    QVERIFY(!read.read.ok());
    QCOMPARE(read.read.refusal.value_or(QString()), u"its member b.xml is encrypted"_s);
    QVERIFY(read.statements.isEmpty()); // refused before any statement was given out
}

// Sizes and offsets in ZIP64 extra fields, as large archives have them.
void TestCamtZip::readsZip64()
{
    // The macro has to expand to a string literal, as it is joined to the rest of the path at
    // compile time.
    QFile file(QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/zip64.zip"));
    QVERIFY(file.open(QIODevice::ReadOnly));

    const ZipRead read = readZip(file.readAll());

    QVERIFY2(read.read.ok(), qPrintable(read.read.refusal.value_or(QString())));
    QCOMPARE(read.read.message, u"camt.053.001.08"_s);
    QCOMPARE(read.read.entries, 1);
}

// Lines are the member's own: a problem says which member it is in.
void TestCamtZip::namesTheMemberOfEachProblem()
{
    // DAY1 has no entries, so 100 + 0 misses its closing 90 by 10. The second document opens with
    // 100, which contradicts that 90, and one of its amounts has a comma.
    const QByteArray zip = zipOf({{"1.xml", day("DAY1", "100", "90")},
                                  {"2.xml", camtAddingUp(camtEntry("") + camtEntry("", "1,5"), "111")}});
    // QVERIFY returns without a value on failure, so the lambda has to be void.
    const statements::CheckSummary check = statements::checkStatements(
        [&](statements::ProblemList& problems, const statements::StatementVisitor& visit) { QVERIFY(readCamt(zip, problems, visit).ok()); },
        10);

    QStringList messages;
    for (const statements::Problem& problem : check.problems)
        messages += QString::number(problem.line) + u' ' + problem.message;
    QCOMPARE(messages,
             (QStringList{u"9 2.xml: opening balance EUR 100 is not the closing balance EUR 90 of the account's statement before (line 10)"_s,
                          u"10 1.xml: balances do not add up: opening 100 + entries 0 = 100, closing says 90 (difference 10)"_s,
                          u"17 2.xml: amount \"1,5\" is not a decimal number with a point"_s}));
}

// A member that is not XML is skipped once its start is seen: it is not inflated whole,
// and so does not count against the limits.
void TestCamtZip::skipsOtherMembersByTheirStart()
{
    // The PDF would inflate to 8 + 2097152 bytes, far over both limits given below, so inflating
    // it whole would end in a refusal instead of a warning.
    const QByteArray zip = zipOf({{"1.xml", day("DAY1", "1", "1")}, {"scan.pdf", "%PDF-1.7" + QByteArray(2 << 20, '\0')}});

    const ZipRead read = readZip(zip, CamtLimits{64 * 1024, 128 * 1024});

    QVERIFY2(read.read.ok(), qPrintable(read.read.refusal.value_or(QString())));
    QCOMPARE(read.statements, QStringList{u"DAY1"_s});
    QCOMPARE(read.warnings, QStringList{u"member scan.pdf is not XML: skipped"_s});
}

// Runs with a QCoreApplication, so no display is needed. The .moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCamtZip)
#include "tst_camt_zip.moc"
