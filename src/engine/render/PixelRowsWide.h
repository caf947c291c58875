#pragma once
// The wide loops, written once over a set of vector operations `V` and built in one file per
// instruction set (PixelRowsPortable.cpp, PixelRowsSse2.cpp, PixelRowsSse41.cpp, PixelRowsAvx2.cpp),
// each with its own compiler flags. Everything here is in an anonymous namespace so that each file
// keeps its own copy, built for its own instructions: a copy built for AVX2 must never stand in for the
// SSE2 one.
//
// The sums are the plain loops' (PixelRowsPlain.cpp), a 16-bit lane per byte: x / 255 rounded is
// (x + 128 + ((x + 128) >> 8)) >> 8, which is the high half of (x + 128) * 257. `V` supplies:
//   Px: kPixels pixels; W: half of them, a 16-bit lane per byte, in whatever lane order Lo, Hi and
//   Pack agree on; Load, LoadReversed (p[0], p[-1], ...), Gather (p[at[0]], p[at[1]], ...), Store,
//   Splat, Lo, Hi, Pack (saturating), AddSat (bytes, saturating), AndPx, Mul, MulHigh257 (the high
//   half of t * 257), Add, Sub, And, Or, Splat16, AlphaOf (each pixel's alpha in its four lanes),
//   AllOpaque, AllClear (alpha bytes all 255, all 0); and where it can, Pick(p, at, lo): the pixels
//   p[at[k] - lo] of the N from p on, LoadFirst(p, n) and StoreFirst(p, n, v): only the first n pixels
//   read (the others 0) and written, Over(d, s): the blend's sums for a block, with the same
//   rounding, done another way, and QuadOffsets: the plain loop's offsets a block at a time.
#include <cstdint>
#include <cstring>

#include "engine/render/PixelRows.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine::pixel_rows {
namespace {

#if defined(__x86_64__) && defined(__SSE2__)
// Four pixels in a 128-bit register, two in each half once widened to 16-bit lanes.
struct Sse2Ops {
    using Px = __m128i;
    using W = __m128i;
    static constexpr int kPixels = 4;

