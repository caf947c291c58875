/*
 * Maps a rectangle through a transform to four screen corners, boxes them, and rounds that box to
 * whole pixels.
 */
#include "engine/render/ScreenQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenQuad ToScreen(Rect local, const Affine& m) {
    ScreenQuad q{
        {m.Apply({local.x, local.y + local.height}), m.Apply({local.x + local.width, local.y + local.height}),
         m.Apply({local.x + local.width, local.y}), m.Apply({local.x, local.y})},
        0,
        0,
        0,
        0};
    // The box starts from a real corner, not from zero, which would stretch it to the screen's
    // origin.
    q.x0 = q.x1 = q.corners[0].x;
    q.y0 = q.y1 = q.corners[0].y;
    for (const Vec2& p : q.corners) {
        q.x0 = std::min(q.x0, p.x);
        q.x1 = std::max(q.x1, p.x);
        q.y0 = std::min(q.y0, p.y);
        q.y1 = std::max(q.y1, p.y);
    }
    return q;
}

PixelRect Bounding(PixelRect a, PixelRect b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The width is the distance between rounded edges: 10.4 to 20.6 gives 10 and 21, so 11, though the
// length 10.2 alone would round to 10.
PixelRect ScreenQuad::Pixels() const {
    const long dx = std::lround(x0), dy = std::lround(y0);
    return {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(std::lround(x1) - dx),
            static_cast<int>(std::lround(y1) - dy)};
}

}  // namespace engine
