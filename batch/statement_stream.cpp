#include "batch/statement_stream.h"

#include "transforms/line_rules.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kbc::batch {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The longest line Add Zeros can fill: a four-character tag and a nine-digit value. A
// piece may end inside a longer line, which then needs nothing from its neighbours.
constexpr std::size_t kLongestFillableLine = 4 + std::size_t(rules::kFilledValueLength) - 1;

// Position just after the first CR LF of `text`, or kNone.
std::size_t endOfFirstCrLf(std::string_view text)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* lf = rules::findUnit(begin, end, rules::kLf); lf != end;
         lf = rules::findUnit(lf + 1, end, rules::kLf)) {
        if (lf != begin && lf[-1] == rules::kCr)
            return std::size_t(lf - begin) + 1;
    }
    return kNone;
}

// Position just after the last LF of `text`, or 0.
std::size_t endOfLastLf(std::string_view text)
{
    const std::size_t lf = text.rfind(rules::kLf);
    return lf == kNone ? 0 : lf + 1;
}

// Position just after the last CR LF of `text`, or 0.
std::size_t endOfLastCrLf(std::string_view text)
{
    for (std::size_t lf = text.rfind(rules::kLf); lf != kNone && lf > 0; lf = text.rfind(rules::kLf, lf - 1)) {
        if (text[lf - 1] == rules::kCr)
            return lf + 1;
    }
    return 0;
}

// One piece of the statement on its way through, with the buffers it needs; the lanes
// are reused piece after piece.
struct Lane {
    ByteBuffer read; // the piece, for a source that is read rather than held in memory
    std::string_view piece;
    bool startsInsideLine = false; // inside a line too long to be filled
    ByteBuffer converted;
    ByteBuffer filled;
    std::string_view output;
    qint64 lineEndsConverted = 0;
    qint64 valuesFilled = 0;
};

// Cuts the statement into pieces that can be transformed each on its own, and so on
// several threads at once. For Add Zeros a piece ends just after a line end (an LF of a
// text that Format text turns to CR LF, else a CR LF), or inside a line too long to be
// filled (never between its CR and LF); Format text alone may cut anywhere.
class PieceCutter {
public:
    PieceCutter(ChunkSource& source, const StreamPlan& plan, const std::function<void()>& afterPiece)
        : source_(source)
        , afterPiece_(afterPiece)
        , chunkSize_(std::size_t(source.chunkSize()))
        , cutAnywhere_(!plan.addZeros)
        , lineEndIsLf_(plan.convertLineEnds)
    {
    }

    // The next piece, into `lane`; false at the end of the statement.
    bool next(Lane& lane)
    {
        lane.startsInsideLine = startsInsideLine_;
        if (!source_.inMemory())
            lane.piece = nextRead(lane.read);
        else if (!source_.access([&] { lane.piece = nextInMemory(); }))
            return false;
        if (afterPiece_)
            afterPiece_();
        return !lane.piece.empty();
    }

private:
    std::string_view nextInMemory()
    {
        const std::string_view all = source_.memory();
        std::size_t end = std::min(at_ + chunkSize_, all.size());
        std::size_t cut = kNone;
        while ((cut = cutOf(all.substr(at_, end - at_), end == all.size())) == kNone)
            end = std::min(end + chunkSize_, all.size());
        const std::string_view piece = all.substr(at_, cut);
        at_ += cut;
        return piece;
    }

    std::string_view nextRead(ByteBuffer& buffer)
    {
        buffer.clear();
        buffer.append(rest_);
        std::size_t cut = kNone;
        while (cut == kNone) {
            const bool atEnd = !source_.readMore(buffer);
            cut = cutOf(buffer.view(), atEnd);
        }
        rest_.assign(buffer.view().substr(cut));
        return buffer.view().substr(0, cut);
    }

    // Where to end the piece that starts `text`, or kNone when it needs more text.
    std::size_t cutOf(std::string_view text, bool atEnd)
    {
        if (atEnd || cutAnywhere_)
            return text.size();
        const std::size_t lastEnd = lineEndIsLf_ ? endOfLastLf(text) : endOfLastCrLf(text);
        if (lastEnd > 0) {
            startsInsideLine_ = false;
            return lastEnd;
        }
        // No line end: the text lies inside one line, and is cut once that line is too
        // long to be filled, before a CR whose LF may follow.
        const std::size_t cut = text.size() - (!text.empty() && text.back() == rules::kCr ? 1 : 0);
        if (cut == 0 || (!startsInsideLine_ && text.size() <= kLongestFillableLine + 1))
            return kNone;
        startsInsideLine_ = true;
        return cut;
    }

    ChunkSource& source_;
    const std::function<void()>& afterPiece_;
    const std::size_t chunkSize_;
    const bool cutAnywhere_;
    const bool lineEndIsLf_;
    bool startsInsideLine_ = false;
    std::size_t at_ = 0;  // in memory: where the next piece starts
    std::string rest_;    // read: what followed the last cut
};

