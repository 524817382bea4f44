#pragma once

// The command line of kestrelbrookline-batch.

#include "batch/statement_file.h"
#include "statements/mt940_writer.h"

#include <QString>
#include <QStringList>

namespace kbc::batch {

// The read-only modes, which report on the statements instead of converting them.
enum class Report { None, Check, ExportJson, ExportCsv, ExportMt940, ExportCamt053, ExportCamt052 };

struct BatchOptions {
    Commands commands;
    Report report = Report::None;
    QStringList inputs; // "-" for standard input; never empty
    Destination destination = Destination::StandardOutput;
    QString output; // with Destination::OutputFile
    bool intoFolder = false; // with --export: `output` is a folder, given an export of each input
    int jobs = 1;
    bool jobsGiven = false; // -j, rather than the number of cores
    bool quiet = false;
    bool verbose = false;
    bool dryRun = false;
    RewriteOptions rewrite = {};
    statements::Mt940Options mt940 = {}; // with Report::ExportMt940
    bool allowErrors = false;            // with Report::ExportMt940: statements with errors written
    QByteArray encoding; // with --check and --export: the code page of MT940 text, or empty
    bool spreadsheetCsv = false; // with Report::ExportCsv: cells as a spreadsheet of the user's locale reads them
};

struct ParsedCommandLine {
    enum class Outcome { Run, ShowHelp, ShowVersion, UsageError };
    Outcome outcome = Outcome::UsageError;
    BatchOptions options;
    QString text; // the help or version text, or what is wrong with the command line
};

// `arguments` starts with the program name, as QCoreApplication::arguments() does.
// "--backup=SUFFIX" is taken apart here: the parser knows no option with an optional value.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

} // namespace kbc::batch
