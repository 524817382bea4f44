// The watched inbox against the batch tool: 1,000 arrivals (camt.053 ZIPs and MT940 of
// 10 to 200 KB, generated, every one different) converted and published by the inbox's
// own steps (journalled, synced, renamed, archived), and one `kestrelbrookline-batch
// --export mt940` run over the same files in the same benchmark; the latency from an
// arrival's close to its output's rename, with the program watching; and the memory
// over 10,000 arrivals. Goals: the inbox at no less than 90 % of the batch's rate
// (counter `of_batch`), the latency within the settle time + 50 ms, memory flat.
// The folders are made in TMPDIR: on a disk, as a service's are.
//
// Example: bench_inbox --benchmark_min_time=0.1

#include "bench/generator/balanced_statements.h"
#include "bench/support/process_memory.h"
#include "inbox/inbox_run.h"
#include "inbox/inbox_watch.h"
#include "inbox/journal.h"
#include "tests/support/zip_builder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QString kInboxProgram = QStringLiteral(KBC_INBOX_PROGRAM);
const QString kBatchProgram = QStringLiteral(KBC_BATCH_PROGRAM);

// camt.053 of about `bytes`: statements of up to 50 entries that add up, the IDs numbered
// by `index` so that no two arrivals are the same content.
QByteArray camtOf(qsizetype bytes, int index)
{
    const QByteArray tag = QByteArray::number(index);
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\">\n<BkToCstmrStmt>\n"
                     "<GrpHdr><MsgId>BENCH-" + tag + "</MsgId><CreDtTm>2025-11-04T06:00:00+01:00</CreDtTm></GrpHdr>\n";
    for (int statement = 1; xml.size() < bytes; ++statement) {
        const QByteArray number = QByteArray::number(statement);
        QByteArray entries;
        int count = 0;
        for (; count < 50 && xml.size() + entries.size() < bytes; ++count) {
            const bool credit = count % 2 == 0;
            const QByteArray id = tag + "-" + number + "-" + QByteArray::number(count);
            entries += "<Ntry>\n<Amt Ccy=\"EUR\">" + QByteArray(credit ? "15.00" : "5.00") + "</Amt>\n<CdtDbtInd>"
                + (credit ? "CRDT" : "DBIT") + "</CdtDbtInd>\n<Sts><Cd>BOOK</Cd></Sts>\n"
                  "<BookgDt><Dt>2025-11-03</Dt></BookgDt>\n<ValDt><Dt>2025-11-03</Dt></ValDt>\n"
                  "<AcctSvcrRef>" + id + "</AcctSvcrRef>\n"
                  "<BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>RCDT</Cd><SubFmlyCd>ESCT</SubFmlyCd></Fmly></Domn></BkTxCd>\n"
                  "<NtryDtls><TxDtls>\n<Refs><EndToEndId>E2E-" + id + "</EndToEndId></Refs>\n"
                  "<RltdPties><Dbtr><Pty><Nm>Max Mustermann</Nm></Pty></Dbtr>"
                  "<DbtrAcct><Id><IBAN>DE02120300000000202051</IBAN></Id></DbtrAcct></RltdPties>\n"
                  "<RmtInf><Ustrd>Rechnung " + id + " vom 01.11.2025, Kundennummer 4711</Ustrd></RmtInf>\n"
                  "</TxDtls></NtryDtls>\n</Ntry>\n";
        }
        // Credits of 15 and debits of 5 in turn: the closing balance follows from the count.
        const int closing = 1000 + (count + 1) / 2 * 15 - count / 2 * 5;
        xml += "<Stmt>\n<Id>STMT-" + tag + "-" + number + "</Id>\n<ElctrncSeqNb>" + number + "</ElctrncSeqNb>\n"
               "<Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy></Acct>\n"
               "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1000.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
               "<Dt><Dt>2025-11-03</Dt></Dt></Bal>\n"
               "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" + QByteArray::number(closing)
            + ".00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2025-11-03</Dt></Dt></Bal>\n" + entries + "</Stmt>\n";
    }
    return xml + "</BkToCstmrStmt>\n</Document>\n";
}

// German .STA statements of about `bytes`, the first :20: numbered by `index`.
QByteArray mt940Of(qsizetype bytes, int index)
{
    QByteArray text = kbc::bench::generateBalancedStatements(bytes);
    const qsizetype reference = text.indexOf(":20:") + 4;
    text.replace(reference, text.indexOf('\r', reference) - reference, "BENCH" + QByteArray::number(index));
    return text;
}

