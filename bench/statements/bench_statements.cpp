// The check and the two exports, after the text is in memory, on two kinds of text at
// 10, 100 and 400 MB, next to reading the same text from a file as cat does (read into a
// reused buffer, from the page cache). Goals: the check within three times cat, each
// export within five (written as it is made to /dev/null), linear from 10 to 400 MB,
// the peak memory under 1.5 times the file (the text counted), every core used.
//
// "Generated" is the check's hard case: its dates are random digits, so nearly every
// balance and statement line has a problem to count. "Bank" is shaped like a bank's
// day: thousands of accounts, several :86: lines an entry, umlauts, and a few faults.
//
// "CheckQuiet" is the check as --check -q makes it, without the warnings' messages.
//
// Counters: x_cat, the time over cat's on the same text; peak_x_file, the highest
// resident memory during the run, the text included, over the text's size. "Balanced"
// text, without an error, is the one --export mt940 writes whole: its x_floor and x_json
// are the goals of that export (within 1.5 of each).
//
// Example: bench_statements --benchmark_min_time=0.3 --benchmark_repetitions=3
//          --benchmark_report_aggregates_only=true

#include "bench/generator/balanced_statements.h"
#include "bench/generator/bank_statements.h"
#include "bench/generator/statement_generator.h"
#include "bench/support/cores.h"
#include "bench/support/floor_time.h"
#include "bench/support/process_memory.h"
#include "statements/mt940_pipe.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QTemporaryFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

enum class Shape { Generated, Bank, Balanced };

// One text at a time is kept, and a file of it for cat: 400 MB of each would not fit
// next to each other on a small machine.
struct Measured {
    Shape shape = Shape::Generated;
    int megabytes = 0;
    QByteArray text;
    std::unique_ptr<QTemporaryFile> file;
    double catSeconds = 0;
    std::map<int, double> jsonSeconds; // of the last ExportJson run on it, by cores
};

Measured& measured(Shape shape, int megabytes)
{
    static Measured current;
    if (current.megabytes != megabytes || current.shape != shape) {
        current = Measured();
        current.shape = shape;
        current.megabytes = megabytes;
        current.text = shape == Shape::Generated ? kbc::bench::generateStatement(megabytes * kMegabyte, kbc::bench::LineEnd::CrLf)
                     : shape == Shape::Bank    ? kbc::bench::generateBankStatements(megabytes * kMegabyte)
                                               : kbc::bench::generateBalancedStatements(megabytes * kMegabyte);
        current.file = std::make_unique<QTemporaryFile>();
        if (!current.file->open() || current.file->write(current.text) != current.text.size() || !current.file->flush())
            std::abort();
    }
    return current;
}

// Runs `work` as the benchmark's iterations and sets the counters.
template <typename Work>
void measure(benchmark::State& state, const Measured& m, Work&& work)
{
    const double before = kbc::bench::processStatusKiB("VmRSS").value_or(0);
    kbc::bench::resetHighWaterMark();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double peak = (kbc::bench::processStatusKiB("VmHWM").value_or(0) - before) * 1024.0 + double(m.text.size());
    state.counters["peak_x_file"] = peak / double(m.text.size());
    if (m.catSeconds > 0)
        state.counters["x_cat"] = seconds / double(state.iterations()) / m.catSeconds;
    state.SetBytesProcessed(state.iterations() * m.text.size());
}

void cat(benchmark::State& state, Shape shape, int megabytes)
{
    Measured& m = measured(shape, megabytes);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        kbc::bench::catOnce(m.file->fileName(), m.text.size());
    m.catSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * m.text.size());
}