    static Px Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static Px LoadReversed(const uint32_t* p) { return _mm_shuffle_epi32(Load(p - 3), 0x1B); }
    static Px Gather(const uint32_t* p, const int32_t* at) {
        return _mm_setr_epi32(static_cast<int>(p[at[0]]), static_cast<int>(p[at[1]]),
                              static_cast<int>(p[at[2]]), static_cast<int>(p[at[3]]));
    }
    static void Store(uint32_t* p, Px v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static Px Splat(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static W Lo(Px v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static W Hi(Px v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    static Px Pack(W lo, W hi) { return _mm_packus_epi16(lo, hi); }
    static Px AddSat(Px a, Px b) { return _mm_adds_epu8(a, b); }
    static Px AndPx(Px a, Px b) { return _mm_and_si128(a, b); }
    static W Mul(W a, W b) { return _mm_mullo_epi16(a, b); }
    static W MulHigh257(W t) { return _mm_mulhi_epu16(t, Splat16(257)); }
    static W Add(W a, W b) { return _mm_add_epi16(a, b); }
    static W Sub(W a, W b) { return _mm_sub_epi16(a, b); }
    static W And(W a, W b) { return _mm_and_si128(a, b); }
    static W Or(W a, W b) { return _mm_or_si128(a, b); }
    static W Splat16(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static W AlphaOf(W v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
    static bool AllOpaque(Px v) {
        const __m128i a = Splat(0xFF000000u);
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, a), a)) == 0xFFFF;
    }
    static bool AllClear(Px v) {
        return _mm_movemask_epi8(
                   _mm_cmpeq_epi32(_mm_and_si128(v, Splat(0xFF000000u)), _mm_setzero_si128())) == 0xFFFF;
    }
};
#endif

template <class V>
struct Wide {
    using Px = typename V::Px;
    using W = typename V::W;
    static constexpr int N = V::kPixels;

    static W Div255(W x) { return V::MulHigh257(V::Add(x, V::Splat16(128))); }
    static W ColourLanes() { return V::Lo(V::Splat(0x00FFFFFFu)); }  // 255 in colour lanes
    static W AlphaLanes() { return V::Lo(V::Splat(0xFF000000u)); }   // 255 in alpha lanes

    static Px Modulate(Px s, W mod) {
        return V::Pack(Div255(V::Mul(V::Lo(s), mod)), Div255(V::Mul(V::Hi(s), mod)));
    }
    // Colour: s * a + d * (1 - a); alpha: a + d * (1 - a).
    static W BlendHalf(W d, W s) {
        const W a = V::AlphaOf(s);
        const W over = V::Or(V::And(s, ColourLanes()), AlphaLanes());
        return Div255(V::Add(V::Mul(over, a), V::Mul(d, V::Sub(V::Splat16(255), a))));
    }
    // A block of s blended over the block `to`.
    static Px Over(Px to, Px s) {
        if constexpr (requires { V::Over(to, s); }) {
            return V::Over(to, s);
        } else {
            return V::Pack(BlendHalf(V::Lo(to), V::Lo(s)), BlendHalf(V::Hi(to), V::Hi(s)));
        }
    }
    // What Add puts onto the colour bytes: s * a (each at most 255, alpha 0).
    static Px Addend(Px s) {
        const W lo = V::Lo(s), hi = V::Hi(s);
        return V::Pack(V::And(Div255(V::Mul(lo, V::AlphaOf(lo))), ColourLanes()),
                       V::And(Div255(V::Mul(hi, V::AlphaOf(hi))), ColourLanes()));
    }

    template <PixelBlend B>
    static void Put(uint32_t* d, Px s) {
        if constexpr (B == PixelBlend::Copy) {
            V::Store(d, s);
        } else if constexpr (B == PixelBlend::Blend) {
            // Opaque pixels replace, clear ones leave the picture as it is: the sums give the same.
            if (V::AllOpaque(s)) {
                V::Store(d, s);
            } else if (!V::AllClear(s)) {
                V::Store(d, Over(V::Load(d), s));
            }
        } else {
            if (V::AllOpaque(s)) {
                V::Store(d, V::AddSat(V::Load(d), V::AndPx(s, V::Splat(0x00FFFFFFu))));
            } else if (!V::AllClear(s)) {
                V::Store(d, V::AddSat(V::Load(d), Addend(s)));
            }
        }
    }

    static W ModLanes(Modulation m) {
        return V::Lo(V::Splat(static_cast<uint32_t>(m.a) << 24 | static_cast<uint32_t>(m.r) << 16 |
                              static_cast<uint32_t>(m.g) << 8 | m.b));
    }

    // A block of source pixels onto d, tinted first where the row is. The tint is worked in the
    // widened lanes the blend needs anyway; a clear source stays clear however it is tinted, and a
    // tint of full alpha keeps an opaque source opaque.
    template <PixelBlend B, bool Mod>
    static void PutTinted(uint32_t* d, Px s, W mod, bool opaqueTint) {
        if constexpr (!Mod) {
            Put<B>(d, s);
        } else if constexpr (B == PixelBlend::Copy) {
            V::Store(d, Modulate(s, mod));
        } else {
            if (V::AllClear(s)) return;
            const W lo = Div255(V::Mul(V::Lo(s), mod)), hi = Div255(V::Mul(V::Hi(s), mod));
            if constexpr (B == PixelBlend::Blend) {
                if (opaqueTint && V::AllOpaque(s)) {
                    V::Store(d, V::Pack(lo, hi));
                } else if constexpr (requires { V::Over(s, s); }) {
                    // A faded tint clears the faintest pixels: where the whole block is, the sums
                    // would give the picture back as it is.
                    const Px tinted = V::Pack(lo, hi);
                    if (!opaqueTint && V::AllClear(tinted)) return;
                    V::Store(d, V::Over(V::Load(d), tinted));
                } else {
                    const Px to = V::Load(d);
                    V::Store(d, V::Pack(BlendHalf(V::Lo(to), lo), BlendHalf(V::Hi(to), hi)));
                }
            } else {
                const Px add = V::Pack(V::And(Div255(V::Mul(lo, V::AlphaOf(lo))), ColourLanes()),
                                       V::And(Div255(V::Mul(hi, V::AlphaOf(hi))), ColourLanes()));
                V::Store(d, V::AddSat(V::Load(d), add));
            }
        }
    }

    // The last n < N pixels, through a block whose extra pixels are thrown away.
    template <PixelBlend B, bool Mod>
    static void Tail(uint32_t* d, const uint32_t (&from)[N], int n, W mod, bool opaqueTint) {
        if constexpr (requires { V::LoadFirst(d, n); }) {
            // Loaded and stored under a mask: the pixels past the n read as 0 and are left alone.
            Px s;
            std::memcpy(&s, from, sizeof s);
            const Px to = V::LoadFirst(d, n);
            uint32_t out[N];
            V::Store(out, to);
            PutTinted<B, Mod>(out, s, mod, opaqueTint);
            Px put;
            std::memcpy(&put, out, sizeof put);
            V::StoreFirst(d, n, put);
            return;
        }
        uint32_t to[N] = {};
        std::memcpy(to, d, static_cast<size_t>(n) * 4);
        Px s;
        std::memcpy(&s, from, sizeof s);
        PutTinted<B, Mod>(to, s, mod, opaqueTint);
        std::memcpy(d, to, static_cast<size_t>(n) * 4);
    }

    template <RowSource S, PixelBlend B, bool Mod>
    static void Row(uint32_t* d, const uint32_t* s, int n, Modulation m) {
        const W mod = ModLanes(m);
        const bool opaqueTint = m.a == 255;
        if constexpr (S == RowSource::Same) {
            SameRow<B, Mod>(d, s[0], n, mod);
        } else {
            int i = 0;
            for (; i + N <= n; i += N)
                PutTinted<B, Mod>(d + i, S == RowSource::Forward ? V::Load(s + i) : V::LoadReversed(s - i),
                                  mod, opaqueTint);
            if (i < n) {
                uint32_t from[N] = {};
                for (int k = 0; i + k < n; ++k) from[k] = S == RowSource::Forward ? s[i + k] : s[-(i + k)];
                Tail<B, Mod>(d + i, from, n - i, mod, opaqueTint);
            }
        }
    }

    template <PixelBlend B, bool Mod>
    static void GatherRow(uint32_t* d, const uint32_t* s, const int32_t* at, int n, Modulation m) {
        const W mod = ModLanes(m);
        const bool opaqueTint = m.a == 255;
        int i = 0;
        for (; i + N <= n; i += N) PutTinted<B, Mod>(d + i, V::Gather(s, at + i), mod, opaqueTint);
        if (i < n) {
            uint32_t from[N] = {};
            for (int k = 0; i + k < n; ++k) from[k] = s[at[i + k]];
            Tail<B, Mod>(d + i, from, n - i, mod, opaqueTint);
        }
    }

    // Where V can pick a block's pixels out of one load (`Pick`, as AVX2's permute does), a block whose
    // offsets lie within N of each other is loaded at once; the same pixels as Gather gives.
    template <PixelBlend B, bool Mod>
    static void NearbyRow(uint32_t* d, const uint32_t* s, const int32_t* at, const int32_t* runs, int count,
                          int limit, Modulation m) {
        const W mod = ModLanes(m);
        const bool opaqueTint = m.a == 255;
        for (int k = 0; k < count; ++k) {
            const int end = runs[2 * k + 1];
            int i = runs[2 * k];
            for (; i + N <= end; i += N) {
                Px px;
                if constexpr (requires { V::Pick(s, at, 0); }) {
                    const int32_t first = at[i], last = at[i + N - 1];
                    const int32_t lo = first < last ? first : last,
                                  spread = first < last ? last - first : first - last;
                    px = spread < N && lo + N <= limit ? V::Pick(s + lo, at + i, lo) : V::Gather(s, at + i);
                } else {
                    px = V::Gather(s, at + i);
                }
                PutTinted<B, Mod>(d + i, px, mod, opaqueTint);
            }
            if (i < end) {
                uint32_t from[N] = {};
                for (int j = 0; i + j < end; ++j) from[j] = s[at[i + j]];
                Tail<B, Mod>(d + i, from, end - i, mod, opaqueTint);
            }
        }
    }

    // One colour along the row: its tint and its share of the sums worked out once.
    template <PixelBlend B, bool Mod>
    static void SameRow(uint32_t* d, uint32_t pixel, int n, W mod) {
        Px s = V::Splat(pixel);
        if constexpr (Mod) s = Modulate(s, mod);
        uint32_t one[N];
        std::memcpy(one, &s, sizeof s);
        const uint32_t alpha = one[0] >> 24;
        if (B != PixelBlend::Copy && alpha == 0) return;
        if (B == PixelBlend::Copy || (B == PixelBlend::Blend && alpha == 255)) {
            for (int i = 0; i < n; ++i) d[i] = one[0];
            return;
        }
        int i = 0;
        if constexpr (B == PixelBlend::Blend) {
            // s * a + d * (255 - a): the first term is the same for every pixel.
            const W a = V::AlphaOf(V::Lo(s));
            const W over = V::Mul(V::Or(V::And(V::Lo(s), ColourLanes()), AlphaLanes()), a);
            const W keep = V::Sub(V::Splat16(255), a);
            for (; i + N <= n; i += N) {
                const Px to = V::Load(d + i);
                V::Store(d + i, V::Pack(Div255(V::Add(over, V::Mul(V::Lo(to), keep))),
                                        Div255(V::Add(over, V::Mul(V::Hi(to), keep)))));
            }
        } else {
            const Px add = alpha == 255 ? V::AndPx(s, V::Splat(0x00FFFFFFu)) : Addend(s);
            for (; i + N <= n; i += N) V::Store(d + i, V::AddSat(V::Load(d + i), add));
        }
        if (i < n) Tail<B, false>(d + i, one, n - i, mod, true);
    }

    // The plain loop's sums, left to the compiler to widen for this file's instructions.
    static void QuadOffsets(int32_t* at, int x, int n, const QuadRow& q) {
        for (int i = 0; i < n; ++i) {
            const int u = static_cast<int>((q.s0 + (x + i) * q.dsdx) * q.pw);
            const int v = static_cast<int>((q.t0 + (x + i) * q.dtdx) * q.ph);
            at[i] = (v < 0 ? 0 : v >= q.ph ? q.ph - 1 : v) * q.pitch + (u < 0 ? 0 : u >= q.pw ? q.pw - 1 : u);
        }
    }

    template <RowSource S, PixelBlend B>
    static constexpr void Fill(RowSet& set) {
        set.fn[static_cast<int>(S)][static_cast<int>(B)][0] = Row<S, B, false>;
        set.fn[static_cast<int>(S)][static_cast<int>(B)][1] = Row<S, B, true>;
    }
    template <RowSource S>
    static constexpr void Fill(RowSet& set) {
        Fill<S, PixelBlend::Copy>(set);
        Fill<S, PixelBlend::Blend>(set);
        Fill<S, PixelBlend::Add>(set);
    }
    template <PixelBlend B>
    static constexpr void FillGather(RowSet& set) {
        set.gather[static_cast<int>(B)][0] = GatherRow<B, false>;
        set.gather[static_cast<int>(B)][1] = GatherRow<B, true>;
        set.nearby[static_cast<int>(B)][0] = NearbyRow<B, false>;
        set.nearby[static_cast<int>(B)][1] = NearbyRow<B, true>;
    }
    static constexpr RowSet Make() {
        RowSet set{};
        if constexpr (requires { V::QuadOffsets(nullptr, 0, 0, QuadRow{}); }) {
            set.quad = V::QuadOffsets;
        } else {
            set.quad = QuadOffsets;
        }
        FillGather<PixelBlend::Copy>(set);
        FillGather<PixelBlend::Blend>(set);
        FillGather<PixelBlend::Add>(set);
        Fill<RowSource::Forward>(set);
        Fill<RowSource::Reversed>(set);
        Fill<RowSource::Same>(set);
        return set;
    }
};

}  // namespace
}  // namespace engine::pixel_rows
