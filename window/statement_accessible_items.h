#pragma once

// The characters, words and sentences that assistive technology reads one by one.

#include <QString>
#include <QTextBoundaryFinder>

#include <optional>
#include <utility>

namespace kbc::accessible {

enum class Side { Before, At, After };

// The characters, words or sentences of a short text, by Unicode's rules; the
// spaces between two words are an item of their own, as in Qt. Each line end is one
// too, so no item reaches past a line end. (Qt's default search reads the whole
// text, and never returns for an offset among the spaces or line ends after the
// last word.)
class Items {
public:
    Items(QTextBoundaryFinder::BoundaryType type, const QString& text);

    // The item before, at or after `offset`, as [start, end); none past the ends.
    std::optional<std::pair<int, int>> around(Side side, int offset);

private:
    bool atEdge() const;
    int edgeAtOrBefore(int offset);
    int edgeAfter(int offset);

    QString text_;
    QTextBoundaryFinder finder_;
    int size_;
};

} // namespace kbc::accessible
