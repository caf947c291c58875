#pragma once
// Where the track lies, in world units (1 unit is 100 design units on screen): a stadium-shaped loop
// standing upright between the two rows of pads, two straights joined by half circles. The cars lap it
// counter-clockwise: up the right straight, over the top, down the left straight and round the bottom.
// The scene is built from these figures and the computer players steer by them.
#include "engine/core/Math.h"

namespace race_track {

// The half circles' centres are (0, +-kCurveCentreY).
inline constexpr float kCurveCentreY = 1.05f;
inline constexpr float kOuterRadius = 2.3f;
inline constexpr float kInnerRadius = 1.2f;
inline constexpr float kMidRadius = (kOuterRadius + kInnerRadius) / 2;

// The physics world's scale: cars of about half a metre, the track about 9 metres across.
inline constexpr float kUnitsPerMetre = 0.5f;

// A loop of the same shape at `radius` from the curves' centres (the middle of the lane at kMidRadius).
class Loop {
  public:
    explicit Loop(float radius) : radius_(radius) {}

    float Length() const;
    // How far along the loop (from the bottom of the right straight, counter-clockwise) the point of
    // the loop nearest `p` lies.
    float DistanceAt(engine::Vec2 p) const;
    // The point `distance` along the loop; any distance, the loop repeats.
    engine::Vec2 PointAt(float distance) const;

  private:
    float radius_;
};

// Where a checkpoint's line crosses the lane: the angle about the nearer curve's centre (degrees,
// counter-clockwise from +x), or for a straight the height at which it crosses.
struct Gate {
    engine::Vec2 inner;  // on the infield wall
    engine::Vec2 outer;  // on the outer wall
};
// A line across the right (x > 0) or left straight at height y.
Gate StraightGate(float y, bool right);
// A line across a curve along the radius at `degrees` about the top (y > 0) or bottom curve's centre.
Gate CurveGate(float degrees, bool top);

}  // namespace race_track
