/*
 * Finds the processors the calling thread may use, derives the core counts from them, and narrows
 * the thread to some of them for an object's lifetime.
 */
#include "bench/support/cores.h"

#include <cstdlib>

namespace kbc::bench {

namespace {
cpu_set_t allowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        std::abort();
    return set;
}
} // namespace

std::vector<int> coreCounts()
{
    const cpu_set_t set = allowed();
    const int all = CPU_COUNT(&set);
    std::vector<int> counts;
    for (const int cores : {1, 2, 4, 8}) {
        // Strictly below, since the full count is added after the loop: 4 processors give 1, 2, 4,
        // and 6 give 1, 2, 4, 6.
        if (cores < all)
            counts.push_back(cores);
    }
    counts.push_back(all);
    return counts;
}

OnCores::OnCores(int cores) : before_(allowed())
{
    cpu_set_t first;
    CPU_ZERO(&first);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
        if (CPU_ISSET(cpu, &before_)) {
            CPU_SET(cpu, &first);
            ++taken;
        }
    }
    if (sched_setaffinity(0, sizeof first, &first) != 0)
        std::abort();
}

OnCores::~OnCores() { sched_setaffinity(0, sizeof before_, &before_); }

} // namespace kbc::bench
