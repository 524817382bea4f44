// The check of a text in pieces, read on as many threads as there are cores, and of the
// statements another reader gives; the rules each statement is held to are in
// statement_check.cpp.

#include "statements/statement_check.h"

#include "statements/problem_list.h"
#include "statements/statement_rules.h"

#include "transforms/line_rules.h"
#include "core/number_text.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <string_view>
#include <system_error>
#include <vector>

namespace kbc::statements {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::statements)
};

using checking::StatementRules;

// Pieces of about equal size, each but the first starting at a :20: line, which always
// starts a statement: what the reader finds does not depend on where they are cut. The
// first `threads`, read first and at the same time, are a sixteenth of the others: in a
// text with a fault on every line the problems kept are theirs, and their messages are
// then made on as many threads, not nearly all on the first one while the rest wait.
// With growingPieces, each `threads` after are twice as large as those before, up to the
// full size: camt's writer writes the first pieces while the larger ones are read,
// instead of waiting 5 ms for a full piece with nothing to write.
std::vector<std::string_view> piecesOf(std::string_view text, ReadSettings settings, std::size_t threads)
{
    constexpr std::size_t kFirstPieceShare = 16;
    constexpr std::size_t kDoublings = 4; // 2^4 = 16: the fifth round is of full pieces
    // Growing pieces are also at least sixteen a thread (of 32 KB at least): the output of
    // those being read and waiting for their turn is then a small share of the text, not
    // 40 MB at 10 MB.
    constexpr qsizetype kGrowingPiecesPerThread = 16;
    constexpr qsizetype kSmallestGrowingPiece = qsizetype(32) << 10; // a small file stays one piece, or a few
    const qsizetype bySize = qsizetype(text.size()) / std::max<qsizetype>(settings.smallestPiece, 1);
    const qsizetype byThreads = settings.growingPieces
        ? std::min(qsizetype(threads) * kGrowingPiecesPerThread, qsizetype(text.size()) / kSmallestGrowingPiece)
        : 0;
    const qsizetype count = std::clamp<qsizetype>(std::max(bySize, byThreads), 1, std::max(settings.mostPieces, 1));
    const std::size_t size = text.size() / std::size_t(count);
    const std::size_t lastStart = std::size_t(count - 1) * size;
    const std::size_t small = std::max<std::size_t>(size / kFirstPieceShare, 1);
    const auto sizeOf = [&](std::size_t i) {
        if (i < threads)
            return small;
        return settings.growingPieces ? std::min(size, small << std::min(i / threads, kDoublings)) : size;
    };
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    std::size_t target = 0;
    for (std::size_t i = 0;; ++i) {
        target += sizeOf(i);
        if (target > lastStart)
            break;
        const std::size_t lf = text.find("\n:20:", std::max(from, target));
        if (lf == std::string_view::npos)
            break;
        pieces.push_back(text.substr(from, lf + 1 - from));
        from = lf + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// The threads of one check, started once and given each of its passes in turn: a pass
// that started its own threads cost a core's worth of thread starts, one after the
// other on the calling thread, and a check makes five. They are started from a thread
// of their own, and a pass does not wait for one not started yet: fourteen starts took
// the caller half a millisecond, as long as the reading of 10 MB.
class PieceThreads {
public:
    explicit PieceThreads(std::size_t threads)
    {
        // One thread reads alone, as a small text in the window does, without starting any.
        if (threads < 2)
            return;
        starter_ = std::jthread([this, threads] {
            try {
                for (std::size_t t = 1; t < threads; ++t)
                    helpers_.emplace_back([this] { help(); });
            } catch (...) {
                // No more threads (or memory for them) to be had: the pieces are read on
                // those there are.
            }
        });
    }
    ~PieceThreads()
    {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        started_.notify_all();
    }
    PieceThreads(const PieceThreads&) = delete;
    PieceThreads& operator=(const PieceThreads&) = delete;

    // work(i) for every i below `count`, on every thread (this one among them), each
    // taking the next i in turn, so that the pieces are read about in order. The first
    // failure (out of memory) stops the others taking more, and goes to the caller.
    template <typename Work>
    void forEach(std::size_t count, const Work& work)
    {
        std::atomic<std::size_t> next{0};
        std::mutex failureMutex;
        std::exception_ptr failure;
        const std::function<void()> run = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < count;) {
                try {
                    work(i);
                } catch (...) {
                    const std::lock_guard lock(failureMutex);
                    if (!failure)
                        failure = std::current_exception();
                    next = count;
                }
            }
        };
        {
            const std::lock_guard lock(mutex_);
            pass_ = &run;
            ++passes_;
        }
        started_.notify_all();
        run();
        // Every i is taken once run() returns here: what is left is the helpers that
        // are still at theirs.
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return inside_ == 0; });
        pass_ = nullptr;
        lock.unlock();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void help()
    {
        std::size_t done = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            started_.wait(lock, [&] { return ending_ || (pass_ && passes_ != done); });
            if (ending_)
                return;
            done = passes_;
            const std::function<void()>& run = *pass_;
            ++inside_;
            lock.unlock();
            run();
            lock.lock();
            if (--inside_ == 0)
                finished_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    const std::function<void()>* pass_ = nullptr;
    std::size_t passes_ = 0;
    std::size_t inside_ = 0; // helpers in the pass
    bool ending_ = false;
    std::vector<std::jthread> helpers_; // ended and joined before the rest goes
    std::jthread starter_;              // last: joined before the helpers it starts
};

