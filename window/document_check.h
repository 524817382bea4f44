#pragma once

#include "statements/statement_check.h"

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <functional>

namespace kbc {

class StatementEditor;

// Checks the text box's document away from the event loop: a moment after the user
// stops typing, or at once when asked (after an open or a transform). Each run
// checks a copy of the document. The memory for the copy is made ready on the
// worker thread, and the copy is taken a few milliseconds per turn of the event
// loop, so that typing never waits for a whole 100 MB copy; a run that an edit
// overtook is ignored when it ends. At most one job is on the worker at a time.
class DocumentCheck : public QObject {
    Q_OBJECT

public:
    using Checker = std::function<statements::CheckSummary(QByteArrayView utf8, std::size_t maxProblems)>;

    explicit DocumentCheck(StatementEditor& editor, QObject* parent = nullptr);
    ~DocumentCheck() override; // waits for a run under way

    // How long typing has to stop before the text is checked.
    static constexpr std::chrono::milliseconds kTypingPause{500};

    // The check itself; called on a worker thread.
    void setChecker(Checker checker);
    // Another pause than kTypingPause (tests set it short).
    void setPause(std::chrono::milliseconds pause) { pause_.setInterval(pause); }

    // Starts a check of the document as it is now; an empty document is not checked
    // and clears the outcome.
    void checkNow();

    // A check is due after a pause, its copy or its run is under way, or its outcome
    // is about to be sent.
    bool isBusy() const { return pause_.isActive() || copying_ || workerBusy_ || handingOver_; }

signals:
    // A fresh outcome comes on the next turn of the event loop: what shows the last
    // one can take it down now, so that neither turn is long.
    void outcomeComing();
    // A fresh outcome (the document did not change since the copy was taken).
    void checked(const statements::CheckSummary& summary);
    // The document is empty: there is nothing to show.
    void cleared();

private:
    void documentEdited();
    void copyReady(quint64 generation, QByteArray copy);
    void copyNextSlice();
    void copyOnNextTurn();
    void startRun();
    void runEnded(quint64 generation, const statements::CheckSummary& summary);
    void handOverOutcome();
    void dropCopy();

    StatementEditor& editor_;
    Checker checker_;
    QTimer pause_;
    quint64 sliceTicket_ = 0; // of the one posted call that copies on
    statements::CheckSummary outcome_; // until it is handed over
    bool handingOver_ = false;
    quint64 generation_ = 0; // counts the edits
    quint64 copyGeneration_ = 0; // of the copy being taken or checked
    QByteArray copy_;
    qsizetype copied_ = 0;
    bool copying_ = false;
    bool workerBusy_ = false; // making the copy's memory ready, or checking
    bool wantedWhileBusy_ = false;
    QThreadPool pool_;
};

} // namespace kbc
