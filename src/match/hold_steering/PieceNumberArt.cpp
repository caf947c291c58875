/*
 * Draws a digit as one continuous line through a short list of points. The points lie in a unit
 * box and are scaled to the box asked for, so one table serves every size. The thickness is not
 * scaled with them and has to be chosen to suit the box.
 */
#include "match/hold_steering/PieceNumberArt.h"

#include <array>
#include <vector>

namespace {
using engine::Vec2;

// Each digit as strokes in a unit box, y down.
const std::array<std::vector<Vec2>, 6> kDigits{{
    {{0.28f, 0.24f}, {0.56f, 0.05f}, {0.56f, 0.95f}},
    {{0.16f, 0.26f},
     {0.32f, 0.08f},
     {0.68f, 0.07f},
     {0.85f, 0.26f},
     {0.8f, 0.46f},
     {0.16f, 0.94f},
     {0.88f, 0.94f}},
    {{0.16f, 0.08f},
     {0.84f, 0.08f},
     {0.46f, 0.43f},
     {0.78f, 0.52f},
     {0.86f, 0.74f},
     {0.68f, 0.93f},
     {0.32f, 0.93f},
     {0.13f, 0.8f}},
    {{0.66f, 0.95f}, {0.66f, 0.05f}, {0.1f, 0.68f}, {0.9f, 0.68f}},
    {{0.84f, 0.07f},
     {0.24f, 0.07f},
     {0.18f, 0.46f},
     {0.58f, 0.39f},
     {0.84f, 0.58f},
     {0.8f, 0.84f},
     {0.52f, 0.95f},
     {0.16f, 0.86f}},
    {{0.78f, 0.1f},
     {0.46f, 0.05f},
     {0.22f, 0.32f},
     {0.16f, 0.68f},
     {0.34f, 0.94f},
     {0.68f, 0.93f},
     {0.85f, 0.72f},
     {0.72f, 0.5f},
     {0.42f, 0.46f},
     {0.18f, 0.62f}},
}};
}  // namespace

void PaintPieceNumber(engine::Painter& p, int digit, engine::Rect box, float thickness, engine::Color color) {
    // Any other digit paints nothing, which also keeps digit - 1 inside the table.
    if (digit < 1 || digit > 6) return;
    std::vector<Vec2> pts;
    // Width and height scale separately, so a box that is not square stretches the digit. With
    // box.x 10 and width 20, u.x 0.5 lands on 20.
    for (Vec2 u : kDigits[static_cast<size_t>(digit - 1)])
        pts.push_back({box.x + u.x * box.width, box.y + u.y * box.height});
    p.Polyline(pts, thickness, false, color);
}
