#pragma once

// A camt file as the MT940 (MT942 for reports) an import takes: read, checked, written and
// judged in one pass. The window, the batch tool and the inbox all convert through it, so
// that a file gets the same text, the same problems and the same verdict wherever it is
// converted; only how the text is kept (a sink) and how the verdict is worded differ.

#include "core/refusal.h"

#include "statements/mt940_pipe.h"
#include "statements/mt940_writer.h"
#include "statements/statement_check.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <vector>

namespace kbc::iso20022 {

struct Mt940ConversionSettings {
    statements::Mt940Options mt940;
    // Of a camt document that declares no encoding and is not UTF-8 ("ISO-8859-1").
    QByteArray encoding;
    std::size_t maxProblems = 1000;
    // Write statements in which the check found errors; the verdict still counts them.
    bool allowErrors = false;
    // Also work out the line of the MT940 text each problem concerns (the window shows them there).
    bool mt940Lines = false;
    // Stops the conversion (which then writes nothing) once set.
    const std::atomic<bool>* cancel = nullptr;
};

// Why a conversion wrote nothing.
enum class NotWritten {
    No,
    Refused,     // not camt that can be read (broken or hostile XML, another message)
    NoStatement, // camt without a statement or report
    NotWhole,    // a statement MT940 cannot hold (see its problems)
    Errors,      // the check found errors, and they were not allowed
    SinkFailed,  // the sink could not take the text
    Cancelled,
};

struct ProblemCount {
    qsizetype errors = 0;
    qsizetype warnings = 0;
};

struct Mt940Conversion {
    QByteArray mt940; // without a sink: the text, when it was written
    QString message;  // "camt.053.001.08"
    qsizetype statements = 0;
    qsizetype entries = 0;
    QStringList members; // of a ZIP file: those whose statements were read, in order
    // Every problem found, listed or not: in reading and writing, and by the check.
    ProblemCount conversion;
    ProblemCount check;
    // The problems, statement by statement, each at its camt line (a ZIP member's named in
    // its message): at most the limit.
    std::vector<statements::Problem> problems;
    // With Mt940ConversionSettings::mt940Lines, for each problem the line of `mt940` it
    // concerns: its entry's :61:, or its statement's first line.
    std::vector<qsizetype> mt940Lines;
    // For each problem, whether the check found it rather than the reading or the writing:
    // the check of the MT940 text finds it again, at the MT940's own line.
    std::vector<bool> byCheck;
    NotWritten notWritten = NotWritten::No;
    Refusal refusal; // why nothing was written, of the cause UndeclaredEncoding as CamtRead's

    bool written() const { return notWritten == NotWritten::No; }
    qsizetype errors() const { return conversion.errors + check.errors; }
    qsizetype warnings() const { return conversion.warnings + check.warnings; }
};

// Whether a conversion whose statements were all read stands: its verdict from what the
// writing and the check found. MT940 written again from MT940 is judged by the same rule.
void decide(Mt940Conversion& conversion, bool sinkFailed, bool writtenWhole, bool allowErrors);

// The text goes to `sink` as it is written, when one is given (and is then not kept); a
// conversion that ends not written has given it part of the text at most, which the
// caller drops.
Mt940Conversion convertToMt940(QByteArrayView camt, const Mt940ConversionSettings& settings,
                               const statements::ByteSink& sink = {});

} // namespace kbc::iso20022
