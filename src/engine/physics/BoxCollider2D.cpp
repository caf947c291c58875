/*
 * Turns the box into one four-cornered polygon in the body's frame, or into nothing when either
 * side is zero or negative.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

namespace engine {

void BoxCollider2D::BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const {
    if (size().x <= 0 || size().y <= 0) return;
    const float hx = size().x * 0.5f, hy = size().y * 0.5f;
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.count = 4;
    // Corners run counter-clockwise before the transform: size (2, 4) at offset (1, 0) gives (0,
    // -2), (2, -2), (2, 2), (0, 2).
    s.points[0] = toBody.Apply({offset().x - hx, offset().y - hy});
    s.points[1] = toBody.Apply({offset().x + hx, offset().y - hy});
    s.points[2] = toBody.Apply({offset().x + hx, offset().y + hy});
    s.points[3] = toBody.Apply({offset().x - hx, offset().y + hy});
    // A mirrored object turns the corners clockwise; polygons must run counter-clockwise.
    if (toBody.a * toBody.d - toBody.b * toBody.c < 0) std::reverse(s.points.begin(), s.points.begin() + 4);
    out.push_back(s);
}

}  // namespace engine
