// The window's commands on generated 10 MB and 100 MB statements, driven as a user
// drives them: a shown main window, a scripted desktop answering the dialogs, files
// on disk. Next to them, in the same run, what the commands cannot do without:
//   - the toolkit's floor, on a bare text box: one SCI_REPLACETARGET of the whole
//     text (as a load, and as one undo step) and one SCI_GETCHARACTERPOINTER copy,
//     and for Add Zeros the indicators on the zeros it inserted;
//   - the commands' own work: Format text and Add Zeros on the bytes (and finding
//     the inserted zeros), and the file layer's read and write.
// A summary after the run divides each command by its floor plus its own work
// (goal: at most 1.5), and shows one keystroke near the end of the document (goal:
// under 20 ms at 100 MB), the same keystroke while the build's statement check of the
// document runs in the background, and the peak memory of a 100 MB open, Format
// text, Add Zeros and save, each with its check (goal: under 1 GB).
//
// Only the measured step is timed (manual time); building the window and opening
// the document for it happen outside. The peak memory comes from a child process
// (`bench_window --memory=FILE`), since the peak resident size is process-wide.
//
// With assistive technology: the text box sends its text and caret events only
// while some is listening. Under a display with the accessibility bridge on
// (QT_QPA_PLATFORM=xcb, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) the bridge takes them;
// the offscreen platform has no bridge, so `--accessibility` puts a stand-in for a
// screen reader in its place, which asks for the caret's line at every caret move.
//
// Example: bench_window
//          bench_window --benchmark_filter=100MB
//          bench_window --benchmark_filter=Keystroke --accessibility
//          bench_window --memory            (the 100 MB course alone, peak RSS)

#include "bench/generator/statement_generator.h"
#include "platform/scripted_desktop.h"
#include "platform/text_file.h"
#include "transforms/statement_transforms.h"
#include "window/check_rules.h"
#include "window/document_check.h"
#include "window/file_menu.h"
#include "window/form1.h"
#include "window/statement_accessible.h"
#include "window/statement_editor.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using kbc::bench::LineEnd;

constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr int kSizesInMegabytes[] = {10, 100};
constexpr double kCommandRatioGoal = 1.5;
constexpr double kKeystrokeGoalMs = 20;
constexpr int kKeystrokePaintPatienceMs = 1000;
constexpr double kPeakMemoryGoalMiB = 1024;
const char kMemoryOption[] = "--memory";
const char kAccessibilityOption[] = "--accessibility";

// --- measuring --------------------------------------------------------------------

