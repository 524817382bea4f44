#include "window/document_check.h"

#include "window/check_rules.h"
#include "window/statement_editor.h"

#include <algorithm>
#include <utility>

namespace kbc {
namespace {

// The problems the window lists; the counts go on past them.
constexpr std::size_t kListedProblems = 1000;
// How long typing has to stop before the text is checked.
constexpr int kPauseMs = 500;
// A slice of the copy takes a millisecond or two, so a keystroke that comes while a
// large document is copied hardly waits.
constexpr qsizetype kSliceBytes = 2 * 1024 * 1024;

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
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &DocumentCheck::checkNow);
    nextSlice_.setSingleShot(true);
    nextSlice_.setInterval(0);
    connect(&nextSlice_, &QTimer::timeout, this, &DocumentCheck::copyNextSlice);
    connect(&editor_, &StatementEditor::documentEdited, this, &DocumentCheck::documentEdited);
}

// A run under way posts its result to this object, and a posted call goes with the
// object it was posted to: the run only has to end first.
DocumentCheck::~DocumentCheck() { pool_.waitForDone(); }

void DocumentCheck::setChecker(Checker checker) { checker_ = std::move(checker); }

// Sent just before each change: a copy being taken would mix two texts, and a run
// under way checks a text that is about to be gone.
void DocumentCheck::documentEdited()
{
    ++generation_;
    wantedWhileRunning_ = false; // the pause asks again
    if (copying_) {
        copying_ = false;
        nextSlice_.stop();
        copy_ = QByteArray();
    }
    pause_.start();
}

void DocumentCheck::checkNow()
{
    pause_.stop();
    if ((copying_ || running_) && copyGeneration_ == generation_)
        return; // this very text is being copied or checked
    if (running_) {
        wantedWhileRunning_ = true;
        return;
    }
    const auto length = qsizetype(editor_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    if (length == 0) {
        emit cleared();
        return;
    }
    copy_ = QByteArray(length, Qt::Uninitialized);
    copied_ = 0;
    copyGeneration_ = generation_;
    copying_ = true;
    copyNextSlice();
}

// The copy is read through SCI_GETTEXTRANGE, which copies out of both halves of
// Scintilla's gap buffer without moving the gap, so it costs the typing nothing.
void DocumentCheck::copyNextSlice()
{
    const qsizetype end = std::min(copy_.size(), copied_ + kSliceBytes);
    // Scintilla ends the range with a NUL, which lands on the next slice or on the
    // array's own terminator.
    editor_.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, long(copied_), long(end), copy_.data() + copied_);
    copied_ = end;
    if (copied_ < copy_.size()) {
        nextSlice_.start();
        return;
    }
    copying_ = false;
    startRun();
}

void DocumentCheck::startRun()
{
    running_ = true;
    pool_.start([this, checker = checker_, text = std::exchange(copy_, QByteArray()), generation = copyGeneration_] {
        statements::CheckSummary summary = checker(text, kListedProblems);
        numberAsTextBoxLines(text, summary.problems);
        QMetaObject::invokeMethod(
            this, [this, generation, summary = std::move(summary)] { runEnded(generation, summary); },
            Qt::QueuedConnection);
    });
}

void DocumentCheck::runEnded(quint64 generation, const statements::CheckSummary& summary)
{
    running_ = false;
    if (generation == generation_)
        emit checked(summary);
    if (std::exchange(wantedWhileRunning_, false))
        checkNow();
}

} // namespace kbc
