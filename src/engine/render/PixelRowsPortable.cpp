// The wide loops in the compiler's own vector types: four pixels at a time on any processor (the
// browser's, ARM's), turned into whatever vector instructions it has, or plain ones.
#include <cstring>

#include "engine/render/PixelRowsWide.h"

namespace engine::pixel_rows {

namespace {

using U8x16 = uint8_t __attribute__((vector_size(16)));
using U8x8 = uint8_t __attribute__((vector_size(8)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));

// Reinterprets the bits and changes no value. Vector comparisons give signed lanes, so their masks
// come through here before they are combined with unsigned ones.
template <class To, class From>
To Cast(From v) {
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

struct PortableOps {
    using Px = U8x16;
    using W = U16x8;
    static constexpr int kPixels = 4;

    static Px Load(const uint32_t* p) {
        Px v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // `p` is the block's last pixel in memory: p[-3] to p[0] are read, so the three before it must
    // be readable.
    static Px LoadReversed(const uint32_t* p) {
        const U32x4 v = Cast<U32x4>(Load(p - 3));
        return Cast<Px>(U32x4(__builtin_shufflevector(v, v, 3, 2, 1, 0)));
    }
    static Px Gather(const uint32_t* p, const int32_t* at) {
        const U32x4 v = {p[at[0]], p[at[1]], p[at[2]], p[at[3]]};
        return Cast<Px>(v);
    }
    static void Store(uint32_t* p, Px v) { std::memcpy(p, &v, sizeof v); }
    static Px Splat(uint32_t v) { return Cast<Px>(U32x4{v, v, v, v}); }
    static W Lo(Px v) { return Widen(v, 0); }
    static W Hi(Px v) { return Widen(v, 8); }
    // `from` is a byte offset, 0 or 8, and each of the eight bytes from there is zero-extended
    // into a 16-bit lane.
    static W Widen(Px v, int from) {
        U8x8 half;
        std::memcpy(&half, reinterpret_cast<const uint8_t*>(&v) + from, sizeof half);
        return __builtin_convertvector(half, W);
    }
    static Px Pack(W lo, W hi) {
        const U8x8 a = __builtin_convertvector(Saturate(lo), U8x8),
                   b = __builtin_convertvector(Saturate(hi), U8x8);
        Px v;
        std::memcpy(&v, &a, sizeof a);
        std::memcpy(reinterpret_cast<uint8_t*>(&v) + sizeof a, &b, sizeof b);
        return v;
    }
    // Narrowing to bytes keeps only the low eight bits, so 300 would become 44. Here its mask is
    // all ones and the lane becomes 255.
    static W Saturate(W v) {
        const W over = Cast<W>(v > 255);
        return (v & ~over) | (over & 255);
    }
    // A byte that wrapped is smaller than either addend: 200 + 100 gives 44, below 200, and the
    // all-ones mask turns it into 255.
    static Px AddSat(Px a, Px b) {
        const Px sum = a + b;
        return sum | Cast<Px>(sum < a);
    }
    static Px AndPx(Px a, Px b) { return a & b; }
    static W Mul(W a, W b) { return a * b; }
    // (t * 257) >> 16 without wider lanes: t + t / 256 has the same whole part over 256.
    static W MulHigh257(W t) { return (t + (t >> 8)) >> 8; }
    static W Add(W a, W b) { return a + b; }
    static W Sub(W a, W b) { return a - b; }
    static W And(W a, W b) { return a & b; }
    static W Or(W a, W b) { return a | b; }
    static W Splat16(uint16_t v) { return W{} + v; }
    // Alpha is the top byte of a little-endian pixel, hence lanes 3 and 7.
    static W AlphaOf(W v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }
    // The AND keeps a top byte of 255 only if all four alphas are 255.
    static bool AllOpaque(Px v) {
        const U32x4 p = Cast<U32x4>(v);
        return ((p[0] & p[1] & p[2] & p[3]) >> 24) == 255;
    }
    static bool AllClear(Px v) {
        const U32x4 p = Cast<U32x4>(v);
        return ((p[0] | p[1] | p[2] | p[3]) >> 24) == 0;
    }
};

// With no Pick, LoadFirst, Over or QuadOffsets in these operations, Wide takes its general
// branches for them.
constexpr RowSet kPortable = Wide<PortableOps>::Make();

}  // namespace

const RowSet& PortableRows() { return kPortable; }

}  // namespace engine::pixel_rows
