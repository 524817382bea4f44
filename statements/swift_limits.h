#pragma once

// SWIFT's limits of an MT940 field and the characters its values are made of, one
// definition for the reader that checks them, the writer that keeps to them and the
// camt writer that carries them over. Counts are characters, a tag not counted; they
// are ints so that they compare with sizes signed and unsigned alike.

#include <algorithm>
#include <string_view>

namespace kbc::statements {

// A line of a field: 65x.
inline constexpr int kLineLength = 65;
// The lines of :86: information: 6*65x.
inline constexpr int kInformationLines = 6;
// A reference (:20:, :21:, those of :61:): 16x.
inline constexpr int kReferenceLength = 16;
// The account of :25:: 35x.
inline constexpr int kAccountLength = 35;
// A :28C: statement or sequence number and a :90: count of entries: 5n.
inline constexpr int kNumberDigits = 5;
// An amount with its decimal comma: 15d.
inline constexpr int kAmountLength = 15;
// A purpose subfield ?20-?29 of a German bank's :86: and how many there are.
inline constexpr int kSubfieldLength = 27;
inline constexpr int kPurposeSubfields = 10;

// Not SWIFT's but ours: more significant digits than this might not fit the 64-bit units
// of an amount, nor a sum of a million of them.
inline constexpr int kMostExactDigits = 17;

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isUpperOrDigit(char c) { return isUpper(c) || isDigit(c); }

// True for the empty text too: a caller to whom no digits is wrong says so itself.
inline bool allDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

} // namespace kbc::statements
