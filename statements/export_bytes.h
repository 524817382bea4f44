#pragma once

// The bytes the JSON and CSV writers must escape or quote, found sixteen at a time.

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kbc::statements {

// The first byte of [at, end) that `special` picks out, or `end`. Every byte of the
// text fields is looked at here, so sixteen at a time where the processor can:
// `block` gives a bit for each of sixteen bytes that `special` picks out.
template <typename Block, typename Special>
const char* findSpecial(const char* at, const char* end, Block block, Special special)
{
#if defined(__SSE2__)
    for (; end - at >= 16; at += 16) {
        if (const unsigned bits = block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))))
            return at + std::countr_zero(bits);
    }
#else
    (void)block;
#endif
    return std::find_if(at, end, special);
}

inline bool isJsonSpecial(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }
inline bool isCsvSpecial(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

#if defined(__SSE2__)
inline unsigned jsonSpecials(__m128i bytes)
{
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes); // unsigned <= 0x1F
    const __m128i quote = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(control, quote)));
}
inline unsigned csvSpecials(__m128i bytes)
{
    const __m128i commaOrQuote = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    const __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(commaOrQuote, lineEnd)));
}
#else
inline unsigned jsonSpecials(int) { return 0; }
inline unsigned csvSpecials(int) { return 0; }
#endif

} // namespace kbc::statements
