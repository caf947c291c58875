#pragma once
// Where a rectangle of an element's frame lands on the screen: its four corners and the box around
// them. Pictures and plain fills share it, so both are culled and rounded alike.
#include "engine/core/Math.h"
#include "engine/render/PixelBlitter.h"

namespace engine {

struct ScreenQuad {
    Vec2 corners[4];  // clockwise from the rectangle's top-left (the frame's top is its largest y)
    float x0, y0, x1, y1;

    // Whether it lies wholly outside a screen of `screen` pixels.
    bool OffScreen(Vec2 screen) const { return x1 <= 0 || y1 <= 0 || x0 >= screen.x || y0 >= screen.y; }
    // The box in whole pixels. Rounding both edges keeps neighbouring slices seamless and a picture
    // drawn at its own size unscaled.
    PixelRect Pixels() const;
};

// The smallest rectangle holding both (an empty one holds nothing).
PixelRect Bounding(PixelRect a, PixelRect b);

// `local` through `localToScreen`.
ScreenQuad ToScreen(Rect local, const Affine& localToScreen);

}  // namespace engine