// Add Zeros on one piece: the whole-text rule, except that a piece starting inside a
// long line copies that line's rest as it is.
void fillPiece(std::string_view text, Lane& lane)
{
    lane.filled.clear();
    if (lane.startsInsideLine) {
        const std::size_t lineEnd = endOfFirstCrLf(text);
        if (lineEnd == kNone) {
            lane.filled.append(text);
            return;
        }
        lane.filled.append(text.substr(0, lineEnd));
        text.remove_prefix(lineEnd);
    }
    const auto [end, filled] =
        rules::copyFillingZeros(text, lane.filled.extend(text.size() + rules::mostZerosAdded(text.size())));
    lane.filled.keep(end);
    lane.valuesFilled = qint64(filled);
}

void transformPiece(Lane& lane, const StreamPlan& plan)
{
    std::string_view text = lane.piece;
    lane.lineEndsConverted = 0;
    lane.valuesFilled = 0;
    if (plan.convertLineEnds) {
        // Every LF becomes CR LF on its own: the plan has made sure the text holds no CR LF.
        lane.converted.clear();
        lane.converted.keep(rules::copyWithCrLf(text, lane.converted.extend(2 * text.size())));
        lane.lineEndsConverted = qint64(lane.converted.view().size() - text.size());
        text = lane.converted.view();
    }
    if (plan.addZeros) {
        fillPiece(text, lane);
        text = lane.filled.view();
    }
    lane.output = text;
}

// transformPiece, stopped when the piece is in a mapping cut short; false then.
bool transformGuarded(ChunkSource& source, Lane& lane, const StreamPlan& plan)
{
    return source.access([&] { transformPiece(lane, plan); });
}

// The pieces go round a ring of lanes: the calling thread cuts them, worker threads
// transform them, and one more thread writes them in their order, so that reading,
// transforming and writing all go on at once.
class PiecePipeline {
public:
    PiecePipeline(ChunkSource& source, const StreamPlan& plan, int workers)
        : source_(source)
        , plan_(plan)
        , workers_(std::max(workers, 1))
        , lanes_(std::size_t(workers_) + 2)
    {
    }

    StreamResult run(PieceCutter& cutter, QIODevice& sink)
    {
        std::vector<std::thread> threads;
        threads.emplace_back([&] { writeInOrder(sink); });
        for (int i = 0; i < workers_; ++i)
            threads.emplace_back([this] { transformAsTheyCome(); });
        cutAll(cutter);
        for (std::thread& thread : threads)
            thread.join();
        return result_;
    }

private:
    enum class Stage { Free, Cut, Transformed };

    Lane& laneOf(std::size_t piece) { return lanes_[piece % lanes_.size()]; }

    void cutAll(PieceCutter& cutter)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            const std::size_t piece = cut_;
            changed_.wait(lock, [&] { return stages_[piece % lanes_.size()] == Stage::Free || failed_; });
            if (failed_)
                break;
            lock.unlock();
            const bool more = cutter.next(laneOf(piece));
            lock.lock();
            if (!more)
                break;
            stages_[piece % lanes_.size()] = Stage::Cut;
            ++cut_;
            changed_.notify_all();
        }
        allCut_ = true;
        changed_.notify_all();
    }

    void transformAsTheyCome()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return transformed_ < cut_ || allCut_; });
            if (transformed_ == cut_)
                return;
            const std::size_t piece = transformed_++;
            lock.unlock();
            const bool transformed = transformGuarded(source_, laneOf(piece), plan_);
            lock.lock();
            if (!transformed) {
                failed_ = true;
                changed_.notify_all();
                continue;
            }
            stages_[piece % lanes_.size()] = Stage::Transformed;
            changed_.notify_all();
        }
    }

    void writeInOrder(QIODevice& sink)
    {
        std::unique_lock lock(mutex_);
        for (std::size_t piece = 0;; ++piece) {
            changed_.wait(lock, [&] {
                return failed_ || (piece < cut_ && stages_[piece % lanes_.size()] == Stage::Transformed)
                    || (allCut_ && piece == cut_);
            });
            if (failed_ || piece == cut_)
                return;
            Lane& lane = laneOf(piece);
            lock.unlock();
            const bool written = writeAll(sink, lane.output);
            lock.lock();
            result_.report.lineEndsConverted += lane.lineEndsConverted;
            result_.report.valuesFilled += lane.valuesFilled;
            stages_[piece % lanes_.size()] = Stage::Free;
            changed_.notify_all();
            if (!written) {
                result_.failure = StreamFailure::Writing;
                failed_ = true;
                return;
            }
        }
    }

    ChunkSource& source_;
    const StreamPlan& plan_;
    const int workers_;
    std::vector<Lane> lanes_;
    std::vector<Stage> stages_ = std::vector<Stage>(lanes_.size(), Stage::Free);
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t cut_ = 0;         // pieces cut so far
    std::size_t transformed_ = 0; // pieces taken by a worker so far
    bool allCut_ = false;
    bool failed_ = false;
    StreamResult result_;
};

