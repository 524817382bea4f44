#pragma once

// German ".STA" statements that the check accepts: real dates, balances that add up,
// a structured :86: on every entry (references, name, IBAN, remittance wrapped at 65
// characters), for measuring what is written only from statements without errors.
// The same arguments always give the same text.

#include <QByteArray>

namespace kbc::bench {

// CR LF text of whole statements, the shortest of at least `targetBytes` bytes.
QByteArray generateBalancedStatements(qsizetype targetBytes);

} // namespace kbc::bench
