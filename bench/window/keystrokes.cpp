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
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace windowbench {
namespace {

constexpr int kKeystrokePaintPatienceMs = 1000;

// One keystroke, until it is on screen: a display server may hold the paint back for a
// moment or a turn of the event loop, or the events of a listening screen reader come
// first. The view's paints are counted from the stroke on.
double secondsOfKeystroke(kbc::StatementEditor& textBox, PaintCounter& paintsOfTheView)
{
    paintsOfTheView.paints = 0;
    return secondsOf([&] {
        QTest::keyClick(&textBox, 'x');
        QDeadlineTimer patience(kKeystrokePaintPatienceMs);
        do
            QApplication::processEvents();
        while (paintsOfTheView.paints == 0 && !patience.hasExpired());
    });
}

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
        const double seconds = secondsOfKeystroke(textBox, paintsOfTheView);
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

// A check of the whole document is started and its copy taken, a few milliseconds
// of it a turn of the event loop, as after a pause in typing; then one keystroke
// near the end while the check runs. The keystroke makes that run stale; the next
// stroke waits until it is over.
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
        const double seconds = secondsOfKeystroke(textBox, paintsOfTheView);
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
// copy the text, those that wait for the worker, the one that takes the old markers
// down and the one that shows the new outcome. Each iteration's time is the whole
// way; the slowest turn is the goal.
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

// A thousand problems spread evenly over the document, as a large file with a few
// faults here and there gives them: the generated statement has its first thousand
// near the top.
kbc::statements::CheckSummary spreadProblems(QByteArrayView text, std::size_t maxProblems)
{
    kbc::statements::CheckSummary summary;
    const auto lines = qsizetype(std::count(text.begin(), text.end(), '\n'));
    for (std::size_t problem = 0; problem < maxProblems; ++problem) {
        const qsizetype line = 1 + qsizetype(problem) * lines / qsizetype(maxProblems);
        summary.problems.push_back({line, kbc::statements::Severity::Error, QStringLiteral("spread"),
                                    QStringLiteral("a problem")});
    }
    summary.errors = qsizetype(maxProblems);
    return summary;
}

// The tooltip of the last marker, with a thousand spread over the document, as a
// pointer resting on the marker margin asks for it: the messages of that line.
void markerTooltip(benchmark::State& state, int megabytes)
{
    WindowSession session;
    session.check().setChecker(spreadProblems);
    session.open(statements().file(megabytes, LineEnd::CrLf));
    kbc::StatementEditor& textBox = session.textBox();
    const long lastLine = textBox.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    const long marked = textBox.SendScintilla(QsciScintillaBase::SCI_MARKERPREVIOUS,
                                              static_cast<unsigned long>(lastLine), long(~0U));
    if (marked < 0) {
        state.SkipWithError("The check marked no line");
        return;
    }
    textBox.goToLine(marked);
    settle();
    const long start = textBox.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(marked));
    const QPoint point(textBox.marginWidth(0) + textBox.marginWidth(1) / 2,
                       int(textBox.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start)) + 2);
    QWidget* viewport = textBox.viewport();
    for (auto _ : state) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        timeStep(state, [&] { QApplication::sendEvent(viewport, &help); });
        if (!QToolTip::isVisible())
            state.SkipWithError("No tooltip was shown");
    }
}

} // namespace windowbench
