#pragma once
// How a picture lies on the screen when its edges stay on the screen's axes: turned by a multiple of
// 90 degrees and perhaps mirrored. Such pictures are drawn as plain blits, many times faster than a
// rotated quad: on a graphics card from a texture turned the same way, in software turned as they are
// drawn.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct Orientation {
    bool swap = false;   // picture columns run along the screen's y axis (a quarter turn)
    bool flipX = false;  // after the swap: mirrored left to right on the screen
    bool flipY = false;  // after the swap: mirrored top to bottom on the screen

    int Index() const { return (swap ? 4 : 0) | (flipX ? 2 : 0) | (flipY ? 1 : 0); }
    bool Identity() const { return Index() == 0; }
    static constexpr int kCount = 8;
};

// For a matrix from an element's frame (y up, the picture's top row at the largest y) to screen pixels
// (y down): the orientation when the picture stays axis-aligned, none when it is freely rotated.
std::optional<Orientation> AxisOrientation(const Affine& localToScreen);

// Size of a w x h picture once turned.
inline int OrientedWidth(int w, int h, Orientation o) { return o.swap ? h : w; }
inline int OrientedHeight(int w, int h, Orientation o) { return o.swap ? w : h; }
// Where a rectangle of picture pixels (y down) lands in the turned copy.
Rect OrientRect(Rect src, int w, int h, Orientation o);
// Writes the turned copy of a w x h picture (`srcPitch` pixels a row) into `dst` (tightly packed).
void OrientPixels(const uint32_t* src, int w, int h, int srcPitch, Orientation o, uint32_t* dst);

}  // namespace engine
