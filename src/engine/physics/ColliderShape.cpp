/*
 * Builds circle and segment pieces and compares pieces within a tolerance. Fields a kind does not
 * use keep their defaults.
 */
#include "engine/physics/ColliderShape.h"

#include <cmath>

namespace engine {

ColliderShape ColliderShape::Circle(Vec2 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Segment(Vec2 a, Vec2 b) {
    ColliderShape s;
    s.kind = Kind::Segment;
    s.points[0] = a;
    s.points[1] = b;
    s.count = 2;
    return s;
}

namespace {
// The limit is inclusive, and a NaN on either side gives false, so such a shape never matches.
bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
bool Near(Vec2 a, Vec2 b, float tolerance) { return Near(a.x, b.x, tolerance) && Near(a.y, b.y, tolerance); }
}  // namespace

// Corners are compared index by index: the same polygon listed from another starting corner counts
// as different.
bool ColliderShape::NearlyEquals(const ColliderShape& other, float tolerance) const {
    if (kind != other.kind || count != other.count) return false;
    if (kind == Kind::Circle)
        return Near(center, other.center, tolerance) && Near(radius, other.radius, tolerance);
    for (int i = 0; i < count; ++i)
        if (!Near(points[i], other.points[i], tolerance)) return false;
    return true;
}

}  // namespace engine
