#pragma once

// Problems as the reader and the check find them: every one counted, but only the
// first ones by line kept, with their messages made only when they can be kept, so
// that a 100 MB text with a fault on every line costs counters rather than strings.

#include "statements/statement_check.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kbc::statements {

// A value of the input as a message quotes it.
inline QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// How many problems each piece of a text, read at the same time as the others, has
// counted so far (at least: a piece tells its count now and then), so that a piece can
// tell when the pieces before leave it no room.
class PieceCounts {
public:
    explicit PieceCounts(std::size_t pieces)
    {
        for (std::size_t i = 0; i < pieces; ++i)
            addPiece();
    }
    // One more piece, while none is read yet.
    void addPiece() { counted_.emplace_back(); }

    void count(std::size_t piece, qsizetype counted) { counted_[piece].value.store(counted, std::memory_order_relaxed); }
    // Whether the pieces before `piece` have counted `limit` problems together: counts
    // only grow, so once they have, they have for good.
    bool reachedBefore(std::size_t piece, std::size_t limit) const { return countedBefore(piece, limit) >= qsizetype(limit); }
    // What the pieces before `piece` have counted so far, or `limit` once it is reached.
    qsizetype countedBefore(std::size_t piece, std::size_t limit) const
    {
        qsizetype sum = 0;
        for (std::size_t i = 0; i < piece && sum < qsizetype(limit); ++i)
            sum += counted_[i].value.load(std::memory_order_relaxed);
        return std::min(sum, qsizetype(limit));
    }

private:
    // A line of the cache each: every piece's thread writes its own, every 16 problems and
    // when it is cut, while the others read it.
    struct alignas(64) Count {
        std::atomic<qsizetype> value{0};
    };
    std::deque<Count> counted_; // grows without moving what it holds
};

class ProblemList {
public:
    explicit ProblemList(std::size_t limit) : limit_(limit) {}

    // `message` is called (to give the QString) only when the problem is kept.
    template <typename Message>
    void add(qsizetype line, Severity severity, const char* rule, Message&& message)
    {
        ++(severity == Severity::Error ? errors_ : warnings_);
        // Told the other pieces every so often: each telling takes their copy of the
        // count's cache line from them, and they look at it on every problem. A count
        // told late is one they keep more for, never fewer.
        if (pieces_ && (errors_ + warnings_) % kCountsToldEvery == 0)
            pieces_->count(piece_, errors_ + warnings_);
        if (!keeps(line)) {
            // Refused for the pieces before: none of this piece's can be kept.
            if (pieces_ && !(cut_ && line > lastKeptLine_))
                keepNone();
            return;
        }
        if (severity == Severity::Warning && !warningMessages_)
            keep(line, severity, rule, QString());
        else
            keep(line, severity, rule, std::forward<Message>(message)());
        // Cut soon past what this piece can keep: every problem kept until then has its
        // message made. The pieces before leave it the limit less what they have counted
        // so far at most, and their counts only grow.
        const std::size_t room = pieces_ ? limit_ - std::size_t(pieces_->countedBefore(piece_, limit_)) : limit_;
        if (kept_.size() >= room + room / 8)
            cut(room);
    }

    // Whether a problem at `line` would be kept now. Problems arrive nearly in line order
    // (a statement's own come at its end), so once the list has been cut, one past the
    // last kept line cannot be kept; a line refused now is refused for good, and a caller
    // holding a problem back need not make its message.
    bool keeps(qsizetype line) const
    {
        return limit_ > 0 && !(cut_ && line > lastKeptLine_) && !(pieces_ && pieces_->reachedBefore(piece_, limit_));
    }

    // Takes in the problems another list found (in another piece of the text).
    void absorb(ProblemList& other)
    {
        errors_ += other.errors_;
        warnings_ += other.warnings_;
        other.cut();
        for (const Kept& problem : other.kept_) {
            if (limit_ > 0 && !(cut_ && problem.line > lastKeptLine_))
                keepText(problem.line, problem.severity, other.textOf(problem), problem.ruleSize);
        }
        other.clearKept();
        if (kept_.size() >= 2 * limit_)
            cut();
    }

    qsizetype errors() const { return errors_; }
    qsizetype warnings() const { return warnings_; }

