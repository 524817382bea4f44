#pragma once

// Problems as the reader and the check find them: every one counted, but only the
// first ones by line kept, with their messages made only when they can be kept, so
// that a 100 MB text with a fault on every line costs counters rather than strings.

#include "statements/statement_check.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string_view>
#include <utility>

namespace kbc::statements {

// A value of the input as a message quotes it.
inline QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

class ProblemList {
public:
    explicit ProblemList(std::size_t limit) : limit_(limit) {}

    // `message` is called (to give the QString) only when the problem is kept.
    template <typename Message>
    void add(qsizetype line, Severity severity, const char* rule, Message&& message)
    {
        ++(severity == Severity::Error ? errors_ : warnings_);
        if (firstFull_ && firstFull_->load(std::memory_order_relaxed) < piece_) {
            firstFull_ = nullptr;
            keepNone();
        }
        if (!keeps(line))
            return;
        kept_.push_back({line, severity, QString::fromLatin1(rule), std::forward<Message>(message)()});
        // Cut soon past the limit: every problem kept until then has its message made.
        if (kept_.size() >= limit_ + limit_ / 8)
            cut();
    }

    // Whether a problem at `line` would be kept now. Problems arrive nearly in line order
    // (a statement's own come at its end), so once the list has been cut, one past the
    // last kept line cannot be kept; a line refused now is refused for good, and a caller
    // holding a problem back need not make its message.
    bool keeps(qsizetype line) const
    {
        return limit_ > 0 && !(cut_ && line > lastKeptLine_)
            && !(firstFull_ && firstFull_->load(std::memory_order_relaxed) < piece_);
    }

    // Takes in the problems another list found (in another piece of the text).
    void absorb(ProblemList& other)
    {
        errors_ += other.errors_;
        warnings_ += other.warnings_;
        for (Problem& problem : other.take()) {
            if (limit_ > 0 && !(cut_ && problem.line > lastKeptLine_))
                kept_.push_back(std::move(problem));
        }
        if (kept_.size() >= 2 * limit_)
            cut();
    }

    qsizetype errors() const { return errors_; }
    qsizetype warnings() const { return warnings_; }

    // The kept problems in line order, at most the limit.
    std::vector<Problem> take()
    {
        cut();
        return std::move(kept_);
    }

    // This list is of piece `piece` of a text, read at the same time as the others, whose
    // problems all follow those of the pieces before: once a piece before has kept as many
    // as the limit on its own, none of this one's can be kept, and it only counts them.
    // `firstFull` is the first piece that has: each list lowers it when it is full.
    void sharePieces(std::atomic<std::size_t>* firstFull, std::size_t piece)
    {
        firstFull_ = firstFull;
        piece_ = piece;
    }

    std::size_t kept() const { return kept_.size(); }
    // From now on problems are only counted: those found before are kept already.
    void keepNone()
    {
        kept_.clear();
        cut_ = true;
        lastKeptLine_ = 0;
    }
    // Keeps only the first `count` of the kept problems, in line order once cut().
    void keepFirst(std::size_t count)
    {
        if (kept_.size() > count)
            kept_.erase(kept_.begin() + std::ptrdiff_t(count), kept_.end());
    }

    // Sorts the kept problems by line and drops those past the limit, as take() does:
    // a piece's list is cut on its own thread, before the lists are joined.
    void cut()
    {
        std::stable_sort(kept_.begin(), kept_.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
        if (kept_.size() >= limit_ && limit_ > 0) {
            kept_.resize(limit_);
            cut_ = true;
            lastKeptLine_ = kept_.back().line;
            for (std::size_t first = firstFull_ ? firstFull_->load() : 0; firstFull_ && piece_ < first;)
                firstFull_->compare_exchange_weak(first, piece_);
        }
    }

private:
    const std::size_t limit_;
    std::atomic<std::size_t>* firstFull_ = nullptr;
    std::size_t piece_ = 0;
    std::vector<Problem> kept_;
    bool cut_ = false;
    qsizetype lastKeptLine_ = 0;
    qsizetype errors_ = 0;
    qsizetype warnings_ = 0;
};

} // namespace kbc::statements
