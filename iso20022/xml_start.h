#pragma once

// What the first bytes of a document say of it as XML: whether it starts like XML at all
// and in which code units, by a byte order mark or by "<" (after blanks) in the units of
// an encoding, as the XML recommendation's appendix F tells encodings apart. MT940 text
// never starts with "<", in whatever encoding it comes.

#include <QByteArrayView>

namespace kbc::iso20022 {

enum class XmlUnits {
    NotXml,
    Bytes,       // UTF-8, or a code page that keeps ASCII where it is (ISO-8859-1, ...)
    Utf16LE,
    Utf16BE,
    Ucs4LE,
    Ucs4BE,
    Ucs4Unusual, // the byte orders 2143 and 3412, which the parser does not read
    Ebcdic,      // "<?xm" in EBCDIC: the declaration names the code page
};

struct XmlStart {
    XmlUnits units = XmlUnits::NotXml;
    bool marked = false;      // by a byte order mark
    bool declaration = false; // it starts with "<?", as an XML declaration does
    // Bytes only: its XML declaration names an encoding ("encoding=" before "?>").
    bool declaresEncoding = false;
};

XmlStart xmlStart(QByteArrayView head);

} // namespace kbc::iso20022
