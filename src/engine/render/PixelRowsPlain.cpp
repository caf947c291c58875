// The plain loops: one pixel and one byte at a time, the sums written out. They run on every
// processor and are what the wide loops are held to, pixel for pixel.
#include "engine/render/PixelRows.h"

namespace engine::pixel_rows {

namespace {

// x / 255 rounded, as the wide loops do it in 16-bit lanes (x up to 65535 - 128).
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Byte(uint32_t p, int k) { return (p >> (8 * k)) & 255; }

// A tint multiplies each byte, alpha included.
inline uint32_t Modulate(uint32_t s, const uint32_t (&mod)[4]) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) out |= Div255(Byte(s, k) * mod[k]) << (8 * k);
    return out;
}

template <PixelBlend B>
inline uint32_t Put(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if constexpr (B == PixelBlend::Copy) {
        return s;
    } else if constexpr (B == PixelBlend::Blend) {
        // Colour: s * a + d * (1 - a); alpha: a + d * (1 - a).
        uint32_t out = Div255(255 * a + Byte(d, 3) * (255 - a)) << 24;
        for (int k = 0; k < 3; ++k) out |= Div255(Byte(s, k) * a + Byte(d, k) * (255 - a)) << (8 * k);
        return out;
    } else {
        // Colour: d + s * a, at most 255; alpha stays.
        uint32_t out = d & 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            const uint32_t c = Byte(d, k) + Div255(Byte(s, k) * a);
            out |= (c > 255 ? 255 : c) << (8 * k);
        }
        return out;
    }
}

template <RowSource S, PixelBlend B, bool Mod>
void Row(uint32_t* d, const uint32_t* s, int n, Modulation m) {
    const uint32_t mod[4] = {m.b, m.g, m.r, m.a};
    for (int i = 0; i < n; ++i) {
        uint32_t p = S == RowSource::Forward ? s[i] : S == RowSource::Reversed ? s[-i] : s[0];
        if constexpr (Mod) p = Modulate(p, mod);
        d[i] = Put<B>(d[i], p);
    }
}

template <PixelBlend B, bool Mod>
void GatherRow(uint32_t* d, const uint32_t* s, const int32_t* at, int n, Modulation m) {
    const uint32_t mod[4] = {m.b, m.g, m.r, m.a};
    for (int i = 0; i < n; ++i) {
        uint32_t p = s[at[i]];
        if constexpr (Mod) p = Modulate(p, mod);
        d[i] = Put<B>(d[i], p);
    }
}

void QuadOffsets(int32_t* at, int x, int n, const QuadRow& q) {
    for (int i = 0; i < n; ++i) {
        const int u = static_cast<int>((q.s0 + (x + i) * q.dsdx) * q.pw);
        const int v = static_cast<int>((q.t0 + (x + i) * q.dtdx) * q.ph);
        at[i] = (v < 0 ? 0 : v >= q.ph ? q.ph - 1 : v) * q.pitch + (u < 0 ? 0 : u >= q.pw ? q.pw - 1 : u);
    }
}

template <RowSource S, PixelBlend B>
constexpr void Fill(RowSet& set) {
    set.fn[static_cast<int>(S)][static_cast<int>(B)][0] = Row<S, B, false>;
    set.fn[static_cast<int>(S)][static_cast<int>(B)][1] = Row<S, B, true>;
}

template <RowSource S>
constexpr void Fill(RowSet& set) {
    Fill<S, PixelBlend::Copy>(set);
    Fill<S, PixelBlend::Blend>(set);
    Fill<S, PixelBlend::Add>(set);
}

template <PixelBlend B, bool Mod>
void NearbyRow(uint32_t* d, const uint32_t* s, const int32_t* at, const int32_t* runs, int count, int,
               Modulation m) {
    for (int k = 0; k < count; ++k)
        GatherRow<B, Mod>(d + runs[2 * k], s, at + runs[2 * k], runs[2 * k + 1] - runs[2 * k], m);
}

template <PixelBlend B>
constexpr void FillGather(RowSet& set) {
    set.gather[static_cast<int>(B)][0] = GatherRow<B, false>;
    set.gather[static_cast<int>(B)][1] = GatherRow<B, true>;
    set.nearby[static_cast<int>(B)][0] = NearbyRow<B, false>;
    set.nearby[static_cast<int>(B)][1] = NearbyRow<B, true>;
}

constexpr RowSet MakeRows() {
    RowSet set{};
    set.quad = QuadOffsets;
    FillGather<PixelBlend::Copy>(set);
    FillGather<PixelBlend::Blend>(set);
    FillGather<PixelBlend::Add>(set);
    Fill<RowSource::Forward>(set);
    Fill<RowSource::Reversed>(set);
    Fill<RowSource::Same>(set);
    return set;
}

constexpr RowSet kPlain = MakeRows();

}  // namespace

const RowSet& PlainRows() { return kPlain; }

}  // namespace engine::pixel_rows
