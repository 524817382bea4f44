#pragma once

// The rules of the file commands that need no window: the dialogs' initial folder,
// the window title after an open or save, the confirmation prompt and when to ask
// about unsaved changes.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kbc {

// The base caption "Kestrelbrookline Converter" is exactly this long, so a new title
// replaces the file name of the old one instead of adding to it.
inline constexpr qsizetype kCaptionKeptLength = 26;

// `USERPROFILE` followed by "\My Documents" where the variable is set (and not empty);
// elsewhere "\My Documents" names no folder, and the dialogs start in the documents
// folder.
QString initialFolder(const std::optional<QString>& userProfile, const QString& documentsFolder);

// The first 26 characters of the current caption, ": ", then the file name.
QString DocumentTitle(const QString& currentCaption, const QString& fileName);

// The caption of a document converted from `source`: the base caption, ": ", then
// that it was converted and is not saved, so that it is never taken for the bank's file.
QString convertedTitle(const QString& currentCaption, const QString& source);

// "Your file has been saved as " followed by the file name.
QString saveConfirmationPrompt(const QString& fileName);

// The detail line of an error box: the file, then why it failed.
QString fileErrorDetail(const QString& fileName, const QString& reason);

// The name a statement converted from `fileName` is offered under: the same name with
// `.sta` in place of its last suffix ("2026-12-24.camt.zip" -> "2026-12-24.camt.sta").
QString statementNameFor(const QString& fileName);

// Ask exactly when there is text to lose.
bool shouldAskToSave(QByteArrayView text);

} // namespace kbc
