// kestrelbrookline-inbox run as a service runs it: arrivals converted exactly once across
// crashes, repeats, a file still being written, names that are not UTF-8, a full or
// missing OUTBOX, a second instance, continuity across files, and real statements.

#include "platform/text_file.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "tests/support/zip_builder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(KBC_INBOX_PROGRAM);
const QString kBatch = QStringLiteral(KBC_BATCH_PROGRAM);
const QString kData = QStringLiteral(KBC_TEST_DATA_DIR);

struct Run {
    bool finished = false;
    bool killed = false;
    int exitCode = -1;
    QByteArray err;
};

// One MT940 statement that adds up: one entry from `opening` to `closing` (in cents).
QByteArray statement(const QByteArray& account, const QByteArray& currency, int number, qint64 opening, qint64 closing)
{
    const auto amount = [](qint64 cents) {
        return QByteArray::number(std::abs(cents) / 100) + ',' + QByteArray::number(std::abs(cents) % 100).rightJustified(2, '0');
    };
    const auto mark = [](qint64 cents) { return cents < 0 ? QByteArray("D") : QByteArray("C"); };
    const qint64 entry = closing - opening;
    return ":20:STARTUMSE\r\n:25:" + account + "\r\n:28C:" + QByteArray::number(number) + "/1\r\n:60F:" + mark(opening) + "270104"
        + currency + amount(opening) + "\r\n:61:2701050105" + (entry < 0 ? "D" : "C") + amount(entry) + "NTRFNONREF\r\n:86:Entry\r\n:62F:"
        + mark(closing) + "270105" + currency + amount(closing) + "\r\n-\r\n";
}

} // namespace

class InboxProgramTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void convertsEachArrivalOnceAcrossKills_data();
    void convertsEachArrivalOnceAcrossKills();
    void repeats_data();
    void repeats();
    void repeatsAreOfTheirInbox();
    void neverReadsAFileBeingWritten_data();
    void neverReadsAFileBeingWritten();
    void keepsNamesThatAreNotUtf8();
    void arrivalWaitsWhenOutboxCannotTakeIt_data();
    void arrivalWaitsWhenOutboxCannotTakeIt();
    void triesAgainWhatFailed();
    void stopsBetweenArrivals();
    void refusesASecondInstance_data();
    void refusesASecondInstance();
    void continuity_data();
    void continuity();
    void realFiles_data();
    void realFiles();
    void refusesWhatItDoesNotRead_data();
    void refusesWhatItDoesNotRead();
    void statusTellsUnmendedRefusals_data();
    void statusTellsUnmendedRefusals();
    void statusLeavesADamagedJournalAsItIs();
    void splitNamesEachStatement_data();
    void splitNamesEachStatement();
    void logsForTheJournal();

private:
    QString path(const QString& name) const { return folder_->filePath(name); }
    QByteArray pathBytes(const QByteArray& name) const { return folder_->pathBytes() + '/' + name; }
    Run run(const QStringList& arguments, const QByteArray& killAt = {});
    Run once(const QStringList& options = {}, const QByteArray& killAt = {});
    QJsonObject status();
    QList<QByteArray> published() const; // the names in OUTBOX, hidden ones included
    QList<QByteArray> arrivalsLeft() const;
    std::unique_ptr<QProcess> startWatching(const QStringList& options);

    std::unique_ptr<kbc::test::TemporaryFolder> folder_;
};

void InboxProgramTest::init()
{
    folder_ = std::make_unique<kbc::test::TemporaryFolder>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir().mkpath(path(u"in"_s)) && QDir().mkpath(path(u"out"_s)));
}

void InboxProgramTest::cleanup() { folder_.reset(); }

Run InboxProgramTest::run(const QStringList& arguments, const QByteArray& killAt)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!killAt.isEmpty())
        environment.insert(u"KBC_INBOX_KILL_AT"_s, QString::fromLatin1(killAt));
    process.setProcessEnvironment(environment);
    process.start(kProgram, arguments);
    Run result;
    result.finished = process.waitForFinished(30'000);
    result.killed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.err = process.readAllStandardError();
    return result;
}

Run InboxProgramTest::once(const QStringList& options, const QByteArray& killAt)
{
    return run(QStringList{u"--once"_s, u"--settle"_s, u"0"_s, u"--journal"_s, path(u"journal.sqlite"_s)} + options
                   + QStringList{path(u"in"_s), path(u"out"_s)},
               killAt);
}

