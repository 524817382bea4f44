// The peak memory of a 100 MB open, Format text, Add Zeros and save, each with its
// check, measured in a child process, since the peak resident size is process-wide.

#include "bench/window/measuring.h"
#include "bench/window/statement_files.h"
#include "bench/window/window_bench.h"
#include "bench/window/window_session.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <functional>
#include <map>
#include <utility>

namespace windowbench {
namespace {

void printMemoryAfter(const char* step)
{
    std::printf("rss_after_%s_mib %.1f\n", step, residentMiB());
    std::printf("hwm_after_%s_mib %.1f\n", step, highWaterMarkMiB());
}

// Open, Format text, Add Zeros and save in one window, as a user would in a row,
// with the memory after each step.
double runMemoryCourse(const QString& lfStatement)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("course.txt"));
    if (!QFile::copy(lfStatement, path))
        qFatal("Cannot copy %s", qPrintable(lfStatement));
    WindowSession session;
    CountedCheck runs;
    runs.holding = true;
    session.check().setChecker(runs.checker());
    printMemoryAfter("start");
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"open", [&] {
             session.openThroughMenu(path);
             session.requireWholeFileOpen(path);
         }},
        {"format_text", [&] { session.click("CMDunix2dos"); }},
        {"add_zeros", [&] { session.click("cmdProses"); }},
        {"save", [&] { session.save(); }},
    };
    // The check of each step holds its copy all through the next step, as a slower
    // check would: the most this course can hold at once.
    double seconds = 0;
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const auto& named : steps) {
        const std::function<void()>& step = named.second;
        const int before = runs.started;
        seconds += secondsOf([&] {
            step();
            settle();
            runs.release();
            while (session.check().isBusy() && runs.started == before)
                WindowSession::waitForEvents();
        });
        printMemoryAfter(named.first);
    }
    runs.holding = false;
    session.waitForTheCheck();
    return seconds;
}

std::map<QString, double> numbersPrinted(const QByteArray& output)
{
    std::map<QString, double> numbers;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2)
            numbers[QString::fromLatin1(fields[0])] = fields[1].toDouble();
    }
    return numbers;
}

} // namespace

// Without a file, the statement is made first; it is freed before the course, and
// the course's peak is far above the generator's.
int memoryMode(const QString& lfStatement)
{
    if (lfStatement.isEmpty()) {
        const QString made = statements().file(kMemoryCourseMegabytes, LineEnd::Lf);
        statements().forgetBytes();
        return memoryMode(made);
    }
    const double seconds = runMemoryCourse(lfStatement);
    std::printf("course_seconds %.3f\n", seconds);
    std::printf("peak_rss_mib %.1f\n", peakResidentMiB());
    std::printf("high_water_mark_mib %.1f\n", highWaterMarkMiB());
    return 0;
}

void peakMemoryOfTheCourse(benchmark::State& state)
{
    const QString lfStatement = statements().file(kMemoryCourseMegabytes, LineEnd::Lf);
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("%1=%2").arg(QLatin1String(kMemoryOption), lfStatement)});
        if (!child.waitForFinished(120'000) || child.exitCode() != 0) {
            state.SkipWithError("The memory course failed");
            return;
        }
        const auto numbers = numbersPrinted(child.readAllStandardOutput());
        state.SetIterationTime(numbers.at(QStringLiteral("course_seconds")));
        state.counters["peak_rss_MiB"] = numbers.at(QStringLiteral("peak_rss_mib"));
        state.counters["hwm_MiB"] = numbers.at(QStringLiteral("high_water_mark_mib"));
        state.counters["hwm_at_start_MiB"] = numbers.at(QStringLiteral("hwm_after_start_mib"));
    }
}

} // namespace windowbench
