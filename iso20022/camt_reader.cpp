/*
 * Decides whether bytes look like camt input, and sends a whole input to the ZIP or the XML reader
 * by its first two bytes; the overload without limits uses the default ones.
 */
#include "iso20022/camt_reader.h"

#include "iso20022/camt_xml.h"
#include "iso20022/camt_zip.h"

namespace kbc::iso20022 {

bool looksLikeCamt(QByteArrayView head)
{
    if (isZip(head))
        return true;
    // The three BOM bytes would otherwise hide the '<' tested below.
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!head.isEmpty() && blank(head.front()))
        head = head.sliced(1);
    return head.startsWith('<');
}

CamtRead readCamt(QByteArrayView bytes, statements::ProblemList& problems, const statements::StatementVisitor& visit)
{
    return readCamt(bytes, problems, visit, CamtLimits{});
}

CamtRead readCamt(QByteArrayView bytes, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                  const CamtLimits& limits)
{
    // The limits bear on ZIP members only, so the XML path does not take them.
    if (bytes.startsWith("PK"))
        return readCamtZip(bytes, problems, visit, limits);
    return readCamtXml(bytes, problems, visit).read;
}

} // namespace kbc::iso20022
