/*
 * Pulls the sender, receiver and creation time out of a message's AppHdr in one forward pass,
 * stopping at the header's end or at Document. Malformed or truncated XML ends the pass too, and
 * what was found until then is returned.
 */
#include "batch/fin_addresses.h"

#include <QXmlStreamReader>

namespace kbc::batch {

FinAddresses finAddressesOf(QByteArrayView xml)
{
    FinAddresses found;
    // No copy is made, so the bytes of xml must stay in place while the reader runs.
    QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), xml.size()));
    QByteArray* party = nullptr; // in Fr or To of the AppHdr
    bool inHeader = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const QStringView name = reader.name();
        if (token == QXmlStreamReader::StartElement) {
            // The statements follow the header: nothing more to find.
            if (name == u"Document")
                break;
            if (name == u"AppHdr")
                inHeader = true;
            else if (inHeader && name == u"Fr")
                party = &found.sender;
            else if (inHeader && name == u"To")
                party = &found.receiver;
            // BICFI since head.001.001.02, BIC in older headers.
            else if (inHeader && !party && name == u"CreDt")
                found.created = reader.readElementText().trimmed().toLatin1();
            else if (party && party->isEmpty() && (name == u"BICFI" || name == u"BIC"))
                *party = reader.readElementText().trimmed().toLatin1();
        } else if (token == QXmlStreamReader::EndElement) {
            if (name == u"AppHdr")
                break;
            // From here a CreDt is taken again; inside Fr or To it is passed over.
            if (name == u"Fr" || name == u"To")
                party = nullptr;
        }
    }
    return found;
}

} // namespace kbc::batch
