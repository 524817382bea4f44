#pragma once

// What the window's benchmark programs share: the sizes and goals, the benchmarks
// each file defines, and the memory course that a child process runs.

#include <benchmark/benchmark.h>

#include <QString>

namespace windowbench {

constexpr int kSizesInMegabytes[] = {10, 100};
constexpr double kCommandRatioGoal = 1.5;
constexpr double kKeystrokeGoalMs = 20;
constexpr double kTurnGoalMs = 8;
constexpr double kPeakMemoryGoalMiB = 1024;
constexpr int kMemoryCourseMegabytes = 100;
inline constexpr char kMemoryOption[] = "--memory";

// The commands through the window (window_commands.cpp).
void openThroughWindow(benchmark::State& state, int megabytes);
void formatTextThroughWindow(benchmark::State& state, int megabytes);
void addZerosThroughWindow(benchmark::State& state, int megabytes);
void saveThroughWindow(benchmark::State& state, int megabytes);

// Typing, the event loop's turns and a marker's tooltip (keystrokes.cpp).
void keystrokeNearTheEnd(benchmark::State& state, int megabytes);
void keystrokeWhileChecking(benchmark::State& state, int megabytes);
void turnsOfACheck(benchmark::State& state, int megabytes);
void markerTooltip(benchmark::State& state, int megabytes);

// The toolkit's floor and the commands' own work (floor_and_own_work.cpp).
void floorLoadDocument(benchmark::State& state, int megabytes);
void floorReplaceAsOneStep(benchmark::State& state, int megabytes);
void floorCopyOut(benchmark::State& state, int megabytes);
void floorFillIndicators(benchmark::State& state, int megabytes);
void ownReadFile(benchmark::State& state, int megabytes);
void ownUnix2Dos(benchmark::State& state, int megabytes);
void ownAddZeros(benchmark::State& state, int megabytes);
void ownInsertedZeros(benchmark::State& state, int megabytes);
void ownWriteFile(benchmark::State& state, int megabytes);

// The 100 MB course for the peak memory (memory_course.cpp): the benchmark starts
// this program again as a child, which runs memoryMode() alone.
void peakMemoryOfTheCourse(benchmark::State& state);
int memoryMode(const QString& lfStatement);

} // namespace windowbench