double secondsOf(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void timeStep(benchmark::State& state, const std::function<void()>& step)
{
    state.SetIterationTime(secondsOf(step));
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// A field of /proc/self/status in MiB, or zero where /proc is missing.
double processStatusMiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The high-water mark of this process's own memory map. Unlike ru_maxrss it starts
// afresh at exec: a child started from a large process does not inherit the
// parent's peak.
double highWaterMarkMiB()
{
    return processStatusMiB("VmHWM");
}

double residentMiB()
{
    return processStatusMiB("VmRSS");
}

// --- assistive technology ------------------------------------------------------------

int accessibleEventsSeen = 0;

// What a screen reader does with the text box's events: it reads the text of a
// change, and on a caret move it asks for the line the caret is on, to speak it.
void readLikeAScreenReader(QAccessibleEvent* event)
{
    ++accessibleEventsSeen;
    QAccessibleInterface* accessible = event->accessibleInterface();
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    if (!text)
        return;
    if (event->type() == QAccessible::TextCaretMoved) {
        int start = 0;
        int end = 0;
        const int caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        benchmark::DoNotOptimize(text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end));
        benchmark::DoNotOptimize(text->characterCount());
    } else if (event->type() == QAccessible::TextInserted) {
        benchmark::DoNotOptimize(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().size());
    }
}

// Runs the posted events, the paints and the zero-time timers they start.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

// --- the statements on disk ---------------------------------------------------------

const char* lineEndName(LineEnd lineEnd)
{
    return lineEnd == LineEnd::Lf ? "lf" : "crlf";
}

// Generated once per size and form, kept in memory for the commands' own work and
// written once as a file, so that opening really reads the disk's page cache.
class Statements {
public:
    const QByteArray& bytes(int megabytes, LineEnd lineEnd)
    {
        QByteArray& text = bytes_[{megabytes, lineEnd}];
        if (text.isEmpty())
            text = kbc::bench::generateStatement(megabytes * kMegabyte, lineEnd);
        return text;
    }

    // A file that the benchmarks only read.
    QString file(int megabytes, LineEnd lineEnd)
    {
        return scratchCopy(QStringLiteral("statement"), megabytes, lineEnd);
    }

    // A file of its own for a benchmark that saves over what it opened.
    QString scratchCopy(const QString& purpose, int megabytes, LineEnd lineEnd)
    {
        const QString path = pathFor(purpose, megabytes, lineEnd);
        if (!QFile::exists(path))
            writeFile(path, bytes(megabytes, lineEnd));
        return path;
    }

    QString scratchPath(const QString& purpose, int megabytes, LineEnd lineEnd) const
    {
        return pathFor(purpose, megabytes, lineEnd);
    }

    // Frees the texts in memory; the files stay.
    void forgetBytes() { bytes_.clear(); }

private:
    QString pathFor(const QString& purpose, int megabytes, LineEnd lineEnd) const
    {
        return folder_.filePath(QStringLiteral("%1-%2-%3MB.txt")
                                    .arg(purpose, QLatin1String(lineEndName(lineEnd)))
                                    .arg(megabytes));
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("Cannot write the statement %s", qPrintable(path));
    }

    QTemporaryDir folder_;
    std::map<std::pair<int, LineEnd>, QByteArray> bytes_;
};

Statements& statements()
{
    static Statements made;
    return made;
}

// --- the window ---------------------------------------------------------------------

// A shown main window on a scripted desktop, as in the window's tests.
class WindowSession {
public:
    WindowSession()
        : window_(desktop_)
    {
        window_.resize(900, 600);
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_))
            qFatal("The main window was never shown");
    }

    void openThroughMenu(const QString& path)
    {
        desktop_.answerOpenDialog(path);
        window_.MnuFile_Click(qint16(kbc::FileMenuEntry::Open));
    }
    void open(const QString& path)
    {
        openThroughMenu(path);
        settle();
        requireWholeFileOpen(path);
        waitForTheCheck();
    }
    // A failed open would only show an error box, and the timings would mean nothing.
    void requireWholeFileOpen(const QString& path) const
    {
        if (textBox().SendScintilla(QsciScintillaBase::SCI_GETLENGTH) != QFileInfo(path).size())
            qFatal("The window did not open %s", qPrintable(path));
    }
    void save() { window_.MnuFile_Click(qint16(kbc::FileMenuEntry::Save)); }
    void click(const char* buttonName) { button(buttonName).click(); }

    kbc::StatementEditor& textBox() const
    {
        return *window_.findChild<kbc::StatementEditor*>(QStringLiteral("TextBox"));
    }
    kbc::DocumentCheck& check() const { return *window_.findChild<kbc::DocumentCheck*>(); }

    // As a user waits for the outcome before the next command.
    void waitForTheCheck() const
    {
        while (check().isBusy())
            waitForEvents();
    }
    static void waitForEvents()
    {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

private:
    QPushButton& button(const char* name) const { return *window_.findChild<QPushButton*>(QLatin1String(name)); }

    kbc::ScriptedDesktop desktop_;
    kbc::Form1 window_;
};

// Counts the paints of a widget, to show that a timed step really painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The build's own statement check, counted, so that a benchmark knows when a run is
// under way. It can keep a run, and the copy it checks, until it is released.
class CountedCheck {
public:
    kbc::DocumentCheck::Checker checker()
    {
        return [this](QByteArrayView text, std::size_t maxProblems) {
            const int run = ++started;
            kbc::statements::CheckSummary summary = kbc::statements::checkStatementText(text, maxProblems);
            while (holding && released < run)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++ended;
            return summary;
        };
    }
    bool running() const { return started != ended; }
    // Lets the runs started so far end.
    void release() { released = int(started); }

    std::atomic<int> started = 0;
    std::atomic<int> ended = 0;
    std::atomic<bool> holding = false;
    std::atomic<int> released = 0;
};

void countBytes(benchmark::State& state, int megabytes, LineEnd lineEnd)
{
    state.SetBytesProcessed(state.iterations() * statements().bytes(megabytes, lineEnd).size());
}

// --- the commands through the window ------------------------------------------------

