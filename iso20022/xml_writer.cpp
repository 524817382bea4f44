#include "iso20022/xml_writer.h"

#include <QString>

#include <algorithm>
#include <array>

namespace kbc::iso20022 {
namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes that are not copied as they are: markup, control characters (a tab aside)
// and the first byte of U+FFFE / U+FFFF.
constexpr auto kSpecial = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 0x20; ++c)
        special[std::size_t(c)] = c != '\t';
    for (const char c : {'&', '<', '>', '"'})
        special[static_cast<unsigned char>(c)] = true;
    special[0xEF] = true;
    return special;
}();

} // namespace

std::size_t characterCount(std::string_view utf8)
{
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !isContinuation(c); }));
}

std::string_view firstCharacters(std::string_view utf8, std::size_t most)
{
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
    out_ += '\n';
    out_.append(std::size_t(2 * depth_), ' ');
}

void XmlWriter::open(std::string_view tag)
{
    startLine();
    out_ += '<';
    out_ += tag;
    out_ += '>';
    ++depth_;
}

void XmlWriter::close(std::string_view tag)
{
    --depth_;
    startLine();
    out_ += "</";
    out_ += tag;
    out_ += '>';
}

void XmlWriter::empty(std::string_view tag)
{
    startLine();
    out_ += '<';
    out_ += tag;
    out_ += "/>";
}

void XmlWriter::plain(std::string_view tag, std::string_view text)
{
    startLine();
    out_ += '<';
    out_ += tag;
    out_ += '>';
    out_ += text;
    out_ += "</";
    out_ += tag;
    out_ += '>';
}

void XmlWriter::amount(std::string_view tag, std::string_view currency, std::string_view decimal)
{
    startLine();
    out_ += '<';
    out_ += tag;
    out_ += " Ccy=\"";
    out_ += currency;
    out_ += "\">";
    out_ += decimal;
    out_ += "</";
    out_ += tag;
    out_ += '>';
}

void XmlWriter::text(std::string_view tag, std::string_view value, std::size_t most, qsizetype line, const char* what)
{
    if (value.empty())
        return;
    const std::string_view written = firstCharacters(value, most);
    if (written.size() < value.size()) {
        warnings_.add(line, statements::Severity::Warning, "camt-cut", [&] {
            return QStringLiteral("%1 is %2 characters long; camt's %3 takes %4: cut after %4")
                .arg(QLatin1String(what))
                .arg(characterCount(value))
                .arg(QLatin1String(tag))
                .arg(most);
        });
    }
    startLine();
    out_ += '<';
    out_ += tag;
    out_ += '>';
    escaped(written, line, what);
    out_ += "</";
    out_ += tag;
    out_ += '>';
}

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
        const char* const special =
            std::find_if(from, end, [](char c) { return kSpecial[static_cast<unsigned char>(c)]; });
        out_.append(from, std::size_t(special - from));
        if (special == end)
            break;
        from = special + 1;
        switch (*special) {
        case '&':
            out_ += "&amp;";
            continue;
        case '<':
            out_ += "&lt;";
            continue;
        case '>':
            out_ += "&gt;";
            continue;
        case '"':
            out_ += "&quot;";
            continue;
        default:
            break;
        }
        // EF BF BE and EF BF BF are U+FFFE and U+FFFF; any other EF starts a character XML takes.
        const bool nonCharacter = *special == '\xEF' && end - special >= 3 && special[1] == '\xBF'
            && (special[2] == '\xBE' || special[2] == '\xBF');
        if (*special == '\xEF' && !nonCharacter) {
            out_ += *special;
            continue;
        }
        if (nonCharacter)
            from = special + 3;
        const unsigned code = nonCharacter ? (special[2] == '\xBE' ? 0xFFFEu : 0xFFFFu) : static_cast<unsigned char>(*special);
        warnings_.add(line, statements::Severity::Warning, "camt-character", [&] {
            return QStringLiteral("%1 holds U+%2, which XML cannot carry: written as a space")
                .arg(QLatin1String(what), QString::number(code, 16).toUpper().rightJustified(4, u'0'));
        });
        out_ += ' ';
    }
}

} // namespace kbc::iso20022
