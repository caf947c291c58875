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
