#pragma once

// A camt file as the MT940 (MT942 for reports) an import takes: read, written and
// numbered in one pass, for the window (the batch tool checks each statement first and
// refuses what the check finds unreadable; see batch/statement_report.cpp).

#include "platform/refusal.h"

#include "statements/mt940_writer.h"
#include "statements/statement_check.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <cstddef>
#include <vector>

namespace kbc::iso20022 {

struct Mt940Conversion {
    QByteArray mt940;
    QString message; // "camt.053.001.08"
    qsizetype statements = 0;
    // What the reading found and the writing cut, spelt out or left out, each at the
    // first line of the statement it concerns in `mt940`; the message names the camt line.
    std::vector<statements::Problem> problems;
    Refusal refusal; // why nothing was written
    bool ok() const { return !refusal; }
};

// Stops writing (and then gives a failed conversion) once `cancel` is set.
Mt940Conversion convertToMt940(QByteArrayView camt, const statements::Mt940Options& options, std::size_t maxProblems,
                               const std::atomic<bool>* cancel = nullptr);

} // namespace kbc::iso20022
