/*
 * Converts between positions and distances along a stadium-shaped loop, and builds the lines
 * across the lane. DistanceAt and PointAt must cut the loop into the same four stretches in the
 * same order: right straight, top, left straight, bottom.
 */
#include "games/race/RaceTrack.h"

#include <cmath>

namespace race_track {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kStraight = 2 * kCurveCentreY;
}  // namespace

float Loop::Length() const { return 2 * kStraight + 2 * kPi * radius_; }

float Loop::DistanceAt(engine::Vec2 p) const {
    // At radius 1.6, (-1.6, 0) gives 2.1 + 5.03 + 1.05 = 8.18, and PointAt(8.18) leads back there.
    // A sideways offset from the loop doesn't count.
    const float half = kPi * radius_;
    if (p.y > kCurveCentreY) {
        const float a = std::atan2(p.y - kCurveCentreY, p.x);  // 0 to pi over the top
        return kStraight + a * radius_;
    }
    if (p.y < -kCurveCentreY) {
        const float a = std::atan2(p.y + kCurveCentreY, p.x);  // -pi to 0 under the bottom
        return 2 * kStraight + half + (a + kPi) * radius_;
    }
    if (p.x >= 0) return p.y + kCurveCentreY;
    return kStraight + half + (kCurveCentreY - p.y);
}

engine::Vec2 Loop::PointAt(float distance) const {
    const float length = Length();
    float s = std::fmod(distance, length);
    // fmod keeps the sign, so a negative distance is moved up by one lap.
    if (s < 0) s += length;
    const float half = kPi * radius_;
    if (s < kStraight) return {radius_, s - kCurveCentreY};
    s -= kStraight;
    if (s < half) {
        const float a = s / radius_;
        return {radius_ * std::cos(a), kCurveCentreY + radius_ * std::sin(a)};
    }
    s -= half;
    if (s < kStraight) return {-radius_, kCurveCentreY - s};
    s -= kStraight;
    const float a = kPi + s / radius_;
    return {radius_ * std::cos(a), -kCurveCentreY + radius_ * std::sin(a)};
}

Gate StraightGate(float y, bool right) {
    const float side = right ? 1.f : -1.f;
    return {{side * kInnerRadius, y}, {side * kOuterRadius, y}};
}

// Degrees count from +x about either centre, so bottom gates take negative angles.
Gate CurveGate(float degrees, bool top) {
    const float a = degrees * engine::kDegToRad;
    const engine::Vec2 c{0, top ? kCurveCentreY : -kCurveCentreY};
    const engine::Vec2 dir{std::cos(a), std::sin(a)};
    return {c + dir * kInnerRadius, c + dir * kOuterRadius};
}

}  // namespace race_track
