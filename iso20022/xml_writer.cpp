/*
 * Writes XML through put, each element on a line of its own, indented by the depth that open
 * raises and close lowers. Neither checks the other's tag, so the caller must pair them and pass
 * the same tag to both. Free text goes through text or pieces, which limit its length in
 * characters and then escape it; plain and amount write their values as given. Text cut short or
 * characters replaced are reported to warnings_, and writing goes on.
 */
#include "iso20022/xml_writer.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <array>

namespace kbc::iso20022 {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes that are not copied as they are: markup, control characters (a tab aside)
// and the first byte of U+FFFE / U+FFFF.
constexpr auto kSpecial = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 0x20; ++c)
        special[std::size_t(c)] = c != '\t';
    for (const char c : {'&', '<', '>', '"'})
        special[static_cast<unsigned char>(c)] = true;
    // Only a candidate: escaped looks at the two bytes after it to decide.
    special[0xEF] = true;
    return special;
}();

} // namespace

std::size_t characterCount(std::string_view utf8)
{
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !isContinuation(c); }));
}

// Cuts only in front of a byte that starts a character, so no UTF-8 sequence is split: of "Müller"
// with most 2, M and the two bytes of ü are kept and the cut falls at byte 3.
std::string_view firstCharacters(std::string_view utf8, std::size_t most)
{
    // A text never has more characters than bytes, so a short one needs no count.
    if (utf8.size() <= most)
        return utf8;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (!isContinuation(utf8[at]) && characters++ == most)
            return utf8.substr(0, at);
    }
    return utf8;
}

void XmlWriter::startLine()
{
    // A line end and the indent, a tab a level, in one copy: every element starts a line,
    // and a document is a third shorter with tabs than with two spaces.
    static constexpr std::string_view kIndent = "\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    put(kIndent.substr(0, std::min(kIndent.size(), std::size_t(1 + depth_))));
}

void XmlWriter::open(std::string_view tag)
{
    startLine();
    put('<');
    put(tag);
    put('>');
    ++depth_;
}

void XmlWriter::close(std::string_view tag)
{
    // Lowered before the line starts, so the end tag lines up with its start tag.
    --depth_;
    startLine();
    put("</");
    put(tag);
    put('>');
}

void XmlWriter::empty(std::string_view tag)
{
    startLine();
    put('<');
    put(tag);
    put("/>");
}

// No escaping here: text must hold no markup or control characters.
void XmlWriter::plain(std::string_view tag, std::string_view text)
{
    startLine();
    put('<');
    put(tag);
    put('>');
    put(text);
    put("</");
    put(tag);
    put('>');
}

void XmlWriter::amount(std::string_view tag, std::string_view currency, std::string_view decimal)
{
    startLine();
    put('<');
    put(tag);
    put(" Ccy=\"");
    put(currency);
    put("\">");
    put(decimal);
    put("</");
    put(tag);
    put('>');
}

void XmlWriter::text(std::string_view tag, std::string_view value, std::size_t most, qsizetype line, const char* what)
{
    if (value.empty())
        return;
    // Cut before escaping, so "&" counts as one character though it is written as "&amp;".
    const std::string_view written = firstCharacters(value, most);
    if (written.size() < value.size()) {
        warnings_.add(line, statements::Severity::Warning, "camt-cut", [&] {
            return Texts::tr("%1 is %2 characters long; camt's %3 takes %4: cut after %4")
                .arg(Texts::tr(what))
                .arg(characterCount(value))
                .arg(QLatin1String(tag))
                .arg(most);
        });
    }
    startLine();
    put('<');
    put(tag);
    put('>');
    escaped(written, line, what);
    put("</");
    put(tag);
    put('>');
}

// Repeats the element until the value is used up: 300 characters with most 140 give 140, 140 and
// 20. No piece exceeds most, so text never cuts or warns of a cut. most must be at least 1, as an
// empty piece would never shorten the value.
void XmlWriter::pieces(std::string_view tag, std::string_view value, std::size_t most, qsizetype line, const char* what)
{
    while (!value.empty()) {
        const std::string_view piece = firstCharacters(value, most);
        text(tag, piece, most, line, what);
        value.remove_prefix(piece.size());
    }
}

void XmlWriter::escaped(std::string_view text, qsizetype line, const char* what)
{
    const char* from = text.data();
    const char* const end = from + text.size();
    while (from != end) {
        // The cast keeps the index within the table: where char is signed, bytes from 0x80 up are
        // negative.
        const char* const special =
            std::find_if(from, end, [](char c) { return kSpecial[static_cast<unsigned char>(c)]; });
        put(std::string_view(from, std::size_t(special - from)));
        if (special == end)
            break;
        from = special + 1;
        switch (*special) {
        case '&':
            put("&amp;");
            continue;
        case '<':
            put("&lt;");
            continue;
        case '>':
            put("&gt;");
            continue;
        case '"':
            put("&quot;");
            continue;
        default:
            break;
        }
        // EF BF BE and EF BF BF are U+FFFE and U+FFFF; any other EF starts a character XML takes.
        const bool nonCharacter = *special == '\xEF' && end - special >= 3 && special[1] == '\xBF'
            && (special[2] == '\xBE' || special[2] == '\xBF');
        // The rest of the character is continuation bytes, which the next run copies.
        if (*special == '\xEF' && !nonCharacter) {
            put(*special);
            continue;
        }
        // All three bytes give way to one space; a control character is a single byte, already
        // passed.
        if (nonCharacter)
            from = special + 3;
        // A line feed in the value ends up here too, reported as U+000A.
        const unsigned code = nonCharacter ? (special[2] == '\xBE' ? 0xFFFEu : 0xFFFFu) : static_cast<unsigned char>(*special);
        warnings_.add(line, statements::Severity::Warning, "camt-character", [&] {
            return Texts::tr("%1 holds U+%2, which XML cannot carry: written as a space")
                .arg(Texts::tr(what), QString::number(code, 16).toUpper().rightJustified(4, u'0'));
        });
        put(' ');
    }
}

} // namespace kbc::iso20022