void openThroughWindow(benchmark::State& state, int megabytes)
{
    const QString path = statements().file(megabytes, LineEnd::CrLf);
    double paintSeconds = 0;
    for (auto _ : state) {
        WindowSession session;
        timeStep(state, [&] { session.openThroughMenu(path); });
        paintSeconds += secondsOf(settle);
        session.requireWholeFileOpen(path);
    }
    state.counters["then_paint_ms"] = benchmark::Counter(paintSeconds * 1e3 / double(state.iterations()));
    countBytes(state, megabytes, LineEnd::CrLf);
}

void clickOnOpenedDocument(benchmark::State& state, int megabytes, LineEnd lineEnd, const char* buttonName)
{
    const QString path = statements().file(megabytes, lineEnd);
    for (auto _ : state) {
        WindowSession session;
        session.open(path);
        timeStep(state, [&] { session.click(buttonName); });
    }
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
    const QString path = statements().scratchCopy(QStringLiteral("save"), megabytes, LineEnd::CrLf);
    for (auto _ : state) {
        WindowSession session;
        session.open(path);
        timeStep(state, [&] { session.save(); });
    }
    countBytes(state, megabytes, LineEnd::CrLf);
}

void placeCaretNearTheEnd(kbc::StatementEditor& editor)
{
    constexpr long kBytesBeforeTheEnd = 10;
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, length - kBytesBeforeTheEnd);
}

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
    double slowestCopyTurnSeconds = 0;
    double copySeconds = 0;
    int strokesDuringARun = 0;
    for (auto _ : state) {
        while (runs.running())
            WindowSession::waitForEvents();
        placeCaretNearTheEnd(textBox);
        settle();
        const int before = runs.started;
        copySeconds += secondsOf([&] { session.check().checkNow(); });
        while (runs.started == before) {
            const double turn = secondsOf([] { QApplication::processEvents(); });
            slowestCopyTurnSeconds = std::max(slowestCopyTurnSeconds, turn);
            copySeconds += turn;
        }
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
    state.counters["copy_ms"] = benchmark::Counter(copySeconds * 1e3 / iterations);
    state.counters["copy_slowest_turn_ms"] = benchmark::Counter(slowestCopyTurnSeconds * 1e3);
}

// --- the toolkit's floor, on a bare text box ----------------------------------------

// The document arriving in an empty text box without undo history, as an open does.
void floorLoadDocument(benchmark::State& state, int megabytes)
{
    const QByteArray& text = statements().bytes(megabytes, LineEnd::CrLf);
    for (auto _ : state) {
        kbc::StatementEditor editor;
        timeStep(state, [&] { editor.loadDocument(text); });
    }
    countBytes(state, megabytes, LineEnd::CrLf);
}

// The whole text replaced as one undo step, as the two transforms do.
void floorReplaceAsOneStep(benchmark::State& state, int megabytes)
{
    const QByteArray& text = statements().bytes(megabytes, LineEnd::CrLf);
    for (auto _ : state) {
        kbc::StatementEditor editor;
        editor.loadDocument(text);
        timeStep(state, [&] { editor.replaceAllAsOneStep(text); });
    }
    countBytes(state, megabytes, LineEnd::CrLf);
}

void floorCopyOut(benchmark::State& state, int megabytes)
{
    kbc::StatementEditor editor;
    editor.loadDocument(statements().bytes(megabytes, LineEnd::CrLf));
    for (auto _ : state) {
        QByteArray copy;
        timeStep(state, [&] { copy = editor.utf8().toByteArray(); });
        benchmark::DoNotOptimize(copy.constData());
    }
    countBytes(state, megabytes, LineEnd::CrLf);
}

// The inserted zeros of "Add Zeros" marked with an indicator, one range at a time.
void floorFillIndicators(benchmark::State& state, int megabytes)
{
    const QByteArray& text = statements().bytes(megabytes, LineEnd::CrLf);
    const QByteArray filled = kbc::AddZeros(QByteArrayView(text)).text;
    const std::vector<kbc::TextRange> zeros = kbc::insertedZeros(text, filled);
    for (auto _ : state) {
        kbc::StatementEditor editor;
        editor.loadDocument(filled);
        const int indicator = editor.indicatorDefine(QsciScintilla::StraightBoxIndicator);
        timeStep(state, [&] {
            editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
            for (const kbc::TextRange& range : zeros)
                editor.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                                     static_cast<unsigned long>(range.position), long(range.length));
        });
    }
    state.counters["ranges"] = benchmark::Counter(double(zeros.size()));
}

