// The pure rules of the inbox: names left alone, settling, output names, continuity.

#include "inbox/arrival_rules.h"
#include "inbox/continuity.h"

#include <QTest>

using namespace kbc::inbox;

class ArrivalRulesTest : public QObject {
    Q_OBJECT

private slots:
    void leftAlone_data();
    void leftAlone();
    void settling_data();
    void settling();
    void outputNames_data();
    void outputNames();
    void patternFaults_data();
    void patternFaults();
    void freeNames_data();
    void freeNames();
    void continuity_data();
    void continuity();
};

void ArrivalRulesTest::leftAlone_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("leftAlone");
    QTest::newRow("statement") << QByteArray("day.sta") << false;
    QTest::newRow("zip") << QByteArray("camt053.zip") << false;
    QTest::newRow("hidden") << QByteArray(".day.sta") << true;
    QTest::newRow("lock") << QByteArray(".kestrelbrookline-inbox.lock") << true;
    QTest::newRow("part") << QByteArray("day.zip.part") << true;
    QTest::newRow("tmp") << QByteArray("day.tmp") << true;
    QTest::newRow("crdownload") << QByteArray("day.zip.crdownload") << true;
    QTest::newRow("tilde") << QByteArray("day.sta~") << true;
    QTest::newRow("part inside the name") << QByteArray("day.part.sta") << false;
    QTest::newRow("not UTF-8") << QByteArray("M\xfcller.sta") << false;
}

void ArrivalRulesTest::leftAlone()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, leftAlone);
    QCOMPARE(isLeftAlone(name), leftAlone);
}

void ArrivalRulesTest::settling_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("lastChange");
    QTest::addColumn<int>("settle");
    QTest::addColumn<bool>("settled");
    QTest::newRow("just written") << qint64(10'000) << qint64(9'500) << 2000 << false;
    QTest::newRow("exactly the settle time") << qint64(10'000) << qint64(8'000) << 2000 << true;
    QTest::newRow("long ago") << qint64(10'000) << qint64(0) << 2000 << true;
    QTest::newRow("no settle time") << qint64(10'000) << qint64(10'000) << 0 << true;
    // A clock set back, or a time stamp from the future, waits rather than reads early.
    QTest::newRow("changed in the future") << qint64(10'000) << qint64(11'000) << 2000 << false;
}

void ArrivalRulesTest::settling()
{
    QFETCH(qint64, now);
    QFETCH(qint64, lastChange);
    QFETCH(int, settle);
    QFETCH(bool, settled);
    QCOMPARE(hasSettled(now, lastChange, settle), settled);
    if (!settled)
        QVERIFY(hasSettled(settlesAt(lastChange, settle), lastChange, settle));
}

void ArrivalRulesTest::outputNames_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::newRow("default") << kDefaultNamePattern << QStringLiteral("camt053_day.sta");
    QTest::newRow("every field") << QStringLiteral("{account}_{date}_{number}_{source}.{kind}")
                                 << QStringLiteral("DE89370400440532013000_2027-01-05_47_camt053_day.940");
    QTest::newRow("a leading dot would hide it") << QStringLiteral(".{source}") << QStringLiteral("_camt053_day");
}

void ArrivalRulesTest::outputNames()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    NameFields fields;
    fields.account = QStringLiteral("DE89370400440532013000");
    fields.date = QStringLiteral("2027-01-05");
    fields.number = QStringLiteral("47");
    fields.source = sourceName(QStringLiteral("camt053_day.zip"));
    fields.kind = QStringLiteral("940");
    QCOMPARE(outputName(pattern, fields), name);
}

void ArrivalRulesTest::patternFaults_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("fault");
    QTest::newRow("default") << kDefaultNamePattern << false;
    QTest::newRow("unknown field") << QStringLiteral("{iban}.sta") << true;
    QTest::newRow("slash") << QStringLiteral("{account}/{source}.sta") << true;
    QTest::newRow("empty") << QString() << true;
}

