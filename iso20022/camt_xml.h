#pragma once

// One camt XML document read: the part of the reader a ZIP file calls for each member.

#include "iso20022/camt_reader.h"

namespace kbc::iso20022 {

// `member`: the name of the ZIP file's member it is, for its statements and problems;
// `encoding`: of a document that declares none and is not UTF-8. A document that is
// another message than a statement or report, not bad in its form, is refused with the
// cause OtherMessage: a ZIP file skips such a member.
CamtRead readCamtXml(QByteArrayView xml, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                     const QString& member = {}, const QByteArray& encoding = {});

} // namespace kbc::iso20022