// --- the commands' own work ---------------------------------------------------------

template <typename Result>
void measureOwnWork(benchmark::State& state, int megabytes, LineEnd lineEnd,
                    const std::function<Result(const QByteArray&)>& work)
{
    const QByteArray& input = statements().bytes(megabytes, lineEnd);
    for (auto _ : state) {
        std::optional<Result> result; // freed outside the timed step
        timeStep(state, [&] { result.emplace(work(input)); });
        benchmark::DoNotOptimize(&*result);
    }
    countBytes(state, megabytes, lineEnd);
}

void ownUnix2Dos(benchmark::State& state, int megabytes)
{
    measureOwnWork<kbc::Unix2DosResult<QByteArray>>(state, megabytes, LineEnd::Lf, [](const QByteArray& text) {
        return kbc::Unix2Dos(QByteArrayView(text));
    });
}

void ownAddZeros(benchmark::State& state, int megabytes)
{
    measureOwnWork<kbc::AddZerosResult<QByteArray>>(state, megabytes, LineEnd::CrLf, [](const QByteArray& text) {
        return kbc::AddZeros(QByteArrayView(text));
    });
}

void ownInsertedZeros(benchmark::State& state, int megabytes)
{
    const QByteArray filled = kbc::AddZeros(QByteArrayView(statements().bytes(megabytes, LineEnd::CrLf))).text;
    measureOwnWork<std::vector<kbc::TextRange>>(state, megabytes, LineEnd::CrLf, [&](const QByteArray& text) {
        return kbc::insertedZeros(text, filled);
    });
}

void ownReadFile(benchmark::State& state, int megabytes)
{
    const QString path = statements().file(megabytes, LineEnd::CrLf);
    measureOwnWork<kbc::TextFileRead>(state, megabytes, LineEnd::CrLf,
                                      [&](const QByteArray&) { return kbc::readTextFile(path); });
}

void ownWriteFile(benchmark::State& state, int megabytes)
{
    const QString path = statements().scratchPath(QStringLiteral("write"), megabytes, LineEnd::CrLf);
    measureOwnWork<kbc::TextFileWrite>(state, megabytes, LineEnd::CrLf, [&](const QByteArray& text) {
        return kbc::writeTextFile(path, text, kbc::TextEncoding::Utf8);
    });
}

// --- the 100 MB course for the peak memory ------------------------------------------

constexpr int kMemoryCourseMegabytes = 100;

void printMemoryAfter(const char* step)
{
    std::printf("rss_after_%s_mib %.1f\n", step, residentMiB());
    std::printf("hwm_after_%s_mib %.1f\n", step, highWaterMarkMiB());
}

// Open, Format text, Add Zeros and save in one window, as a user would in a row,
// with the memory after each step.
double runMemoryCourse(const QString& lfStatement)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("course.txt"));
    if (!QFile::copy(lfStatement, path))
        qFatal("Cannot copy %s", qPrintable(lfStatement));
    WindowSession session;
    CountedCheck runs;
    runs.holding = true;
    session.check().setChecker(runs.checker());
    printMemoryAfter("start");
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"open", [&] {
             session.openThroughMenu(path);
             session.requireWholeFileOpen(path);
         }},
        {"format_text", [&] { session.click("CMDunix2dos"); }},
        {"add_zeros", [&] { session.click("cmdProses"); }},
        {"save", [&] { session.save(); }},
    };
    // The check of each step holds its copy all through the next step, as a slower
    // check would: the most this course can hold at once.
    double seconds = 0;
    for (const auto& [name, step] : steps) {
        const int before = runs.started;
        seconds += secondsOf([&] {
            step();
            settle();
            runs.release();
            while (session.check().isBusy() && runs.started == before)
                WindowSession::waitForEvents();
        });
        printMemoryAfter(name);
    }
    runs.holding = false;
    session.waitForTheCheck();
    return seconds;
}

// Without a file, the statement is made first; it is freed before the course, and
// the course's peak is far above the generator's.
int memoryMode(const QString& lfStatement)
{
    if (lfStatement.isEmpty()) {
        const QString made = statements().file(kMemoryCourseMegabytes, LineEnd::Lf);
        statements().forgetBytes();
        return memoryMode(made);
    }
    const double seconds = runMemoryCourse(lfStatement);
    std::printf("course_seconds %.3f\n", seconds);
    std::printf("peak_rss_mib %.1f\n", peakResidentMiB());
    std::printf("high_water_mark_mib %.1f\n", highWaterMarkMiB());
    return 0;
}

