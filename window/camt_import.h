#pragma once

#include "files/document_import.h"
#include "iso20022/camt_conversion.h"
#include "window/statement_check_view.h"

#include <QObject>
#include <QString>


class QWidget;

namespace kbc {

// Opens the camt XML and ZIP files banks send as the MT940 they become. The conversion
// runs off the event loop, behind a progress dialog whose Cancel gives the window back
// at once; what the conversion found stays here for the status bar and the problems list.
class CamtImport final : public QObject, public DocumentImport {
    Q_OBJECT

public:
    explicit CamtImport(QWidget& window);

    bool recognises(const QString& path) override;
    ImportedDocument convert(const QString& path) override;

    // The last completed conversion, as the batch tool and the inbox get it (its text
    // given to the document).
    const iso20022::Mt940Conversion& conversion() const { return conversion_; }
    // What of it the status bar and the problems list show beside the check of the MT940:
    // what the reading and the writing found, at its MT940 line (the check finds the rest
    // again, at the MT940's own lines).
    ConversionFindings findings() const;

private:
    QWidget& window_;
    iso20022::Mt940Conversion conversion_;
    QString fileName_; // of the file the last completed conversion read
};

} // namespace kbc
