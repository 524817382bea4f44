#pragma once

// The XML members of a ZIP file, as EBICS and online banking deliver camt: read in name
// order, in memory, each inflated under a limit whatever its header claims.

#include "iso20022/camt_reader.h"

namespace kbc::iso20022 {

// A ZIP file's first bytes: a local file header, or the end record of an empty archive.
bool isZip(QByteArrayView bytes);

CamtRead readCamtZip(QByteArrayView zip, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                     const CamtLimits& limits, const QByteArray& encoding);

} // namespace kbc::iso20022
