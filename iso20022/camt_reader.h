#pragma once

// Bank statements from ISO 20022 XML: camt.053 statements and camt.052 account reports
// of every version, alone, in a SWIFT envelope or as the XML members of a ZIP file, read
// in one pass into the statement model the MT940 reader fills, so that one check and one
// export serve both formats. Nothing is held but the statement being read.

#include "core/refusal.h"

#include "statements/statement_reader.h"

#include <QByteArrayView>
#include <QString>

namespace kbc::statements {
class ProblemList;
}

namespace kbc::iso20022 {

// True when the bytes start like XML, in any encoding the parser reads (see xml_start.h),
// or like a ZIP file.
bool looksLikeCamt(QByteArrayView head);

struct CamtRead {
    QString message; // "camt.053.001.08", or of the first XML member of a ZIP
    qsizetype statements = 0;
    qsizetype entries = 0;
    // Why the input was refused ("a camt.054 notification, not a statement or report"); of
    // the cause UndeclaredEncoding for bytes that are not UTF-8 in XML that declares none.
    Refusal refusal;
    bool ok() const { return !refusal; }
};

// Every statement (camt.053 Stmt) or report (camt.052 Rpt) of a camt document, or of each
// XML member of a ZIP file in name order, given to `visit` in turn; problems (warnings on
// skipped members, what the check finds in form) go to `problems` with the line of the element.
CamtRead readCamt(QByteArrayView bytes, statements::ProblemList& problems, const statements::StatementVisitor& visit);

// How much a ZIP member may inflate to: as much as any input may be; and all of them
// together, which bounds the work of a file whose members overlap.
struct CamtLimits {
    qint64 memberSize = qint64(512) * 1024 * 1024;
    qint64 totalSize = qint64(4) * 512 * 1024 * 1024;
};

// `encoding` ("ISO-8859-1") reads a document that declares none and is not UTF-8.
CamtRead readCamt(QByteArrayView bytes, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                  const CamtLimits& limits, const QByteArray& encoding = {});

} // namespace kbc::iso20022
