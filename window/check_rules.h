#pragma once

// The window's pure rules for the statement check: the names of the rules, and where "Add
// Zeros" put its zeros, found by comparing the text before and after, so that the window
// can show them without asking the transform.

#include "statements/statement_check.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace kbc {

// A problem's rule as the window shows it: the command line's id ("balance") in English,
// its name in the user's language elsewhere; scripts read the ids, people the names.
QString ruleName(const QString& id);

struct TextRange {
    qsizetype position = 0; // in bytes
    qsizetype length = 0;
};

// The runs of zeros that "Add Zeros" inserted into `before` to make `after`, as
// ranges of `after`, in one pass over both texts.
std::vector<TextRange> insertedZeros(QByteArrayView before, QByteArrayView after);

// The check counts lines by their LF, as the import does; the text box also ends a line
// at a bare CR. Renumbers `problems` (in line order) of `utf8` to the text box's lines,
// so that a marker and a jump land on the problem's own line.
void numberAsTextBoxLines(QByteArrayView utf8, std::vector<statements::Problem>& problems);

} // namespace kbc
