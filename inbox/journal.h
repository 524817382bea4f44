#pragma once

// The inbox's record: every arrival with its identity, SHA-256, the step it reached and
// how it ended, the outputs it made, and the accounts' last statements. An SQLite file
// (WAL, so that the window and --status read while the service writes); rows are never
// deleted. Each change is one transaction, on the disk before the step it records is
// taken, so that a restart after a crash at any moment knows what to finish or undo.

#include "inbox/continuity.h"
#include "core/refusal.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kbc::inbox {

// The schema this program writes; older journals are brought up to it step by step.
inline constexpr int kJournalVersion = 3;

// How far an arrival got. Each step is journalled before the files are touched for it.
enum class Step {
    Started,   // identity and SHA-256 recorded; nothing published
    Waiting,   // could not be published (disk full, OUTBOX gone): tried again later
    Written,   // its outputs written whole under temporary names, their names chosen
    Published, // its outputs renamed into OUTBOX; the arrival still to be archived
    Refusing,  // refused: its reasons and the arrival to be put aside
    Repeating, // a repeat: the arrival to be archived, nothing published
    Done,
};

enum class Outcome { None, Published, Refused, Repeat, Waiting, Interrupted, Vanished };

QString stepName(Step step);
QString outcomeName(Outcome outcome);
// "published", "refused", ... in the user's language, for --status and the window.
QString outcomeText(Outcome outcome);

struct OutputRow {
    QByteArray temporary; // its hidden name in OUTBOX while it is written
    QByteArray name;      // the name it is published under
    QByteArray sha256;    // hex, of its bytes
};

struct ArrivalRow {
    qint64 id = 0;
    QByteArray inbox; // the INBOX it came into (its path, links followed), where a mended file goes back; empty in older rows
    QByteArray name; // in INBOX, as bytes
    qint64 size = 0;
    qint64 modifiedNs = 0;
    QByteArray sha256; // hex
    QDateTime arrived;
    QDateTime updated;
    Step step = Step::Started;
    Outcome outcome = Outcome::None;
    QString account;
    qsizetype statements = 0;
    qsizetype entries = 0;
    QString reasons;   // why refused or waiting, one a line, as --check prints them
    QByteArray movedTo; // the path the arrival goes to (archive or refused), once chosen
    qint64 mendedBy = 0; // a refusal: the later arrival that mended it (see InboxRun)
    std::vector<OutputRow> outputs;
    std::vector<QString> warnings; // continuity
};

class Journal {
public:
    struct Opened;
    // Opens (or makes) the journal at `path`, checked and brought up to date. A damaged one
    // is set aside (its name in `setAside`) and a new one begun. Written by one program at
    // a time: another that writes it is refused (a lock on PATH.lock); readers are not.
    static Opened open(const QString& path, bool readOnly = false);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const QString& path() const { return path_; }
    // The INBOX this program converts: arrivals begun are of it, and only its own (and
    // those of older rows, which do not say) are unfinished or repeats. None set: all are.
    void setInbox(const QByteArray& inbox) { inbox_ = inbox; }

    // A new arrival, at Step::Started; its id.
    std::optional<qint64> begin(const ArrivalRow& arrival);
    // The row of an arrival not yet done, of that name and content, to go on with.
    std::optional<ArrivalRow> unfinished(const QByteArray& name, const QByteArray& sha256);
    std::vector<ArrivalRow> unfinished();
    // An arrival of the same content published before, if any.
    std::optional<ArrivalRow> publishedWith(const QByteArray& sha256);
    std::optional<ArrivalRow> arrival(qint64 id);

    // The step and what goes with it, in one transaction.
    bool record(const ArrivalRow& arrival);
    // The outputs, their continuity and warnings, at Step::Written.
    bool recordWritten(const ArrivalRow& arrival, const std::vector<StatementFacts>& facts);
    // The names its outputs are to take, each journalled before the rename to it.
    bool recordOutputNames(const ArrivalRow& arrival);
    // Published, and the refusals of ids `mended` mended by it.
    bool recordPublished(const ArrivalRow& arrival, const std::vector<qint64>& mended = {});

    // The last published statement of an account in a currency.
    std::optional<AccountState> lastStatement(const QString& account, const QString& currency);

    // For --status and the window: refusals not mended first, then the latest arrivals.
    std::vector<ArrivalRow> latest(int most);
    std::vector<ArrivalRow> unmendedRefusals();
    QString lastError() const;

private:
    Journal(QString connection, QString path);
    bool exec(const QString& sql);
    bool run(QSqlQuery& query);
    QVariant inboxValue() const;
    bool startTransaction(QSqlDatabase& database);
    bool commit(QSqlDatabase& database);
    bool migrate();
    bool updateOutputNames(const ArrivalRow& arrival);
    void fill(ArrivalRow& row);
    std::vector<ArrivalRow> rows(const QString& where, const QVariantList& values = {});

    QString connection_;
    QString path_;
    QString error_;
    int lock_ = -1; // of the one program that writes it
    QByteArray inbox_;
};

struct Journal::Opened {
    std::unique_ptr<Journal> journal;
    QString setAside; // a damaged journal's new name, to say so loudly
    Refusal refusal;
    bool ok() const { return !refusal; }
};

// $XDG_STATE_HOME/kestrelbrookline/inbox.sqlite (~/.local/state/...).
QString defaultJournalPath();

} // namespace kbc::inbox
