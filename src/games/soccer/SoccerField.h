#pragma once
// Where the pitch lies, in world units (1 unit is 100 design units on screen): an upright rectangle
// between the two rows of pads with its corners cut off, Red's goal at the bottom end and Blue's at the
// top. The ball's spot is the field's origin, the parent frame of the ball and the pieces.
#include <array>

#include "engine/core/Math.h"

namespace soccer_field {

inline constexpr float kHalfWidth = 2.3f;
inline constexpr float kHalfLength = 3.25f;  // to the end lines
inline constexpr float kCorner = 0.6f;       // how much of each side the cut corners take
inline constexpr float kGoalHalfWidth = 0.9f;
inline constexpr float kGoalDepth = 0.42f;

// The physics world's scale: pieces and ball of about a metre, the pitch about ten metres long.
inline constexpr float kUnitsPerMetre = 0.5f;

inline constexpr float kBallRadius = 0.16f;
inline constexpr float kPieceRadius = 0.22f;  // at scale 1

// The pitch's outline, counter-clockwise from the bottom end line's left goal post.
inline constexpr std::array<engine::Vec2, 8> kCorners{{
    {-kHalfWidth + kCorner, -kHalfLength},
    {kHalfWidth - kCorner, -kHalfLength},
    {kHalfWidth, -kHalfLength + kCorner},
    {kHalfWidth, kHalfLength - kCorner},
    {kHalfWidth - kCorner, kHalfLength},
    {-kHalfWidth + kCorner, kHalfLength},
    {-kHalfWidth, kHalfLength - kCorner},
    {-kHalfWidth, -kHalfLength + kCorner},
}};

// The goal that `end` (+1 top, -1 bottom) holds: where its mouth meets the end line.
inline constexpr float GoalLineY(int end) { return static_cast<float>(end) * kHalfLength; }

}  // namespace soccer_field