void check(benchmark::State& state, Shape shape, int megabytes, int cores)
{
    const Measured& m = measured(shape, megabytes);
    const kbc::bench::OnCores on(cores);
    measure(state, m, [&] {
        const kbc::statements::CheckSummary summary = kbc::statements::checkStatementText(m.text, 10'000);
        benchmark::DoNotOptimize(summary.errors);
    });
}

// As --check -q does: the warnings counted and kept in their places, their messages not made.
void checkQuiet(benchmark::State& state, Shape shape, int megabytes, int cores)
{
    const Measured& m = measured(shape, megabytes);
    const kbc::bench::OnCores on(cores);
    kbc::statements::ReadSettings quiet;
    quiet.warningMessages = false;
    measure(state, m, [&] {
        const kbc::statements::CheckSummary summary = kbc::statements::checkStatementText(m.text, 10'000, {}, quiet);
        benchmark::DoNotOptimize(summary.errors);
    });
}

// As --export does: in quarter-megabyte pieces, written as made.
void exportAs(benchmark::State& state, Shape shape, int megabytes, kbc::statements::ExportFormat format, int cores)
{
    Measured& m = measured(shape, megabytes);
    const kbc::bench::OnCores on(cores);
    const int devNull = ::open("/dev/null", O_WRONLY);
    const auto start = std::chrono::steady_clock::now();
    measure(state, m, [&] {
        const kbc::statements::StreamedExport exported = kbc::statements::exportStatements(
            [&](const kbc::statements::PieceVisitors& visitorFor) {
                return kbc::statements::checkStatementText(m.text, 10'000, visitorFor, {qsizetype(256) << 10, 1 << 16});
            },
            format, [&](std::string_view bytes) { return ::write(devNull, bytes.data(), bytes.size()) == ssize_t(bytes.size()); });
        benchmark::DoNotOptimize(exported.written);
    });
    if (format == kbc::statements::ExportFormat::Json)
        m.jsonSeconds[cores] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    ::close(devNull);
}

// Statements that read without an error and add up: German .STA statements of twenty
// entries each, with structured :86: texts, umlauts among them.
const QByteArray& cleanText(int megabytes)
{
    static std::map<int, QByteArray> made;
    QByteArray& text = made[megabytes];
    for (int statement = 0; text.size() < megabytes * kMegabyte; ++statement) {
        const QByteArray number = QByteArray::number(statement % 100000).rightJustified(5, '0');
        text += ":20:STARTUMSE\r\n:25:DE89370400440532013000\r\n:28C:" + number + "/1\r\n:60F:C261223EUR1000,00\r\n";
        for (int entry = 0; entry < 20; ++entry) {
            const bool credit = entry % 2 == 0;
            text += ":61:2612241224" + QByteArray(credit ? "CR" : "DR") + QByteArray::number(entry + 1) + ",00N166NONREF//REF"
                + QByteArray::number(entry) + "\r\n:86:166?00SEPA-GUTSCHRIFT?109310?20EREF+E2E-" + QByteArray::number(entry)
                + "?21SVWZ+Rechnung " + QByteArray::number(statement) + "\r\n?30BYLADEM1001?31DE02120300000000202051"
                  "?32J\xc3\xb6rg M\xc3\xbcller?34997\r\n";
        }
        text += ":62F:C261224EUR990,00\r\n-\r\n";
    }
    return text;
}

void checkClean(benchmark::State& state, int megabytes)
{
    const QByteArray& text = cleanText(megabytes);
    for (auto _ : state) {
        const kbc::statements::CheckSummary summary = kbc::statements::checkStatementText(text);
        benchmark::DoNotOptimize(summary.errors);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// --export mt940 of MT940 text, as the batch tool does it: in quarter-megabyte pieces,
// written as made (to /dev/null). x_floor: the time over the slower of cat of the input
// and a copy of the output into a file; x_json: over --export json of the same text.
void exportMt940(benchmark::State& state, int megabytes, int cores)
{
    Measured& m = measured(Shape::Balanced, megabytes);
    const auto exportTo = [&](const kbc::statements::ByteSink& sink) {
        kbc::statements::ProblemList writing(10'000);
        return kbc::statements::exportMt940(
            [&](const kbc::statements::PieceVisitors& visitorFor) {
                return kbc::statements::checkStatementText(m.text, 10'000, visitorFor, {qsizetype(256) << 10, 1 << 16});
            },
            {}, writing, 10'000, sink);
    };
    QByteArray written;
    exportTo([&](std::string_view bytes) {
        written.append(bytes.data(), qsizetype(bytes.size()));
        return true;
    });
    const double floor = std::max(m.catSeconds, kbc::bench::copySeconds(written));
    written = QByteArray();
    const kbc::bench::OnCores on(cores);
    const int devNull = ::open("/dev/null", O_WRONLY);
    const auto start = std::chrono::steady_clock::now();
    measure(state, m, [&] {
        const kbc::statements::StreamedExport exported = exportTo(
            [&](std::string_view bytes) { return ::write(devNull, bytes.data(), bytes.size()) == ssize_t(bytes.size()); });
        benchmark::DoNotOptimize(exported.written);
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    ::close(devNull);
    state.counters["x_floor"] = seconds / floor;
    if (m.jsonSeconds.contains(cores))
        state.counters["x_json"] = seconds / m.jsonSeconds[cores];
}

// Read and written again on the pipe's one thread, as --export mt940 writes camt.
void writeMt940(benchmark::State& state, int megabytes)
{
    const QByteArray& text = cleanText(megabytes);
    for (auto _ : state) {
        kbc::statements::ProblemList problems(10'000);
        kbc::statements::ProblemList writing(10'000);
        kbc::statements::Mt940Pipe writer({}, writing);
        kbc::statements::readStatements({std::string_view(text.constData(), std::size_t(text.size()))}, problems,
                                        [&](const kbc::statements::Statement& statement) { writer.add(statement); });
        benchmark::DoNotOptimize(writer.finish().constData());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

std::string nameOf(const char* measured, int megabytes, int cores = 0)
{
    char name[80];
    if (cores > 0)
        std::snprintf(name, sizeof name, "%s/%dMB/cores:%d", measured, megabytes, cores);
    else
        std::snprintf(name, sizeof name, "%s/%dMB", measured, megabytes);
    return name;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // A fixed threshold, so that the 10 MB and the 100 MB buffers alike get fresh pages
    // from the system, as they do in the program (see bench_transforms).
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // The heaps of the threads grown as the batch program grows them (see its main.cpp).
    mallopt(M_TOP_PAD, 32 << 20);
#endif
    // What runs in parallel runs at each core count, so that a core that adds nothing, or
    // slows the others, shows.
    const std::vector<int> coreCounts = kbc::bench::coreCounts();
    for (const int megabytes : {10, 100, 400}) {
        for (const auto& entry : {std::pair(Shape::Generated, "Generated"), std::pair(Shape::Bank, "Bank")}) {
            // Named copies: a lambda cannot capture a structured binding in C++20 (clang refuses).
            const Shape shape = entry.first;
            const char* const shapeName = entry.second;
            const auto named = [&](const char* what, int cores = 0) {
                return nameOf((std::string(what) + shapeName).c_str(), megabytes, cores);
            };
            benchmark::RegisterBenchmark(named("Cat").c_str(), cat, shape, megabytes)->Unit(benchmark::kMillisecond);
            for (const int cores : coreCounts) {
                benchmark::RegisterBenchmark(named("Check", cores).c_str(), check, shape, megabytes, cores)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(named("CheckQuiet", cores).c_str(), checkQuiet, shape, megabytes, cores)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(named("ExportJson", cores).c_str(), exportAs, shape, megabytes,
                                             kbc::statements::ExportFormat::Json, cores)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(named("ExportCsv", cores).c_str(), exportAs, shape, megabytes,
                                             kbc::statements::ExportFormat::Csv, cores)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (const int megabytes : {10, 100, 400}) {
        benchmark::RegisterBenchmark(nameOf("CatBalanced", megabytes).c_str(), cat, Shape::Balanced, megabytes)
            ->Unit(benchmark::kMillisecond);
        for (const int cores : coreCounts) {
            benchmark::RegisterBenchmark(nameOf("ExportJsonBalanced", megabytes, cores).c_str(), exportAs, Shape::Balanced,
                                         megabytes, kbc::statements::ExportFormat::Json, cores)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(nameOf("ExportMt940Balanced", megabytes, cores).c_str(), exportMt940, megabytes, cores)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const int megabytes : {10, 100}) {
        benchmark::RegisterBenchmark(nameOf("CheckClean", megabytes).c_str(), checkClean, megabytes)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(nameOf("WriteMt940", megabytes).c_str(), writeMt940, megabytes)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
