#pragma once

// Reads MT940 statements and MT942 interim reports from UTF-8 text in one pass, and
// reports what does not have its form: field values, lines too long, characters
// outside the SWIFT set, bare LF line ends, values "Add Zeros" would fill, and text
// that belongs to no statement. What a whole statement must hold is the check's part.

#include "statements/statement.h"

#include <functional>
#include <string_view>

namespace kbc::statements {

class ProblemList;

// Called once a statement is complete; the statement is reused for the next one.
using StatementVisitor = std::function<void(const Statement&)>;

// Gives the number of statements read.
qsizetype readStatements(std::string_view utf8, ProblemList& problems, const StatementVisitor& visit);

} // namespace kbc::statements
