// Reading a statement file whole as --check and --export read it (mapped, and checked
// for UTF-8 in place), next to the floor: reading it once through a small buffer, as
// `cat FILE >/dev/null` does. Goal: within twice the floor at 10 and 100 MB, with text
// of umlauts on every line of :86: as well as plain ASCII, and no more memory than the
// mapping (the result's peak_kb, the process's, grows by the file's size at most).
//
// Example: bench_reading --benchmark_min_time=0.3 --benchmark_repetitions=3
//          --benchmark_report_aggregates_only=true

#include "bench/generator/statement_generator.h"
#include "bench/support/process_memory.h"
#include "platform/file_facts.h"
#include "platform/text_file.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

// A generated statement in a file of the temporary folder, made on first use and
// removed at the end of the run; with umlauts in every :86: line where asked.
QString statementFile(int megabytes, bool umlauts)
{
    static std::map<std::pair<int, bool>, QString> made;
    static struct Remover {
        std::map<std::pair<int, bool>, QString>& files;
        ~Remover()
        {
            for (const auto& [key, path] : files)
                QFile::remove(path);
        }
    } remover{made};
    QString& path = made[{megabytes, umlauts}];
    if (path.isEmpty()) {
        QByteArray text = kbc::bench::generateStatement(megabytes * kMegabyte, kbc::bench::LineEnd::CrLf);
        if (umlauts)
            text.replace(":86:", ":86:\xC3\x9C" "berweisung M\xC3\xBCller ");
        path = QDir::temp().filePath(QStringLiteral("bench_reading-%1-%2-%3.sta")
                                         .arg(::getpid())
                                         .arg(megabytes)
                                         .arg(umlauts ? "umlauts" : "ascii"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void reportPeak(benchmark::State& state)
{
    state.counters["peak_kb"] = kbc::bench::peakResidentKiB();
}

// The floor: every byte read once through one small buffer.
void readThroughBuffer(benchmark::State& state, int megabytes, bool umlauts)
{
    const QByteArray path = QFile::encodeName(statementFile(megabytes, umlauts));
    std::vector<char> buffer(128 * 1024);
    qint64 size = 0;
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        size = 0;
        for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
            size += got;
        ::close(fd);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * size);
    reportPeak(state);
}

// What --check does before its statements are read: map the file and tell its encoding.
void readWhole(benchmark::State& state, int megabytes, bool umlauts)
{
    const QString path = statementFile(megabytes, umlauts);
    qsizetype size = 0;
    for (auto _ : state) {
        kbc::WholeInput input;
        if (input.open(path))
            state.SkipWithError("cannot read the file");
        const kbc::DecodedView text = kbc::decodeView(input.bytes());
        if (text.decoded.encoding != kbc::TextEncoding::Utf8)
            state.SkipWithError("not read as UTF-8");
        size = text.utf8.size();
        benchmark::DoNotOptimize(text.utf8.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
    reportPeak(state);
}

} // namespace

BENCHMARK_CAPTURE(readThroughBuffer, ascii_10MB, 10, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(readWhole, ascii_10MB, 10, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(readThroughBuffer, umlauts_10MB, 10, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(readWhole, umlauts_10MB, 10, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(readThroughBuffer, ascii_100MB, 100, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(readWhole, ascii_100MB, 100, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(readThroughBuffer, umlauts_100MB, 100, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(readWhole, umlauts_100MB, 100, true)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
