/*
 * Shows the inbox journal as a table and hands a chosen refusal over to be opened in the editor. A
 * change on disk starts a short pause timer, whose timeout runs refresh(): it renews the watches,
 * reopens the journal if its file is another one, and fills the table again. The first cell of a
 * row carries the mark, arrival id and paths that the button and openCurrent() read back, so the
 * rows themselves are not kept. addInboxEntry() links the view's signal to the file commands.
 */
#include "window/inbox_view.h"

#include "files/file_commands.h"
#include "files/file_rules.h"
#include "inbox/journal.h"
#include "platform/file_facts.h"
#include "platform/file_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kbc {

namespace {

// How many of the latest arrivals are shown below the refusals.
constexpr int kLatestShown = 200;
// A commit writes the journal's WAL several times: read once they are over.
constexpr int kPauseAfterChangeMs = 150;

// Columns is the count, not a column. Reasons must stay last: the header stretches the last
// section, and the width loop in refresh() stops before it.
enum Column { Time, File, Account, Outcome, Reasons, Columns };

// The journal file itself, whatever its size and time: set aside and begun anew, it is another.
QByteArray fileOf(const QString& path)
{
    const std::optional<FileIdentity> identity = identityOf(path);
    // An empty result means there is no file to identify; openJournal() relies on that.
    if (!identity)
        return {};
    // The colon keeps pairs apart: device 1 with inode 23 gives "1:23", device 12 with inode 3
    // gives "12:3".
    return QByteArray::number(identity->device) + ':' + QByteArray::number(identity->inode);
}

// Without a tip of its own a cell shows its full text as the tooltip, since a column may cut it.
// The item has no owner until setItem() gives it to the table.
QTableWidgetItem* cell(const QString& text, const QString& tip = {})
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(tip.isEmpty() ? text : tip);
    return item;
}

} // namespace

InboxView::InboxView(QString journalPath, QWidget* parent) : QDialog(parent), path_(std::move(journalPath))
{
    setObjectName(QStringLiteral("inboxView"));
    setWindowTitle(tr("Inbox"));
    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName(QStringLiteral("inboxTable"));
    table_->setHorizontalHeaderLabels({tr("Time"), tr("File"), tr("Account"), tr("Outcome"), tr("Reasons")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("inboxState"));
    state_->setWordWrap(true);
    state_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* hint = new QLabel(tr("Refusals not yet mended come first. Open one to mend it in the editor, then save it "
                               "with Save As into the inbox folder: it is converted again."),
                            this);
    hint->setWordWrap(true);
    open_ = new QPushButton(tr("&Open the refused file"), this);
    open_->setObjectName(QStringLiteral("inboxOpen"));
    auto* close = new QPushButton(tr("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(table_, 1);
    layout->addWidget(state_);
    layout->addLayout(buttons);
    resize(900, 420);

    connect(open_, &QPushButton::clicked, this, &InboxView::openCurrent);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(table_, &QTableWidget::itemActivated, this, &InboxView::openCurrent);
    // The row is -1 when no cell is current; item() then returns null and the button is disabled.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* first = table_->item(row, Time);
        open_->setEnabled(first && Mark(first->data(kMarkRole).toInt()) == Mark::Refused);
    });
    // The service commits to the WAL beside the journal; the folder tells of the journal
    // made, set aside or its WAL begun anew. inotify costs nothing while nothing changes,
    // where a timer would read the journal every few seconds all day.
    pause_.setSingleShot(true);
    // Each further change starts the pause again, so it counts from the last one: changes at 0,
    // 100 and 200 ms lead to one refresh at 350 ms.
    pause_.setInterval(kPauseAfterChangeMs);
    connect(&pause_, &QTimer::timeout, this, &InboxView::refresh);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &pause_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &pause_, qOverload<>(&QTimer::start));
    refresh();
}

// Defined here because the header only declares Journal, and unique_ptr needs the complete type to
// delete it.
InboxView::~InboxView() = default;

