#include "platform/qt_desktop.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace kbc {

namespace {

// A label would show a CR of a CR LF as a line break of its own, giving an empty
// line between the two lines of a prompt.
QString withLabelLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void setButtons(QMessageBox& box, MessageButtons buttons)
{
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
}

MessageResult resultOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return MessageResult::Ok;
    }
}

} // namespace

QtDesktop::QtDesktop(QWidget* parent)
    : parent_(parent)
{
}

std::optional<QString> QtDesktop::showFileDialog(FileDialogKind kind, const FileDialogSettings& settings)
{
    QFileDialog dialog(parent_, settings.title);
    dialog.setNameFilter(settings.filter);
    dialog.setDirectory(settings.initialFolder);
    if (!settings.startName.isEmpty())
        dialog.selectFile(settings.startName);
    if (kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Replacing a file asks no question, and the name is used as typed.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

MessageResult QtDesktop::showMessageBox(const MessageBoxRequest& request)
{
    QMessageBox box(parent_);
    box.setWindowTitle(request.title.isEmpty() ? applicationTitle() : request.title);
    // Prompts hold file names, which are never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(withLabelLineBreaks(request.prompt));
    if (!request.detail.isEmpty())
        box.setInformativeText(withLabelLineBreaks(request.detail));
    setButtons(box, request.buttons);
    return resultOf(box.exec());
}

std::optional<QString> QtDesktop::environmentVariable(const QString& name) const
{
    const QByteArray key = name.toLocal8Bit();
    if (!qEnvironmentVariableIsSet(key.constData()))
        return std::nullopt;
    return qEnvironmentVariable(key.constData());
}

QString QtDesktop::documentsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

TextFileRead QtDesktop::readTextFile(const QString& path)
{
    return kbc::readTextFile(path);
}

TextFileWrite QtDesktop::writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding)
{
    return kbc::writeTextFile(path, utf8, encoding);
}

} // namespace kbc
