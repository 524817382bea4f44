#pragma once

// Statements in another format (a bank's camt XML or ZIP file) are not opened as text:
// they are converted to MT940 into a new, unsaved document, so that a save can never
// write MT940 over the file the bank sent. The window converts; the file commands only
// ask it.

#include "core/refusal.h"

#include <QByteArray>
#include <QString>

namespace kbc {

struct ImportedDocument {
    QByteArray utf8;        // the document, when converted
    bool cancelled = false; // by the user, who is told nothing
    Refusal refusal;        // why not, when it failed
    qsizetype errors = 0;   // what the conversion found that an import would reject
    QString source{};       // what was read, as the caption names it: "bank.zip: 2025-11-03.xml"
    bool ok() const { return !refusal; }
};

class DocumentImport {
public:
    virtual ~DocumentImport() = default;
    // True when the file is one to convert rather than to open as text.
    virtual bool recognises(const QString& path) = 0;
    virtual ImportedDocument convert(const QString& path) = 0;
};

} // namespace kbc
