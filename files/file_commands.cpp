#include "files/file_commands.h"

#include "files/file_rules.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace kbc {

namespace {

// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::FileCommands)
};

// The designed filter first and selected; statements mostly arrive as .sta files, and
// now as camt XML or ZIP files, which are converted on opening and never saved as such.
//: The file dialog's filters: translate the names, keep each pattern in parentheses and the ";;" between them.
QString saveDialogFilterText() { return Texts::tr("Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;All files (*)"); }
//: As the save dialog's filters, with camt files.
QString openDialogFilterText() { return Texts::tr("Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;camt.053 / camt.052 (ISO 20022) (*.xml *.zip);;All files (*)"); }
QString openDialogTitleText() { return Texts::tr("Open a file..."); }
QString saveDialogTitleText() { return Texts::tr("Save your file..."); }
QString openErrorText() { return Texts::tr("There is an error opening the file"); }
QString saveErrorText() { return Texts::tr("There is an error on saving the file !!"); }
QString saveConfirmationTitleText() { return Texts::tr("File save confirmation"); }
QString askToSavePromptText() { return Texts::tr("Changes made to the file you are currently working on will be lost.\r\n"
                   "Do you wish to save this file before creating another?"); }
QString askToSaveTitleText() { return Texts::tr("Save your file?"); }
//: %1 is the file's name.
QString changedOnDiskPromptText() { return Texts::tr("Another program has changed this file since it was opened here:\r\n%1\r\n"
                   "Replace it with the document shown?"); }
QString changedOnDiskTitleText() { return Texts::tr("File changed on disk"); }
//: %1 is the file's name.
QString goneFromDiskPromptText() { return Texts::tr("The file was moved or deleted since it was opened here:\r\n%1\r\n"
                   "Create it again under this name with the document shown?"); }
QString goneFromDiskTitleText() { return Texts::tr("File moved or deleted"); }
QString conversionErrorsPromptText() { return Texts::tr("The statements converted have errors that an import would reject (listed below the text).\r\n"
                   "Save them all the same?"); }
QString conversionErrorsTitleText() { return Texts::tr("Converted with errors"); }

} // namespace

FileCommands::FileCommands(DocumentHost& host, Desktop& desktop)
    : host_(host)
    , desktop_(desktop)
{
}

void FileCommands::OpenFile()
{
    if (host_.isChanged() && !AskToSave())
        return;
    if (const std::optional<QString> path = chooseFile(FileDialogKind::Open, openDialogTitleText()))
        openChosenFile(*path);
}

void FileCommands::OpenDroppedFile(const QString& path)
{
    if (host_.isChanged() && !AskToSave())
        return;
    lastChosenName_ = path;
    openChosenFile(path);
}

bool FileCommands::SaveFile()
{
    if (currentFile_.isEmpty())
        return SaveFileAs();
    return mayReplaceChangedFile() && saveTo(currentFile_);
}

// The designed Save asks nothing; but a file that another program changed meanwhile
// (a scheduled run, a colleague) would be lost without a word.
// A file moved away (by an import that took it, say) comes back only on a Yes too:
// under its old name it would be read a second time. One that cannot be looked at may
// have been changed as well: the save fails with the reason.
bool FileCommands::mayReplaceChangedFile()
{
    if (currentFile_.isEmpty() || !knownVersion_)
        return true;
    const FileVersion now = desktop_.fileVersion(currentFile_);
    if (now.gone())
        return showMessage(goneFromDiskPromptText().arg(currentFile_), MessageButtons::YesNoDefaultNo,
                           goneFromDiskTitleText())
            == MessageResult::Yes;
    if (!now.ok()) {
        showError(saveErrorText(), fileErrorDetail(currentFile_, *now.refusal));
        return false;
    }
    if (now.identity == knownVersion_)
        return true;
    // Enter keeps the other program's version: only a deliberate Yes replaces it.
    return showMessage(changedOnDiskPromptText().arg(currentFile_), MessageButtons::YesNoDefaultNo,
                       changedOnDiskTitleText())
        == MessageResult::Yes;
}

std::optional<FileIdentity> FileCommands::changedVersionOnDisk() const
{
    if (currentFile_.isEmpty() || !knownVersion_)
        return std::nullopt;
    std::optional<FileIdentity> now = desktop_.fileVersion(currentFile_).identity;
    return now == knownVersion_ ? std::nullopt : now;
}

bool FileCommands::currentFileGone() const
{
    return !currentFile_.isEmpty() && knownVersion_ && desktop_.fileVersion(currentFile_).gone();
}

void FileCommands::ReloadFile()
{
    if (!currentFile_.isEmpty())
        OpenDroppedFile(currentFile_);
}

void FileCommands::ReopenFile(TextEncoding encoding)
{
    if (currentFile_.isEmpty() || (host_.isChanged() && !AskToSave()))
        return;
    openChosenFile(currentFile_, encoding);
}

