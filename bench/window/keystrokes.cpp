// Typing into a large document, alone and while the check of the whole document
// runs, and the turns of the event loop that a check takes from the moment it is
// asked for until its outcome is shown.

#include "bench/window/measuring.h"
#include "bench/window/screen_reader_stand_in.h"
#include "bench/window/statement_files.h"
#include "bench/window/window_bench.h"
#include "bench/window/window_session.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <optional>

namespace windowbench {
namespace {

constexpr int kKeystrokePaintPatienceMs = 1000;

} // namespace

void keystrokeNearTheEnd(benchmark::State& state, int megabytes)
{
    WindowSession session;
    session.open(statements().file(megabytes, LineEnd::CrLf));
    kbc::StatementEditor& textBox = session.textBox();
    PaintCounter paintsOfTheView(*textBox.viewport());
    const int eventsBefore = accessibleEventsSeen;
    std::optional<double> firstSeconds;
    double slowestSeconds = 0;
    for (auto _ : state) {
        placeCaretNearTheEnd(textBox);
        settle();
        paintsOfTheView.paints = 0;
        // Until the stroke is on screen: a display server may hold the paint back
        // for a moment, or the events of a listening screen reader come first.
        const double seconds = secondsOf([&] {
            QTest::keyClick(&textBox, 'x');
            QDeadlineTimer patience(kKeystrokePaintPatienceMs);
            do
                QApplication::processEvents();
            while (paintsOfTheView.paints == 0 && !patience.hasExpired());
        });
        state.SetIterationTime(seconds);
        if (paintsOfTheView.paints == 0)
            state.SkipWithError("The keystroke was not painted");
        firstSeconds = firstSeconds.value_or(seconds);
        slowestSeconds = std::max(slowestSeconds, seconds);
    }
    state.counters["first_ms"] = benchmark::Counter(firstSeconds.value_or(0) * 1e3);
    state.counters["slowest_ms"] = benchmark::Counter(slowestSeconds * 1e3);
    state.counters["accessible_events"] = benchmark::Counter(accessibleEventsSeen - eventsBefore);
}

// A check of the whole document is started and its copy taken, a turn of the event
// loop per slice, as after a pause in typing; then one keystroke near the end while
// the check runs. The keystroke makes that run stale; the next stroke waits until
// it is over.
void keystrokeWhileChecking(benchmark::State& state, int megabytes)
{
    WindowSession session;
    CountedCheck runs;
    session.check().setChecker(runs.checker());
    session.open(statements().file(megabytes, LineEnd::CrLf));
    kbc::StatementEditor& textBox = session.textBox();
    PaintCounter paintsOfTheView(*textBox.viewport());
    double slowestSeconds = 0;
    EventLoopTurns copyTurns;
    double slowestRequestSeconds = 0;
    int strokesDuringARun = 0;
    for (auto _ : state) {
        while (runs.running())
            WindowSession::waitForEvents();
        placeCaretNearTheEnd(textBox);
        settle();
        const int before = runs.started;
        slowestRequestSeconds = std::max(slowestRequestSeconds, secondsOf([&] { session.check().checkNow(); }));
        while (runs.started == before)
            copyTurns.turn();
        paintsOfTheView.paints = 0;
        // Until the stroke is on screen, as above: on a display the paint may come a
        // turn of the event loop later.
        const double seconds = secondsOf([&] {
            QTest::keyClick(&textBox, 'x');
            QDeadlineTimer patience(kKeystrokePaintPatienceMs);
            do
                QApplication::processEvents();
            while (paintsOfTheView.paints == 0 && !patience.hasExpired());
        });
        state.SetIterationTime(seconds);
        strokesDuringARun += runs.running();
        if (paintsOfTheView.paints == 0)
            state.SkipWithError("The keystroke was not painted");
        slowestSeconds = std::max(slowestSeconds, seconds);
    }
    const auto iterations = double(state.iterations());
    state.counters["slowest_ms"] = benchmark::Counter(slowestSeconds * 1e3);
    state.counters["during_run_pct"] = benchmark::Counter(100.0 * strokesDuringARun / iterations);
    state.counters["copy_ms"] = benchmark::Counter(copyTurns.totalSeconds() * 1e3 / iterations);
    state.counters["copy_slowest_turn_ms"] =
        benchmark::Counter(std::max(slowestRequestSeconds, copyTurns.slowestSeconds()) * 1e3);
}

// A check of the whole document asked for, as after a pause in typing, and every
// turn of the event loop until its outcome is shown: the request, the turns that
// copy the text, those that wait for the worker, and the one that shows the
// problems. Each iteration's time is the whole way; the slowest turn is the goal.
void turnsOfACheck(benchmark::State& state, int megabytes)
{
    WindowSession session;
    session.open(statements().file(megabytes, LineEnd::CrLf));
    kbc::DocumentCheck& check = session.check();
    bool shown = false;
    QObject::connect(&check, &kbc::DocumentCheck::checked, &check, [&shown] { shown = true; });
    EventLoopTurns turns;
    double slowestRequestSeconds = 0;
    for (auto _ : state) {
        settle();
        shown = false;
        const double seconds = secondsOf([&] {
            slowestRequestSeconds = std::max(slowestRequestSeconds, secondsOf([&] { check.checkNow(); }));
            while (!shown)
                turns.turn();
        });
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_turn_ms"] =
        benchmark::Counter(std::max(slowestRequestSeconds, turns.slowestSeconds()) * 1e3);
}

} // namespace windowbench
