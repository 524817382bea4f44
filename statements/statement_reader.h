#pragma once

// Reads MT940 statements and MT942 interim reports from UTF-8 text in one pass, and
// reports what does not have its form: field values, lines too long, characters
// outside the SWIFT set, values "Add Zeros" would fill, and text that belongs to no
// statement. What a whole statement must hold is the check's part.

#include "statements/statement.h"

#include <functional>
#include <string_view>

namespace kbc::statements {

class ProblemList;

// Called once a statement is complete; the statement is reused for the next one.
using StatementVisitor = std::function<void(const Statement&)>;

// A piece of a text read on its own: the whole text, or a part that starts with a
// statement's first line (so that the pieces, read at the same time, find the same
// statements as the whole).
struct TextPiece {
    std::string_view utf8;
    qsizetype firstLine = 1; // the number of its first line in the whole text
    bool last = true;        // text after its last statement is then not followed by one
};

struct PieceRead {
    qsizetype statements = 0;
    qsizetype bareLfs = 0; // line ends that are an LF without a CR before it
    qsizetype firstBareLfLine = 0;
};

PieceRead readStatements(const TextPiece& piece, ProblemList& problems, const StatementVisitor& visit);

// The SWIFT character set: letters, digits, space and / - ? : ( ) . , ' +
bool isSwiftCharacter(char32_t c);
// Whether every byte of `text` is in it, so that an MT940 carries it as it is.
bool allSwiftCharacters(std::string_view text);

} // namespace kbc::statements
