#pragma once
// One convex piece of a collider, in its body's frame and in the scene's units. Colliders describe
// themselves as a list of these; the physics world turns them into the library's shapes.
#include <array>

#include "engine/core/Math.h"

namespace engine {

struct ColliderShape {
    // The most corners one convex piece may have (the physics library's own limit).
    static constexpr int kMaxPoints = 8;

    enum class Kind { Circle, Polygon, Segment };
    Kind kind = Kind::Circle;
    Vec2 center{};  // circle
    float radius = 0;
    std::array<Vec2, kMaxPoints> points{};  // polygon: convex, counter-clockwise; segment: two ends
    int count = 0;

    static ColliderShape Circle(Vec2 center, float radius);
    static ColliderShape Segment(Vec2 a, Vec2 b);

    // Equal up to `tolerance` in every coordinate, so that rounding in the transforms of a moving
    // body does not rebuild its shapes every step.
    bool NearlyEquals(const ColliderShape& other, float tolerance) const;
};

}  // namespace engine