std::map<QString, double> numbersPrinted(const QByteArray& output)
{
    std::map<QString, double> numbers;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2)
            numbers[QString::fromLatin1(fields[0])] = fields[1].toDouble();
    }
    return numbers;
}

void peakMemoryOfTheCourse(benchmark::State& state)
{
    const QString lfStatement = statements().file(kMemoryCourseMegabytes, LineEnd::Lf);
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("%1=%2").arg(QLatin1String(kMemoryOption), lfStatement)});
        if (!child.waitForFinished(120'000) || child.exitCode() != 0) {
            state.SkipWithError("The memory course failed");
            return;
        }
        const auto numbers = numbersPrinted(child.readAllStandardOutput());
        state.SetIterationTime(numbers.at(QStringLiteral("course_seconds")));
        state.counters["peak_rss_MiB"] = numbers.at(QStringLiteral("peak_rss_mib"));
        state.counters["hwm_MiB"] = numbers.at(QStringLiteral("high_water_mark_mib"));
        state.counters["hwm_at_start_MiB"] = numbers.at(QStringLiteral("hwm_after_start_mib"));
    }
}

// --- registration -------------------------------------------------------------------

using SizedBenchmark = void (*)(benchmark::State&, int);

void registerSized(const char* name, SizedBenchmark measure, int megabytes)
{
    const std::string fullName = std::string(name) + "/" + std::to_string(megabytes) + "MB";
    benchmark::RegisterBenchmark(fullName.c_str(), measure, megabytes)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(megabytes >= 100 ? 3 : 10);
}

void registerAll()
{
    const std::pair<const char*, SizedBenchmark> sized[] = {
        {"Window/Open", openThroughWindow},
        {"Window/FormatText", formatTextThroughWindow},
        {"Window/AddZeros", addZerosThroughWindow},
        {"Window/Save", saveThroughWindow},
        {"Floor/LoadDocument", floorLoadDocument},
        {"Floor/ReplaceAsOneStep", floorReplaceAsOneStep},
        {"Floor/CopyOut", floorCopyOut},
        {"Floor/FillIndicators", floorFillIndicators},
        {"Own/ReadFile", ownReadFile},
        {"Own/Unix2Dos", ownUnix2Dos},
        {"Own/AddZeros", ownAddZeros},
        {"Own/InsertedZeros", ownInsertedZeros},
        {"Own/WriteFile", ownWriteFile},
    };
    // First, while this process is still small: a child started by a process
    // begins with that process's peak as its own ru_maxrss.
    benchmark::RegisterBenchmark("Memory/Course/100MB", peakMemoryOfTheCourse)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    for (const int megabytes : kSizesInMegabytes) {
        for (const auto& [name, measure] : sized)
            registerSized(name, measure, megabytes);
        // Cheap once the document is in: enough strokes to see the slow ones.
        benchmark::RegisterBenchmark(("Window/Keystroke/" + std::to_string(megabytes) + "MB").c_str(),
                                     keystrokeNearTheEnd, megabytes)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(100);
        benchmark::RegisterBenchmark(("Window/KeystrokeWhileChecking/" + std::to_string(megabytes) + "MB").c_str(),
                                     keystrokeWhileChecking, megabytes)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(30);
    }
}

// --- the summary --------------------------------------------------------------------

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
        if (run.error_occurred)
            return;
        const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
        if (run.run_type == Run::RT_Aggregate && !mean)
            return;
        Measured measured;
        measured.milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        for (const auto& [name, counter] : run.counters)
            measured.counters[name] = counter.value;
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

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The full names of the parts of one kind, and a label that joins their short names.
std::pair<std::vector<std::string>, std::string> namesOfParts(const std::string& kind,
                                                              const std::vector<std::string>& parts,
                                                              const std::string& size)
{
    std::vector<std::string> names;
    std::string label;
    for (const std::string& part : parts) {
        names.push_back(kind + "/" + part + "/" + size);
        label += (label.empty() ? "" : "+") + part;
    }
    return {names, label};
}

