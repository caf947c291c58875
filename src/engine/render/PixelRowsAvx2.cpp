// The wide loops with AVX2 (built with -mavx2): eight pixels at a time. Widening and packing work
// within each 128-bit half, so a 16-bit register holds pixels 0, 1, 4, 5 or 2, 3, 6, 7; Pack puts them
// back in order.
#include "engine/render/PixelRowsWide.h"

namespace engine::pixel_rows {

#if defined(__x86_64__) && defined(__AVX2__)
namespace {

struct Avx2Ops {
    using Px = __m256i;
    using W = __m256i;
    static constexpr int kPixels = 8;

    static Px Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static Px LoadReversed(const uint32_t* p) {
        return _mm256_permutevar8x32_epi32(Load(p - 7), _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    }
    // Eight loads: faster than the gather instruction on many processors, and never slower by much.
    static Px Gather(const uint32_t* p, const int32_t* at) {
        return _mm256_setr_epi32(static_cast<int>(p[at[0]]), static_cast<int>(p[at[1]]),
                                 static_cast<int>(p[at[2]]), static_cast<int>(p[at[3]]),
                                 static_cast<int>(p[at[4]]), static_cast<int>(p[at[5]]),
                                 static_cast<int>(p[at[6]]), static_cast<int>(p[at[7]]));
    }
    // Eight pixels from eight loaded at once: a resized row's block when its pixels lie close together.
    static Px Pick(const uint32_t* p, const int32_t* at, int32_t lo) {
        const __m256i index =
            _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_set1_epi32(lo));
        return _mm256_permutevar8x32_epi32(Load(p), index);
    }
    static __m256i FirstMask(int n) {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    static Px LoadFirst(const uint32_t* p, int n) {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), FirstMask(n));
    }
    static void StoreFirst(uint32_t* p, int n, Px v) {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), FirstMask(n), v);
    }
    static void Store(uint32_t* p, Px v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static Px Splat(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static W Lo(Px v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static W Hi(Px v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    static Px Pack(W lo, W hi) { return _mm256_packus_epi16(lo, hi); }
    static Px AddSat(Px a, Px b) { return _mm256_adds_epu8(a, b); }
    static Px AndPx(Px a, Px b) { return _mm256_and_si256(a, b); }
    static W Mul(W a, W b) { return _mm256_mullo_epi16(a, b); }
    static W MulHigh257(W t) { return _mm256_mulhi_epu16(t, Splat16(257)); }
    static W Add(W a, W b) { return _mm256_add_epi16(a, b); }
    static W Sub(W a, W b) { return _mm256_sub_epi16(a, b); }
    static W And(W a, W b) { return _mm256_and_si256(a, b); }
    static W Or(W a, W b) { return _mm256_or_si256(a, b); }
    static W Splat16(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static W AlphaOf(W v) {
        return _mm256_shuffle_epi8(
            v, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                7, 14, 15, 14, 15, 14, 15, 14, 15));
    }
    // The blend's sums by pairs of bytes: a * (s - 128) + (255 - a) * (d - 128) is the sum less
    // 255 * 128 and stays within 16 signed bits, so one multiply-add of the bytes does each channel,
    // and flipping its top bit adds the 255 * 128 and the 128 that rounds. The alpha byte blends 255.
    static Px Over(Px to, Px s) {
        const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
        const __m256i a =
            _mm256_shuffle_epi8(s, _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3,
                                                    3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15));
        const __m256i keep = _mm256_xor_si256(a, _mm256_set1_epi8(-1));
        const __m256i from = _mm256_xor_si256(_mm256_or_si256(s, Splat(0xFF000000u)), flip);
        const __m256i onto = _mm256_xor_si256(to, flip);
        const __m256i round = _mm256_set1_epi16(static_cast<short>(0x8000));
        const __m256i lo = _mm256_xor_si256(
            _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, keep), _mm256_unpacklo_epi8(from, onto)), round);
        const __m256i hi = _mm256_xor_si256(
            _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, keep), _mm256_unpackhi_epi8(from, onto)), round);
        return Pack(MulHigh257(lo), MulHigh257(hi));
    }
    // The plain loop's sums for eight columns at once, each operation the same (there is no fused
    // multiply-add here), so the same offsets.
    static void QuadOffsets(int32_t* at, int x, int n, const QuadRow& q) {
        const __m256 s0 = _mm256_set1_ps(q.s0), t0 = _mm256_set1_ps(q.t0);
        const __m256 dsdx = _mm256_set1_ps(q.dsdx), dtdx = _mm256_set1_ps(q.dtdx);
        const __m256 pw = _mm256_set1_ps(static_cast<float>(q.pw)),
                     ph = _mm256_set1_ps(static_cast<float>(q.ph));
        const __m256i lastU = _mm256_set1_epi32(q.pw - 1), lastV = _mm256_set1_epi32(q.ph - 1);
        const __m256i pitch = _mm256_set1_epi32(q.pitch), zero = _mm256_setzero_si256();
        for (int i = 0; i < n; i += kPixels) {
            const __m256 column = _mm256_cvtepi32_ps(
                _mm256_add_epi32(_mm256_set1_epi32(x + i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
            const __m256i u =
                _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_add_ps(s0, _mm256_mul_ps(column, dsdx)), pw));
            const __m256i v =
                _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_add_ps(t0, _mm256_mul_ps(column, dtdx)), ph));
            const __m256i cu = _mm256_min_epi32(_mm256_max_epi32(u, zero), lastU);
            const __m256i cv = _mm256_min_epi32(_mm256_max_epi32(v, zero), lastV);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + i),
                                _mm256_add_epi32(_mm256_mullo_epi32(cv, pitch), cu));
        }
    }
    static bool AllOpaque(Px v) { return _mm256_testc_si256(v, Splat(0xFF000000u)); }
    static bool AllClear(Px v) { return _mm256_testz_si256(v, Splat(0xFF000000u)); }
};

constexpr RowSet kAvx2 = Wide<Avx2Ops>::Make();

}  // namespace
const RowSet* Avx2Rows() { return &kAvx2; }
#else
const RowSet* Avx2Rows() { return nullptr; }
#endif

}  // namespace engine::pixel_rows
