#include "iso20022/xml_start.h"

#include <QByteArray>

#include <array>

namespace kbc::iso20022 {

namespace {

struct Layout {
    XmlUnits units;
    qsizetype width;    // bytes a character
    qsizetype position; // of the byte that holds an ASCII character; the others are zero
};

// The wider layouts first: "<" in UTF-16LE starts like "<" followed by a zero byte.
constexpr std::array kLayouts{
    Layout{XmlUnits::Ucs4BE, 4, 3},      Layout{XmlUnits::Ucs4LE, 4, 0},  Layout{XmlUnits::Ucs4Unusual, 4, 2},
    Layout{XmlUnits::Ucs4Unusual, 4, 1}, Layout{XmlUnits::Utf16BE, 2, 1}, Layout{XmlUnits::Utf16LE, 2, 0},
    Layout{XmlUnits::Bytes, 1, 0},
};

struct Mark {
    QByteArrayView bytes;
    Layout layout;
};

// Four bytes before two: FF FE 00 00 marks UCS-4, FF FE alone UTF-16.
constexpr std::array kMarks{
    Mark{QByteArrayView("\x00\x00\xFE\xFF", 4), kLayouts[0]}, Mark{QByteArrayView("\xFF\xFE\x00\x00", 4), kLayouts[1]},
    Mark{QByteArrayView("\x00\x00\xFF\xFE", 4), kLayouts[2]}, Mark{QByteArrayView("\xFE\xFF\x00\x00", 4), kLayouts[3]},
    Mark{QByteArrayView("\xEF\xBB\xBF", 3), kLayouts[6]},      Mark{QByteArrayView("\xFE\xFF", 2), kLayouts[4]},
    Mark{QByteArrayView("\xFF\xFE", 2), kLayouts[5]},
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool startsName(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }

// The ASCII characters of `bytes` in `layout`, as far as they go (a unit that is not one
// ends them).
QByteArray asciiOf(QByteArrayView bytes, const Layout& layout, qsizetype most)
{
    QByteArray ascii;
    for (qsizetype at = 0; at + layout.width <= bytes.size() && ascii.size() < most; at += layout.width) {
        const QByteArrayView unit = bytes.sliced(at, layout.width);
        for (qsizetype i = 0; i < layout.width; ++i) {
            if (i != layout.position && unit[i] != 0)
                return ascii;
        }
        const char c = unit[layout.position];
        if (c == 0 || (c & 0x80) != 0)
            return ascii;
        ascii += c;
    }
    return ascii;
}

// "<" after blanks, followed by what can follow it in XML: "?", "!" or a name.
qsizetype tagAt(QByteArrayView ascii)
{
    qsizetype at = 0;
    while (at < ascii.size() && blank(ascii[at]))
        ++at;
    if (at + 1 >= ascii.size() || ascii[at] != '<')
        return -1;
    const char next = ascii[at + 1];
    return next == '?' || next == '!' || startsName(next) ? at : -1;
}

XmlStart startIn(QByteArrayView bytes, const Layout& layout, bool marked)
{
    // Enough for the declaration of a document in bytes; the rest want only the first tag.
    const QByteArray ascii = asciiOf(bytes, layout, layout.width == 1 ? 256 : 64);
    const qsizetype tag = tagAt(ascii);
    if (tag < 0)
        return {};
    XmlStart start{layout.units, marked, tag == 0 && ascii.startsWith("<?")};
    if (layout.units == XmlUnits::Bytes && start.declaration) {
        const qsizetype end = ascii.indexOf("?>");
        start.declaresEncoding = ascii.first(end < 0 ? ascii.size() : end).contains("encoding");
    }
    return start;
}

} // namespace

XmlStart xmlStart(QByteArrayView head)
{
    for (const Mark& mark : kMarks) {
        if (head.startsWith(mark.bytes))
            return startIn(head.sliced(mark.bytes.size()), mark.layout, true);
    }
    if (head.startsWith("\x4C\x6F\xA7\x94"))
        return {XmlUnits::Ebcdic, false, true};
    for (const Layout& layout : kLayouts) {
        if (const XmlStart start = startIn(head, layout, false); start.units != XmlUnits::NotXml)
            return start;
    }
    return {};
}

} // namespace kbc::iso20022
