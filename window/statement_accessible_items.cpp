/*
 * Finds items by moving one shared boundary finder through the text. around() goes back to the
 * start of the item that holds the offset, then steps to its neighbours; each search sets the
 * finder's position anew, and atEdge() judges wherever it stands.
 */
#include "window/statement_accessible_items.h"

namespace kbc::accessible {

Items::Items(QTextBoundaryFinder::BoundaryType type, const QString& text)
    : text_(text)
    , finder_(type, text)
    , size_(int(text.size()))
{
}

std::optional<std::pair<int, int>> Items::around(Side side, int offset)
{
    const int start = edgeAtOrBefore(offset);
    // In "ab cd" by words, offset 3 starts "cd"; searching back from 2 gives the space, [2, 3).
    if (side == Side::Before)
        return start > 0 ? std::optional(std::pair(edgeAtOrBefore(start - 1), start)) : std::nullopt;
    if (offset >= size_)
        return std::nullopt;
    const int end = edgeAfter(start);
    if (side == Side::At)
        return std::pair(start, end);
    return end < size_ ? std::optional(std::pair(end, edgeAfter(end))) : std::nullopt;
}

bool Items::atEdge() const
{
    const auto position = int(finder_.position());
    if (position == 0 || position == size_)
        return true;
    // Between two line feeds no word starts or ends, so the units beside the boundary decide; CR
    // LF has no boundary inside and stays whole.
    const auto isLineEnd = [](QChar unit) { return unit == u'\r' || unit == u'\n'; };
    return finder_.isAtBoundary()
           && ((finder_.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
               || isLineEnd(text_[position - 1]) || isLineEnd(text_[position]));
}

int Items::edgeAtOrBefore(int offset)
{
    finder_.setPosition(offset);
    while (!atEdge())
        finder_.toPreviousBoundary();
    return int(finder_.position());
}

int Items::edgeAfter(int offset)
{
    finder_.setPosition(offset);
    // Steps before testing, as `offset` may itself be an edge; it must be below size_, or no edge
    // would follow.
    do
        finder_.toNextBoundary();
    while (!atEdge());
    return int(finder_.position());
}

} // namespace kbc::accessible
