#pragma once
// Nine-slice layout: a picture's corners keep their size, its edges stretch one way and its middle
// both ways, so one small rounded panel serves every panel size.
#include <array>

#include "engine/core/Math.h"

namespace engine {

struct SlicePiece {
    Rect local;   // in the element's frame (y up)
    Rect source;  // picture pixels (y down)
};

// Splits `dst` for a w x h picture with `border` pixels (left, bottom, right, top), one picture pixel
// being `unitsPerPixel` frame units. Borders wider than the rectangle shrink in proportion. Returns the
// number of pieces written (empty rows and columns are left out).
int NineSlice(Rect dst, int w, int h, const int border[4], float unitsPerPixel,
              std::array<SlicePiece, 9>& out);

inline bool HasBorder(const int border[4]) {
    return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
}

}  // namespace engine
