#pragma once

// The pieces of MT940 text both generators write: amounts, zero-filled numbers, lines,
// a German bank's structured :86:.

#include "bench/generator/random.h"

#include <cstdint>
#include <initializer_list>
#include <span>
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

// A German bank's structured :86: text, before it is wrapped: the transaction code and its
// text (`code`), an end-to-end reference, one of `purposes` in subfields of 27 characters,
// as banks write it, a BIC, an IBAN and one of `names`.
inline std::string structuredInformation(Random& random, std::string_view code, std::span<const std::string_view> purposes,
                                         std::span<const std::string_view> names)
{
    std::string info(code);
    info += "?109310?20EREF+E2E";
    info += fixed(random.next() % 100000000, 8);
    info += "?21SVWZ+";
    const std::string_view purpose = purposes[std::size_t(random.below(int(purposes.size())))];
    for (std::size_t at = 0, field = 22; at < purpose.size(); at += 27, ++field) {
        if (at > 0) {
            info += '?';
            info += std::to_string(field);
        }
        info += purpose.substr(at, 27);
    }
    info += "?30COBADEFFXXX?31DE89370400440532013000?32";
    info += names[std::size_t(random.below(int(names.size())))];
    info += "?34997";
    return info;
}

// `info` as a :86: field of lines of at most `width` characters, cut wherever that falls.
inline void appendInformation(std::string& text, std::string_view info, std::size_t width)
{
    appendLine(text, {":86:", info.substr(0, width - 4)});
    for (std::size_t at = width - 4; at < info.size(); at += width)
        appendLine(text, {info.substr(at, width)});
}

} // namespace kbc::bench
