#pragma once

#include "platform/desktop.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace kbc {

// The desktop of the tests. Each file dialog and each Yes/No box takes the next
// answer of a script, which must be meant for it; a box with OK alone is answered
// OK without one. A dialog or box that the script does not expect fails the running
// test, and is then cancelled or answered No. Everything shown is recorded.
class ScriptedDesktop final : public Desktop {
public:
    struct ShownFileDialog {
        FileDialogKind kind;
        FileDialogSettings settings;
    };

    void answerOpenDialog(const QString& path);
    void cancelOpenDialog();
    void answerSaveDialog(const QString& path);
    void cancelSaveDialog();
    // Yes, No, or Cancel for Esc or the box's close button.
    void answerQuestion(MessageResult result);
    // The next Find or Go to line dialog: the text or number given, or Cancel.
    void answerTextQuestion(const QString& text);
    void answerNumberQuestion(int number);
    void cancelTextQuestion();
    void cancelNumberQuestion();
    // Answers scripted but not asked for yet.
    qsizetype unusedAnswers() const;

    void setEnvironmentVariable(const QString& name, const QString& value);
    void unsetEnvironmentVariable(const QString& name);
    void setDocumentsFolder(const QString& folder);

    // The next read or write fails with this reason, and the disk is not touched.
    void failNextRead(const QString& reason);
    void failNextWrite(const QString& reason);

    const QList<ShownFileDialog>& fileDialogs() const { return fileDialogs_; }
    const QList<MessageBoxRequest>& messageBoxes() const { return messageBoxes_; }
    const QList<TextQuestion>& textQuestions() const { return textQuestions_; }
    const QList<NumberQuestion>& numberQuestions() const { return numberQuestions_; }
    // One line for each step, in order: "open dialog: <title>", "save dialog: <title>",
    // "message box: <prompt>", "text question: <title>", "number question: <title>",
    // "read: <path>", "write: <path>". A test may add lines
    // of its own, to see the order of other steps against these.
    const QStringList& log() const { return log_; }
    void record(const QString& line);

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
    enum class Asked { OpenDialog, SaveDialog, Question, TextQuestion, NumberQuestion };
    struct Answer {
        Asked asked;
        std::optional<QString> path; // a file dialog's or text question's answer; nothing is Cancel
        MessageResult result = MessageResult::No;
        std::optional<int> number; // a number question's answer; nothing is Cancel
    };

    static QString expected(Asked asked);
    std::optional<Answer> takeAnswer(Asked asked, const QString& shown);

    QList<Answer> script_;
    QMap<QString, QString> environment_;
    QString documentsFolder_;
    std::optional<QString> readFailure_;
    std::optional<QString> writeFailure_;
    QList<ShownFileDialog> fileDialogs_;
    QList<MessageBoxRequest> messageBoxes_;
    QList<TextQuestion> textQuestions_;
    QList<NumberQuestion> numberQuestions_;
    QStringList log_;
};

} // namespace kbc
