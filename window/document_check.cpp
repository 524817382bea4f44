#include "window/document_check.h"

#include "window/check_rules.h"
#include "window/statement_editor.h"

#include <QElapsedTimer>

#include <algorithm>
#include <utility>

namespace kbc {
namespace {

// The problems the window lists; the counts go on past them.
constexpr std::size_t kListedProblems = 1000;
// The copy goes on in slices while a turn of the event loop has taken less than
// this, so that a keystroke that comes while a large document is copied hardly waits.
constexpr qint64 kCopyTurnNs = 2'000'000;
constexpr qsizetype kSliceBytes = 512 * 1024;
constexpr qsizetype kPageBytes = 4096;

// Memory for a copy of `length` bytes, each page written once: the copy on the event
// loop's thread then takes no page faults, which cost more than the copy itself and
// wait behind any other thread that is giving memory back.
QByteArray writableMemory(qsizetype length)
{
    QByteArray memory(length, Qt::Uninitialized);
    char* data = memory.data();
    for (qsizetype at = 0; at < length; at += kPageBytes)
        data[at] = 0;
    return memory;
}

} // namespace

DocumentCheck::DocumentCheck(StatementEditor& editor, QObject* parent)
    : QObject(parent)
    , editor_(editor)
    , checker_([](QByteArrayView utf8, std::size_t maxProblems) {
        return statements::checkStatementText(utf8, maxProblems);
    })
{
    pool_.setMaxThreadCount(1);
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPause);
    connect(&pause_, &QTimer::timeout, this, &DocumentCheck::checkNow);
    connect(&editor_, &StatementEditor::documentEdited, this, &DocumentCheck::documentEdited);
}

// A job on the worker posts its result to this object, and a posted call goes with
// the object it was posted to: the job only has to end first.
DocumentCheck::~DocumentCheck() { pool_.waitForDone(); }

void DocumentCheck::setChecker(Checker checker) { checker_ = std::move(checker); }

// Sent just before each change: a copy being taken would mix two texts, and a run
// under way checks a text that is about to be gone.
void DocumentCheck::documentEdited()
{
    ++generation_;
    wantedWhileBusy_ = false; // the pause asks again
    handingOver_ = false;
    if (copying_) {
        copying_ = false;
        ++sliceTicket_;
        dropCopy();
    }
    pause_.start();
}

void DocumentCheck::checkNow()
{
    pause_.stop();
    if ((copying_ || workerBusy_ || handingOver_) && copyGeneration_ == generation_)
        return; // this very text is being copied or checked, or its outcome is on its way
    if (workerBusy_) {
        wantedWhileBusy_ = true;
        return;
    }
    const auto length = qsizetype(editor_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    if (length == 0) {
        emit cleared();
        return;
    }
    copyGeneration_ = generation_;
    // A small copy's few page faults cost nothing worth a trip to the worker.
    if (length <= kSliceBytes) {
        copyReady(copyGeneration_, QByteArray(length, Qt::Uninitialized));
        return;
    }
    workerBusy_ = true;
    pool_.start([this, length, generation = copyGeneration_] {
        QByteArray memory = writableMemory(length);
        QMetaObject::invokeMethod(
            this, [this, generation, memory = std::move(memory)]() mutable { copyReady(generation, std::move(memory)); },
            Qt::QueuedConnection);
    });
}

void DocumentCheck::copyReady(quint64 generation, QByteArray memory)
{
    workerBusy_ = false;
    copy_ = std::move(memory);
    if (generation != generation_) {
        dropCopy();
        if (std::exchange(wantedWhileBusy_, false))
            checkNow();
        return;
    }
    copied_ = 0;
    copying_ = true;
    copyNextSlice();
}

// The copy is read through SCI_GETTEXTRANGE, which copies out of both halves of
// Scintilla's gap buffer without moving the gap, so it costs the typing nothing.
void DocumentCheck::copyNextSlice()
{
    QElapsedTimer turn;
    turn.start();
    do {
        const qsizetype end = std::min(copy_.size(), copied_ + kSliceBytes);
        // Scintilla ends the range with a NUL, which lands on the next slice or on the
        // array's own terminator.
        editor_.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, long(copied_), long(end), copy_.data() + copied_);
        copied_ = end;
    } while (copied_ < copy_.size() && turn.nsecsElapsed() < kCopyTurnNs);
    if (copied_ < copy_.size()) {
        copyOnNextTurn();
        return;
    }
    copying_ = false;
    startRun();
}

// A posted call waits for the next turn of the event loop; a zero-time timer
// started again from its own timeout fires again in the same turn whenever other
// timers are due as well.
void DocumentCheck::copyOnNextTurn()
{
    QMetaObject::invokeMethod(
        this,
        [this, ticket = ++sliceTicket_] {
            if (copying_ && ticket == sliceTicket_)
                copyNextSlice();
        },
        Qt::QueuedConnection);
}

// The copy is given back on the worker before the outcome is posted: freeing 100 MB
// takes milliseconds that the event loop would otherwise wait.
void DocumentCheck::startRun()
{
    workerBusy_ = true;
    pool_.start([this, checker = checker_, text = std::exchange(copy_, QByteArray()),
                 generation = copyGeneration_]() mutable {
        statements::CheckSummary summary = checker(text, kListedProblems);
        numberAsTextBoxLines(text, summary.problems);
        text = QByteArray();
        QMetaObject::invokeMethod(
            this, [this, generation, summary = std::move(summary)] { runEnded(generation, summary); },
            Qt::QueuedConnection);
    });
}

// Taking down a thousand markers and putting up a thousand new ones, with the list,
// would make one long turn on a large document; they are two. The outcome goes as a
// posted call, which waits for the next turn: a zero-time timer started here would
// still fire in this one.
void DocumentCheck::runEnded(quint64 generation, const statements::CheckSummary& summary)
{
    workerBusy_ = false;
    if (generation == generation_) {
        outcome_ = summary;
        handingOver_ = true; // before the signal: an edit that it leads to cancels it
        QMetaObject::invokeMethod(this, &DocumentCheck::handOverOutcome, Qt::QueuedConnection);
        emit outcomeComing();
    }
    if (std::exchange(wantedWhileBusy_, false))
        checkNow();
}

void DocumentCheck::handOverOutcome()
{
    if (!std::exchange(handingOver_, false))
        return; // an edit came first
    emit checked(std::exchange(outcome_, statements::CheckSummary()));
}

// A copy that will not be checked is freed on the worker, for the same reason.
void DocumentCheck::dropCopy()
{
    pool_.start([copy = std::exchange(copy_, QByteArray())] { Q_UNUSED(copy); });
}

} // namespace kbc
