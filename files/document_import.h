#pragma once

// Statements in another format (a bank's camt XML or ZIP file) are not opened as text:
// they are converted to MT940 into a new, unsaved document, so that a save can never
// write MT940 over the file the bank sent. The window converts; the file commands only
// ask it.

#include <QByteArray>
#include <QString>

namespace kbc {

struct ImportedDocument {
    enum class Outcome { Converted, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    QByteArray utf8; // the document, when converted
    QString error;   // why not, when it failed
};

class DocumentImport {
public:
    virtual ~DocumentImport() = default;
    // True when the file is one to convert rather than to open as text.
    virtual bool recognises(const QString& path) = 0;
    virtual ImportedDocument convert(const QString& path) = 0;
};

} // namespace kbc
