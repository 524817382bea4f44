#pragma once

// What the file commands touch on the window: the document, the caption and the
// document state. The main window implements it; tests implement it with plain fields.

#include "platform/text_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kbc {

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The whole document as UTF-8 (the editor's own form). The view stays valid
    // until the document changes.
    virtual QByteArrayView text() const = 0;
    // Puts a newly opened document in place, with a fresh undo history.
    virtual void replaceText(const QByteArray& utf8) = 0;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;

    // `Changed`: the document was edited since the last completed open or save.
    virtual bool isChanged() const = 0;

    // A completed open: `Changed` false; "Format text", Save and Save As enabled.
    virtual void openCompleted(TextEncoding encoding, LineEnds lineEnds) = 0;
    // A file in another format was converted into the document: a new document,
    // `Changed` true, Save and Save As enabled (both ask for a name).
    virtual void importCompleted() = 0;
    // A completed save: `Changed` false.
    virtual void saveCompleted() = 0;
};

} // namespace kbc
