#include "statements/mt940_text.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace kbc::statements {
namespace {

bool inSwiftSet(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::u32string_view(U" /-?:().,'+").find(c) != std::u32string_view::npos;
}

const char* spellingOf(char32_t c)
{
    switch (c) {
    case U'ä': return "ae";
    case U'ö': return "oe";
    case U'ü': return "ue";
    case U'Ä': return "Ae";
    case U'Ö': return "Oe";
    case U'Ü': return "Ue";
    case U'ß': return "ss";
    default: return nullptr;
    }
}

// The letter a composed letter is made from ('é' is 'e' and an accent), or 0.
char32_t baseLetter(char32_t c, char32_t highest)
{
    const QString decomposed = QChar::decomposition(c);
    if (decomposed.isEmpty())
        return 0;
    const char32_t base = decomposed.front().unicode();
    return base <= highest && QChar::isLetter(base) ? base : 0;
}

} // namespace

bool allSwiftText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return inSwiftSet(char32_t(static_cast<unsigned char>(c))); });
}

SpeltText spellText(std::string_view text, Mt940Charset charset, bool inSubfield)
{
    SpeltText spelt;
    // Most values are in the SWIFT set already: copied as they are.
    if (allSwiftText(text) && !(inSubfield && text.find('?') != std::string_view::npos)) {
        spelt.bytes = QByteArray(text.data(), qsizetype(text.size()));
        return spelt;
    }
    const bool latin1 = charset == Mt940Charset::Latin1;
    const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    spelt.bytes.reserve(decoded.size());
    const auto standIn = [&](char c) {
        spelt.bytes += c;
        spelt.changed = true;
    };
    for (const char32_t c : decoded.toUcs4()) {
        if (c == '?' && inSubfield) {
            standIn('.');
        } else if (inSwiftSet(c) || (latin1 && c > ' ' && c < 0x7F)) {
            spelt.bytes += char(c);
        } else if (c < ' ' || (c >= 0x7F && c < 0xA0) || QChar::isSpace(c)) {
            standIn(' ');
        } else if (latin1 && c <= 0xFF) {
            spelt.bytes += char(c);
        } else if (const char* spelling = latin1 ? nullptr : spellingOf(c)) {
            spelt.bytes += spelling;
            spelt.changed = true;
        } else if (const char32_t base = baseLetter(c, latin1 ? 0xFF : 0x7F)) {
            standIn(char(base));
        } else {
            standIn('.');
        }
    }
    return spelt;
}

} // namespace kbc::statements