// The pieces one after the other on the calling thread: for a small statement, which
// would take less time than starting the threads.
StreamResult transformHere(ChunkSource& source, PieceCutter& cutter, QIODevice& sink, const StreamPlan& plan)
{
    StreamResult result;
    for (Lane lane; cutter.next(lane);) {
        if (!transformGuarded(source, lane, plan))
            break;
        result.report.lineEndsConverted += lane.lineEndsConverted;
        result.report.valuesFilled += lane.valuesFilled;
        if (!writeAll(sink, lane.output)) {
            result.failure = StreamFailure::Writing;
            break;
        }
    }
    return result;
}

// Whether the bytes of an in-memory source hold a CR LF, looked for by up to `readers`
// threads at once over parts of them: on a mapped file, the first reading is the one
// that waits for the pages to come in.
bool holdsCrLfInMemory(ChunkSource& source, int readers)
{
    const std::string_view all = source.memory();
    constexpr std::size_t kLeastPart = std::size_t(8) << 20; // below, a thread costs more than it saves
    const std::size_t parts = std::clamp<std::size_t>(all.size() / kLeastPart, 1, std::size_t(std::max(readers, 1)));
    std::atomic<bool> found = false;
    const auto look = [&](std::size_t part) {
        const std::size_t end = all.size() * (part + 1) / parts;
        // In slices, so that a thread stops soon after another one has found a CR LF.
        for (std::size_t at = all.size() * part / parts; at < end && !found; at += kDefaultChunkSize) {
            const std::size_t size = std::min<std::size_t>(kDefaultChunkSize, end - at);
            source.access([&] {
                if (rules::holdsCrLf(all.substr(at, size), at > 0 ? all[at - 1] : '\0'))
                    found = true;
            });
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t part = 1; part < parts; ++part)
            helpers.emplace_back(look, part);
        look(0);
    }
    return found;
}

} // namespace

StreamPlan planStatement(ChunkSource& source, Commands commands, int readers, qint64 keepLimit)
{
    StreamPlan plan;
    plan.addZeros = commands.addZeros;
    if (!commands.formatText)
        return plan;

    if (source.inMemory()) {
        plan.lineEndsRefused = holdsCrLfInMemory(source, readers);
    } else {
        // Each chunk is looked at as it arrives. A file is read again; a pipe is held
        // in memory, to be read from there.
        char previous = '\0';
        const auto look = [&](std::string_view chunk) {
            if (!plan.lineEndsRefused && !chunk.empty()) {
                plan.lineEndsRefused = rules::holdsCrLf(chunk, previous);
                previous = chunk.back();
            }
        };
        if (source.seekable()) {
            ByteBuffer buffer;
            for (; !plan.lineEndsRefused && source.readMore(buffer); buffer.clear())
                look(buffer.view());
        } else {
            source.holdAll(keepLimit, look);
        }
    }
    plan.readFailed = source.failed() || !source.rewind();
    plan.convertLineEnds = !plan.lineEndsRefused;
    return plan;
}

bool changesBytes(std::string_view text, const StreamPlan& plan)
{
    // The plan converts line ends only in a text without CR LF: every LF changes.
    if (plan.convertLineEnds && text.find(rules::kLf) != kNone)
        return true;
    if (!plan.addZeros)
        return false;
    // Slices cut just after a CR LF are lines as the whole text has them; small slices
    // find the first value to fill without listing all the others.
    constexpr std::size_t kSlice = 64 * 1024;
    std::vector<rules::ZeroFill> fills;
    while (!text.empty()) {
        std::size_t cut = text.size();
        if (text.size() > kSlice) {
            const std::size_t lineEnd = endOfFirstCrLf(text.substr(kSlice - 1));
            if (lineEnd != kNone)
                cut = kSlice - 1 + lineEnd;
        }
        rules::findZeroFills(text.substr(0, cut), fills);
        if (!fills.empty())
            return true;
        text.remove_prefix(cut);
    }
    return false;
}

StreamResult streamStatement(ChunkSource& source, QIODevice& sink, const StreamPlan& plan, int workers,
                             const std::function<void()>& afterPiece)
{
    PieceCutter cutter(source, plan, afterPiece);
    StreamResult result = workers > 0 ? PiecePipeline(source, plan, workers).run(cutter, sink)
                                      : transformHere(source, cutter, sink, plan);
    result.report.lineEndsRefused = plan.lineEndsRefused;
    if (result.failure == StreamFailure::None && source.failed())
        result.failure = StreamFailure::Reading;
    return result;
}

} // namespace kbc::batch
