#include "statements/mt940_reader.h"

#include <QList>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kbc::statements {
namespace {

// The SWIFT character set: letters, digits, space and / - ? : ( ) . , ' +
constexpr std::array<bool, 256> kSwiftCharacters = [] {
    std::array<bool, 256> in{};
    for (int c = 'a'; c <= 'z'; ++c)
        in[std::size_t(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c)
        in[std::size_t(c)] = true;
    for (int c = '0'; c <= '9'; ++c)
        in[std::size_t(c)] = true;
    for (const char c : std::string_view(" /-?:().,'+"))
        in[std::size_t(c)] = true;
    return in;
}();

} // namespace

bool isSwiftCharacter(char32_t c) { return c < kSwiftCharacters.size() && kSwiftCharacters[c]; }

// The check looks at every byte of every field, so this takes sixteen at a time where the
// processor can.
bool allSwiftCharacters(std::string_view text)
{
    const char* at = text.data();
    const char* const end = at + text.size();
#if defined(__SSE2__)
    // Signed byte compares: bytes from 0x80 up are negative and so in no range.
    const auto inRange = [](__m128i bytes, char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(char(low - 1))),
                             _mm_cmplt_epi8(bytes, _mm_set1_epi8(char(high + 1))));
    };
    const auto allIn = [&](const char* sixteen) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen));
        const __m128i letters = inRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z');
        const __m128i digitsAndSigns = inRange(bytes, '+', ':'); // + , - . / 0-9 :
        const __m128i quoteAndBrackets = inRange(bytes, '\'', ')');
        const __m128i spaceAndQuestionMark =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('?')));
        const __m128i in = _mm_or_si128(_mm_or_si128(letters, digitsAndSigns), _mm_or_si128(quoteAndBrackets, spaceAndQuestionMark));
        return _mm_movemask_epi8(in) == 0xFFFF;
    };
    if (end - at >= 16) {
        for (; end - at > 16; at += 16) {
            if (!allIn(at))
                return false;
        }
        // The rest, most of a line's last bytes, as the last sixteen: some looked at twice
        // rather than one at a time.
        return allIn(end - 16);
    }
#endif
    return std::all_of(at, end, [](char c) { return kSwiftCharacters[static_cast<unsigned char>(c)]; });
}

namespace reading {

// Lines too long, and the first character outside the SWIFT set. The common case,
// all within the set (so all ASCII, a character a byte), is one quick look.
void Reader::checkCharacters(std::string_view text)
{
    if (allSwiftCharacters(text)) {
        if (text.size() > kLineLength)
            lineTooLong(text.size());
        return;
    }
    const std::size_t characters = std::size_t(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (characters > kLineLength)
        lineTooLong(characters);
    warning(lineNumber_, "character-set", [text] {
        const auto at = std::find_if(text.begin(), text.end(),
                                     [](char c) { return !isSwiftCharacter(static_cast<unsigned char>(c)); });
        auto next = at + 1;
        while (next != text.end() && (static_cast<unsigned char>(*next) & 0xC0) == 0x80)
            ++next;
        const QString character = q(std::string_view(&*at, std::size_t(next - at)));
        const char32_t code = character.toUcs4().value(0);
        const QString shown = code < 0x20 || code == 0x7F ? QString() : QStringLiteral("'%1' ").arg(character);
        return Texts::tr("character %1(U+%2) is outside the SWIFT character set")
            .arg(shown, QString::number(qulonglong(code), 16).toUpper().rightJustified(4, u'0'));
    });
}

void Reader::lineTooLong(std::size_t characters)
{
    warning(lineNumber_, "line-length", [characters] {
        return Texts::tr("line is %1 characters long, at most %2 are allowed").arg(characters).arg(kLineLength);
    });
}

} // namespace reading
} // namespace kbc::statements
