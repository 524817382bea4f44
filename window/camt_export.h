#pragma once

#include <QByteArrayView>
#include <QString>

namespace kbc {

class Desktop;

// File > "Export as camt.053...": the document's statements as one camt.053.001.08
// document (an MT942's reports as camt.052.001.08) in a file of the user's choice, never
// over the open statement. Refusals and failures are told in a message box; the report
// for the status bar comes back, empty when nothing was written.
QString exportAsCamt(Desktop& desktop, QByteArrayView mt940, const QString& currentFile);

} // namespace kbc
