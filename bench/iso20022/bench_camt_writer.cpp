// 100 MB of German statements that the check accepts written as camt.053, next to the
// JSON export of the same text. Goal: camt.053 within five times the JSON export.
//
// Example: bench_camt_writer --benchmark_min_time=1 --benchmark_repetitions=3
//          --benchmark_report_aggregates_only=true

#include "bench/generator/balanced_statements.h"
#include "iso20022/camt_writer.h"
#include "statements/statement_export.h"

#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>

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

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // As bench_statements: large buffers get fresh pages from the system, as in the program.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    benchmark::RegisterBenchmark("ExportJson/100MB", exportJson)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExportCamt053/100MB", exportCamt053)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
