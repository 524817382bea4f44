#include "platform/qt_desktop.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace kbc {

namespace {

// A label would show a CR of a CR LF as a line break of its own, giving an empty
// line between the two lines of a prompt.
QString withLabelLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A Yes/No box left to itself takes Esc and its close button as No. Here they
// cancel instead: the box is closed with a result of neither button.
class CancelOnEscapeOrClose final : public QObject {
public:
    explicit CancelOnEscapeOrClose(QMessageBox& box)
        : QObject(&box)
        , box_(box)
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool escape = event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        if (watched != &box_ || !(escape || event->type() == QEvent::Close))
            return false;
        box_.done(QMessageBox::Cancel);
        return true;
    }

private:
    QMessageBox& box_;
};

void setButtons(QMessageBox& box, MessageButtons buttons)
{
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == MessageButtons::YesNo ? QMessageBox::Yes : QMessageBox::No);
        new CancelOnEscapeOrClose(box);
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
    case QMessageBox::Cancel:
        return MessageResult::Cancel;
    default:
        return MessageResult::Ok;
    }
}

// The folder and file type of the last file chosen in either dialog, kept across
// runs so that a dialog starts where the user works; the first start has none.
QSettings dialogMemory()
{
    return QSettings(QStringLiteral("kestrelbrookline"), QStringLiteral("converter"));
}
const QString kFolderKey = QStringLiteral("fileDialog/folder");
const QString kFilterKey = QStringLiteral("fileDialog/filter");

// The file type last chosen; one whose name has changed since (another language, new
// words for it) is found by its patterns, "(*.xml *.zip)". Else the first.
QString rememberedFilter(const QStringList& filters, const QString& remembered)
{
    if (filters.contains(remembered))
        return remembered;
    const auto patterns = [](const QString& filter) {
        const qsizetype open = filter.lastIndexOf(u'(');
        return open < 0 ? QString() : filter.mid(open);
    };
    const QString wanted = patterns(remembered);
    const auto same = std::find_if(filters.begin(), filters.end(),
                                   [&](const QString& filter) { return !wanted.isEmpty() && patterns(filter) == wanted; });
    return same != filters.end() ? *same : filters.value(0);
}

} // namespace

QtDesktop::QtDesktop(QWidget* parent)
    : parent_(parent)
{
}

std::optional<QString> QtDesktop::showFileDialog(FileDialogKind kind, const FileDialogSettings& settings)
{
    QSettings memory = dialogMemory();
    const QString folder = memory.value(kFolderKey).toString();
    const QString filter = memory.value(kFilterKey).toString();
    QFileDialog dialog(parent_, settings.title);
    dialog.setNameFilter(settings.filter);
    dialog.selectNameFilter(rememberedFilter(dialog.nameFilters(), filter));
    dialog.setDirectory(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : settings.initialFolder);
    if (!settings.startName.isEmpty())
        dialog.selectFile(settings.startName);
    // The dialog asks before it names a file that exists; the name is used as typed.
    if (kind == FileDialogKind::Save)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    memory.setValue(kFolderKey, QFileInfo(chosen).absolutePath());
    memory.setValue(kFilterKey, dialog.selectedNameFilter());
    return chosen;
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

std::optional<QString> QtDesktop::askForText(const TextQuestion& question)
{
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent_, question.title, question.label, QLineEdit::Normal, question.text, &accepted);
    return accepted ? std::optional(text) : std::nullopt;
}

std::optional<int> QtDesktop::askForNumber(const NumberQuestion& question)
{
    bool accepted = false;
    const int number = QInputDialog::getInt(parent_, question.title, question.label, question.value, question.minimum,
                                            question.maximum, 1, &accepted);
    return accepted ? std::optional(number) : std::nullopt;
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

TextFileRead QtDesktop::readTextFile(const QString& path, std::optional<TextEncoding> chosen)
{
    return chosen ? kbc::readTextFile(path, *chosen) : kbc::readTextFile(path);
}

FileVersion QtDesktop::fileVersion(const QString& path) const { return versionOf(path); }

TextFileWrite QtDesktop::writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding)
{
    return kbc::writeTextFile(path, utf8, encoding);
}

} // namespace kbc
