/*
 * Turns UTF-8 values into the bytes of the chosen character set and notes whether anything had to
 * be replaced. Text already in the SWIFT set is copied at once; the rest is decoded and put
 * through a chain of tests for each character, from keeping it as it is down to a full stop.
 */
#include "statements/mt940_text.h"

#include "statements/statement_reader.h"

#include <QList>
#include <QString>

namespace kbc::statements {
namespace {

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
    // '½' decomposes to a digit first, which is no letter, so it gives 0 and the caller writes
    // '.'.
    return base <= highest && QChar::isLetter(base) ? base : 0;
}

} // namespace

SpeltText spellText(std::string_view text, Mt940Charset charset, bool inSubfield)
{
    SpeltText spelt;
    // Most values are in the SWIFT set already: copied as they are.
    if (allSwiftCharacters(text) && !(inSubfield && text.find('?') != std::string_view::npos)) {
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
        } else if (isSwiftCharacter(c) || (latin1 && c > ' ' && c < 0x7F)) {
            spelt.bytes += char(c);
        } else if (c < ' ' || (c >= 0x7F && c < 0xA0) || QChar::isSpace(c)) {
            standIn(' ');
        } else if (latin1 && c <= 0xFF) {
            // ISO-8859-1 has the codes of Unicode's first 256 characters, so the cast gives the
            // right byte.
            spelt.bytes += char(c);
        } else if (const char* spelling = latin1 ? nullptr : spellingOf(c)) {
            // Asked before the base letter, or 'ü' would come out as "u" instead of "ue".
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
