#pragma once

// Open, Save, Save As and the unsaved-changes prompt, on the window through
// DocumentHost and on the desktop through Desktop. The current file is the path of
// the last completed open or save; each dialog starts with the name last chosen in
// either dialog, whether or not that open or save went through.

#include "files/document_host.h"
#include "files/document_import.h"
#include "platform/desktop.h"

#include <QString>

#include <optional>

namespace kbc {

class FileCommands {
public:
    FileCommands(DocumentHost& host, Desktop& desktop);
    // Where files of another format are converted; without one every file opens as text.
    void setImport(DocumentImport* import) { import_ = import; }

    // File > Open: asks about unsaved changes when `Changed` is set, then shows the
    // open dialog. The document is replaced only once the file has been read whole.
    void OpenFile();
    // A file dropped on the window or named on the command line: as File > Open with
    // this path in place of the dialog's answer, whatever the file's name.
    void OpenDroppedFile(const QString& path);
    // File > Save: writes the current file, or asks for a name as Save As does when
    // there is none (a converted document). True when the save completed.
    bool SaveFile();
    // File > Save As: writes the file chosen in the save dialog. True when the save
    // completed; false after a Cancel or a failure.
    bool SaveFileAs();
    // Offers to save a non-empty document before it is discarded. True when the
    // caller may go on: no question, No, or Yes and a completed save. Esc or closing
    // the question abandons the caller, as a cancelled save does.
    bool AskToSave();
    // File > New emptied the document: the next save writes UTF-8 without BOM. The
    // current file and the dialogs' start name stay.
    void startNewDocument();

    // The current file as it is on disk now, when another program changed it since
    // it was read or saved here; nothing while it is as it was (or is gone).
    std::optional<FileIdentity> changedVersionOnDisk() const;
    // The current file, read or saved here, is no longer under its name: moved or deleted.
    // Not when it only cannot be looked at (a folder the user may no longer pass).
    bool currentFileGone() const;
    // Reads the current file again, as File > Open would, asking first about changes.
    void ReloadFile();
    // The same in the encoding the user chose; later saves write that encoding.
    void ReopenFile(TextEncoding encoding);

    // The name the next Open or Save As dialog starts with, chosen by the caller: a refused
    // arrival opened from the inbox's window is offered back to INBOX under its name.
    void setDialogStartName(const QString& path) { lastChosenName_ = path; }
    // The document is a refused arrival, opened from where the inbox put it aside: once it is
    // saved elsewhere (back into INBOX), that copy is renamed NAME.mended, so that the inbox
    // counts the refusal as mended by what comes back.
    void setSendsBack(const QString& refused) { sendsBack_ = refused; }

    // Empty until an open or save has completed.
    const QString& currentFile() const { return currentFile_; }
    // The encoding in which the document will be saved.
    TextEncoding encoding() const { return encoding_; }

private:
    std::optional<QString> chooseFile(FileDialogKind kind, const QString& title);
    void openChosenFile(const QString& path, std::optional<TextEncoding> chosen = std::nullopt);
    void importFile(const QString& path);
    bool saveTo(const QString& path);
    bool mayReplaceChangedFile();
    bool mayKeepConversionErrors();
    void setAsideSentBack(const QString& savedTo);
    MessageResult showMessage(const QString& prompt, MessageButtons buttons, const QString& title,
                              const QString& detail = {});
    void showError(const QString& prompt, const QString& detail);

    DocumentHost& host_;
    Desktop& desktop_;
    DocumentImport* import_ = nullptr;
    QString currentFile_;
    std::optional<FileIdentity> knownVersion_; // of the current file, as read or written here
    QString lastChosenName_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    qsizetype conversionErrors_ = 0; // of the converted document, until it is saved once
    QString sendsBack_;              // see setSendsBack
};

} // namespace kbc