// A conversion whose check found errors was shown so that they can be mended; saving it
// as it is asks first, No being the answer Enter gives.
bool FileCommands::mayKeepConversionErrors()
{
    return conversionErrors_ == 0
        || showMessage(conversionErrorsPromptText(), MessageButtons::YesNoDefaultNo, conversionErrorsTitleText())
        == MessageResult::Yes;
}

bool FileCommands::SaveFileAs()
{
    if (!mayKeepConversionErrors())
        return false;
    const std::optional<QString> path = chooseFile(FileDialogKind::Save, saveDialogTitleText());
    return path && saveTo(*path);
}

bool FileCommands::AskToSave()
{
    if (!shouldAskToSave(host_.text()))
        return true;
    switch (showMessage(askToSavePromptText(), MessageButtons::YesNo, askToSaveTitleText())) {
    case MessageResult::Yes:
        return SaveFileAs();
    case MessageResult::No:
        return true;
    default:
        return false;
    }
}

void FileCommands::startNewDocument()
{
    encoding_ = TextEncoding::Utf8;
    conversionErrors_ = 0;
    sendsBack_.clear();
}

// The initial folder is looked up anew at every showing.
std::optional<QString> FileCommands::chooseFile(FileDialogKind kind, const QString& title)
{
    const QString folder =
        initialFolder(desktop_.environmentVariable(QStringLiteral("USERPROFILE")), desktop_.documentsFolder());
    const QString& filter = kind == FileDialogKind::Open ? openDialogFilterText() : saveDialogFilterText();
    std::optional<QString> path = desktop_.showFileDialog(kind, {title, filter, folder, lastChosenName_});
    if (path)
        lastChosenName_ = *path;
    return path;
}

void FileCommands::openChosenFile(const QString& path, std::optional<TextEncoding> chosen)
{
    if (!chosen && import_ && import_->recognises(path)) {
        importFile(path);
        return;
    }
    const TextFileRead read = desktop_.readTextFile(path, chosen);
    if (!read.ok()) {
        showError(openErrorText(), fileErrorDetail(path, *read.refusal));
        return;
    }
    currentFile_ = path;
    knownVersion_ = read.version;
    encoding_ = read.encoding;
    conversionErrors_ = 0;
    sendsBack_.clear();
    host_.replaceText(read.utf8);
    host_.setCaption(DocumentTitle(host_.caption(), path));
    host_.openCompleted(read.encoding, read.lineEnds);
}

// The converted document has no file of its own: the caption names what it was read from
// and that it is not saved, and
// Save As proposes the bank file's name as a statement (`.sta`) beside it.
void FileCommands::importFile(const QString& path)
{
    const ImportedDocument imported = import_->convert(path);
    if (imported.cancelled)
        return;
    if (!imported.ok()) {
        showError(openErrorText(), fileErrorDetail(path, *imported.refusal));
        return;
    }
    currentFile_.clear();
    knownVersion_.reset();
    encoding_ = TextEncoding::Utf8;
    conversionErrors_ = imported.errors;
    sendsBack_.clear();
    lastChosenName_ = statementNameFor(path);
    host_.replaceText(imported.utf8);
    host_.setCaption(imported.source.isEmpty() ? applicationTitle() : convertedTitle(host_.caption(), imported.source));
    host_.importCompleted();
}

// The refused copy keeps its bytes under a name of its own, for whoever wants to see what came.
void FileCommands::setAsideSentBack(const QString& savedTo)
{
    const QString refused = std::exchange(sendsBack_, QString());
    if (refused.isEmpty() || savedTo == refused)
        return;
    for (int number = 1; number < 100; ++number) {
        const QString aside = refused + (number == 1 ? QStringLiteral(".mended") : QStringLiteral(".mended-%1").arg(number));
        if (!QFileInfo::exists(aside))
            return void(QFile::rename(refused, aside));
    }
}

bool FileCommands::saveTo(const QString& path)
{
    if (const TextFileWrite refusal = desktop_.writeTextFile(path, host_.text(), encoding_)) {
        showError(saveErrorText(), fileErrorDetail(path, *refusal));
        return false;
    }
    setAsideSentBack(path);
    currentFile_ = path;
    conversionErrors_ = 0;
    knownVersion_ = desktop_.fileVersion(path).identity; // before the confirmation, while which the file is watched
    host_.setCaption(DocumentTitle(host_.caption(), path));
    showMessage(saveConfirmationPrompt(path), MessageButtons::Ok, saveConfirmationTitleText());
    host_.saveCompleted();
    return true;
}

MessageResult FileCommands::showMessage(const QString& prompt, MessageButtons buttons, const QString& title,
                                        const QString& detail)
{
    return desktop_.showMessageBox({prompt, buttons, title, detail});
}

// An error box has no title of its own; the reason goes under the prompt.
void FileCommands::showError(const QString& prompt, const QString& detail)
{
    showMessage(prompt, MessageButtons::Ok, QString(), detail);
}

} // namespace kbc
