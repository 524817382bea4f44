#!/usr/bin/env python3
"""Google Benchmark JSON files as Markdown tables: a table a file, a row a benchmark's
median, with its time and every counter it sets (x_cat, x_floor, peak_x_file ...)."""

import json
import sys


def rows(path):
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    for run in report["benchmarks"]:
        # With repetitions only the median is shown; a single run is its own median.
        if run.get("aggregate_name", "median") != "median":
            continue
        yield run


def main(paths):
    skipped = {"real_time", "cpu_time", "time_unit", "iterations", "bytes_per_second", "repetitions",
               "repetition_index", "threads", "family_index", "per_family_instance_index"}
    for path in paths:
        runs = list(rows(path))
        if not runs:
            continue
        counters = []
        for run in runs:
            for key, value in run.items():
                if key not in skipped and isinstance(value, (int, float)) and key not in counters:
                    counters.append(key)
        print(f"\n{path.rsplit('/', 1)[-1]}\n")
        print("| benchmark | time | " + " | ".join(counters) + " |")
        print("| --- | --- |" + " --- |" * len(counters))
        for run in runs:
            name = run["run_name"]
            time = f"{run['real_time']:.3g} {run['time_unit']}"
            values = [f"{run[c]:.3g}" if c in run else "" for c in counters]
            print(f"| {name} | {time} | " + " | ".join(values) + " |")


if __name__ == "__main__":
    main(sys.argv[1:])
