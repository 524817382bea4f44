#include "window/file_watch.h"

#include "files/file_commands.h"

#include <QAccessible>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kbc {

FileWatch::FileWatch(FileCommands& files, QWidget& textBox, QWidget* parent)
    : QFrame(parent)
    , files_(files)
    , textBox_(textBox)
{
    setObjectName(QStringLiteral("fileWatchBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("fileWatchMessage"));
    message_->setForegroundRole(QPalette::ToolTipText);
    reload_ = new QPushButton(tr("Reload"), this);
    reload_->setObjectName(QStringLiteral("reloadFile"));
    keepMine_ = new QPushButton(tr("Keep mine"), this);
    keepMine_->setObjectName(QStringLiteral("keepMine"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(message_, 1);
    layout->addWidget(reload_);
    layout->addWidget(keepMine_);
    hide();

    connect(reload_, &QPushButton::clicked, this, [this] { answer(true); });
    connect(keepMine_, &QPushButton::clicked, this, [this] { answer(false); });
    // A file replaced as a whole (a save, an --in-place run) is a new file under the
    // old name, which the watcher no longer follows: its folder tells of it.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::lookAtFile);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::lookAtFile);
    textBox_.installEventFilter(this);
}

void FileWatch::watchCurrentFile()
{
    stop();
    const QString file = files_.currentFile();
    if (file.isEmpty())
        return;
    watcher_.addPath(file);
    watcher_.addPath(QFileInfo(file).absolutePath());
}

void FileWatch::stop()
{
    if (!watcher_.files().isEmpty() || !watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.files() + watcher_.directories());
    kept_.reset();
    goneKept_ = false;
    hide();
}

void FileWatch::lookAtFile()
{
    const QString file = files_.currentFile();
    if (!file.isEmpty() && !watcher_.files().contains(file) && QFileInfo::exists(file))
        watcher_.addPath(file);
    if (files_.currentFileGone()) {
        if (!goneKept_ && !(isVisible() && reload_->isHidden()))
            showBar(tr("The file was moved or deleted."), false);
        return;
    }
    goneKept_ = false;
    // Back where it was: the bar that said it was gone is no longer true.
    if (isVisible() && reload_->isHidden())
        hide();
    const std::optional<FileIdentity> changed = files_.changedVersionOnDisk();
    if (!changed || changed == kept_)
        return;
    showBar(tr("Another program has changed this file on disk."), true);
}

// Nothing to read again while the file is gone: Reload is offered only for a change.
void FileWatch::showBar(const QString& message, bool reloadable)
{
    message_->setText(message);
    setAccessibleName(message);
    reload_->setVisible(reloadable);
    place();
    show();
    raise();
    QAccessibleEvent alert(this, QAccessible::Alert); // a screen reader says so as well
    QAccessible::updateAccessibility(&alert);
}

void FileWatch::answer(bool reload)
{
    goneKept_ = files_.currentFileGone();
    kept_ = files_.changedVersionOnDisk();
    hide();
    textBox_.setFocus();
    if (reload)
        files_.ReloadFile(); // a completed reload watches the file anew
}

// Over the room between the toolbar and the text box, as wide as the text box.
void FileWatch::place()
{
    const int height = sizeHint().height();
    setGeometry(textBox_.x(), std::max(0, textBox_.y() - height), textBox_.width(), height);
}

bool FileWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &textBox_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace kbc
