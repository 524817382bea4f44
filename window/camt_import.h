#pragma once

#include "files/document_import.h"
#include "statements/statement_check.h"

#include <QObject>
#include <QString>

#include <vector>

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

    // Of the last completed conversion: its message, as "camt.053.001.08".
    const QString& origin() const { return origin_; }
    const std::vector<statements::Problem>& problems() const { return problems_; }

private:
    QWidget& window_;
    QString origin_;
    std::vector<statements::Problem> problems_;
};

} // namespace kbc
