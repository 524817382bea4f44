#pragma once

// The pieces of MT940 text both generators write: amounts, zero-filled numbers, lines.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kbc::bench {

// VALUE in WIDTH digits at least, zeros in front.
inline std::string fixed(std::uint64_t value, std::size_t width)
{
    const std::string digits = std::to_string(value);
    std::string text(width > digits.size() ? width - digits.size() : 0, '0');
    text += digits;
    return text;
}

// An amount as statements write it: "1234,05".
inline std::string money(std::uint64_t cents)
{
    std::string text = std::to_string(cents / 100);
    text += ',';
    text += fixed(cents % 100, 2);
    return text;
}

// PIECES as one line of TEXT, ended by CR LF.
inline void appendLine(std::string& text, std::initializer_list<std::string_view> pieces)
{
    for (const std::string_view piece : pieces)
        text += piece;
    text += "\r\n";
}

} // namespace kbc::bench
