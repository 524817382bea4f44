#pragma once

// What the file commands need of the desktop: the open and save dialogs, the message
// box, the environment and the text files. The program uses QtDesktop; tests use
// ScriptedDesktop, which answers from a script and records what was shown.

#include "platform/text_file.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kbc {

// The title of every box that has none of its own.
inline QString applicationTitle()
{
    return QStringLiteral("Kestrelbrookline Converter");
}

enum class FileDialogKind { Open, Save };

struct FileDialogSettings {
    QString title;
    QString filter;        // in Qt's form, as "Text (.txt) (*.txt);;All files (*)"; the first is selected
    QString initialFolder; // where the dialog starts
    QString startName;     // the name selected when it opens
    bool operator==(const FileDialogSettings&) const = default;
};

// The message box's buttons and results keep the numbers the commands were
// designed with: buttons 0 is OK alone and 4 is Yes and No; 1 is OK, 6 Yes, 7 No.
// Cancel (2) is Esc or the box's own close button: the user answered neither Yes
// nor No, and nothing may be thrown away on it.
// YesNoDefaultNo: Yes and No with No the default, where Yes would keep a fault.
enum class MessageButtons { Ok = 0, YesNo = 4, YesNoDefaultNo = 4 + 256 };
enum class MessageResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageBoxRequest {
    QString prompt;
    MessageButtons buttons = MessageButtons::Ok;
    QString title;  // empty: the application's title
    QString detail; // an optional line under the prompt, as the operating system's reason
    bool operator==(const MessageBoxRequest&) const = default;
};

// A small modal dialog with one field: a text (Find) or a whole number in a range
// (Go to line).
struct TextQuestion {
    QString title;
    QString label;
    QString text; // the field's text when it opens
    bool operator==(const TextQuestion&) const = default;
};

struct NumberQuestion {
    QString title;
    QString label;
    int value = 1;
    int minimum = 1;
    int maximum = 1;
    bool operator==(const NumberQuestion&) const = default;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> showFileDialog(FileDialogKind kind, const FileDialogSettings& settings) = 0;
    virtual MessageResult showMessageBox(const MessageBoxRequest& request) = 0;
    // The text or number given, or nothing when the user cancelled.
    virtual std::optional<QString> askForText(const TextQuestion& question) = 0;
    virtual std::optional<int> askForNumber(const NumberQuestion& question) = 0;

    // Nothing when the variable is not set.
    virtual std::optional<QString> environmentVariable(const QString& name) const = 0;
    // The user's documents folder.
    virtual QString documentsFolder() const = 0;

    // In the encoding its bytes show, or the one the user chose.
    virtual TextFileRead readTextFile(const QString& path, std::optional<TextEncoding> chosen) = 0;
    // The version of the file a path names now, or why there is none.
    virtual FileVersion fileVersion(const QString& path) const = 0;
    virtual TextFileWrite writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding) = 0;
};

} // namespace kbc
