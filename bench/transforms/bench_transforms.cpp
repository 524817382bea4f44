// "Add Zeros" and "Format text" on generated statements of 10 MB and 100 MB, in the
// document form (QString) and the byte form (QByteArray). Next to every transform
// runs a baseline that only copies a text of that transform's output size: the
// goal is each transform within twice its baseline, and 100 MB at most 11 times
// the 10 MB run.
//
// Bytes processed count the statement's size as a file (one byte a character) for
// the transforms and their baselines alike, so their rates compare directly.
//
// Example: bench_transforms --benchmark_min_time=0.3 --benchmark_repetitions=3
//          --benchmark_report_aggregates_only=true --benchmark_filter=100MB

#include "bench/generator/statement_generator.h"
#include "transforms/statement_transforms.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <map>
#include <string>
#include <utility>

namespace {

using kbc::bench::LineEnd;

constexpr qsizetype kMegabyte = 1024 * 1024;

const QByteArray& statementBytes(int megabytes, LineEnd lineEnd)
{
    // Made on first use and kept for the run: the 100 MB texts take a while to build.
    static std::map<std::pair<int, LineEnd>, QByteArray> made;
    QByteArray& text = made[{megabytes, lineEnd}];
    if (text.isEmpty())
        text = kbc::bench::generateStatement(megabytes * kMegabyte, lineEnd);
    return text;
}

template <typename Text>
const Text& statement(int megabytes, LineEnd lineEnd);

template <>
const QByteArray& statement<QByteArray>(int megabytes, LineEnd lineEnd)
{
    return statementBytes(megabytes, lineEnd);
}

template <>
const QString& statement<QString>(int megabytes, LineEnd lineEnd)
{
    static std::map<std::pair<int, LineEnd>, QString> made;
    QString& text = made[{megabytes, lineEnd}];
    if (text.isEmpty())
        text = QString::fromLatin1(statementBytes(megabytes, lineEnd));
    return text;
}

template <typename Text>
Text addZeros(const Text& text)
{
    return kbc::AddZeros(text).text;
}

template <typename Text>
Text unix2Dos(const Text& text)
{
    return kbc::Unix2Dos(text).text;
}

template <typename Text>
using Transform = Text (*)(const Text&);

template <typename Text>
void measureTransform(benchmark::State& state, Transform<Text> transform, int megabytes, LineEnd lineEnd)
{
    const Text& input = statement<Text>(megabytes, lineEnd);
    for (auto _ : state) {
        Text output = transform(input);
        benchmark::DoNotOptimize(output.constData());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

// A deep copy of the transform's output, made anew each time as the transform makes
// its output: one allocation, one pass of writes.
template <typename Text>
void measureCopyBaseline(benchmark::State& state, Transform<Text> transform, int megabytes, LineEnd lineEnd)
{
    const Text& input = statement<Text>(megabytes, lineEnd);
    const Text output = transform(input);
    for (auto _ : state) {
        Text copy(output.constData(), output.size());
        benchmark::DoNotOptimize(copy.constData());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

struct Case {
    const char* transformName;
    const char* lineEndName;
    LineEnd lineEnd;
};

// "Format text" refuses the CR LF form at once, so it is measured on the LF form only.
constexpr Case kCases[] = {
    {"AddZeros", "crlf", LineEnd::CrLf},
    {"AddZeros", "lf", LineEnd::Lf},
    {"Unix2Dos", "lf", LineEnd::Lf},
};

template <typename Text>
void registerForm(const std::string& formName)
{
    for (const int megabytes : {10, 100}) {
        for (const Case& c : kCases) {
            const Transform<Text> transform =
                std::string(c.transformName) == "AddZeros" ? &addZeros<Text> : &unix2Dos<Text>;
            const std::string where = std::string(c.lineEndName) + "/" + std::to_string(megabytes) + "MB";
            benchmark::RegisterBenchmark((formName + "/" + c.transformName + "/" + where).c_str(),
                                         measureTransform<Text>, transform, megabytes, c.lineEnd)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((formName + "/CopyBaseline-" + c.transformName + "/" + where).c_str(),
                                         measureCopyBaseline<Text>, transform, megabytes, c.lineEnd)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // A fixed threshold: every large text then gets fresh pages from the system, as
    // in the program, where a transform runs once. glibc's moving threshold would
    // otherwise recycle the 10 MB buffers but not the 100 MB ones, and the two sizes
    // would not compare.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    registerForm<QString>("QString");
    registerForm<QByteArray>("QByteArray");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
