#pragma once

#include "platform/desktop.h"

class QWidget;

namespace kbc {

// The real desktop: Qt's file dialog and message box, modal over `parent`, the
// process environment, QStandardPaths and the text files on disk.
class QtDesktop final : public Desktop {
public:
    explicit QtDesktop(QWidget* parent);

    // For a window made after its desktop: the dialogs are then modal over it.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    std::optional<QString> showFileDialog(FileDialogKind kind, const FileDialogSettings& settings) override;
    MessageResult showMessageBox(const MessageBoxRequest& request) override;
    std::optional<QString> askForText(const TextQuestion& question) override;
    std::optional<int> askForNumber(const NumberQuestion& question) override;
    std::optional<QString> environmentVariable(const QString& name) const override;
    QString documentsFolder() const override;
    TextFileRead readTextFile(const QString& path, std::optional<TextEncoding> chosen) override;
    FileVersion fileVersion(const QString& path) const override;
    TextFileWrite writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding) override;

private:
    QWidget* parent_;
};

} // namespace kbc