    // The kept problems in line order, at most the limit.
    std::vector<Problem> take()
    {
        std::vector<Problem> problems;
        problems.reserve(std::min(kept_.size(), limit_));
        takeEach([&](qsizetype line, Severity severity, std::string_view rule, std::string_view message) {
            problems.push_back({line, severity, q(rule), q(message)});
        });
        return problems;
    }
    // The same, each shown to `take(line, severity, rule, message)` with its texts in UTF-8,
    // for a caller that keeps them compact too.
    template <typename Take>
    void takeEach(Take&& take)
    {
        cut();
        for (const Kept& problem : kept_) {
            const std::string_view text = textOf(problem);
            take(problem.line, problem.severity, text.substr(0, problem.ruleSize), text.substr(problem.ruleSize));
        }
        clearKept();
    }

    // This list is of piece `piece` of a text, read at the same time as the others, whose
    // problems all follow those of the pieces before: once those have counted as many as
    // the limit together, none of this one's can be kept, and it only counts them.
    void sharePieces(PieceCounts* pieces, std::size_t piece)
    {
        pieces_ = pieces;
        piece_ = piece;
    }

    // Warnings kept without their messages, for a caller that shows only the errors.
    void leaveWarningsUnsaid() { warningMessages_ = false; }

    std::size_t kept() const { return kept_.size(); }
    // From now on problems are only counted: those found before are kept already.
    void keepNone()
    {
        clearKept();
        cut_ = true;
        lastKeptLine_ = 0;
    }
    // Keeps only the first `count` of the kept problems, in line order once cut().
    void keepFirst(std::size_t count)
    {
        if (kept_.size() > count) {
            kept_.resize(count);
            compact();
        }
    }

    // Sorts the kept problems by line and drops those past the limit, as take() does:
    // a piece's list is cut on its own thread, before the lists are joined. With `room`,
    // past the first `room`: those the pieces before leave it.
    void cut() { cut(limit_); }
    void cut(std::size_t room)
    {
        if (pieces_)
            pieces_->count(piece_, errors_ + warnings_);
        std::stable_sort(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) { return a.line < b.line; });
        if (room == 0 && limit_ > 0) {
            keepNone();
        } else if (kept_.size() >= room && limit_ > 0) {
            if (kept_.size() > room) {
                kept_.resize(room);
                compact();
            }
            cut_ = true;
            lastKeptLine_ = kept_.back().line;
        }
    }

private:
    // A kept problem's rule and message stand one after the other, in UTF-8, in texts_:
    // ten thousand of them then cost one block, not two strings each.
    struct Kept {
        qsizetype line = 0;
        std::size_t at = 0;
        std::uint32_t size = 0; // of the rule and the message
        std::uint16_t ruleSize = 0;
        Severity severity = Severity::Error;
    };

    void keep(qsizetype line, Severity severity, const char* rule, const QString& message)
    {
        const std::size_t at = texts_.size();
        texts_ += rule;
        const std::size_t ruleSize = texts_.size() - at;
        const QByteArray utf8 = message.toUtf8();
        texts_.append(utf8.constData(), std::size_t(utf8.size()));
        kept_.push_back({line, at, std::uint32_t(texts_.size() - at), std::uint16_t(ruleSize), severity});
    }
    void keepText(qsizetype line, Severity severity, std::string_view ruleAndMessage, std::uint16_t ruleSize)
    {
        kept_.push_back({line, texts_.size(), std::uint32_t(ruleAndMessage.size()), ruleSize, severity});
        texts_ += ruleAndMessage;
    }
    std::string_view textOf(const Kept& problem) const { return std::string_view(texts_).substr(problem.at, problem.size); }
    void clearKept()
    {
        kept_ = {};
        texts_ = {};
    }
    // Drops the texts of the problems no longer kept.
    void compact()
    {
        std::string texts;
        texts.reserve(texts_.size());
        for (Kept& problem : kept_) {
            const std::size_t at = texts.size();
            texts += textOf(problem);
            problem.at = at;
        }
        texts_ = std::move(texts);
    }

    static constexpr qsizetype kCountsToldEvery = 16;

    const std::size_t limit_;
    PieceCounts* pieces_ = nullptr;
    std::size_t piece_ = 0;
    std::vector<Kept> kept_;
    std::string texts_;
    bool cut_ = false;
    bool warningMessages_ = true;
    qsizetype lastKeptLine_ = 0;
    qsizetype errors_ = 0;
    qsizetype warnings_ = 0;
};

} // namespace kbc::statements
