// 100 MB of German statements that the check accepts written as camt.053, next to the
// JSON export of the same text. Goal: camt.053 within five times the JSON export.
//
// ExportCamt053ToFile: the export as --export camt053 writes it into a file, at 10, 100
// and 400 MB. Counters: x_floor, the time over the slower of cat of the input and a copy
// of the output into a new file, measured in the same run; peak_x_file, the highest
// resident memory during the run, the text included, over the text's size. Goals: within
// 1.5 of each.
//
// Example: bench_camt_writer --benchmark_min_time=1 --benchmark_repetitions=3
//          --benchmark_report_aggregates_only=true

#include "bench/generator/balanced_statements.h"
#include "bench/support/floor_time.h"
#include "bench/support/process_memory.h"
#include "iso20022/camt_writer.h"
#include "statements/statement_export.h"

#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QTemporaryFile>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr qsizetype kBytes = qsizetype(100) * 1024 * 1024;

std::size_t outputSize(const std::vector<std::string_view>& parts)
{
    std::size_t bytes = 0;
    for (const std::string_view part : parts)
        bytes += part.size();
    return bytes;
}

const QByteArray& statementText()
{
    static const QByteArray text = kbc::bench::generateBalancedStatements(kBytes);
    return text;
}

void exportJson(benchmark::State& state)
{
    const QByteArray& text = statementText();
    for (auto _ : state) {
        const kbc::statements::StatementExport exported = kbc::statements::exportStatements(text, kbc::statements::ExportFormat::Json);
        benchmark::DoNotOptimize(exported.parts.data());
        state.counters["output_MB"] = double(outputSize(exported.parts)) / (1024 * 1024);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void exportCamt053(benchmark::State& state)
{
    const QByteArray& text = statementText();
    kbc::iso20022::CamtWriteSettings settings;
    settings.createdAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    for (auto _ : state) {
        const kbc::iso20022::CamtExport exported = kbc::iso20022::exportCamt(text, settings);
        if (!exported.ok()) {
            state.SkipWithError(qPrintable(*exported.refusal));
            break;
        }
        benchmark::DoNotOptimize(exported.parts.data());
        state.counters["output_MB"] = double(outputSize(exported.parts)) / (1024 * 1024);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// One text at a time, and a file of it for cat: 400 MB of each would not fit next to
// each other on a small machine.
struct Measured {
    int megabytes = 0;
    QByteArray text;
    std::unique_ptr<QTemporaryFile> file;
};

const Measured& measured(int megabytes)
{
    static Measured current;
    if (current.megabytes != megabytes) {
        current = Measured();
        current.megabytes = megabytes;
        current.text = kbc::bench::generateBalancedStatements(qsizetype(megabytes) * 1024 * 1024);
        current.file = std::make_unique<QTemporaryFile>();
        if (!current.file->open() || current.file->write(current.text) != current.text.size() || !current.file->flush())
            std::abort();
    }
    return current;
}

// The export of `text` written into the file open at `fd` as the command writes it: in
// quarter-megabyte pieces, the first ones smaller and growing to those, as it is made,
// the message id written into its place last.
bool exportToFile(const QByteArray& text, const kbc::iso20022::CamtWriteSettings& settings, int fd)
{
    const kbc::iso20022::StreamedCamt exported = kbc::iso20022::exportCamt(
        [&](const kbc::statements::PieceVisitors& visitorFor) {
            return kbc::statements::checkStatementText(text, 10'000, visitorFor,
                                                       {.smallestPiece = qsizetype(256) << 10, .mostPieces = 1 << 16, .growingPieces = true});
        },
        settings, [&](std::string_view bytes) { return ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()); },
        [&](std::size_t offset, std::string_view bytes) {
            return ::pwrite(fd, bytes.data(), bytes.size(), off_t(offset)) == ssize_t(bytes.size());
        });
    return exported.ok() && exported.written;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void exportCamt053ToFile(benchmark::State& state, int megabytes)
{
    const Measured& m = measured(megabytes);
    kbc::iso20022::CamtWriteSettings settings;
    settings.createdAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    double cat = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        kbc::bench::catOnce(m.file->fileName(), m.text.size());
        cat = std::min(cat, secondsSince(start));
    }
    double copy = 0;
    {
        QTemporaryFile once;
        if (!once.open() || !exportToFile(m.text, settings, once.handle())) {
            state.SkipWithError("the export is refused");
            return;
        }
        state.counters["output_MB"] = double(once.size()) / (1024 * 1024);
        copy = kbc::bench::copySeconds(once.fileName());
    }
    const double before = kbc::bench::processStatusKiB("VmRSS").value_or(0);
    kbc::bench::resetHighWaterMark();
    double seconds = 0;
    for (auto _ : state) {
        QTemporaryFile out;
        if (!out.open())
            std::abort();
        const auto start = std::chrono::steady_clock::now();
        if (!exportToFile(m.text, settings, out.handle()))
            std::abort();
        seconds += secondsSince(start);
    }
    const double peak = (kbc::bench::processStatusKiB("VmHWM").value_or(0) - before) * 1024.0 + double(m.text.size());
    state.counters["peak_x_file"] = peak / double(m.text.size());
    state.counters["x_floor"] = seconds / double(state.iterations()) / std::max(cat, copy);
    state.counters["floor_ms"] = std::max(cat, copy) * 1000;
    state.SetBytesProcessed(state.iterations() * m.text.size());
}

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // As bench_statements: large buffers get fresh pages from the system, as in the program.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    benchmark::RegisterBenchmark("ExportJson/100MB", exportJson)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExportCamt053/100MB", exportCamt053)->Unit(benchmark::kMillisecond);
    for (const int megabytes : {10, 100, 400}) {
        const std::string name = "ExportCamt053ToFile/" + std::to_string(megabytes) + "MB";
        benchmark::RegisterBenchmark(name.c_str(), exportCamt053ToFile, megabytes)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
