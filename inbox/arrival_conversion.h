#pragma once

// The one place where an arrival becomes the import's MT940: read, checked, converted
// and judged. camt.053 / camt.052 (XML or ZIP) are written as MT940 / MT942; MT940 gets
// "Format text" and "Add Zeros" as asked. Everything else the inbox does (the journal,
// the names, publishing) sees only what this gives back; camt goes through the one
// conversion the window and the batch tool use.

#include "core/refusal.h"
#include "statements/mt940_writer.h"
#include "statements/statement_check.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace kbc::inbox {

struct ConversionOptions {
    statements::Mt940Options mt940; // the form and character set of MT940 written from camt
    bool formatText = false;        // MT940 arrivals: bare LF line ends become CR LF
    bool addZeros = false;          // both: :25: and :28: values filled to ten digits
    bool publishWithErrors = false; // the check's errors are recorded rather than refused
};

struct ArrivalConversion {
    // The output, one piece per statement in order; their bytes joined after `bom` are the
    // whole file, and each output starts with `bom` (UTF-16's byte order mark, or nothing).
    std::vector<QByteArray> pieces;
    QByteArray bom;
    // What the check found, at the lines of the arrival (of the camt for a camt file).
    std::vector<statements::Problem> problems;
    qsizetype statements = 0;
    qsizetype entries = 0;
    qsizetype errors = 0;
    qsizetype warnings = 0;
    QString origin;  // "camt.053.001.08", "MT940"
    QString account; // MT940: the first statement's :25:, refused or not
    Refusal refusal; // why it is not to be published; nothing: publish the pieces
    bool ok() const { return !refusal; }
    QByteArray whole() const;
};

// Converts an arrival's bytes (read once by the caller, which hashes them). At most
// `maxProblems` problems are listed; all are counted.
ArrivalConversion convertArrival(QByteArrayView bytes, const ConversionOptions& options, std::size_t maxProblems = 1000);

} // namespace kbc::inbox
