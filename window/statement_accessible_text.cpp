/*
 * Converts between Scintilla's byte positions and UTF-16 offsets in two steps: the line index
 * gives the offset where the line starts, and a count inside that line gives the rest. The
 * constructor sees to it that the index exists; once dropIndexFor() has released it, a new
 * Utf16Text must be made before converting again.
 */
#include "window/statement_accessible_text.h"

#include <QByteArray>

#include <algorithm>

namespace kbc::accessible {

using Sci = QsciScintillaBase;

long send(const Sci& editor, unsigned int message, long wParam, long lParam)
{
    return editor.SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
}

Utf16Text::Utf16Text(const Sci& editor)
    : editor_(editor)
{
    // Scintilla counts allocations, so the index is allocated only when missing, and one release
    // is enough to drop it.
    if (!(send(Sci::SCI_GETLINECHARACTERINDEX) & Sci::SC_LINECHARACTERINDEX_UTF16))
        send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}

void Utf16Text::dropIndexFor(long changeLength) const
{
    if (changeLength > kLargestChangeSpelledOut)
        send(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}

int Utf16Text::offsetOf(long position) const
{
    const long line = send(Sci::SCI_LINEFROMPOSITION, position);
    return int(lineOffset(line) + send(Sci::SCI_COUNTCODEUNITS, send(Sci::SCI_POSITIONFROMLINE, line), position));
}

long Utf16Text::positionOf(int offset) const
{
    offset = std::clamp(offset, 0, count());
    const long line = lineOf(offset);
    const long lineStart = send(Sci::SCI_POSITIONFROMLINE, line);
    long within = offset - lineOffset(line);
    // Asked for a place between the halves of a pair, Scintilla would walk on to the
    // end of the text before it gave up: the pair's start is asked for instead.
    if (within > 0) {
        const QString text = between(lineStart, send(Sci::SCI_GETLINEENDPOSITION, line));
        // The text stops before the line end, so an offset within the line end must skip at().
        if (within < text.size() && text.at(within).isLowSurrogate())
            --within;
    }
    return send(Sci::SCI_POSITIONRELATIVECODEUNITS, lineStart, within);
}

int Utf16Text::count() const
{
    return offsetOf(send(Sci::SCI_GETLENGTH));
}

long Utf16Text::lines() const
{
    return send(Sci::SCI_GETLINECOUNT);
}

long Utf16Text::lineOf(int offset) const
{
    return send(Sci::SCI_LINEFROMINDEXPOSITION, offset, Sci::SC_LINECHARACTERINDEX_UTF16);
}

int Utf16Text::lineStart(long line) const
{
    // Lets lineStart(line + 1) serve as the end of any line, the last included.
    return line < lines() ? int(lineOffset(line)) : count();
}

QString Utf16Text::between(long from, long to) const
{
    if (to <= from)
        return {};
    QByteArray bytes(qsizetype(to - from) + 1, Qt::Uninitialized); // and Scintilla's NUL
    editor_.SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, bytes.data());
    // The explicit length leaves out the final NUL and keeps any NUL inside the text.
    return QString::fromUtf8(bytes.constData(), qsizetype(to - from));
}

long Utf16Text::lineOffset(long line) const
{
    return send(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16);
}

long Utf16Text::send(unsigned int message, long wParam, long lParam) const
{
    // Qualified because this member hides the free function of the same name.
    return accessible::send(editor_, message, wParam, lParam);
}

} // namespace kbc::accessible
