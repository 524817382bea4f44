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
// document runs in the background, the slowest turn of the event loop while a
// check is copied, run and shown (goal: under 8 ms), and the peak memory of a
// 100 MB open, Format text, Add Zeros and save, each with its check (goal: under 1 GB).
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

#include "bench/window/screen_reader_stand_in.h"
#include "bench/window/summary_reporter.h"
#include "bench/window/window_bench.h"

#include "window/statement_accessible.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

using namespace windowbench;

const char kAccessibilityOption[] = "--accessibility";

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
        benchmark::RegisterBenchmark(("Window/TurnsOfACheck/" + std::to_string(megabytes) + "MB").c_str(),
                                     turnsOfACheck, megabytes)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
        benchmark::RegisterBenchmark(("Window/MarkerTooltip/" + std::to_string(megabytes) + "MB").c_str(),
                                     markerTooltip, megabytes)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
    }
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
