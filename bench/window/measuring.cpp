#include "bench/window/measuring.h"

#include "bench/support/process_memory.h"

#include <QApplication>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace windowbench {

namespace {

double processStatusMiB(std::string_view field) { return kbc::bench::processStatusKiB(field).value_or(0) / 1024.0; }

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

double peakResidentMiB() { return kbc::bench::peakResidentKiB() / 1024.0; }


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
