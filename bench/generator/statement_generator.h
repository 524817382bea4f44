#pragma once

// Statement-like text for the benchmarks and the race script: the line kinds of
// real MT940 statements, about one line in eight tagged ":25:" or ":28:", with
// values of every kind "Add Zeros" meets (short digit runs, ten digits, values
// with letters or slashes). The same arguments always give the same text.

#include <QByteArray>

namespace kbc::bench {

enum class LineEnd { CrLf, Lf };

// ASCII text made of whole lines, each ended by `lineEnd`: the shortest such text
// of at least `targetBytes` bytes (empty for zero or less).
QByteArray generateStatement(qsizetype targetBytes, LineEnd lineEnd);

} // namespace kbc::bench
