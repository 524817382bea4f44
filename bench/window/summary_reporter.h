/*
 * Keeps the results of the benchmarks while they are shown on the console, so that a summary can
 * compare them afterwards. ReportRuns() passes the runs to the console table and then records them
 * by name; the lookups answer with nullopt for a name that was not recorded, and printSummary()
 * leaves out what depends on it.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace windowbench {

struct Measured {
    double milliseconds = 0;
    std::map<std::string, double> counters;
};

// The console table, then the ratios of each command to what it cannot do without.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(OutputOptions options)
        : ConsoleReporter(options)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            record(run);
    }

    void printSummary() const;

private:
    void record(const Run& run)
    {
        // A failed run leaves no entry of its own, so the summary does not judge its numbers.
        if (run.error_occurred)
            return;
        // With repetitions, the mean replaces the single runs recorded before it under the same
        // name; other aggregates, such as the median, are dropped.
        const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
        if (run.run_type == Run::RT_Aggregate && !mean)
            return;
        Measured measured;
        // The adjusted time is in the run's own unit: 2500 us / 1e6 * 1e3 = 2.5 ms.
        measured.milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        for (const auto& [name, counter] : run.counters)
            measured.counters[name] = counter.value;
        // function_name leaves out suffixes such as manual_time, so the summary can look up the
        // plain name.
        measured_[run.run_name.function_name] = measured;
    }

    std::optional<double> milliseconds(const std::string& name) const
    {
        const auto found = measured_.find(name);
        return found == measured_.end() ? std::nullopt : std::optional(found->second.milliseconds);
    }

    std::optional<double> counter(const std::string& name, const std::string& counterName) const
    {
        const auto found = measured_.find(name);
        if (found == measured_.end() || !found->second.counters.contains(counterName))
            return std::nullopt;
        return found->second.counters.at(counterName);
    }

    std::optional<double> sum(const std::vector<std::string>& names) const
    {
        double total = 0;
        for (const std::string& name : names) {
            const auto value = milliseconds(name);
            if (!value)
                return std::nullopt;
            total += *value;
        }
        return total;
    }

    void printCommandRow(const char* label, const std::string& size, const std::string& command,
                         const std::vector<std::string>& floorParts, const std::vector<std::string>& ownParts) const;

    std::map<std::string, Measured> measured_;
};

} // namespace windowbench
