#pragma once
// The Dome battle table in world units (1 unit = 100 canvas units on the 640 x 1136 design; the physics
// world runs at one unit per metre, so the paddles and balls are 0.3 to 0.7 m and the table 6.4 m long).
// Red defends the end at negative y, Blue the end at positive y; Blue's half is Red's turned half a turn
// about the centre, so every number here is given for Red's end.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace dome_table {

constexpr float kUnitsPerMetre = 1;

// The play field inside the rim.
constexpr float kInnerHalfWidth = 2.46f;
constexpr float kInnerHalfLength = 3.2f;  // centre line to the inside of the end wall
constexpr float kRimWidth = 0.14f;
constexpr float kEndCornerRadius = 0.5f;  // the rounded corners of each goal mouth

// Flipper pairs stand side by side across the table in front of the goal mouth. Seen from Red's seats,
// left to right: pair 2 (player 1's seat), pair 3 (player 2's), pair 1 (player 3's). Blue's are the
// same turned half a turn: pair 6 (player 4), pair 4 (player 5), pair 5 (player 6) from Blue's left.
constexpr float kPivotLineY = -2.6f;
constexpr std::array<float, 3> kPairCentreX{-1.64f, 0.f, 1.64f};
constexpr float kPivotOffset = 0.72f;   // each pair's pivots lie this far either side of its centre
constexpr float kPaddleLength = 0.55f;  // pivot to the centre of the rounded tip
constexpr float kPivotRadius = 0.09f;
constexpr float kTipRadius = 0.05f;
// At rest a paddle slopes down towards its pair's drain; raised it swings up by kSwing.
constexpr float kRestSlope = 30;
constexpr float kSwing = 45;

// The goal's trigger covers the mouth behind the paddles, from here to the end wall.
constexpr float kGoalLineY = -2.95f;

constexpr float kBallRadius = 0.15f;

// Physics layers: paddles meet only balls, so they may swing through the walls and posts they sit in.
constexpr int kBallLayer = 8;
constexpr int kPaddleLayer = 9;
constexpr int kWallLayer = 10;
constexpr int kGoalLayer = 11;

// Where pair n (1 to 6) stands in its own team's frame: 0 left, 1 middle, 2 right as its team sees it.
constexpr int SlotOfPair(int pair) {
    switch (pair) {
        case 2:
        case 6:
            return 0;
        case 3:
        case 4:
            return 1;
        default:
            return 2;
    }
}

// A point given for Red's end, placed at the end of `team` (0 Red, 1 Blue).
constexpr engine::Vec2 AtEnd(int team, engine::Vec2 redPoint) {
    return team == 1 ? engine::Vec2{-redPoint.x, -redPoint.y} : redPoint;
}

// The inside of the rim as one closed line (counter-clockwise): straight sides, rounded corners at both
// ends and a wedge at each outer pivot that turns balls onto the paddle rather than past it.
std::vector<engine::Vec2> WallOutline();
// The diamond between two neighbouring pairs of Red's end, at x = `x`; balls slide off it either way.
std::vector<engine::Vec2> PostOutline(float x);
constexpr std::array<float, 2> kPostX{-0.82f, 0.82f};
// A paddle's outline in its own frame: pivot at the origin, reaching out along +x (left paddle) or -x.
std::vector<engine::Vec2> PaddleOutline(bool left);

}  // namespace dome_table
