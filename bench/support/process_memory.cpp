/*
 * Reads the process's memory figures from /proc and getrusage; a caller wanting one run's peak
 * resets the mark before it and reads VmHWM after.
 */
#include "bench/support/process_memory.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace kbc::bench {

std::optional<double> processStatusKiB(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    // The colon test rejects longer names sharing the prefix; stod skips the blanks and stops at
    // the unit, giving 123456.
    for (std::string line; std::getline(status, line);) {
        // "VmHWM:\t  123456 kB"
        if (line.size() > field.size() && line.starts_with(field) && line[field.size()] == ':')
            return std::stod(line.substr(field.size() + 1));
    }
    return std::nullopt;
}

double peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss); // kilobytes on Linux
}

bool resetHighWaterMark()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers the digit, so a refused write shows only at the flush; a failed open also
    // gives false.
    return bool(clear.flush());
}

} // namespace kbc::bench