QJsonObject InboxProgramTest::status()
{
    QProcess process;
    process.start(kProgram, {u"--status"_s, u"--json"_s, u"--journal"_s, path(u"journal.sqlite"_s)});
    process.waitForFinished(30'000);
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QList<QByteArray> InboxProgramTest::published() const { return kbc::test::namesIn(folder_->pathBytes() + "/out"); }

QList<QByteArray> InboxProgramTest::arrivalsLeft() const
{
    QList<QByteArray> names = kbc::test::namesIn(folder_->pathBytes() + "/in");
    names.removeAll(".kestrelbrookline-inbox.lock");
    names.removeAll("archive");
    names.removeAll("refused");
    return names;
}

std::unique_ptr<QProcess> InboxProgramTest::startWatching(const QStringList& options)
{
    auto process = std::make_unique<QProcess>();
    process->start(kProgram, QStringList{u"--journal"_s, path(u"journal.sqlite"_s)} + options
                                 + QStringList{path(u"in"_s), path(u"out"_s)});
    process->waitForStarted();
    return process;
}

void InboxProgramTest::convertsEachArrivalOnceAcrossKills_data()
{
    QTest::addColumn<QByteArrayList>("killAt"); // one run killed at each, in turn
    // What happens in OUTBOX after the first kill: "import takes" (the import takes every
    // output there), "name taken" (another program writes a.sta), "linked" (a.sta is made
    // a link to a's temporary, as the link of a file system without RENAME_NOREPLACE).
    QTest::addColumn<QByteArray>("meanwhile");
    QTest::addColumn<QByteArrayList>("outputs");
    const QByteArrayList both = {"a.sta", "b.sta"};
    QTest::newRow("after reading") << QByteArrayList{"read"} << QByteArray() << both;
    QTest::newRow("after the temporary output") << QByteArrayList{"temporary"} << QByteArray() << both;
    QTest::newRow("after the outputs are journalled") << QByteArrayList{"written"} << QByteArray() << both;
    QTest::newRow("after the rename") << QByteArrayList{"rename"} << QByteArray() << both;
    QTest::newRow("after the journal commit") << QByteArrayList{"commit"} << QByteArray() << both;
    QTest::newRow("after the archive move") << QByteArrayList{"archive"} << QByteArray() << both;
    QTest::newRow("after the rename, the import took the output") << QByteArrayList{"rename"} << QByteArray("import takes")
                                                                   << QByteArrayList{"b.sta"};
    QTest::newRow("before the rename, its name taken, then after the rename")
        << QByteArrayList{"written", "rename"} << QByteArray("name taken") << QByteArrayList{"a-2.sta", "a.sta", "b.sta"};
    QTest::newRow("between the link and the unlink") << QByteArrayList{"written"} << QByteArray("linked") << both;
}

// Killed at any step and started again: each arrival has exactly one whole output, no
// temporary is left, and the journal says every arrival was published.
void InboxProgramTest::convertsEachArrivalOnceAcrossKills()
{
    QFETCH(QByteArrayList, killAt);
    QFETCH(QByteArray, meanwhile);
    QFETCH(QByteArrayList, outputs);
    const QByteArray mt940 = kbc::test::readBytes(kData + u"/sparkasse.txt"_s);
    const QByteArray camt = kbc::test::readBytes(kData + u"/iso20022/ballerina-iso20022-to-swiftmt/CBPR_c.105.2.1_camt.053-BtoA.xml"_s);
    kbc::test::writeBytesOrStop(path(u"in/a.sta"_s), mt940);
    kbc::test::writeBytesOrStop(path(u"in/b.zip"_s), kbc::test::zipOf({{"day.xml", camt}}));
    const QByteArray other = "another program's file\n";

    for (const QByteArray& step : killAt) {
        const Run killed = once({}, step);
        QVERIFY(killed.killed);
        if (step != killAt.first())
            continue;
        const QList<QByteArray> there = published();
        if (meanwhile == "import takes") {
            for (const QByteArray& name : there)
                QVERIFY(name.startsWith('.') || QFile::remove(path(u"out/"_s + QString::fromLatin1(name))));
        } else if (meanwhile == "name taken") {
            kbc::test::writeBytesOrStop(path(u"out/a.sta"_s), other);
        } else if (meanwhile == "linked") {
            QCOMPARE(there.size(), 1);
            QVERIFY(::link(pathBytes("out/" + there.first()).constData(), pathBytes("out/a.sta").constData()) == 0);
        }
    }
    const Run restarted = once();
    QVERIFY2(restarted.finished && restarted.exitCode == 0, restarted.err.constData());

    QCOMPARE(published(), outputs);
    for (const QByteArray& name : outputs) {
        if (name.startsWith('a'))
            QCOMPARE(kbc::test::readBytes(path(u"out/"_s + QString::fromLatin1(name))), meanwhile == "name taken" && name == "a.sta" ? other : mt940);
    }
    if (outputs.contains("b.sta")) {
        QProcess batch;
        batch.start(kBatch, {u"--export"_s, u"mt940"_s, kData + u"/iso20022/ballerina-iso20022-to-swiftmt/CBPR_c.105.2.1_camt.053-BtoA.xml"_s});
        QVERIFY(batch.waitForFinished(30'000));
        QCOMPARE(kbc::test::readBytes(path(u"out/b.sta"_s)), batch.readAllStandardOutput());
    }
    QCOMPARE(arrivalsLeft(), QList<QByteArray>{});
    const QString month = QDate::currentDate().toString(u"yyyy-MM"_s);
    QCOMPARE(kbc::test::namesIn(folder_->pathBytes() + "/in/archive/" + month.toLatin1()), (QList<QByteArray>{"a.sta", "b.zip"}));
    int publishedRows = 0;
    for (const QJsonValue row : status().value(u"latest"_s).toArray()) {
        QCOMPARE(row[u"step"_s].toString(), u"done"_s);
        publishedRows += row[u"outcome"_s].toString() == u"published"_s;
    }
    QCOMPARE(publishedRows, 2);
}

void InboxProgramTest::repeats_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<QByteArray>>("outputs");
    QTest::newRow("a repeat is not published again") << QStringList{} << QList<QByteArray>{"first.sta"};
    QTest::newRow("--again converts it anyway") << QStringList{u"--again"_s} << QList<QByteArray>{"first.sta", "second.sta"};
}

// The same content under another name, a day later (a re-download).
void InboxProgramTest::repeats()
{
    QFETCH(QStringList, options);
    QFETCH(QList<QByteArray>, outputs);
    const QByteArray mt940 = statement("DE89370400440532013000", "EUR", 1, 10000, 12000);
    kbc::test::writeBytesOrStop(path(u"in/first.txt"_s), mt940);
    QCOMPARE(once().exitCode, 0);
    kbc::test::writeBytesOrStop(path(u"in/second.txt"_s), mt940);
    const Run again = once(options);
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(published(), outputs);
    QCOMPARE(arrivalsLeft(), QList<QByteArray>{});
    const QString outcome = status().value(u"latest"_s).toArray().first()[u"outcome"_s].toString();
    QCOMPARE(outcome, options.isEmpty() ? u"repeat"_s : u"published"_s);
}

// One journal for two INBOXes in turn (two timers): the same file in each is converted
// into each OUTBOX, not taken for a repeat of the other's.
void InboxProgramTest::repeatsAreOfTheirInbox()
{
    const QByteArray mt940 = statement("DE89370400440532013000", "EUR", 1, 10000, 12000);
    QVERIFY(QDir().mkpath(path(u"in2"_s)) && QDir().mkpath(path(u"out2"_s)));
    kbc::test::writeBytesOrStop(path(u"in/day.sta"_s), mt940);
    kbc::test::writeBytesOrStop(path(u"in2/day.sta"_s), mt940);
    QCOMPARE(once().exitCode, 0);
    const Run second = run({u"--once"_s, u"--settle"_s, u"0"_s, u"--journal"_s, path(u"journal.sqlite"_s), path(u"in2"_s), path(u"out2"_s)});
    QVERIFY2(second.exitCode == 0, second.err.constData());
    QCOMPARE(published(), QList<QByteArray>{"day.sta"});
    QCOMPARE(kbc::test::readBytes(path(u"out2/day.sta"_s)), mt940);
    for (const QJsonValue row : status().value(u"latest"_s).toArray())
        QCOMPARE(row[u"outcome"_s].toString(), u"published"_s);
}

void InboxProgramTest::neverReadsAFileBeingWritten_data()
{
    QTest::addColumn<int>("settleMs");
    QTest::addColumn<int>("pauseMs"); // after each part
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("foundByScan"); // the watcher starts after the first part, and finds it in INBOX
    QTest::newRow("bytes every 500 ms") << 900 << 500 << 4 << false;
    QTest::newRow("a pause longer than the settle time") << 300 << 1500 << 2 << false;
    QTest::newRow("found open at the start, a pause longer than the settle time") << 300 << 1500 << 2 << true;
}

// The file open all along: it arrives once the writer closes it, whole.
void InboxProgramTest::neverReadsAFileBeingWritten()
{
    QFETCH(int, settleMs);
    QFETCH(int, pauseMs);
    QFETCH(int, parts);
    QFETCH(bool, foundByScan);
    const QByteArray mt940 = statement("DE89370400440532013000", "EUR", 1, 10000, 12000)
        + statement("DE89370400440532013000", "EUR", 2, 12000, 15000);
    std::unique_ptr<QProcess> watcher;
    if (!foundByScan)
        watcher = startWatching({u"--settle"_s, QString::number(settleMs)});
    QFile file(path(u"in/slow.sta"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const qsizetype chunk = mt940.size() / parts + 1;
    for (qsizetype at = 0; at < mt940.size(); at += chunk) {
        QVERIFY(file.write(mt940.mid(at, chunk)) > 0 && file.flush());
        if (!watcher)
            watcher = startWatching({u"--settle"_s, QString::number(settleMs)});
        QThread::msleep(pauseMs);
        QCOMPARE(published(), QList<QByteArray>{});
    }
    file.close();
    QTRY_COMPARE_WITH_TIMEOUT(published(), QList<QByteArray>{"slow.sta"}, 10'000);
    QCOMPARE(kbc::test::readBytes(path(u"out/slow.sta"_s)), mt940);
    watcher->terminate();
    QVERIFY(watcher->waitForFinished(5'000));
    QCOMPARE(watcher->exitCode(), 0);
}

// An arrival named in ISO-8859-1 keeps its bytes in OUTBOX and in the archive.
void InboxProgramTest::keepsNamesThatAreNotUtf8()
{
    const QByteArray mt940 = statement("DE89370400440532013000", "EUR", 1, 10000, 12000);
    {
        const QByteArray name = pathBytes("in/M\xfcller.txt");
        FILE* file = std::fopen(name.constData(), "wb");
        QVERIFY(file);
        QCOMPARE(std::fwrite(mt940.constData(), 1, std::size_t(mt940.size()), file), std::size_t(mt940.size()));
        std::fclose(file);
    }
    const Run converted = once();
    QVERIFY2(converted.exitCode == 0, converted.err.constData());
    QVERIFY(converted.err.contains("M\xfcller.txt"));
    QVERIFY(published().contains("M\xfcller.sta"));
    const QByteArray month = QDate::currentDate().toString(u"yyyy-MM"_s).toLatin1();
    QVERIFY(kbc::test::namesIn(folder_->pathBytes() + "/in/archive/" + month).contains("M\xfcller.txt"));
}

void InboxProgramTest::arrivalWaitsWhenOutboxCannotTakeIt_data()
{
    QTest::addColumn<bool>("full"); // a tmpfs too small for the output; else OUTBOX is gone
    QTest::newRow("OUTBOX full") << true;
    QTest::newRow("OUTBOX gone") << false;
}

// Nothing is lost: the arrival stays in INBOX, the journal says why, and a later run
// publishes it once OUTBOX can take it.
void InboxProgramTest::arrivalWaitsWhenOutboxCannotTakeIt()
{
    QFETCH(bool, full);
    QByteArray mt940;
    for (int number = 1; number <= 200; ++number)
        mt940 += statement("DE89370400440532013000", "EUR", number, 10000 * number, 10000 * (number + 1));
    kbc::test::writeBytesOrStop(path(u"in/big.sta"_s), mt940);
    std::optional<QScopeGuard<std::function<void()>>> unmount;
    if (full) {
        if (::geteuid() != 0 || QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=16k"_s, u"tmpfs"_s, path(u"out"_s)}) != 0)
            QSKIP("a small OUTBOX needs root and a system that lets it mount a tmpfs");
        unmount.emplace([this] { QProcess::execute(u"umount"_s, {path(u"out"_s)}); });
    } else {
        QVERIFY(QDir(path(u"out"_s)).removeRecursively());
    }

    const Run waiting = once();
    QCOMPARE(waiting.exitCode, 1);
    QVERIFY2(waiting.err.contains(full ? "No space left on device" : "No such file or directory"), waiting.err.constData());
    QCOMPARE(arrivalsLeft(), QList<QByteArray>{"big.sta"});
    if (full)
        QCOMPARE(published(), QList<QByteArray>{});
    const QJsonObject journal = status().value(u"latest"_s).toArray().first().toObject();
    QCOMPARE(journal[u"outcome"_s].toString(), u"waiting"_s);
    QVERIFY(journal[u"reasons"_s].toString().contains(full ? u"No space left on device"_s : u"No such file or directory"_s));

    if (full)
        unmount.reset();
    else
        QVERIFY(QDir().mkpath(path(u"out"_s)));
    const Run published = once();
    QVERIFY2(published.exitCode == 0, published.err.constData());
    QCOMPARE(this->published(), QList<QByteArray>{"big.sta"});
    QCOMPARE(kbc::test::readBytes(path(u"out/big.sta"_s)), mt940);
    // The row that waited is the one published: one arrival, one row.
    QCOMPARE(status().value(u"latest"_s).toArray().size(), 1);
}

// A refusal that cannot be put aside yet (a file where its folder goes) stays in INBOX,
// and the watcher tries again, later and later, until it can.
void InboxProgramTest::triesAgainWhatFailed()
{
    kbc::test::writeBytesOrStop(path(u"aside"_s), "in the way");
    const std::unique_ptr<QProcess> watcher = startWatching({u"--settle"_s, u"0"_s, u"--refused"_s, path(u"aside"_s)});
    kbc::test::writeBytesOrStop(path(u"in/day.sta"_s), "not a statement\n");
    QTRY_VERIFY_WITH_TIMEOUT(status().value(u"latest"_s).toArray().first()[u"step"_s].toString() == u"refusing"_s, 10'000);
    QCOMPARE(arrivalsLeft(), QList<QByteArray>{"day.sta"});
    QVERIFY(QFile::remove(path(u"aside"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path(u"aside/day.sta"_s)), 10'000);
    QCOMPARE(arrivalsLeft(), QList<QByteArray>{});
    QCOMPARE(status().value(u"latest"_s).toArray().first()[u"step"_s].toString(), u"done"_s);
    watcher->terminate();
    QVERIFY(watcher->waitForFinished(5'000));
}

// SIGTERM with a backlog waiting: it stops after the arrival at hand, not after the
// backlog, and the next run converts the rest, each once.
void InboxProgramTest::stopsBetweenArrivals()
{
    constexpr int kArrivals = 300;
    for (int number = 1; number <= kArrivals; ++number)
        kbc::test::writeBytesOrStop(path(u"in/day%1.sta"_s.arg(number, 3, 10, QLatin1Char('0'))),
                                    statement("DE89370400440532013000", "EUR", number, 0, 100 * number));
    const std::unique_ptr<QProcess> watcher = startWatching({u"--settle"_s, u"0"_s, u"--quiet"_s});
    QTRY_VERIFY_WITH_TIMEOUT(!published().isEmpty(), 10'000);
    watcher->terminate();
    QVERIFY(watcher->waitForFinished(5'000));
    QCOMPARE(watcher->exitCode(), 0);
    const qsizetype stoppedAt = published().size();
    QVERIFY2(stoppedAt < kArrivals, qPrintable(QString::number(stoppedAt)));
    QCOMPARE(once({u"--quiet"_s}).exitCode, 0);
    QCOMPARE(published().size(), kArrivals);
    QCOMPARE(arrivalsLeft(), QList<QByteArray>{});
}

void InboxProgramTest::refusesASecondInstance_data()
{
    QTest::addColumn<QString>("inbox"); // of the second
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QByteArray>("what");
    QTest::newRow("the same INBOX") << u"in"_s << u"journal2.sqlite"_s << QByteArray("is converting this folder");
    QTest::newRow("another INBOX, the same journal") << u"in2"_s << u"journal.sqlite"_s << QByteArray("is using this journal");
}

void InboxProgramTest::refusesASecondInstance()
{
    QFETCH(QString, inbox);
    QFETCH(QString, journal);
    QFETCH(QByteArray, what);
    const std::unique_ptr<QProcess> watcher = startWatching({u"--settle"_s, u"0"_s});
    QTRY_VERIFY(QFile::exists(path(u"in/.kestrelbrookline-inbox.lock"_s)) && QFileInfo(path(u"in/.kestrelbrookline-inbox.lock"_s)).size() > 0);
    QVERIFY(QDir().mkpath(path(inbox)));
    kbc::test::writeBytesOrStop(path(inbox + u"/day.sta"_s), statement("DE89370400440532013000", "EUR", 1, 10000, 12000));
    const Run second = run({u"--once"_s, u"--settle"_s, u"0"_s, u"--journal"_s, path(journal), path(inbox), path(u"out"_s)});
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(second.err.contains("another kestrelbrookline-inbox (process " + QByteArray::number(watcher->processId()) + ") " + what),
             second.err.constData());
    // Not converted by the second: its INBOX is as it was.
    if (inbox != u"in"_s)
        QCOMPARE(kbc::test::namesIn(pathBytes(inbox.toLatin1())), QList<QByteArray>{"day.sta"});
    watcher->terminate();
    QVERIFY(watcher->waitForFinished(5'000));
}

void InboxProgramTest::continuity_data()
{
    // Each arrival: account, currency, number, opening, closing; converted in this order.
    QTest::addColumn<QList<QByteArrayList>>("arrivals");
    QTest::addColumn<QStringList>("warnings");
    const QByteArray de = "DE89370400440532013000";
    const QByteArray nl = "NL91ABNA0417164300";
    QTest::newRow("follows") << QList<QByteArrayList>{{de, "EUR", "46", "100000", "120000"}, {de, "EUR", "47", "120000", "130000"}}
                             << QStringList{};
    QTest::newRow("gap") << QList<QByteArrayList>{{de, "EUR", "46", "100000", "120000"}, {de, "EUR", "48", "120000", "130000"}}
                         << QStringList{u"statement 48 of DE89370400440532013000: statement 46 came last, on 2027-01-05: 47 to 47 are missing"_s};
    QTest::newRow("repeat") << QList<QByteArrayList>{{de, "EUR", "46", "100000", "120000"}, {de, "EUR", "46", "120000", "130000"}}
                            << QStringList{u"statement 46 of DE89370400440532013000 comes again: statement 46 came last, on 2027-01-05"_s};
    QTest::newRow("balance break") << QList<QByteArrayList>{{de, "EUR", "46", "100000", "120000"}, {de, "EUR", "47", "123400", "130000"}}
                                   << QStringList{u"statement 47 of DE89370400440532013000: opening 1234,00 but statement 46 closed at "
                                                  "1200,00 on 2027-01-05"_s};
    QTest::newRow("two accounts") << QList<QByteArrayList>{{de, "EUR", "46", "100000", "120000"}, {nl, "EUR", "3", "50000", "60000"},
                                                           {de, "EUR", "47", "120000", "130000"}}
                                  << QStringList{};
    QTest::newRow("two currencies") << QList<QByteArrayList>{{de, "EUR", "46", "100000", "120000"}, {de, "USD", "9", "500", "700"},
                                                             {de, "USD", "10", "700", "900"}, {de, "EUR", "47", "120000", "130000"}}
                                    << QStringList{};
}

// Across files, one --once run each, as across days.
void InboxProgramTest::continuity()
{
    QFETCH(QList<QByteArrayList>, arrivals);
    QFETCH(QStringList, warnings);
    for (bool strict : {false, true}) {
        init();
        int day = 0;
        Run last;
        for (const QByteArrayList& arrival : arrivals) {
            const QString name = u"in/day%1.sta"_s.arg(++day);
            kbc::test::writeBytesOrStop(path(name), statement(arrival[0], arrival[1], arrival[2].toInt(), arrival[3].toLongLong(),
                                                              arrival[4].toLongLong()));
            last = once(strict ? QStringList{u"--strict-continuity"_s} : QStringList{});
        }
        QStringList found;
        for (const QJsonValue row : status().value(u"continuityWarnings"_s).toArray())
            found.append(row[u"message"_s].toString());
        const QJsonObject lastRow = status().value(u"latest"_s).toArray().first().toObject();
        if (!strict) {
            QCOMPARE(found, warnings);
            QCOMPARE(last.exitCode, 0);
            QCOMPARE(published().size(), arrivals.size());
        } else {
            // Refused instead, with the warning as its reason.
            QCOMPARE(found, QStringList{});
            QCOMPARE(lastRow[u"outcome"_s].toString(), warnings.isEmpty() ? u"published"_s : u"refused"_s);
            for (const QString& warning : warnings)
                QVERIFY(lastRow[u"reasons"_s].toString().contains(warning));
            QCOMPARE(last.exitCode, warnings.isEmpty() ? 0 : 1);
        }
        cleanup();
    }
}

void InboxProgramTest::realFiles_data()
{
    QTest::addColumn<QString>("file");       // in tests/data
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("batchOptions"); // what kestrelbrookline-batch writes the same output with; none: the file itself
    QTest::addColumn<bool>("utf16");               // the file's text as UTF-16LE with its BOM
    const QStringList export940 = {u"--export"_s, u"mt940"_s};
    const QStringList buttons = {u"--format-text"_s, u"--add-zeros"_s};
    QTest::newRow("MT940") << u"sparkasse.txt"_s << QStringList{} << u"published"_s << QStringList{} << false;
    QTest::newRow("MT940, both buttons") << u"sparkasse.txt"_s << buttons << u"published"_s << buttons << false;
    QTest::newRow("MT940 in UTF-16 with LF, both buttons") << u"sparkasse_interim_balance.txt"_s << buttons << u"published"_s << buttons << true;
    QTest::newRow("MT940 with errors") << u"abnamro.txt"_s << QStringList{} << u"refused"_s << QStringList{} << false;
    QTest::newRow("MT940 with errors, --publish-with-errors") << u"abnamro.txt"_s << QStringList{u"--publish-with-errors"_s}
                                                              << u"published"_s << QStringList{} << false;
    QTest::newRow("camt.053") << u"iso20022/ballerina-iso20022-to-swiftmt/CBPR_c.107.1.1_camt.053-BtoA.xml"_s << QStringList{} << u"published"_s << export940 << false;
    QTest::newRow("camt.052 as MT942") << u"iso20022/pyiso20022/camt052_001_02.xml"_s << QStringList{} << u"published"_s << export940 << false;
    QTest::newRow("camt.053, SWIFT form in Latin-1")
        << u"iso20022/ballerina-iso20022-to-swiftmt/CBPR_c.105.1.1_camt.053-BtoA.xml"_s
        << QStringList{u"--mt940-form"_s, u"swift"_s, u"--charset"_s, u"latin1"_s} << u"published"_s
        << export940 + QStringList{u"--mt940-form"_s, u"swift"_s, u"--charset"_s, u"latin1"_s} << false;
    QTest::newRow("camt.053 with balance errors") << u"iso20022/pyiso20022/camt053_001_02.xml"_s << QStringList{} << u"refused"_s
                                                  << QStringList{} << false;
    QTest::newRow("camt.053 with --add-zeros") << u"iso20022/ballerina-iso20022-to-swiftmt/CBPR_p.2.3.1.a_camt.053-CtoD.xml"_s << QStringList{u"--add-zeros"_s}
                                               << u"published"_s << export940 + QStringList{u"--add-zeros"_s} << false;
    QTest::newRow("camt.054") << u"iso20022/ballerina-iso20022-to-swiftmt/CBPR_c.54.3.1_camt.054-BtoA.xml"_s << QStringList{}
                              << u"refused"_s << QStringList{} << false;
    QTest::newRow("not a statement") << u"LICENSE"_s << QStringList{} << u"refused"_s << QStringList{} << false;
}

// The inbox writes what the batch tool writes for the same file: the same code.
void InboxProgramTest::realFiles()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(QString, outcome);
    QFETCH(QStringList, batchOptions);
    QFETCH(bool, utf16);
    QByteArray bytes = kbc::test::readBytes(kData + u'/' + file);
    if (utf16)
        bytes = kbc::test::utf16WithBom(QString::fromUtf8(bytes), QStringConverter::Utf16LE);
    const QString name = QFileInfo(file).fileName();
    kbc::test::writeBytesOrStop(path(u"in/"_s + name), bytes);
    kbc::test::writeBytesOrStop(path(name), bytes); // what the batch tool converts
    const Run converted = once(options);
    QCOMPARE(converted.exitCode, outcome == u"published"_s ? 0 : 1);
    const QJsonObject row = status().value(u"latest"_s).toArray().first().toObject();
    QCOMPARE(row[u"outcome"_s].toString(), outcome);
    QCOMPARE(arrivalsLeft(), QList<QByteArray>{});
    if (outcome == u"refused"_s) {
        QCOMPARE(published(), QList<QByteArray>{});
        QCOMPARE(kbc::test::readBytes(path(u"in/refused/"_s + name)), bytes);
        // The reasons beside it, as --check would print them, and the verdict last.
        const QByteArray reasons = kbc::test::readBytes(path(u"in/refused/"_s + name + u".txt"_s));
        QVERIFY(reasons.startsWith(name.toUtf8() + ':'));
        QVERIFY(reasons.contains("not "));
        // Its account known, for --status, where the check read one.
        if (name.endsWith(u".txt"_s))
            QVERIFY(!row[u"account"_s].toString().isEmpty());
        return;
    }
    const QList<QByteArray> outputs = published();
    QCOMPARE(outputs.size(), 1);
    QByteArray expected = bytes;
    if (!batchOptions.isEmpty()) {
        QProcess batch;
        batch.start(kBatch, batchOptions + QStringList{u"-o"_s, path(u"expected"_s), path(name)});
        QVERIFY(batch.waitForFinished(30'000));
        QCOMPARE(batch.exitCode(), 0);
        expected = kbc::test::readBytes(path(u"expected"_s));
    }
    QCOMPARE(kbc::test::readBytes(path(u"out/"_s + QString::fromUtf8(outputs.first()))), expected);
}

void InboxProgramTest::refusesWhatItDoesNotRead_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("larger than 512 MB") << QByteArray("large") << QByteArray("not read: it is larger than");
    QTest::newRow("a symbolic link") << QByteArray("link") << QByteArray("not read: it is a symbolic link");
}

// Put aside with the reason, never read into memory or followed, and not tried again.
void InboxProgramTest::refusesWhatItDoesNotRead()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, reason);
    if (kind == "large") {
        QFile file(path(u"in/day.sta"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(513) * 1024 * 1024)); // sparse: no disk taken
    } else {
        kbc::test::writeBytesOrStop(path(u"elsewhere.sta"_s), statement("DE89370400440532013000", "EUR", 1, 10000, 12000));
        QVERIFY(QFile::link(path(u"elsewhere.sta"_s), path(u"in/day.sta"_s)));
    }
    const Run refused = once();
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(reason), refused.err.constData());
    QCOMPARE(arrivalsLeft(), QList<QByteArray>{});
    QCOMPARE(published(), QList<QByteArray>{});
    QVERIFY(QFileInfo(path(u"in/refused/day.sta"_s)).isSymLink() == (kind == "link"));
    QVERIFY(kbc::test::readBytes(path(u"in/refused/day.sta.txt"_s)).startsWith("day.sta: " + reason));
    QCOMPARE(status().value(u"latest"_s).toArray().first()[u"outcome"_s].toString(), u"refused"_s);
}

void InboxProgramTest::statusTellsUnmendedRefusals_data()
{
    QTest::addColumn<bool>("putBack"); // the refused file taken back into INBOX, mended; else another file of its name comes
    QTest::newRow("the refused file put back, mended") << true;
    QTest::newRow("another file of its name") << false;
}

// Exit status 1 while a refusal is not mended; the mended file put back mends it, a
// later file that only has its name does not.
void InboxProgramTest::statusTellsUnmendedRefusals()
{
    QFETCH(bool, putBack);
    const QByteArray good = statement("DE89370400440532013000", "EUR", 1, 10000, 12000);
    QByteArray broken = good;
    broken.replace(":62F:C270105EUR120,00", ":62F:C270105EUR999,00");
    kbc::test::writeBytesOrStop(path(u"in/day.sta"_s), broken);
    QCOMPARE(once().exitCode, 1);
    QProcess statusRun;
    statusRun.start(kProgram, {u"--status"_s, u"--journal"_s, path(u"journal.sqlite"_s)});
    QVERIFY(statusRun.waitForFinished(30'000));
    QCOMPARE(statusRun.exitCode(), 1);
    const QByteArray text = statusRun.readAllStandardOutput();
    QVERIFY2(text.startsWith("Refused, not mended"), text.constData());
    QVERIFY2(text.contains("day.sta:7: error: balances do not add up"), text.constData());

    // Mended where it was put aside and moved back into INBOX, or another file of its name
    // saved the way the editor saves (a whole new file renamed into place): converted again
    // while the service watches.
    const std::unique_ptr<QProcess> watcher = startWatching({u"--settle"_s, u"200"_s});
    if (putBack) {
        QVERIFY(!kbc::writeTextFile(path(u"in/refused/day.sta"_s), good, kbc::TextEncoding::Utf8));
        QVERIFY(QFile::rename(path(u"in/refused/day.sta"_s), path(u"in/day.sta"_s)));
    } else {
        QVERIFY(!kbc::writeTextFile(path(u"in/day.sta"_s), good, kbc::TextEncoding::Utf8));
    }
    QTRY_COMPARE_WITH_TIMEOUT(published(), QList<QByteArray>{"day.sta"}, 10'000);
    watcher->terminate();
    QVERIFY(watcher->waitForFinished(5'000));
    statusRun.start(kProgram, {u"--status"_s, u"--journal"_s, path(u"journal.sqlite"_s)});
    QVERIFY(statusRun.waitForFinished(30'000));
    QCOMPARE(statusRun.exitCode(), putBack ? 0 : 1);
    QCOMPARE(status().value(u"unmendedRefusals"_s).toArray().size(), putBack ? 0 : 1);
}

void InboxProgramTest::splitNamesEachStatement_data()
{
    QTest::addColumn<bool>("utf16"); // the arrival in UTF-16LE: each output is, with its BOM
    QTest::newRow("UTF-8") << false;
    QTest::newRow("UTF-16LE") << true;
}

// --status only reads: a damaged journal is said to be so, exit 1, and left as it is for
// the service, which may be writing it.
void InboxProgramTest::statusLeavesADamagedJournalAsItIs()
{
    const QByteArray damaged = QByteArray("not SQLite\n").repeated(100);
    kbc::test::writeBytesOrStop(path(u"journal.sqlite"_s), damaged);
    QProcess statusRun;
    statusRun.start(kProgram, {u"--status"_s, u"--journal"_s, path(u"journal.sqlite"_s)});
    QVERIFY(statusRun.waitForFinished(30'000));
    QCOMPARE(statusRun.exitCode(), 1);
    const QByteArray err = statusRun.readAllStandardError();
    QVERIFY2(err.contains("the journal is damaged"), err.constData());
    QCOMPARE(kbc::test::readBytes(path(u"journal.sqlite"_s)), damaged);
    QCOMPARE(QDir(folder_->path()).entryList({u"journal.sqlite*"_s}, QDir::Files | QDir::Hidden), QStringList{u"journal.sqlite"_s});
}

// --split: one output a statement, named by its own fields; a name taken gets -2.
void InboxProgramTest::splitNamesEachStatement()
{
    QFETCH(bool, utf16);
    const auto encoded = [&](const QByteArray& text) {
        return utf16 ? kbc::test::utf16WithBom(QString::fromLatin1(text), QStringConverter::Utf16LE) : text;
    };
    const QByteArray first = encoded(statement("DE89370400440532013000", "EUR", 46, 10000, 12000));
    const QByteArray second = encoded(statement("DE89370400440532013000", "EUR", 47, 12000, 15000));
    kbc::test::writeBytesOrStop(path(u"out/DE89370400440532013000_47.sta"_s), "taken");
    kbc::test::writeBytesOrStop(path(u"in/day.sta"_s),
                                encoded(statement("DE89370400440532013000", "EUR", 46, 10000, 12000)
                                        + statement("DE89370400440532013000", "EUR", 47, 12000, 15000)));
    const Run converted = once({u"--split"_s, u"--name"_s, u"{account}_{number}.sta"_s});
    QVERIFY2(converted.exitCode == 0, converted.err.constData());
    QCOMPARE(published(), (QList<QByteArray>{"DE89370400440532013000_46.sta", "DE89370400440532013000_47-2.sta",
                                             "DE89370400440532013000_47.sta"}));
    QCOMPARE(kbc::test::readBytes(path(u"out/DE89370400440532013000_46.sta"_s)), first);
    QCOMPARE(kbc::test::readBytes(path(u"out/DE89370400440532013000_47-2.sta"_s)), second);
    QCOMPARE(kbc::test::readBytes(path(u"out/DE89370400440532013000_47.sta"_s)), QByteArray("taken"));
}

// Under systemd (standard error the stream JOURNAL_STREAM names) each line carries its
// priority; the desktop notice of the refusal, with a session bus that is not there, holds
// nothing up and fails nothing.
void InboxProgramTest::logsForTheJournal()
{
    const QByteArray account = "DE89370400440532013000";
    kbc::test::writeBytesOrStop(path(u"in/1.sta"_s), statement(account, "EUR", 1, 10000, 12000));
    QByteArray broken = statement(account, "EUR", 2, 12000, 15000);
    broken.replace(":62F:C270105EUR150,00", ":62F:C270105EUR999,00");
    kbc::test::writeBytesOrStop(path(u"in/2.sta"_s), broken);
    kbc::test::writeBytesOrStop(path(u"in/3.sta"_s), statement(account, "EUR", 4, 12000, 15000));
    const QString log = path(u"stderr.log"_s);
    kbc::test::writeBytesOrStop(log, {});
    struct stat stream {};
    QCOMPARE(::stat(QFile::encodeName(log).constData(), &stream), 0);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"JOURNAL_STREAM"_s, u"%1:%2"_s.arg(qulonglong(stream.st_dev)).arg(qulonglong(stream.st_ino)));
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + path(u"no-bus"_s));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(log, QIODevice::Append);
    process.start(kProgram, {u"--once"_s, u"--settle"_s, u"0"_s, u"--journal"_s, path(u"journal.sqlite"_s), path(u"in"_s), path(u"out"_s)});
    QVERIFY(process.waitForFinished(30'000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(published(), (QList<QByteArray>{"1.sta", "3.sta"}));

    const QByteArray lines = kbc::test::readBytes(log);
    for (const QByteArray& line : lines.split('\n')) {
        if (!line.isEmpty())
            QVERIFY2(line.size() > 3 && line[0] == '<' && line[2] == '>', line.constData());
    }
    for (const char* expected : {"<6>1.sta: published as 1.sta", "<3>2.sta:7: error: balances do not add up",
                                 "<3>kestrelbrookline-inbox: 2.sta: refused; put aside as", "<4>kestrelbrookline-inbox: 3.sta: warning: statement 4"})
        QVERIFY2(lines.contains(expected), lines.constData());
    QCOMPARE(status().value(u"unmendedRefusals"_s).toArray().size(), 1);
}

QTEST_GUILESS_MAIN(InboxProgramTest)
#include "tst_inbox_program.moc"
