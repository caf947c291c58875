#pragma once
// Resizing a picture by area averaging, for drawing it at a size other than its own without the
// dropped pixels of nearest-pixel stretching.
#include <cstdint>

namespace engine {

// Resizes the sw x sh picture at `src` (0xAARRGGBB straight alpha, `pitch` pixels a row) to dw x dh
// into `dst` (tightly packed). Each result pixel averages the source area under it, in premultiplied
// colour so that see-through pixels lend no colour to their neighbours. When the picture shrinks (or
// keeps its size) either way and `pitch` is `sw`, `dst` may be `src` itself: every source row is read
// before a result row reaches it.
void ResampleArea(const uint32_t* src, int sw, int sh, int pitch, uint32_t* dst, int dw, int dh);

}  // namespace engine
