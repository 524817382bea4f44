#pragma once

// The sender and receiver of an ISO 20022 message and its time, as its business
// application header (AppHdr) names them, for the FIN blocks of an MT940 written in SWIFT's form.

#include <QByteArray>
#include <QByteArrayView>

namespace kbc::batch {

struct FinAddresses {
    QByteArray sender;   // AppHdr/Fr/FIId/FinInstnId/BICFI
    QByteArray receiver; // AppHdr/To/FIId/FinInstnId/BICFI
    QByteArray created;  // AppHdr/CreDt, "2020-11-24T11:00:00+01:00"
};

// Looks only at the head of the message, up to its Document; empty BICs where there is
// no AppHdr (a plain camt file) or it names none.
FinAddresses finAddressesOf(QByteArrayView xml);

} // namespace kbc::batch
