#pragma once

// The process's memory as the benchmarks report it: resident now, at most since the
// high-water mark was started afresh, and at most since the process started.

#include <optional>
#include <string_view>

namespace kbc::bench {

// A field of /proc/self/status ("VmRSS", "VmHWM") in KiB, or nothing where /proc is missing.
std::optional<double> processStatusKiB(std::string_view field);
// The peak resident size since the process started (ru_maxrss), in KiB.
double peakResidentKiB();
// Starts VmHWM afresh, so that a measurement counts only its own peak; false where
// the system cannot (not Linux, no /proc).
bool resetHighWaterMark();

} // namespace kbc::bench
