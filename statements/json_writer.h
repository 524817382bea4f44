#pragma once

// The JSON export: every statement with its fields and entries, then the check's problems.

#include "statements/export_output.h"
#include "statements/statement_check.h"

namespace kbc::statements {

// Writes every statement it is shown to `out`, each after a comma.
StatementVisitor jsonStatementWriter(Output& out);
// The end of the statements and the list of problems.
void writeJsonProblems(Output& out, const std::vector<Problem>& problems);

} // namespace kbc::statements