void SummaryReporter::printCommandRow(const char* label, const std::string& size, const std::string& command,
                                      const std::vector<std::string>& floorParts,
                                      const std::vector<std::string>& ownParts) const
{
    const auto [floorNames, floorLabel] = namesOfParts("Floor", floorParts, size);
    const auto [ownNames, ownLabel] = namesOfParts("Own", ownParts, size);
    const auto commandMs = milliseconds("Window/" + command + "/" + size);
    const auto floorMs = sum(floorNames);
    const auto ownMs = sum(ownNames);
    if (!commandMs || !floorMs || !ownMs)
        return;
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
    std::printf("%-6s %-12s %10s %10s  %-40s %10s  %-22s %6s\n", "size", "command", "command", "floor", "floor parts",
                "own work", "own", "ratio");
    for (const int megabytes : kSizesInMegabytes) {
        const std::string size = std::to_string(megabytes) + "MB";
        printCommandRow("Open", size, "Open", {"LoadDocument"}, {"ReadFile"});
        printCommandRow("Format text", size, "FormatText", {"ReplaceAsOneStep", "CopyOut"}, {"Unix2Dos"});
        printCommandRow("Add Zeros", size, "AddZeros", {"ReplaceAsOneStep", "CopyOut", "FillIndicators"},
                        {"AddZeros", "InsertedZeros"});
        printCommandRow("Save", size, "Save", {"CopyOut"}, {"WriteFile"});
    }
    for (const int megabytes : kSizesInMegabytes) {
        const std::string name = "Window/Keystroke/" + std::to_string(megabytes) + "MB";
        if (const auto mean = milliseconds(name)) {
            std::printf("Keystroke near the end, %dMB: mean %.2f ms, first %.2f ms, slowest %.2f ms", megabytes, *mean,
                        counter(name, "first_ms").value_or(0), counter(name, "slowest_ms").value_or(0));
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
            if (megabytes >= 100)
                std::printf(" (goal < %.0f ms: %s)", kKeystrokeGoalMs,
                            verdict(counter(name, "slowest_ms").value_or(1e9) < kKeystrokeGoalMs));
            std::printf("\n");
        }
    }
    const auto peak = counter("Memory/Course/100MB", "peak_rss_MiB");
    const auto highWaterMark = counter("Memory/Course/100MB", "hwm_MiB");
    if (peak && highWaterMark)
        std::printf("Peak RSS, 100MB open + Format text + Add Zeros + save, each checked: %.0f MiB (ru_maxrss %.0f MiB; "
                    "goal < %.0f MiB: %s)\n",
                    *highWaterMark, *peak, kPeakMemoryGoalMiB, verdict(*highWaterMark < kPeakMemoryGoalMiB));
}

// --- the command line ---------------------------------------------------------------

// Takes `--memory` or `--memory=FILE` off the command line, before the benchmark
// library sees it.
std::optional<QString> takeMemoryOption(int& argc, char** argv)
{
    const std::string withFile = std::string(kMemoryOption) + "=";
    std::optional<QString> file;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == kMemoryOption)
            file = QString();
        else if (argument.starts_with(withFile))
            file = QString::fromStdString(argument.substr(withFile.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return file;
}

// Takes `--accessibility` off the command line; true if it was there.
bool takeAccessibilityOption(int& argc, char** argv)
{
    const auto end = std::remove_if(argv + 1, argv + argc,
                                    [](const char* argument) { return std::string(argument) == kAccessibilityOption; });
    const bool found = end != argv + argc;
    argc = int(end - argv);
    argv[argc] = nullptr;
    return found;
}

// The offscreen platform warns at every window shown that it cannot pass on size
// hints, which says nothing about the measurements and buries the tables.
QtMessageHandler otherMessages = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (otherMessages)
        otherMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

benchmark::ConsoleReporter::OutputOptions consoleOptions()
{
    return isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                 : benchmark::ConsoleReporter::OO_Tabular;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // A fixed threshold: every large text then gets fresh pages from the system, as it
    // does the first time in the program, and the 10 MB and 100 MB runs compare.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    // The benchmark needs no screen; a platform given in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    otherMessages = qInstallMessageHandler(dropSizeHintWarnings);
    const std::optional<QString> memoryCourseFile = takeMemoryOption(argc, argv);
    if (takeAccessibilityOption(argc, argv))
        kbc::sendAccessibleEventsTo(readLikeAScreenReader);
    if (!memoryCourseFile) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
    }
    QApplication application(argc, argv);
    if (memoryCourseFile)
        return memoryMode(*memoryCourseFile);

    registerAll();
    SummaryReporter reporter(consoleOptions());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
