#pragma once

#include "statements/statement_check.h"

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <cstddef>
#include <functional>

namespace kbc {

class StatementEditor;

// Checks the text box's document away from the event loop: a moment after the user
// stops typing, or at once when asked (after an open or a transform). Each run
// checks a copy of the document, taken a slice per turn of the event loop so that
// typing never waits for a whole 100 MB copy, and a run that an edit overtook is
// ignored when it ends. At most one run is under way.
class DocumentCheck : public QObject {
    Q_OBJECT

public:
    using Checker = std::function<statements::CheckSummary(QByteArrayView utf8, std::size_t maxProblems)>;

    explicit DocumentCheck(StatementEditor& editor, QObject* parent = nullptr);
    ~DocumentCheck() override; // waits for a run under way

    // The check itself; called on a worker thread.
    void setChecker(Checker checker);

    // Starts a check of the document as it is now; an empty document is not checked
    // and clears the outcome.
    void checkNow();

    // A check is due after a pause, or its copy or its run is under way.
    bool isBusy() const { return pause_.isActive() || copying_ || running_; }

signals:
    // A fresh outcome (the document did not change since the copy was taken).
    void checked(const statements::CheckSummary& summary);
    // The document is empty: there is nothing to show.
    void cleared();

private:
    void documentEdited();
    void copyNextSlice();
    void startRun();
    void runEnded(quint64 generation, const statements::CheckSummary& summary);

    StatementEditor& editor_;
    Checker checker_;
    QTimer pause_;
    QTimer nextSlice_;
    quint64 generation_ = 0; // counts the edits
    quint64 copyGeneration_ = 0; // of the copy being taken or checked
    QByteArray copy_;
    qsizetype copied_ = 0;
    bool copying_ = false;
    bool running_ = false;
    bool wantedWhileRunning_ = false;
    QThreadPool pool_;
};

} // namespace kbc
