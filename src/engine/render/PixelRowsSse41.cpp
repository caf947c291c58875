// The wide loops with SSE4.1 (built with -msse4.1): four pixels at a time, each pixel's alpha spread by
// one byte shuffle and the opaque and clear tests done by one instruction each.
#include "engine/render/PixelRowsWide.h"

namespace engine::pixel_rows {

#if defined(__x86_64__) && defined(__SSE4_1__)
namespace {

struct Sse41Ops : Sse2Ops {
    static W Lo(Px v) { return _mm_cvtepu8_epi16(v); }
    static W AlphaOf(W v) {
        return _mm_shuffle_epi8(v, _mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
    }
    // As the AVX2 loops do it (PixelRowsAvx2.cpp): the sums by pairs of bytes.
    static Px Over(Px to, Px s) {
        const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
        const __m128i a =
            _mm_shuffle_epi8(s, _mm_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15));
        const __m128i keep = _mm_xor_si128(a, _mm_set1_epi8(-1));
        const __m128i from = _mm_xor_si128(_mm_or_si128(s, Splat(0xFF000000u)), flip);
        const __m128i onto = _mm_xor_si128(to, flip);
        const __m128i round = _mm_set1_epi16(static_cast<short>(0x8000));
        const __m128i lo = _mm_xor_si128(
            _mm_maddubs_epi16(_mm_unpacklo_epi8(a, keep), _mm_unpacklo_epi8(from, onto)), round);
        const __m128i hi = _mm_xor_si128(
            _mm_maddubs_epi16(_mm_unpackhi_epi8(a, keep), _mm_unpackhi_epi8(from, onto)), round);
        return Pack(MulHigh257(lo), MulHigh257(hi));
    }
    static bool AllOpaque(Px v) { return _mm_testc_si128(v, Splat(0xFF000000u)); }
    static bool AllClear(Px v) { return _mm_testz_si128(v, Splat(0xFF000000u)); }
};

constexpr RowSet kSse41 = Wide<Sse41Ops>::Make();

}  // namespace
const RowSet* Sse41Rows() { return &kSse41; }
#else
const RowSet* Sse41Rows() { return nullptr; }
#endif

}  // namespace engine::pixel_rows