void ArrivalRulesTest::patternFaults()
{
    QFETCH(QString, pattern);
    QFETCH(bool, fault);
    QCOMPARE(patternFault(pattern).has_value(), fault);
}

void ArrivalRulesTest::freeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("free");
    QTest::newRow("free") << QStringLiteral("day.sta") << QStringList{} << QStringLiteral("day.sta");
    QTest::newRow("taken once") << QStringLiteral("day.sta") << QStringList{QStringLiteral("day.sta")} << QStringLiteral("day-2.sta");
    QTest::newRow("taken twice") << QStringLiteral("day.sta")
                                 << QStringList{QStringLiteral("day.sta"), QStringLiteral("day-2.sta")} << QStringLiteral("day-3.sta");
    QTest::newRow("no extension") << QStringLiteral("day") << QStringList{QStringLiteral("day")} << QStringLiteral("day-2");
}

void ArrivalRulesTest::freeNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, free);
    QCOMPARE(freeName(name, [&](const QString& candidate) { return taken.contains(candidate); }), free);
}

void ArrivalRulesTest::continuity_data()
{
    QTest::addColumn<qint64>("lastNumber");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<qint64>("sequence");
    QTest::addColumn<qint64>("opening");
    QTest::addColumn<QDate>("closingDate");
    QTest::addColumn<QString>("warning");
    const QDate day(2027, 1, 5);
    QTest::newRow("follows") << qint64(46) << qint64(47) << qint64(0) << qint64(120000) << day << QString();
    QTest::newRow("balance break") << qint64(46) << qint64(47) << qint64(0) << qint64(123400) << day
                                   << QStringLiteral("statement 47 of DE89370400440532013000: opening 1234,00 but statement 46 "
                                                     "closed at 1200,00 on 2027-01-04");
    QTest::newRow("gap") << qint64(46) << qint64(49) << qint64(0) << qint64(120000) << day
                         << QStringLiteral("statement 49 of DE89370400440532013000: statement 46 came last, on 2027-01-04: "
                                           "47 to 48 are missing");
    QTest::newRow("repeat") << qint64(46) << qint64(46) << qint64(0) << qint64(120000) << day
                            << QStringLiteral("statement 46 of DE89370400440532013000 comes again: statement 46 came last, on 2027-01-04");
    QTest::newRow("next page of the same number") << qint64(46) << qint64(46) << qint64(2) << qint64(120000) << day << QString();
    QTest::newRow("counted again from 1 in a new year") << qint64(46) << qint64(1) << qint64(0) << qint64(120000) << QDate(2028, 1, 3)
                                                        << QString();
}

void ArrivalRulesTest::continuity()
{
    QFETCH(qint64, lastNumber);
    QFETCH(qint64, number);
    QFETCH(qint64, sequence);
    QFETCH(qint64, opening);
    QFETCH(QDate, closingDate);
    QFETCH(QString, warning);
    const AccountState last{lastNumber, 1, {120000, 2}, QDate(2027, 1, 4)};
    StatementFacts statement;
    statement.account = QStringLiteral("DE89370400440532013000");
    statement.currency = QStringLiteral("EUR");
    statement.number = number;
    statement.sequence = sequence;
    statement.opening = kbc::statements::Amount{opening, 2};
    statement.closing = kbc::statements::Amount{opening, 2};
    statement.closingDate = closingDate;
    QCOMPARE(continuityWarning(last, statement).value_or(QString()), warning);
    // The first statement of an account, and an interim report, follow nothing.
    QCOMPARE(continuityWarning(std::nullopt, statement), std::nullopt);
    statement.interim = true;
    QCOMPARE(continuityWarning(last, statement), std::nullopt);
}

QTEST_GUILESS_MAIN(ArrivalRulesTest)
#include "tst_arrival_rules.moc"