// The journal and its WAL where they exist, and the nearest folder above that exists, so
// that a journal begun later (the service's first run) is noticed too.
void InboxView::watchJournal()
{
    QStringList wanted;
    for (const QString& file : {path_, path_ + QStringLiteral("-wal")}) {
        if (QFileInfo(file).isFile())
            wanted.append(file);
    }
    QString folder = QFileInfo(path_).absolutePath();
    // With only /a present, a journal at /a/b/c/j leads to a watch on /a. Once b is made there,
    // the next refresh moves the watch down to it. The root ends the climb.
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    wanted.append(folder);
    // The watcher drops a file that was removed or renamed, so its own lists are asked each time
    // and a file made anew under the same path is added again.
    QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : watched) {
        if (!wanted.contains(path))
            watcher_.removePath(path);
    }
    for (const QString& path : wanted) {
        if (!watched.contains(path))
            watcher_.addPath(path);
    }
}

// Returns whether journal_ can be read now, and sets the text below the table when that changes. A
// journal already open is kept while the path still leads to the same file.
bool InboxView::openJournal()
{
    const QByteArray identity = fileOf(path_);
    if (journal_ && identity == opened_)
        return true;
    // Both are cleared before any attempt, so after a failure journal_ is null and the next
    // refresh tries again.
    journal_.reset();
    opened_.clear();
    if (identity.isEmpty()) {
        state_->setText(tr("No arrivals yet: there is no journal at %1.").arg(path_));
        return false;
    }
    inbox::Journal::Opened opened = inbox::Journal::open(path_, true);
    if (!opened.ok()) {
        state_->setText(*opened.refusal);
        return false;
    }
    journal_ = std::move(opened.journal);
    opened_ = identity;
    state_->setText(tr("Journal: %1").arg(path_));
    return true;
}

