#pragma once
// The innermost loops of the software drawing: a row of pixels put onto a row of the picture. One set
// is plain C++, one uses the compiler's vector types, both run everywhere; the wider sets use the
// vector instructions of x86-64 and are built each in its own file for its own instruction set. Every
// set gives exactly the same pixels.
#include <cstdint>

#include "engine/render/PixelBlitter.h"

namespace engine::pixel_rows {

// Where a row's source pixels lie.
enum class RowSource {
    Forward,   // d[i] gets s[i]
    Reversed,  // d[i] gets s[-i]: a picture mirrored left to right
    Same,      // d[i] gets s[0]: one colour
};
constexpr int kSourceCount = 3;
constexpr int kBlendCount = 3;

// n pixels from s onto d, each source pixel first multiplied by the modulation where the row has one.
using RowFn = void (*)(uint32_t* d, const uint32_t* s, int n, Modulation m);

// n pixels from s[at[0]], s[at[1]] ... onto d: a row of a resized or quarter-turned picture.
using GatherFn = void (*)(uint32_t* d, const uint32_t* s, const int32_t* at, int n, Modulation m);

// The same along one row of a picture (at most `limit` pixels readable from s), the offsets growing
// or shrinking by at most one a pixel where the picture is resized larger: loaded a block at a time
// where the loops can.
// Only the stretches [runs[2k], runs[2k + 1]) of the row's columns, k < count, are drawn.
using NearbyFn = void (*)(uint32_t* d, const uint32_t* s, const int32_t* at, const int32_t* runs, int count,
                          int limit, Modulation m);

// A screen row across a freely turned picture: where its pixel centres fall across (s) and down (t)
// the picture, 0 to 1 inside it, at the row's first column and per column.
struct QuadRow {
    float s0, t0, dsdx, dtdx;
    int pw, ph, pitch;  // the picture's size and pitch in pixels
};
// The offsets (v * pitch + u) in the picture of columns x to x + n - 1 of the row; `at` has room for n
// rounded up to a whole 8, which the loops may fill.
using QuadFn = void (*)(int32_t* at, int x, int n, const QuadRow& q);

struct RowSet {
    RowFn fn[kSourceCount][kBlendCount][2];  // [source][blend][modulated]
    GatherFn gather[kBlendCount][2];         // [blend][modulated]
    NearbyFn nearby[kBlendCount][2];         // [blend][modulated]
    QuadFn quad;
    RowFn Get(RowSource s, PixelBlend b, bool modulated) const {
        return fn[static_cast<int>(s)][static_cast<int>(b)][modulated ? 1 : 0];
    }
    GatherFn Gather(PixelBlend b, bool modulated) const {
        return gather[static_cast<int>(b)][modulated ? 1 : 0];
    }
    NearbyFn Nearby(PixelBlend b, bool modulated) const {
        return nearby[static_cast<int>(b)][modulated ? 1 : 0];
    }
};

// Each set, or nullptr where this build has none. A wide set must only be run where the processor
// has its instructions.
const RowSet& PlainRows();
const RowSet& PortableRows();
const RowSet* Sse2Rows();
const RowSet* Sse41Rows();
const RowSet* Avx2Rows();

}  // namespace engine::pixel_rows
