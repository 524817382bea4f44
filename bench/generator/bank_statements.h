#pragma once

// Text shaped like a bank's day of statements for many customers: thousands of
// accounts, statements of a few to a few dozen entries, each entry with a structured
// :86: of several lines, names and purposes with umlauts, and the faults real files
// have now and then (a closing balance off by a cent, a date that does not exist, a
// line too long), so that every file has some problems to list. The same arguments
// always give the same text.

#include <QByteArray>

namespace kbc::bench {

// CR LF text of whole statements, the shortest of at least `targetBytes` bytes.
QByteArray generateBankStatements(qsizetype targetBytes);

} // namespace kbc::bench
