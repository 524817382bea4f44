#pragma once

// One statement converted from its file (or standard input) to its destination, in
// the encoding it came in, with the refusals and the crash-safe writes of the editor.

#include "batch/chunk_source.h"
#include "batch/statement_stream.h"
#include "platform/file_facts.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

namespace kbc::batch {

// The name that stands for standard input and standard output.
inline const QString kStandardStream = QStringLiteral("-");

enum class Destination {
    StandardOutput,
    OutputFile, // StatementJob::output; "-" is standard output as well
    SameFile,   // the input, rewritten in place
};

// What rewriting a file keeps besides its converted text.
struct RewriteOptions {
    QString backupSuffix; // not empty: the original of a file rewritten in place is kept as FILE + suffix
    bool overwriteBackup = false;
    bool keepDate = false; // a written file gets the modification time of the input
};

struct StatementJob {
    QString input; // a path, or "-" for standard input
    Destination destination = Destination::StandardOutput;
    QString output;
    RewriteOptions rewrite = {};
    bool dryRun = false; // everything but the writing
    // As the user named them, for messages and backups, when the paths are other names of
    // the same files; empty: the paths themselves.
    QString inputName = {};
    QString outputName = {};
};

struct StatementOutcome {
    TransformReport report;
    QString failedFile; // the input or the output, as the user named it
    Refusal refusal;
    bool ok() const { return !refusal; }
};

StatementOutcome convertStatement(const StatementJob& job, Commands commands, StreamSettings settings = {});

// A reason a file was not read (see platform/file_facts.h), in the words of its error
// line: "not read: it is larger than ...", "cannot read: ...".
QString readRefusal(const Refusal& reason);

// What a writer made of the output it was given.
enum class Written {
    Whole,     // everything: a replacement takes the output's place
    Failed,    // a write failed: the device says why
    Abandoned, // stopped for a reason of its own: the output is left as it was, and no reason is given
};

// An output of a run, looked at once, before anything is written: where its name leads
// (a symbolic link followed), what is there, and whether it is the input. Every decision
// on the output and every writer of it take this, so that they judge the same file.
struct ResolvedOutput {
    QString name;          // as given; "-" for standard output
    FollowedPath followed; // empty for standard output
    bool exists = false;   // `status` describes it
    int lookError = 0;     // why nothing was found there (ENOENT: a free name)
    struct stat status {};
    bool sameAsInput = false; // a regular file that is the input: writing it would destroy it

    bool standardOutput() const { return name == kStandardStream; }
    // Whether what is written can still be taken back: the replacement of a regular file
    // or of a free name is put in place only once it is complete. Standard output, a pipe
    // or a device has every byte as soon as it is written.
    bool takesBack() const;
};
// `input` ("-" for standard input), when given, is looked at to tell sameAsInput.
ResolvedOutput resolveOutput(const QString& output, const QString& input = {});

// Writes to `output` what `write` puts on the device, with the same safe replacement as
// a converted statement; why not, or nothing.
Refusal writeOutput(const ResolvedOutput& output, const std::function<Written(QIODevice&)>& write);

// Writes `parts`, one after another, whole to `output` as writeOutput does.
Refusal writeWholeOutput(const ResolvedOutput& output, const std::vector<std::string_view>& parts);

// How a file or a stream is called in messages.
QString displayName(const QString& path);

} // namespace kbc::batch
