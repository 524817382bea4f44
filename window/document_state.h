#pragma once

namespace kbc {

// The document state of the main window: `Changed` and the two enabled flags that
// the commands switch. One operation per event; the window copies the flags to its
// controls after each.
struct DocumentState {
    bool changed = false;           // `Changed`
    bool saveEnabled = false;       // `CMDsave`, `CMDsaveAs`, `MnuFile(2)`, `MnuFile(3)`
    bool formatTextEnabled = true;  // `CMDunix2dos`

    // Any change of the text, typed or written by a command.
    void textChanged() { changed = true; }
    // File > New cleared the document (clearing a non-empty text also raised textChanged).
    void newDocument() { saveEnabled = false; }
    void openCompleted()
    {
        changed = false;
        saveEnabled = true;
        formatTextEnabled = true;
    }
    // A file of another format was converted into a new document: unsaved, as typed text is.
    void importCompleted()
    {
        openCompleted();
        changed = true;
    }
    // "Format text" converted the document; it stays off until the next completed open,
    // or until the document holds bare LF line ends again (the conversion was undone).
    void formatTextConverted() { formatTextEnabled = false; }
    void lineEndsChanged(bool onlyBareLf) { formatTextEnabled = formatTextEnabled || onlyBareLf; }
    void saveCompleted() { changed = false; }
};

} // namespace kbc
