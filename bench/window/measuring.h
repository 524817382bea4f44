#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace windowbench {

double secondsOf(const std::function<void()>& step);
void timeStep(benchmark::State& state, const std::function<void()>& step);

// The process's peak resident size (ru_maxrss), its high-water mark since exec and
// its resident size now, in MiB.
double peakResidentMiB();
double highWaterMarkMiB();
double residentMiB();

// The page faults this thread has taken so far.
long pageFaultsOfThisThread();

// Runs the posted events, the paints and the zero-time timers they start.
void settle();

// Turns of the event loop, each one QApplication::processEvents() that runs whatever
// is due: the slowest is what a keystroke may have to wait for.
class EventLoopTurns {
public:
    void turn();
    double slowestSeconds() const { return slowest_; }
    double totalSeconds() const { return total_; }

private:
    double slowest_ = 0;
    double total_ = 0;
};

} // namespace windowbench