// `count` arrivals in `folder`, every other one a camt ZIP, sizes spread over 10 to 200 KB.
QStringList writeArrivals(const QString& folder, int count, qsizetype smallest = 10 * 1024, qsizetype largest = 200 * 1024)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const qsizetype size = smallest + (largest - smallest) * ((i * 7919) % count) / std::max(1, count - 1);
        const bool camt = i % 2 == 0;
        const QString path = folder + QStringLiteral("/arrival-%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(camt ? "zip" : "sta");
        QFile file(path);
        const QByteArray bytes = camt ? kbc::test::zipOf({{"statement.xml", camtOf(size, i)}}) : mt940Of(size, i);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::fprintf(stderr, "bench_inbox: cannot write %s\n", qPrintable(path));
        paths.append(path);
    }
    return paths;
}

// The arrivals, made once for every benchmark of this run.
struct Arrivals {
    QTemporaryDir folder;
    QStringList paths;
    qint64 bytes = 0;
};

const Arrivals& thousandArrivals()
{
    static const std::unique_ptr<Arrivals> arrivals = [] {
        auto made = std::make_unique<Arrivals>();
        made->paths = writeArrivals(made->folder.filePath(QStringLiteral("source")), 1000);
        for (const QString& path : made->paths)
            made->bytes += QFileInfo(path).size();
        return made;
    }();
    return *arrivals;
}

// An INBOX, an OUTBOX and a journal, in a folder of their own.
struct Inbox {
    QTemporaryDir folder;
    kbc::inbox::InboxOptions options;
    std::unique_ptr<kbc::inbox::Journal> journal;

    Inbox()
    {
        options.inbox = folder.filePath(QStringLiteral("in"));
        options.outbox = folder.filePath(QStringLiteral("out"));
        options.journal = folder.filePath(QStringLiteral("inbox.sqlite"));
        options.settleMs = 0;
        options.once = true;
        options.quiet = true;
        QDir().mkpath(options.inbox);
        QDir().mkpath(options.outbox);
        journal = std::move(kbc::inbox::Journal::open(options.journal).journal);
    }
};

// The arrivals into INBOX as hard links (the archive move takes the link away, the source
// stays), not symbolic ones: the inbox reads regular files only.
void linkInto(const QStringList& arrivals, const QString& inbox)
{
    for (const QString& path : arrivals) {
        const QByteArray target = QFile::encodeName(inbox + QLatin1Char('/') + QFileInfo(path).fileName());
        if (::link(QFile::encodeName(path).constData(), target.constData()) != 0)
            QFile::copy(path, QString::fromLocal8Bit(target));
    }
}

int convertAll(Inbox& inbox, std::FILE* messages)
{
    kbc::inbox::InboxRun run(inbox.options, *inbox.journal, messages);
    if (run.prepare())
        return -1;
    run.recover();
    return kbc::inbox::convertWaiting(run);
}

// The batch tool over the same files as a script runs it (--export reads one file a
// run), each output to a file of its own in `outputs`: seconds.
double batchSeconds(const QStringList& paths, const QString& outputs)
{
    QDir().mkpath(outputs);
    QElapsedTimer clock;
    clock.start();
    for (const QString& path : paths) {
        QProcess batch;
        batch.start(kBatchProgram, {QStringLiteral("--export"), QStringLiteral("mt940"), QStringLiteral("-q"), QStringLiteral("-o"),
                                    outputs + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".sta"), path});
        batch.waitForFinished(-1);
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

// What starting the batch tool costs, a run: its --version, 100 times.
double batchStartSeconds()
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 100; ++i) {
        QProcess batch;
        batch.start(kBatchProgram, {QStringLiteral("--version")});
        batch.waitForFinished(-1);
    }
    return double(clock.nsecsElapsed()) / 1e9 / 100;
}

