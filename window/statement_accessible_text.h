#pragma once

// The text box's document as Qt's accessibility sees it, for the accessible interface
// and its events.

#include <Qsci/qsciscintillabase.h>

#include <QString>

namespace kbc::accessible {

// A change of more bytes than this is not spelled out in a text event: the bridge
// would copy the whole text of an opened or converted statement into one message
// for every listener. The caret event that follows it lets the reader start afresh.
inline constexpr long kLargestChangeSpelledOut = 1 << 20;

long send(const QsciScintillaBase& editor, unsigned int message, long wParam = 0, long lParam = 0);

// Offsets in UTF-16 code units, where Scintilla has byte positions. Both directions
// take the line from Scintilla's UTF-16 line index and count only within that line.
class Utf16Text {
public:
    // Makes the index, which the document keeps from then on, at a small cost to every edit.
    explicit Utf16Text(const QsciScintillaBase& editor);

    // Scintilla builds the index of a whole text in less than half the time it takes
    // to keep it through a large change line by line: for a large change it is
    // dropped, and made again by the next Utf16Text.
    void dropIndexFor(long changeLength) const;

    int offsetOf(long position) const;
    // `offset` is held to the text; one between the halves of a surrogate pair
    // stands for the start of its character.
    long positionOf(int offset) const;

    int count() const;
    long lines() const;
    long lineOf(int offset) const;
    // The offset where `line` starts; the end of the text for the lines after it.
    int lineStart(long line) const;

    // A copy of the positions [from, to); unlike a pointer into the document, it
    // leaves Scintilla's gap where the typing is.
    QString between(long from, long to) const;
    QString betweenOffsets(int start, int end) const { return between(positionOf(start), positionOf(end)); }

private:
    long lineOffset(long line) const;
    long send(unsigned int message, long wParam = 0, long lParam = 0) const;

    const QsciScintillaBase& editor_;
};

} // namespace kbc::accessible
