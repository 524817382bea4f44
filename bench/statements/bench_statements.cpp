// The check and the two exports on generated statements of 10 MB and 100 MB, next to
// a plain read (a deep copy) of the same text. Goal: each within three times the
// read, and 100 MB at most 11 times the 10 MB run. The MT940 writer, which writes only
// statements that read cleanly, runs on statements that do, next to their check.
//
// The generated text is the check's hard case: its dates are random digits, so
// nearly every balance and statement line has a problem to count.
//
// Example: bench_statements --benchmark_min_time=0.3 --benchmark_repetitions=3
//          --benchmark_report_aggregates_only=true

#include "bench/generator/statement_generator.h"
#include "statements/mt940_writer.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

const QByteArray& statementText(int megabytes)
{
    // Made on first use and kept for the run: the 100 MB text takes a while to build.
    static std::map<int, QByteArray> made;
    QByteArray& text = made[megabytes];
    if (text.isEmpty())
        text = kbc::bench::generateStatement(megabytes * kMegabyte, kbc::bench::LineEnd::CrLf);
    return text;
}

void readBaseline(benchmark::State& state, int megabytes)
{
    const QByteArray& text = statementText(megabytes);
    for (auto _ : state) {
        QByteArray copy(text.constData(), text.size());
        benchmark::DoNotOptimize(copy.constData());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void check(benchmark::State& state, int megabytes)
{
    const QByteArray& text = statementText(megabytes);
    for (auto _ : state) {
        const kbc::statements::CheckSummary summary = kbc::statements::checkStatementText(text);
        benchmark::DoNotOptimize(summary.errors);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void exportAs(benchmark::State& state, int megabytes, kbc::statements::ExportFormat format)
{
    const QByteArray& text = statementText(megabytes);
    for (auto _ : state) {
        const kbc::statements::StatementExport exported = kbc::statements::exportStatements(text, format);
        benchmark::DoNotOptimize(exported.parts.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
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

// Read and written again as the batch tool's --export mt940 does.
void writeMt940(benchmark::State& state, int megabytes)
{
    const QByteArray& text = cleanText(megabytes);
    for (auto _ : state) {
        kbc::statements::ProblemList problems(10'000);
        QByteArray written;
        kbc::statements::readStatements({std::string_view(text.constData(), std::size_t(text.size()))}, problems,
                                        [&](const kbc::statements::Statement& statement) {
                                            kbc::statements::writeMt940(statement, {}, written, problems);
                                        });
        benchmark::DoNotOptimize(written.constData());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

std::string nameOf(const char* measured, int megabytes)
{
    char name[64];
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
#endif
    for (const int megabytes : {10, 100}) {
        benchmark::RegisterBenchmark(nameOf("ReadBaseline", megabytes).c_str(), readBaseline, megabytes)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(nameOf("Check", megabytes).c_str(), check, megabytes)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(nameOf("ExportJson", megabytes).c_str(), exportAs, megabytes,
                                     kbc::statements::ExportFormat::Json)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(nameOf("ExportCsv", megabytes).c_str(), exportAs, megabytes,
                                     kbc::statements::ExportFormat::Csv)
            ->Unit(benchmark::kMillisecond);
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
