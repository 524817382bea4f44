#pragma once

// The core counts the parallel benchmarks run at, and a way to run on fewer cores than the
// machine has without leaving the process: what `taskset` does, for one benchmark.

#include <sched.h>

#include <vector>

namespace kbc::bench {

// 1, 2, 4, 8 and all the processors this process may use, those below all of them only.
std::vector<int> coreCounts();

// Keeps this thread, and every thread it starts meanwhile, on the first `cores` of the
// processors it may use (QThread::idealThreadCount() then gives `cores`), until destroyed.
class OnCores {
public:
    explicit OnCores(int cores);
    ~OnCores();
    OnCores(const OnCores&) = delete;
    OnCores& operator=(const OnCores&) = delete;

private:
    cpu_set_t before_;
};

} // namespace kbc::bench
