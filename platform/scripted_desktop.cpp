/*
 * Answers dialogs, questions and file access without a user, from a queue that a test fills
 * beforehand. Each request is recorded and logged first, and only then matched against the front
 * of the queue, so the order of scripting must be the order of asking. Environment variables and
 * the documents folder come from values held in memory. Text files, by contrast, are read and
 * written on the real disk, unless a failure was armed, which the next read or write uses up.
 */
#include "platform/scripted_desktop.h"

#include <QTest>

#include <utility>

namespace kbc {

namespace {

QString describe(FileDialogKind kind, const QString& title)
{
    return (kind == FileDialogKind::Open ? QStringLiteral("open dialog: ") : QStringLiteral("save dialog: ")) + title;
}

} // namespace

// The texts carry their article because they fill the %1 of "The script expects %1, not %2".
QString ScriptedDesktop::expected(Asked asked)
{
    switch (asked) {
    case Asked::OpenDialog:
        return QStringLiteral("an open dialog");
    case Asked::SaveDialog:
        return QStringLiteral("a save dialog");
    case Asked::Question:
        return QStringLiteral("a Yes/No box");
    case Asked::TextQuestion:
        return QStringLiteral("a text question");
    case Asked::NumberQuestion:
        return QStringLiteral("a number question");
    }
    return {};
}

void ScriptedDesktop::answerOpenDialog(const QString& path)
{
    // The No is only a filler here: showFileDialog reads nothing but the path.
    script_.append({Asked::OpenDialog, path, MessageResult::No, std::nullopt});
}

void ScriptedDesktop::cancelOpenDialog()
{
    // No path at all means Cancel; an empty string would count as a chosen path.
    script_.append({Asked::OpenDialog, std::nullopt, MessageResult::No, std::nullopt});
}

void ScriptedDesktop::answerSaveDialog(const QString& path)
{
    script_.append({Asked::SaveDialog, path, MessageResult::No, std::nullopt});
}

void ScriptedDesktop::cancelSaveDialog()
{
    script_.append({Asked::SaveDialog, std::nullopt, MessageResult::No, std::nullopt});
}

void ScriptedDesktop::answerQuestion(MessageResult result)
{
    script_.append({Asked::Question, std::nullopt, result, std::nullopt});
}

void ScriptedDesktop::answerTextQuestion(const QString& text)
{
    script_.append({Asked::TextQuestion, text, MessageResult::No, std::nullopt});
}

void ScriptedDesktop::cancelTextQuestion()
{
    script_.append({Asked::TextQuestion, std::nullopt, MessageResult::No, std::nullopt});
}

void ScriptedDesktop::answerNumberQuestion(int number)
{
    script_.append({Asked::NumberQuestion, std::nullopt, MessageResult::No, number});
}

void ScriptedDesktop::cancelNumberQuestion()
{
    script_.append({Asked::NumberQuestion, std::nullopt, MessageResult::No, std::nullopt});
}

qsizetype ScriptedDesktop::unusedAnswers() const
{
    // An answer refused for being of the wrong kind stays in the queue, so it is counted too.
    return script_.size();
}

void ScriptedDesktop::setEnvironmentVariable(const QString& name, const QString& value)
{
    // An empty value still counts as set: environmentVariable then gives an empty string, not
    // nullopt.
    environment_.insert(name, value);
}

void ScriptedDesktop::unsetEnvironmentVariable(const QString& name)
{
    environment_.remove(name);
}

void ScriptedDesktop::setDocumentsFolder(const QString& folder)
{
    documentsFolder_ = folder;
}

void ScriptedDesktop::failNextRead(const QString& reason)
{
    // Arming twice before a read keeps only the later reason.
    readFailure_ = reason;
}

void ScriptedDesktop::failNextWrite(const QString& reason)
{
    writeFailure_ = reason;
}

void ScriptedDesktop::record(const QString& line)
{
    log_.append(line);
}

std::optional<ScriptedDesktop::Answer> ScriptedDesktop::takeAnswer(Asked asked, const QString& shown)
{
    // qFail need not leave this function, so the return keeps constFirst from being called on an
    // empty list.
    if (script_.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Not expected by the script: ") + shown), __FILE__, __LINE__);
        return std::nullopt;
    }
    // A mismatch leaves the answer in front. With a save dialog and then a question scripted, an
    // open dialog fails, yet the save dialog after it still gets its answer; a question asked
    // first would fail until the save dialog has been shown.
    if (script_.constFirst().asked != asked) {
        // Both texts go into one arg call, so a "%1" inside a dialog's title is not taken for a
        // placeholder.
        QTest::qFail(qPrintable(QStringLiteral("The script expects %1, not %2")
                                    .arg(expected(script_.constFirst().asked), shown)),
                     __FILE__, __LINE__);
        return std::nullopt;
    }
    return script_.takeFirst();
}

std::optional<QString> ScriptedDesktop::showFileDialog(FileDialogKind kind, const FileDialogSettings& settings)
{
    const QString shown = describe(kind, settings.title);
    fileDialogs_.append({kind, settings});
    log_.append(shown);
    const std::optional<Answer> answer =
        takeAnswer(kind == FileDialogKind::Open ? Asked::OpenDialog : Asked::SaveDialog, shown);
    return answer ? answer->path : std::nullopt;
}

MessageResult ScriptedDesktop::showMessageBox(const MessageBoxRequest& request)
{
    const QString shown = QStringLiteral("message box: ") + request.prompt;
    messageBoxes_.append(request);
    log_.append(shown);
    // Returning before takeAnswer leaves the script untouched, though the box is already recorded.
    if (request.buttons == MessageButtons::Ok)
        return MessageResult::Ok;
    const std::optional<Answer> answer = takeAnswer(Asked::Question, shown);
    return answer ? answer->result : MessageResult::No;
}

std::optional<QString> ScriptedDesktop::askForText(const TextQuestion& question)
{
    const QString shown = QStringLiteral("text question: ") + question.title;
    textQuestions_.append(question);
    log_.append(shown);
    const std::optional<Answer> answer = takeAnswer(Asked::TextQuestion, shown);
    // The typed text travels in the path field; nullopt means either a scripted Cancel or a failed
    // match.
    return answer ? answer->path : std::nullopt;
}

std::optional<int> ScriptedDesktop::askForNumber(const NumberQuestion& question)
{
    const QString shown = QStringLiteral("number question: ") + question.title;
    numberQuestions_.append(question);
    log_.append(shown);
    const std::optional<Answer> answer = takeAnswer(Asked::NumberQuestion, shown);
    return answer ? answer->number : std::nullopt;
}

std::optional<QString> ScriptedDesktop::environmentVariable(const QString& name) const
{
    const auto found = environment_.constFind(name);
    if (found == environment_.constEnd())
        return std::nullopt;
    return *found;
}

QString ScriptedDesktop::documentsFolder() const
{
    return documentsFolder_;
}

TextFileRead ScriptedDesktop::readTextFile(const QString& path, std::optional<TextEncoding> chosen)
{
    // Logged before the failure check, so a read that is made to fail has its line too.
    log_.append(QStringLiteral("read: ") + path);
    if (readFailure_) {
        TextFileRead failed;
        // The exchange hands over the reason and clears it in one step, so the read after this one
        // reaches the disk.
        failed.refusal = *std::exchange(readFailure_, std::nullopt);
        return failed;
    }
    // Without kbc:: the name would find this member function instead of the free one.
    return chosen ? kbc::readTextFile(path, *chosen) : kbc::readTextFile(path);
}

// Adds no log line and leaves an armed read failure in place.
FileVersion ScriptedDesktop::fileVersion(const QString& path) const { return versionOf(path); }

TextFileWrite ScriptedDesktop::writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding)
{
    log_.append(QStringLiteral("write: ") + path);
    // A returned reason means failure, as nullopt means success, and the file is left as it was.
    if (writeFailure_)
        return *std::exchange(writeFailure_, std::nullopt);
    return kbc::writeTextFile(path, utf8, encoding);
}

} // namespace kbc
