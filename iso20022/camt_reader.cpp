/*
 * Tells from the first bytes whether input may be camt, and reads a whole input as ZIP or as XML,
 * depending on whether it starts with "PK".
 */
#include "iso20022/camt_reader.h"

#include "iso20022/camt_xml.h"
#include "iso20022/camt_zip.h"
#include "iso20022/xml_start.h"

namespace kbc::iso20022 {

bool looksLikeCamt(QByteArrayView head)
{
    return isZip(head) || xmlStart(head).units != XmlUnits::NotXml;
}

CamtRead readCamt(QByteArrayView bytes, statements::ProblemList& problems, const statements::StatementVisitor& visit)
{
    return readCamt(bytes, problems, visit, CamtLimits{});
}

CamtRead readCamt(QByteArrayView bytes, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                  const CamtLimits& limits, const QByteArray& encoding)
{
    if (bytes.startsWith("PK"))
        return readCamtZip(bytes, problems, visit, limits, encoding);
    // Whatever lacks "PK" goes to the XML reader, empty input too.
    return readCamtXml(bytes, problems, visit, {}, encoding);
}

} // namespace kbc::iso20022
