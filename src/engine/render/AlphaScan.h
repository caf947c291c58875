#pragma once
// Searches along a row of 0xAARRGGBB pixels by their alpha, four pixels at a time where the processor
// has SSE2 (every x86-64): what a picture's clear stretches and see-through columns are found with when
// it is first drawn. Each answers exactly what a pixel-by-pixel search would.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::alpha_scan {

// The first column in [x, w) whose alpha is not `alpha`; w when there is none.
inline int SkipAlpha(const uint32_t* row, int x, int w, uint32_t alpha) {
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i want = _mm_set1_epi32(static_cast<int>(alpha << 24));
    for (; x + 4 <= w; x += 4) {
        const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), mask);
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(a, want));
        if (same != 0xFFFF) return x + (__builtin_ctz(static_cast<unsigned>(~same & 0xFFFF)) >> 2);
    }
#endif
    while (x < w && (row[x] >> 24) == alpha) ++x;
    return x;
}

// The first column in [x, w) that is fully clear (alpha 0); w when there is none.
inline int FindClear(const uint32_t* row, int x, int w) {
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= w; x += 4) {
        const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), mask);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
        if (clear != 0) return x + (__builtin_ctz(static_cast<unsigned>(clear)) >> 2);
    }
#endif
    while (x < w && (row[x] >> 24) != 0) ++x;
    return x;
}

// The last column in [from, w) whose alpha is not `alpha`; from - 1 when there is none.
inline int LastNotAlpha(const uint32_t* row, int from, int w, uint32_t alpha) {
    int x = w;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i want = _mm_set1_epi32(static_cast<int>(alpha << 24));
    for (; x - 4 >= from; x -= 4) {
        const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x - 4)), mask);
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(a, want));
        // The highest differing byte's bit, 0 to 15, is in pixel bit / 4 of the four.
        if (same != 0xFFFF) return x - 4 + ((31 - __builtin_clz(static_cast<unsigned>(~same & 0xFFFF))) >> 2);
    }
#endif
    while (x > from && (row[x - 1] >> 24) == alpha) --x;
    return x - 1;
}

}  // namespace engine::alpha_scan
