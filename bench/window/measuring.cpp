#include "bench/window/measuring.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace windowbench {
namespace {


// A field of /proc/self/status in MiB, or zero where /proc is missing.
double processStatusMiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

double secondsOf(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void timeStep(benchmark::State& state, const std::function<void()>& step)
{
    state.SetIterationTime(secondsOf(step));
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}


// The high-water mark of this process's own memory map. Unlike ru_maxrss it starts
// afresh at exec: a child started from a large process does not inherit the
// parent's peak.
double highWaterMarkMiB()
{
    return processStatusMiB("VmHWM");
}

double residentMiB()
{
    return processStatusMiB("VmRSS");
}

// Runs the posted events, the paints and the zero-time timers they start.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

long pageFaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void EventLoopTurns::turn()
{
    const double seconds = secondsOf([] { QApplication::processEvents(); });
    slowest_ = std::max(slowest_, seconds);
    total_ += seconds;
}

} // namespace windowbench
