#pragma once

// Converting every file of a command line, several at a time, with one summary or error
// line per file on standard error.

#include "batch/batch_options.h"

#include <QString>

#include <cstdio>
#include <optional>
#include <utility>

#include <sys/types.h>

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
// The same of text already in those bytes.
bool printBytes(std::FILE* stream, QByteArrayView bytes);

// The device and inode of the file PATH names (links followed); none for standard input
// or a name that cannot be looked at.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path);

// The files named, each once: the same name twice, or two names of one file (a hard
// link, a symbolic link), would be written twice at the same time, each over the other.
QStringList eachFileOnce(const QStringList& inputs);

// Converts every input of `options`; messages go to `messages` (standard error).
ExitStatus runBatch(const BatchOptions& options, std::FILE* messages);

} // namespace kbc::batch
