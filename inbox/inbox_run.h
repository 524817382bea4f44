#pragma once

// One INBOX and its OUTBOX: every arrival read, hashed and journalled, converted,
// published under a new name and archived (or put aside with its reasons), each step
// recorded before it is taken, so that after a crash at any moment recover() finishes
// or undoes what was at hand: one published output per arrival, never half, never two.

#include "inbox/inbox_options.h"
#include "inbox/journal.h"
#include "inbox/service_log.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <cstdio>

#include <sys/stat.h>

namespace kbc::inbox {

enum class Handled {
    Published, Refused, Repeat,
    Waiting, // could not be published now (disk full, OUTBOX gone): try again at againAtMs
    NotYet,  // still being written: look again at againAtMs
    Skipped, // not an arrival (gone, a folder, a hidden or temporary name)
    Failed,  // a step failed (the journal, a move): tried again at againAtMs
};

struct Look {
    Handled handled = Handled::Skipped;
    qint64 againAtMs = 0;
};

class InboxRun {
public:
    InboxRun(const InboxOptions& options, Journal& journal, std::FILE* messages);

    // Checks the folders and takes the lock on INBOX; why not.
    Refusal prepare();
    // Finishes or undoes every arrival a crash left unfinished, and removes what it left in OUTBOX.
    void recover();
    // The names in INBOX that may be arrivals, as bytes.
    QList<QByteArray> candidates() const;
    // Looks at INBOX/name, whose last change the watcher saw at `lastEventMs` (0: none).
    Look handle(const QByteArray& name, qint64 lastEventMs = 0);

    const QByteArray& inbox() const { return inbox_; }

private:
    Look refuseUnread(const QByteArray& name, const struct stat& status, const QString& reason);
    Look publish(ArrivalRow& row, QByteArrayView bytes);
    Look refuse(ArrivalRow& row, const QString& reasons);
    Look repeat(ArrivalRow& row, const ArrivalRow& before);
    Look waiting(ArrivalRow& row, const QString& reason);
    qint64 retryAt(const QByteArray& name);
    Look done(const ArrivalRow& row, bool finished, Handled handled);
    Look finishLater(ArrivalRow& row);
    bool finish(ArrivalRow& row);
    bool renameOutputs(ArrivalRow& row);
    bool finishPublished(ArrivalRow& row);
    bool putAside(ArrivalRow& row);
    bool moveArrival(ArrivalRow& row);
    void removeTemporaries(qint64 id);
    QByteArray archiveTarget(const QByteArray& name) const;
    QByteArray refusedTarget(const QByteArray& name) const;
    QByteArray temporaryName(qint64 id, std::size_t piece) const;
    void say(const QByteArray& name, const QString& text, Priority priority = Priority::Info) const;
    void complain(const QByteArray& name, const QString& text, Priority priority = Priority::Error) const;

    const InboxOptions& options_;
    Journal& journal_;
    std::FILE* const messages_;
    QByteArray inbox_;
    QByteArray outbox_;
    QByteArray refused_;
    QByteArray temporaryPrefix_; // this INBOX's temporaries in OUTBOX
    int lock_ = -1;
    QHash<QByteArray, int> attempts_; // of arrivals waiting, for the backoff
};

// Milliseconds on the clock the watcher and the settle rule share.
qint64 nowMs();

} // namespace kbc::inbox
