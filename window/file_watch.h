#pragma once

#include "platform/file_facts.h"

#include <QFileSystemWatcher>
#include <QFrame>

#include <optional>

class QLabel;
class QPushButton;

namespace kbc {

class FileCommands;

// Watches the open file. When another program changes it, a bar above the text box
// says so and offers Reload (read the file again, asking first about unsaved
// changes) or Keep mine (keep the document shown; Save then asks before it replaces
// the file). The bar comes back only for a later change. A file moved or deleted
// gets the bar too, with Keep mine alone: Save then asks before it makes the file again.
class FileWatch : public QFrame {
    Q_OBJECT

public:
    FileWatch(FileCommands& files, QWidget& textBox, QWidget* parent);

    // The current file has just been opened or saved: watched from now on, as it is.
    void watchCurrentFile();
    // File > New: no file to watch.
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookAtFile();
    void answer(bool reload);
    void place();
    void showBar(const QString& message, bool reloadable);

    FileCommands& files_;
    QWidget& textBox_;
    QFileSystemWatcher watcher_;
    QLabel* message_ = nullptr;
    QPushButton* reload_ = nullptr;
    QPushButton* keepMine_ = nullptr;
    std::optional<FileIdentity> kept_; // the version Keep mine was pressed for
    bool goneKept_ = false;            // Keep mine was pressed while the file was gone
};

} // namespace kbc
