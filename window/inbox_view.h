#pragma once

// File > Inbox...: what the watched inbox's journal says, read only. Refusals not yet
// mended come first, then the latest arrivals; continuity warnings are marked. The view
// follows the journal as the service writes it. A refused arrival opens in the editor,
// to be mended and saved back into INBOX, which sends it again.

#include <QDialog>
#include <QFileSystemWatcher>
#include <QTimer>

#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace kbc {

class FileCommands;
namespace inbox {
class Journal;
}

class InboxView : public QDialog {
    Q_OBJECT

public:
    // How a row is marked, in Qt::UserRole of its first cell.
    enum class Mark { None, Refused, Warning };
    static constexpr int kMarkRole = Qt::UserRole;
    static constexpr int kArrivalRole = Qt::UserRole + 1;
    static constexpr int kRefusedFileRole = Qt::UserRole + 2; // where a refusal was put aside
    static constexpr int kSendToRole = Qt::UserRole + 3;      // its name in INBOX

    explicit InboxView(QString journalPath, QWidget* parent = nullptr);
    ~InboxView() override;

    // Reads the journal again now, as a change of it does a moment after.
    void refresh();

signals:
    // A refused arrival, put aside as `refusedFile`, to be opened in the editor; `sendTo`
    // is its name in INBOX (empty where the journal does not know the folder).
    void openRequested(const QString& refusedFile, const QString& sendTo);

private:
    void watchJournal();
    bool openJournal();
    void openCurrent();

    QString path_;
    std::unique_ptr<inbox::Journal> journal_;
    QByteArray opened_; // the journal file's device and inode when opened: a new one is opened anew
    QFileSystemWatcher watcher_;
    QTimer pause_; // a burst of commits is read once
    QTableWidget* table_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* open_ = nullptr;
};

// File > Inbox...: the view of the journal at the place the inbox program uses by
// default; a refused file opens through `files`, whose Save As then starts in INBOX.
void addInboxEntry(QMenu& fileMenu, QWidget& window, FileCommands& files);

} // namespace kbc
