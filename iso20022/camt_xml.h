#pragma once

// One camt XML document read: the part of the reader a ZIP file calls for each member.

#include "iso20022/camt_reader.h"

namespace kbc::iso20022 {

struct XmlRead {
    CamtRead read;
    bool otherMessage = false; // refused for being another message, not for its form
};

XmlRead readCamtXml(QByteArrayView xml, statements::ProblemList& problems, const statements::StatementVisitor& visit);

} // namespace kbc::iso20022
