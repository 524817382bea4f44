/*
 * Prints the closing report: a table that divides each command's time by its floor plus its own
 * work, then lines for keystrokes, checks and peak memory, judged against their goals. The numbers
 * come from what the reporter recorded during the runs, so printSummary() belongs after them. They
 * are looked up by names built here, such as Window/Open/100MB, which must match the names the
 * benchmarks ran under. A result whose time was not recorded has its row or line left out.
 */
#include "bench/window/summary_reporter.h"

#include "bench/window/screen_reader_stand_in.h"
#include "bench/window/window_bench.h"

#include <QAccessible>

#include <cstdio>
#include <utility>

namespace windowbench {
namespace {

// The callers compare: a ratio equal to its goal is met, while a time or a memory size equal to
// its goal is missed.
const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The full names of the parts of one kind, and a label that joins their short names.
std::pair<std::vector<std::string>, std::string> namesOfParts(const std::string& kind,
                                                              const std::vector<std::string>& parts,
                                                              const std::string& size)
{
    // For Floor, the parts ReplaceAsOneStep and CopyOut and the size 100MB, the names are
    // Floor/ReplaceAsOneStep/100MB and Floor/CopyOut/100MB, and the label is
    // ReplaceAsOneStep+CopyOut.
    std::vector<std::string> names;
    std::string label;
    for (const std::string& part : parts) {
        names.push_back(kind + "/" + part + "/" + size);
        label += (label.empty() ? "" : "+") + part;
    }
    return {names, label};
}

} // namespace

void SummaryReporter::printCommandRow(const char* label, const std::string& size, const std::string& command,
                                      const std::vector<std::string>& floorParts,
                                      const std::vector<std::string>& ownParts) const
{
    const auto [floorNames, floorLabel] = namesOfParts("Floor", floorParts, size);
    const auto [ownNames, ownLabel] = namesOfParts("Own", ownParts, size);
    const auto commandMs = milliseconds("Window/" + command + "/" + size);
    const auto floorMs = sum(floorNames);
    const auto ownMs = sum(ownNames);
    // sum() gives nothing as soon as one part is missing, so a filtered or failed benchmark drops
    // the row; a partial sum would make the ratio too high.
    if (!commandMs || !floorMs || !ownMs)
        return;
    // A command of 120 ms over a floor of 60 ms and own work of 20 ms gives 1.50.
    const double ratio = *commandMs / (*floorMs + *ownMs);
    std::printf("%-6s %-12s %10.1f %10.1f  %-40s %10.1f  %-22s %6.2f  %s\n", size.c_str(), label, *commandMs, *floorMs,
                floorLabel.c_str(), *ownMs, ownLabel.c_str(), ratio, verdict(ratio <= kCommandRatioGoal));
}

void SummaryReporter::printSummary() const
{
    std::printf("\nAssistive technology: %s\n",
                QAccessible::isActive() ? "the platform's accessibility bridge is active"
                : accessibleEventsSeen > 0 ? "a stand-in screen reader takes the events"
                                           : "none listening");
    std::printf("\nCommand / (floor + own work), goal <= %.1f; times in ms\n", kCommandRatioGoal);
    // The column widths repeat those of the row format in printCommandRow and must change with
    // them; the verdict at the end of a row has no heading.
    std::printf("%-6s %-12s %10s %10s  %-40s %10s  %-22s %6s\n", "size", "command", "command", "floor", "floor parts",
                "own work", "own", "ratio");
    for (const int megabytes : kSizesInMegabytes) {
        const std::string size = std::to_string(megabytes) + "MB";
        printCommandRow("Open", size, "Open", {"LoadDocument"}, {"ReadFile"});
        printCommandRow("Format text", size, "FormatText", {"ReplaceAsOneStep", "CopyOut"}, {"Unix2Dos"});
        // The parts listed here decide the divisor: adding one lowers the ratio, and each must
        // have a benchmark of its own recorded at this size.
        printCommandRow("Add Zeros", size, "AddZeros", {"ReplaceAsOneStep", "CopyOut", "FillIndicators"},
                        {"AddZeros", "InsertedZeros"});
        printCommandRow("Save", size, "Save", {"CopyOut"}, {"WriteFile"});
    }
    for (const int megabytes : kSizesInMegabytes) {
        const std::string name = "Window/Keystroke/" + std::to_string(megabytes) + "MB";
        if (const auto mean = milliseconds(name)) {
            std::printf("Keystroke near the end, %dMB: mean %.2f ms, first %.2f ms, slowest %.2f ms", megabytes, *mean,
                        counter(name, "first_ms").value_or(0), counter(name, "slowest_ms").value_or(0));
            // Smaller sizes are printed without a verdict. Here the mean is held to the goal; for
            // strokes during a check, below, it is the slowest one.
            if (megabytes >= 100)
                std::printf(" (goal < %.0f ms: %s)", kKeystrokeGoalMs, verdict(*mean < kKeystrokeGoalMs));
            std::printf("\n");
        }
    }
    for (const int megabytes : kSizesInMegabytes) {
        const std::string name = "Window/KeystrokeWhileChecking/" + std::to_string(megabytes) + "MB";
        if (const auto mean = milliseconds(name)) {
            std::printf("Keystroke while a check runs, %dMB: mean %.2f ms, slowest %.2f ms, %.0f%% during the run; "
                        "the check's copy: %.1f ms in all, slowest turn %.2f ms",
                        megabytes, *mean, counter(name, "slowest_ms").value_or(0),
                        counter(name, "during_run_pct").value_or(0), counter(name, "copy_ms").value_or(0),
                        counter(name, "copy_slowest_turn_ms").value_or(0));
            // A missing slowest_ms is printed as 0 but judged as 1e9, so that it counts as a miss
            // and not as a met goal.
            if (megabytes >= 100)
                std::printf(" (goal < %.0f ms: %s)", kKeystrokeGoalMs,
                            verdict(counter(name, "slowest_ms").value_or(1e9) < kKeystrokeGoalMs));
            std::printf("\n");
        }
    }
    for (const int megabytes : kSizesInMegabytes) {
        const std::string name = "Window/TurnsOfACheck/" + std::to_string(megabytes) + "MB";
        if (const auto mean = milliseconds(name)) {
            // Unlike the keystroke goals, this one is judged at every size.
            const double slowest = counter(name, "slowest_turn_ms").value_or(1e9);
            std::printf("A check of %dMB from request to outcome shown: mean %.1f ms, slowest turn of the event loop "
                        "%.2f ms (goal < %.0f ms: %s)\n",
                        megabytes, *mean, slowest, kTurnGoalMs, verdict(slowest < kTurnGoalMs));
        }
    }
    const auto peak = counter("Memory/Course/100MB", "peak_rss_MiB");
    const auto highWaterMark = counter("Memory/Course/100MB", "hwm_MiB");
    // The verdict rests on the high-water mark, since ru_maxrss in the child process may include
    // the peak of the large process that started it.
    if (peak && highWaterMark)
        std::printf("Peak RSS, 100MB open + Format text + Add Zeros + save, each checked: %.0f MiB (ru_maxrss %.0f MiB; "
                    "goal < %.0f MiB: %s)\n",
                    *highWaterMark, *peak, kPeakMemoryGoalMiB, verdict(*highWaterMark < kPeakMemoryGoalMiB));
}

} // namespace windowbench
