#pragma once

// Statements written as the MT940 (or, for an interim report, the MT942) that
// accounting imports read: by default the German and Dutch ".STA" form with the
// structured :86:, or SWIFT's own translation form with its FIN blocks. Whatever has
// to be cut, spelt out or left out to fit is a warning that names the MT940 field and
// where the value came from. Same statement, same bytes.

#include "statements/export_output.h"
#include "statements/statement.h"

#include <QByteArray>

namespace kbc::statements {

class ProblemList;

enum class Mt940Form {
    Sta,   // no FIN blocks; funds-code letter, bank reference and structured :86:
    Swift, // {1:}{2:}{4: ... -} as SWIFT's translation rules give it
};

enum class Mt940Charset {
    Swift,  // umlauts and ß spelt out, other letters by their base letter
    Latin1, // ISO-8859-1 bytes, umlauts kept
};

struct Mt940Options {
    Mt940Form form = Mt940Form::Sta;
    Mt940Charset charset = Mt940Charset::Swift;
    // The BICs of the message's sender and receiver (camt's AppHdr/Fr and /To), for
    // the FIN blocks of the SWIFT form; empty where the input does not name them.
    QByteArray senderBic;
    QByteArray receiverBic;
    QByteArray created; // when the message was made (AppHdr/CreDt), ISO 8601; empty: the statement's time
};

// Whether an entry becomes a :61: line: a booked one, or a pending one of an interim report.
bool isWrittenEntry(const Statement& statement, const Transaction& entry);

// Appends `statement` to `out` with CR LF line ends. False, with an error in
// `problems` and `out` as it was, when the statement lacks what MT940 cannot do
// without (an account, both balances, an entry's amount or date).
bool writeMt940(const Statement& statement, const Mt940Options& options, QByteArray& out, ProblemList& problems);
// The same into an export's output, where the writer writes. `first`: no FIN message stands
// before it in `out`, so no CR LF either (the SWIFT form).
bool writeMt940(const Statement& statement, const Mt940Options& options, Output& out, ProblemList& problems, bool first);

} // namespace kbc::statements
