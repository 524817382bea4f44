// The commands through the window, each timed from the click (or the menu entry) to
// its return; building the window and opening the document happen outside.

#include "bench/window/measuring.h"
#include "bench/window/statement_files.h"
#include "bench/window/window_bench.h"
#include "bench/window/window_session.h"

#include <algorithm>

namespace windowbench {

// Each iteration builds a fresh window, so every open starts from the same state and never
// replaces a document left by the iteration before.
void openThroughWindow(benchmark::State& state, int megabytes)
{
    const QString path = statements().file(megabytes, LineEnd::CrLf);
    double paintSeconds = 0;
    for (auto _ : state) {
        WindowSession session;
        timeStep(state, [&] { session.openThroughMenu(path); });
        // Settling is timed apart from the open and reported as its own counter; the size check
        // comes after both, so its cost is in neither figure.
        paintSeconds += secondsOf(settle);
        session.requireWholeFileOpen(path);
    }
    // Mean milliseconds per iteration: 0.3 s summed over 3 iterations gives 100.
    state.counters["then_paint_ms"] = benchmark::Counter(paintSeconds * 1e3 / double(state.iterations()));
    countBytes(state, megabytes, LineEnd::CrLf);
}

// Shared by the commands that are one button click. It reports its time through SetIterationTime,
// which counts only for benchmarks registered with UseManualTime. session.open returns once the
// document check is idle, so the check of the opening does not compete with the click.
void clickOnOpenedDocument(benchmark::State& state, int megabytes, LineEnd lineEnd, const char* buttonName)
{
    const QString path = statements().file(megabytes, lineEnd);
    // Larger than any real run in seconds, so the first iteration replaces it.
    double fastest = 1e9;
    double slowest = 0;
    long pageFaults = 0;
    for (auto _ : state) {
        WindowSession session;
        session.open(path);
        const long faultsBefore = pageFaultsOfThisThread();
        const double seconds = secondsOf([&] { session.click(buttonName); });
        pageFaults += pageFaultsOfThisThread() - faultsBefore;
        state.SetIterationTime(seconds);
        fastest = std::min(fastest, seconds);
        slowest = std::max(slowest, seconds);
    }
    // The spread within a run, and the fresh pages the click itself touched.
    state.counters["fastest_ms"] = benchmark::Counter(fastest * 1e3);
    state.counters["slowest_ms"] = benchmark::Counter(slowest * 1e3);
    state.counters["page_faults"] = benchmark::Counter(double(pageFaults) / double(state.iterations()));
    countBytes(state, megabytes, lineEnd);
}

void formatTextThroughWindow(benchmark::State& state, int megabytes)
{
    clickOnOpenedDocument(state, megabytes, LineEnd::Lf, "CMDunix2dos");
}

void addZerosThroughWindow(benchmark::State& state, int megabytes)
{
    clickOnOpenedDocument(state, megabytes, LineEnd::CrLf, "cmdProses");
}

void saveThroughWindow(benchmark::State& state, int megabytes)
{
    // Saving overwrites the opened file, so this works on a scratch copy, made once; from the
    // second iteration on, each opens what the previous one saved.
    const QString path = statements().scratchCopy(QStringLiteral("save"), megabytes, LineEnd::CrLf);
    for (auto _ : state) {
        WindowSession session;
        session.open(path);
        timeStep(state, [&] { session.save(); });
    }
    countBytes(state, megabytes, LineEnd::CrLf);
}

} // namespace windowbench
