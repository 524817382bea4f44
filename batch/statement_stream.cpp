#include "batch/statement_stream.h"

#include "batch/overlapped_writer.h"
#include "transforms/line_rules.h"

#include <string>
#include <vector>

namespace kbc::batch {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The longest line Add Zeros can fill: a four-character tag and a nine-digit value. A
// line known to be longer is passed on at once, so that a long run without a CR LF (a
// file with bare LF line ends) is never held in memory.
constexpr std::size_t kLongestFillableLine = 4 + std::size_t(rules::kFilledValueLength) - 1;

// Position just after the first CR LF of `text`, or kNone; `previous` is the byte before
// the text, so that a CR ending one piece pairs with an LF starting the next.
std::size_t endOfFirstCrLf(std::string_view text, char previous)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* lf = rules::findUnit(begin, end, rules::kLf); lf != end;
         lf = rules::findUnit(lf + 1, end, rules::kLf)) {
        if ((lf == begin ? previous : lf[-1]) == rules::kCr)
            return std::size_t(lf - begin) + 1;
    }
    return kNone;
}

// Position just after the last CR LF lying wholly in `text`, or 0.
std::size_t endOfLastCrLf(std::string_view text)
{
    for (std::size_t lf = text.rfind(rules::kLf); lf != kNone && lf > 0; lf = text.rfind(rules::kLf, lf - 1)) {
        if (text[lf - 1] == rules::kCr)
            return lf + 1;
    }
    return 0;
}

// Whether `text` holds a CR LF; `previous` is the byte before it. Looks for the CR, which
// a text with bare LF line ends rarely holds, so that the search runs over whole pieces
// at once instead of stopping at every line end.
bool holdsCrLf(std::string_view text, char previous)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    if (previous == rules::kCr && begin != end && *begin == rules::kLf)
        return true;
    for (const char* cr = rules::findUnit(begin, end, rules::kCr); cr != end;
         cr = rules::findUnit(cr + 1, end, rules::kCr)) {
        if (cr + 1 != end && cr[1] == rules::kLf)
            return true;
    }
    return false;
}

// Add Zeros over pieces. Whole lines, up to the last CR LF seen, are filled as soon as
// they are complete; the line still open is carried to the next piece; at the end it is
// the tail, filled like any other line.
class ZeroFillStream {
public:
    // Adds `piece`; the output it settles goes to `out`.
    std::string_view push(std::string_view piece, ByteBuffer& out)
    {
        out_ = &out;
        out.clear();
        if (piece.empty())
            return {};
        const std::size_t firstEnd = endOfFirstCrLf(piece, previous_);
        previous_ = piece.back();
        if (firstEnd == kNone) {
            continueLine(piece);
            return out.view();
        }
        finishLine(piece.substr(0, firstEnd));
        const std::string_view rest = piece.substr(firstEnd);
        const std::size_t lastEnd = endOfLastCrLf(rest);
        appendFilled(rest.substr(0, lastEnd));
        continueLine(rest.substr(lastEnd));
        return out.view();
    }

    // The tail, filled, to `out`.
    std::string_view finish(ByteBuffer& out)
    {
        out_ = &out;
        out.clear();
        if (!lineTooLong_)
            appendFilled(carry_);
        carry_.clear();
        return out.view();
    }

    qint64 valuesFilled() const { return valuesFilled_; }

private:
    // More bytes of the open line, which holds no CR LF yet.
    void continueLine(std::string_view bytes)
    {
        if (lineTooLong_) {
            out_->append(bytes);
            return;
        }
        carry_.append(bytes);
        // One byte more than the longest fillable line: it may be a CR whose LF is still to come.
        if (carry_.size() > kLongestFillableLine + 1) {
            out_->append(carry_);
            carry_.clear();
            lineTooLong_ = true;
        }
    }

    // The rest of the open line, up to and including its CR LF.
    void finishLine(std::string_view bytes)
    {
        if (lineTooLong_) {
            out_->append(bytes);
            lineTooLong_ = false;
            return;
        }
        carry_.append(bytes);
        appendFilled(carry_);
        carry_.clear();
    }

    void appendFilled(std::string_view text)
    {
        fills_.clear();
        const std::size_t added = rules::findZeroFills(text, fills_);
        out_->keep(rules::copyWithZeroFills(text, fills_, out_->extend(text.size() + added)));
        valuesFilled_ += qint64(fills_.size());
    }

    std::string carry_;
    bool lineTooLong_ = false;
    char previous_ = '\0';
    ByteBuffer* out_ = nullptr; // where the piece being added goes
    std::vector<rules::ZeroFill> fills_;
    qint64 valuesFilled_ = 0;
};

// Format text on one piece. Every LF becomes CR LF on its own, so pieces need no
// context: the plan has made sure the text holds no CR LF.
std::string_view convertLineEnds(std::string_view piece, ByteBuffer& converted)
{
    converted.clear();
    converted.keep(rules::copyWithCrLf(piece, converted.extend(2 * piece.size())));
    return converted.view();
}

} // namespace

StreamPlan planStatement(ChunkSource& source, Commands commands)
{
    StreamPlan plan;
    plan.addZeros = commands.addZeros;
    if (!commands.formatText)
        return plan;

    ByteBuffer buffer;
    char previous = '\0';
    for (std::string_view piece = source.next(buffer); !piece.empty(); piece = source.next(buffer)) {
        if (holdsCrLf(piece, previous)) {
            plan.lineEndsRefused = true;
            break;
        }
        previous = piece.back();
    }
    plan.readFailed = source.failed() || !source.rewind();
    plan.convertLineEnds = !plan.lineEndsRefused;
    return plan;
}

StreamResult streamStatement(ChunkSource& source, QIODevice& sink, const StreamPlan& plan)
{
    StreamResult result;
    result.report.lineEndsRefused = plan.lineEndsRefused;
    // The buffers one piece passes through. Two sets take turns: one piece is written
    // from the one set while the next is read and transformed into the other.
    struct Lane {
        ByteBuffer read;
        ByteBuffer converted;
        ByteBuffer filled;
    };
    Lane lanes[2];
    int lane = 0;
    ZeroFillStream zeros;
    OverlappedWriter writer(sink);
    for (;; lane ^= 1) {
        std::string_view piece = source.next(lanes[lane].read);
        if (piece.empty())
            break;
        if (plan.convertLineEnds) {
            const std::size_t size = piece.size();
            piece = convertLineEnds(piece, lanes[lane].converted);
            result.report.lineEndsConverted += qint64(piece.size() - size);
        }
        if (plan.addZeros)
            piece = zeros.push(piece, lanes[lane].filled);
        if (!writer.write(piece))
            break;
    }
    if (plan.addZeros && !source.failed())
        writer.write(zeros.finish(lanes[lane].filled));
    if (!writer.finish())
        result.failure = StreamFailure::Writing;
    else if (source.failed())
        result.failure = StreamFailure::Reading;
    result.report.valuesFilled = zeros.valuesFilled();
    return result;
}

} // namespace kbc::batch
