#pragma once

// --check and --export: the statements of the files read, checked and exported,
// without a change to any of them.

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "statements/statement_check.h"

#include <QString>

#include <cstdio>

namespace kbc::batch {

// "statement.sta:12: error: balances do not add up: ...", as compilers write theirs.
QString problemLine(const QString& name, const statements::Problem& problem);

// Runs options.report (not Report::None); messages go to `messages` (standard error).
ExitStatus runStatementReport(const BatchOptions& options, std::FILE* messages);

} // namespace kbc::batch