void BM_InboxAgainstBatch(benchmark::State& state)
{
    const Arrivals& arrivals = thousandArrivals();
    std::FILE* const quiet = std::fopen("/dev/null", "w");
    double inboxTotal = 0;
    double batchTotal = 0;
    for (auto _ : state) {
        Inbox inbox;
        linkInto(arrivals.paths, inbox.options.inbox);
        QElapsedTimer clock;
        clock.start();
        const int status = convertAll(inbox, quiet);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (status != 0 || QDir(inbox.options.outbox).entryList(QDir::Files).size() != arrivals.paths.size()) {
            state.SkipWithError("not every arrival was published");
            break;
        }
        inboxTotal += seconds;
        batchTotal += batchSeconds(arrivals.paths, inbox.folder.filePath(QStringLiteral("batch")));
    }
    std::fclose(quiet);
    const double n = double(state.iterations());
    // Without the batch tool's start, a run a file, what its conversions alone take.
    const double batchWork = batchTotal - batchStartSeconds() * double(arrivals.paths.size()) * n;
    state.counters["arrivals_per_s"] = arrivals.paths.size() * n / inboxTotal;
    state.counters["batch_files_per_s"] = arrivals.paths.size() * n / batchTotal;
    state.counters["of_batch"] = batchTotal / inboxTotal;
    state.counters["of_batch_work"] = batchWork / inboxTotal;
    state.SetBytesProcessed(int64_t(arrivals.bytes) * state.iterations());
}
BENCHMARK(BM_InboxAgainstBatch)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program watching with --settle 2000 (its default); each arrival written straight
// into INBOX and closed, the time until its output appears in OUTBOX under its name.
void BM_ArrivalLatency(benchmark::State& state)
{
    const int settleMs = 2000;
    QTemporaryDir folder;
    const QString in = folder.filePath(QStringLiteral("in"));
    const QString out = folder.filePath(QStringLiteral("out"));
    QDir().mkpath(in);
    QDir().mkpath(out);
    QProcess watcher;
    watcher.setStandardErrorFile(QProcess::nullDevice());
    watcher.start(kInboxProgram, {QStringLiteral("--settle"), QString::number(settleMs), QStringLiteral("--quiet"), QStringLiteral("--journal"),
                                  folder.filePath(QStringLiteral("inbox.sqlite")), in, out});
    watcher.waitForStarted();
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(watch, QFile::encodeName(out).constData(), IN_MOVED_TO);
    int index = 0;
    double worstMs = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const QByteArray bytes = mt940Of(50 * 1024, 100'000 + index);
        QFile file(in + QStringLiteral("/day-%1.sta").arg(index++));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write an arrival");
            break;
        }
        file.close();
        QElapsedTimer clock;
        clock.start();
        // The output's rename is the only name that comes into OUTBOX (temporaries are made there).
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, settleMs + 10'000) != 1) {
            state.SkipWithError("no output");
            break;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        alignas(inotify_event) char buffer[4096];
        [[maybe_unused]] const ssize_t got = ::read(watch, buffer, sizeof buffer);
        state.SetIterationTime(ms / 1000);
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
    }
    ::close(watch);
    watcher.terminate();
    watcher.waitForFinished(10'000);
    state.counters["over_settle_ms"] = totalMs / double(state.iterations()) - settleMs;
    state.counters["worst_over_settle_ms"] = worstMs - settleMs;
}
BENCHMARK(BM_ArrivalLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// 10,000 arrivals of 10 KB in batches of 1,000 through one run and one journal, as a
// service that runs for weeks: the resident size after the first thousand and the peak
// after all, which stays where it was when nothing is held from one arrival to the next.
void BM_MemoryOverTenThousand(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir source;
        const QStringList arrivals = writeArrivals(source.path(), 1000, 10 * 1024, 10 * 1024);
        Inbox inbox;
        std::FILE* const quiet = std::fopen("/dev/null", "w");
        kbc::inbox::InboxRun run(inbox.options, *inbox.journal, quiet);
        if (run.prepare()) {
            state.SkipWithError("cannot prepare the inbox");
            break;
        }
        double afterFirst = 0;
        for (int round = 0; round < 10; ++round) {
            // The same content again would be a repeat: every round its own files.
            for (const QString& path : arrivals) {
                QFile original(path);
                original.open(QIODevice::ReadOnly);
                QByteArray bytes = original.readAll();
                bytes.replace("BENCH", "R" + QByteArray::number(round) + "B");
                QFile copy(inbox.options.inbox + QStringLiteral("/r%1-").arg(round) + QFileInfo(path).fileName());
                copy.open(QIODevice::WriteOnly);
                copy.write(bytes);
            }
            if (kbc::inbox::convertWaiting(run) != 0) {
                state.SkipWithError("not every arrival was published");
                break;
            }
            if (round == 0) {
                afterFirst = kbc::bench::processStatusKiB("VmRSS").value_or(0);
                kbc::bench::resetHighWaterMark();
            }
        }
        std::fclose(quiet);
        state.counters["rss_after_1000_KiB"] = afterFirst;
        state.counters["peak_after_10000_KiB"] = kbc::bench::processStatusKiB("VmHWM").value_or(0);
        state.counters["rss_after_10000_KiB"] = kbc::bench::processStatusKiB("VmRSS").value_or(0);
    }
}
BENCHMARK(BM_MemoryOverTenThousand)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