// One piece read and checked on its own.
struct PieceCheck {
    explicit PieceCheck(std::size_t maxProblems) : problems(maxProblems), rules(problems) {}
    ProblemList problems;
    StatementRules rules;
    PieceRead read;
};

// The summary of a check once every statement has been read.
CheckSummary summarise(ProblemList& problems, qsizetype statements, qsizetype entries, bool balancesAddUp)
{
    if (statements == 0)
        problems.add(1, Severity::Error, "no-statement", [] { return Texts::tr("the text holds no statement"); });
    CheckSummary summary;
    summary.statements = statements;
    summary.entries = entries;
    summary.balancesAddUp = balancesAddUp && statements > 0;
    summary.errors = problems.errors();
    summary.warnings = problems.warnings();
    summary.problems = problems.take();
    return summary;
}

} // namespace

CheckSummary checkStatements(const StatementReading& read, std::size_t maxProblems, const StatementVisitor& visit)
{
    ProblemList problems(maxProblems);
    StatementRules rules(problems);
    qsizetype statements = 0;
    read(problems, [&](const Statement& statement) {
        ++statements;
        rules.check(statement);
        if (visit)
            visit(statement);
    });
    return summarise(problems, statements, rules.entries(), rules.balancesAddUp());
}

CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems)
{
    return checkStatementText(utf8, maxProblems, {});
}

CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems, const PieceVisitors& visitorFor,
                                ReadSettings settings)
{
    const std::size_t threads = std::size_t(std::max(QThread::idealThreadCount(), 1));
    const std::vector<std::string_view> pieces =
        piecesOf(std::string_view(utf8.data(), std::size_t(utf8.size())), settings, threads);
    PieceThreads onThreads(std::min(threads, pieces.size()));
    std::vector<StatementVisitor> visitors;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        visitors.push_back(visitorFor ? visitorFor(i, pieces[i]) : StatementVisitor());
    std::vector<std::unique_ptr<PieceCheck>> checks;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        checks.push_back(std::make_unique<PieceCheck>(maxProblems));

    // The first line number of each piece, from the line ends of the pieces before.
    std::vector<qsizetype> firstLines(pieces.size() + 1, 1);
    onThreads.forEach(pieces.size() - 1, [&](std::size_t i) {
        const rules::LineEndCount ends = rules::countLineEnds(pieces[i]);
        firstLines[i + 1] = qsizetype(ends.crLf + ends.bareLf);
    });
    std::partial_sum(firstLines.begin(), firstLines.end(), firstLines.begin());

    // Problems are kept in line order, and every piece's lines follow those of the
    // pieces before: once the pieces read so far from the first on keep as many as the
    // limit, the next pieces only count theirs, and make no messages.
    std::mutex readMutex;
    std::vector<std::size_t> keptWhenRead(pieces.size(), 0);
    std::vector<bool> read(pieces.size(), false);
    std::size_t readFromFirst = 0;
    std::atomic<std::size_t> keptFromFirst{0};
    PieceCounts counted(pieces.size());
    // An account's statements are followed from piece to piece in shards of accounts, each
    // through all pieces in order; a piece sorts its accounts by shard as soon as it is read.
    const std::size_t shards = pieces.size() > 1 ? 4 * threads : 0;
    onThreads.forEach(pieces.size(), [&](std::size_t i) {
        PieceCheck& check = *checks[i];
        check.problems.sharePieces(&counted, i);
        if (!settings.warningMessages)
            check.problems.leaveWarningsUnsaid();
        if (keptFromFirst >= maxProblems)
            check.problems.keepNone();
        const StatementVisitor& visit = visitors[i];
        try {
            check.read = readStatements({pieces[i], firstLines[i], i + 1 == pieces.size()}, check.problems,
                                        [&](const Statement& statement) {
                                            check.rules.check(statement);
                                            if (visit)
                                                visit(statement);
                                        });
        } catch (...) {
            visitorFor.done(i, false);
            throw;
        }
        if (shards > 0)
            check.rules.sortByShard(shards);
        check.problems.cut();
        {
            const std::lock_guard lock(readMutex);
            keptWhenRead[i] = check.problems.kept();
            read[i] = true;
            std::size_t kept = keptFromFirst;
            for (; readFromFirst < pieces.size() && read[readFromFirst]; ++readFromFirst)
                kept += keptWhenRead[readFromFirst];
            keptFromFirst = kept;
        }
        visitorFor.done(i, true);
    });

    std::vector<StatementRules*> rules;
    for (const std::unique_ptr<PieceCheck>& check : checks)
        rules.push_back(&check->rules);
    if (shards > 0)
        onThreads.forEach(shards, [&](std::size_t shard) { StatementRules::linkShard(rules, shard); });
    onThreads.forEach(pieces.size(), [&](std::size_t i) {
        if (shards > 0)
            checks[i]->rules.compareLinked();
        checks[i]->problems.cut();
    });
    // A piece keeps only what the pieces before leave of the limit, drops the rest and
    // makes the summary's problems of its own, on its own thread: made on this one, the
    // ten thousand problems kept were a millisecond at the end of every check.
    std::vector<std::size_t> keptBefore(pieces.size() + 1, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        keptBefore[i + 1] = std::min(keptBefore[i] + checks[i]->problems.kept(), maxProblems);
    std::vector<std::vector<Problem>> taken(pieces.size());
    onThreads.forEach(pieces.size(), [&](std::size_t i) {
        checks[i]->problems.keepFirst(maxProblems - keptBefore[i]);
        taken[i] = checks[i]->problems.take();
    });

    CheckSummary summary;
    summary.balancesAddUp = true;
    summary.problems.reserve(keptBefore.back());
    qsizetype bareLfs = 0;
    qsizetype firstBareLfLine = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PieceCheck& check = *checks[i];
        summary.errors += check.problems.errors();
        summary.warnings += check.problems.warnings();
        summary.statements += check.read.statements;
        summary.entries += check.rules.entries();
        summary.balancesAddUp = summary.balancesAddUp && check.rules.balancesAddUp();
        if (bareLfs == 0)
            firstBareLfLine = check.read.firstBareLfLine;
        bareLfs += check.read.bareLfs;
        std::move(taken[i].begin(), taken[i].end(), std::back_inserter(summary.problems));
    }
    // What the pieces hold of their accounts is walked node by node to be freed: on
    // every thread rather than one after the other on this one.
    onThreads.forEach(checks.size(), [&](std::size_t i) { checks[i].reset(); });

    // What is said of the whole text goes among the pieces' problems by its line.
    ProblemList whole(maxProblems);
    if (!settings.warningMessages)
        whole.leaveWarningsUnsaid();
    if (bareLfs > 0) {
        whole.add(firstBareLfLine, Severity::Warning, "line-ends", [bareLfs] {
            return bareLfs == 1 ? Texts::tr("1 line ends in a bare LF instead of CR LF: \"Format text\" fixes it")
                                : Texts::tr("%1 lines end in a bare LF instead of CR LF: \"Format text\" fixes them")
                                      .arg(countText(bareLfs));
        });
    }
    CheckSummary said = summarise(whole, summary.statements, summary.entries, summary.balancesAddUp);
    summary.balancesAddUp = said.balancesAddUp;
    summary.errors += said.errors;
    summary.warnings += said.warnings;
    for (Problem& problem : said.problems)
        insertInLineOrder(summary.problems, std::move(problem), maxProblems);
    return summary;
}

void insertInLineOrder(std::vector<Problem>& problems, Problem problem, std::size_t maxProblems)
{
    const auto at = std::upper_bound(problems.begin(), problems.end(), problem,
                                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    if (problems.size() < maxProblems || at != problems.end())
        problems.insert(at, std::move(problem));
    if (problems.size() > maxProblems)
        problems.pop_back();
}

} // namespace kbc::statements
