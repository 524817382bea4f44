// kestrelbrookline-batch: "Format text" and "Add Zeros" from the command line, and the
// check and export of statements.

#include "batch/batch_options.h"
#include "batch/file_names.h"
#include "batch/batch_run.h"
#include "batch/statement_report.h"
#include "i18n/translations.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <exception>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

int run(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    // A pipe whose reader has gone is a write that failed: said with the file it was for,
    // exit status 1, rather than the run ended without a word halfway through.
    std::signal(SIGPIPE, SIG_IGN);
    kbc::installTranslations();
    // From the bytes: QCoreApplication::arguments() turns a file name that is not UTF-8 into another.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(kbc::batch::fileNameFromBytes(argv[i]));
    const kbc::batch::ParsedCommandLine parsed = kbc::batch::parseCommandLine(arguments);
    using Outcome = kbc::batch::ParsedCommandLine::Outcome;
    switch (parsed.outcome) {
    case Outcome::ShowHelp:
    case Outcome::ShowVersion:
        return kbc::batch::printText(stdout, parsed.text) ? kbc::batch::kAllConverted : kbc::batch::kSomeFailed;
    case Outcome::UsageError:
        //: %1 is what is wrong with the command line.
        kbc::batch::printText(stderr, QCoreApplication::translate("kbc::batch", "kestrelbrookline-batch: %1\n"
                                     "Try 'kestrelbrookline-batch --help' for more information.\n")
                          .arg(parsed.text));
        return kbc::batch::kUsageError;
    case Outcome::Run:
        break;
    }
    if (parsed.options.report != kbc::batch::Report::None)
        return kbc::batch::runStatementReport(parsed.options, stderr);
    return kbc::batch::runBatch(parsed.options, stderr);
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // The check's threads each grow a heap of their own a little at a time, and every
    // step is a call that stops the other threads' page faults meanwhile: 2,600 of them
    // for 100 MB of statements. Grown 32 MB at a time (address space, not memory: a page
    // counts once it is touched) they are a hundred.
    mallopt(M_TOP_PAD, 32 << 20);
#endif
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrelbrookline-batch: %s\n", error.what());
        return kbc::batch::kSomeFailed;
    } catch (...) {
        std::fprintf(stderr, "kestrelbrookline-batch: unexpected failure\n");
        return kbc::batch::kSomeFailed;
    }
}
