#pragma once

// Converting every file of a command line, several at a time, with one summary or error
// line per file on standard error.

#include "batch/batch_options.h"

#include <QString>

#include <cstdio>

namespace kbc::batch {

enum ExitStatus { kAllConverted = 0, kSomeFailed = 1, kUsageError = 2, kSomeWouldChange = 3 };

// "statement.txt: 3,400 line ends converted, 12 values filled".
QString summaryLine(const QString& name, Commands commands, const TransformReport& report);
// "kestrelbrookline-batch: statement.txt: cannot open: No such file or directory".
QString errorLine(const StatementOutcome& outcome);
QString errorLine(const QString& file, const QString& reason);
// "24 files: 7 changed, 16 unchanged, 1 failed"; with a dry run "7 would change".
QString tallyLine(qsizetype changed, qsizetype unchanged, qsizetype failed, bool dryRun);

// Writes `text` to `stream` and flushes it: the one way both programs print, with file
// names as their bytes (a name that is not UTF-8 is printed as the user typed it).
// False when the stream took less than all of it.
bool printText(std::FILE* stream, const QString& text);

// Converts every input of `options`; messages go to `messages` (standard error).
ExitStatus runBatch(const BatchOptions& options, std::FILE* messages);

} // namespace kbc::batch