void InboxView::refresh()
{
    // Watching comes before reading: a commit made during the read then still brings another
    // refresh.
    watchJournal();
    // The selection is remembered by arrival id, because a new arrival or a mended refusal shifts
    // the row numbers. 0 stands for no selection.
    const qint64 current = table_->currentRow() >= 0 && table_->item(table_->currentRow(), Time)
        ? table_->item(table_->currentRow(), Time)->data(kArrivalRole).toLongLong()
        : 0;
    std::vector<inbox::ArrivalRow> rows;
    if (openJournal()) {
        rows = journal_->unmendedRefusals();
        // An unmended refusal may also be among the latest arrivals and must not be listed twice:
        // refusals 7 and 3 with latest 9, 8, 7 give 7, 3, 9, 8.
        QSet<qint64> shown;
        for (const inbox::ArrivalRow& row : rows)
            shown.insert(row.id);
        for (inbox::ArrivalRow& row : journal_->latest(kLatestShown)) {
            if (!shown.contains(row.id))
                rows.push_back(std::move(row));
        }
    }
    table_->setRowCount(int(rows.size()));
    const bool refusalsKnown = journal_ != nullptr;
    for (int at = 0; at < int(rows.size()); ++at) {
        const inbox::ArrivalRow& row = rows[std::size_t(at)];
        const bool unmended = refusalsKnown && row.outcome == inbox::Outcome::Refused && row.mendedBy == 0;
        // A refusal outranks a warning. Once mended it counts as any other arrival: marked if it
        // has warnings, otherwise plain.
        const Mark mark = unmended ? Mark::Refused : row.warnings.empty() ? Mark::None : Mark::Warning;
        QStringList reasons;
        for (const QString& warning : row.warnings)
            reasons.append(tr("continuity: %1").arg(warning));
        // The journal's reasons are separated by line breaks. The cell joins them on one line, the
        // tooltip shows one per line.
        reasons += row.reasons.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QString outcome = inbox::outcomeText(row.outcome);
        if (row.outcome == inbox::Outcome::Refused && row.mendedBy > 0)
            outcome = tr("refused, mended since");
        QTableWidgetItem* items[Columns] = {
            cell(row.arrived.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
            cell(fileNameFromBytes(row.name)),
            cell(row.account),
            cell(outcome),
            cell(reasons.join(QStringLiteral("  ")), reasons.join(QLatin1Char('\n'))),
        };
        items[Time]->setData(kMarkRole, int(mark));
        items[Time]->setData(kArrivalRole, row.id);
        items[Time]->setData(kRefusedFileRole, fileNameFromBytes(row.movedTo));
        // Folder and name are joined as bytes and converted together. An unknown folder leaves the
        // target empty, which tells the receiver not to prepare a way back.
        items[Time]->setData(kSendToRole, row.inbox.isEmpty() ? QString() : fileNameFromBytes(row.inbox + '/' + row.name));
        if (mark != Mark::None) {
            items[Outcome]->setIcon(style()->standardIcon(mark == Mark::Refused ? QStyle::SP_MessageBoxCritical
                                                                                : QStyle::SP_MessageBoxWarning));
            //: Read out for a row marked with the warning sign.
            items[Outcome]->setData(Qt::AccessibleTextRole,
                                    mark == Mark::Refused ? tr("%1, not mended").arg(outcome) : tr("%1, with a continuity warning").arg(outcome));
        }
        // Time is column 0 and already holds its data when the row is made current, so the handler
        // of currentCellChanged reads the new mark. setItem() deletes the item it replaces.
        for (int column = 0; column < Columns; ++column) {
            if (mark == Mark::Refused) {
                QFont font = items[column]->font();
                font.setBold(true);
                items[column]->setFont(font);
            }
            table_->setItem(at, column, items[column]);
            if (row.id == current)
                table_->setCurrentCell(at, Time);
        }
    }
    for (int column = Time; column < Reasons; ++column)
        table_->resizeColumnToContents(column);
    if (table_->currentRow() < 0 && table_->rowCount() > 0)
        table_->setCurrentCell(0, Time);
    // Set here as well, because currentCellChanged stays silent when the same row remains current
    // but now holds another arrival.
    const QTableWidgetItem* first = table_->item(table_->currentRow(), Time);
    open_->setEnabled(first && Mark(first->data(kMarkRole).toInt()) == Mark::Refused);
}

void InboxView::openCurrent()
{
    const QTableWidgetItem* first = table_->item(table_->currentRow(), Time);
    // Activating a row leads here whatever its mark, so the disabled button alone would not keep
    // other arrivals out.
    if (!first || Mark(first->data(kMarkRole).toInt()) != Mark::Refused)
        return;
    const QString refused = first->data(kRefusedFileRole).toString();
    // The journal records where the file was put; it may have been moved or deleted since.
    if (!QFileInfo(refused).isFile()) {
        state_->setText(tr("%1: the refused file is no longer there.").arg(refused));
        return;
    }
    emit openRequested(refused, first->data(kSendToRole).toString());
}

void addInboxEntry(QMenu& fileMenu, QWidget& window, FileCommands& files)
{
    QAction* entry = fileMenu.addAction(InboxView::tr("&Inbox..."));
    entry->setObjectName(QStringLiteral("mnuInbox"));
    // Both references are used at each click, so `files` must live as long as the window.
    QObject::connect(entry, &QAction::triggered, &window, [&window, &files] {
        // One view serves the window and is its child. The signal is connected only on creation;
        // connecting at each click would open a refused file several times.
        auto* view = window.findChild<InboxView*>();
        if (!view) {
            view = new InboxView(inbox::defaultJournalPath(), &window);
            QObject::connect(view, &InboxView::openRequested, &window, [&files](const QString& refused, const QString& sendTo) {
                // Opening comes first: whether currentFile() is still the refused path afterwards
                // decides which name Save As starts with.
                files.OpenDroppedFile(refused);
                if (sendTo.isEmpty())
                    return;
                files.setSendsBack(refused);
                // A camt file opens converted: it goes back as the statement it became.
                files.setDialogStartName(files.currentFile() == refused ? sendTo : statementNameFor(sendTo));
            });
        }
        // A view kept from an earlier click may be behind the journal, so it is read again before
        // it is shown.
        view->refresh();
        view->show();
        view->raise();
        view->activateWindow();
    });
}

} // namespace kbc
