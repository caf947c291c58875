#pragma once
// What stands on the track, in world units: the lines across the lane (checkpoints, finish line and
// each player's two barriers), the start grid and the two trigger pads.
//
// Laps run counter-clockwise from the finish line on the right straight: check1 at the top, check2
// half way down the left straight, check3 at the bottom, check4 just before the right straight. The A
// barrier stands across the lane behind the grid, before check4, and holds a car that turns back over
// the finish line (it is up from check4 until check2, when the car is far away); the B barrier stands
// just past the finish line, and holds a car that drives backwards round the top towards the line from
// the far side (up from check2 until check4). Each one is placed so that the car that raises it has
// long passed its spot.
#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "games/race/RaceTrack.h"

namespace race_layout {

inline const race_track::Gate kGoalGate = race_track::StraightGate(0.6f, true);
inline const std::array<race_track::Gate, 4> kCheckGates{
    race_track::CurveGate(90, true), race_track::StraightGate(0, false), race_track::CurveGate(-90, false),
    race_track::CurveGate(-10, false)};
inline const race_track::Gate kKabeAGate = race_track::CurveGate(-40, false);
inline const race_track::Gate kKabeBGate = race_track::CurveGate(5, true);
// Lines reach this far into the walls on both sides, so that no car slips past an end.
inline constexpr float kGateOverlap = 0.1f;
inline constexpr float kGateThickness = 0.08f;

struct StartSlot {
    const char* car;
    int playerNum;
    engine::Vec2 position;  // every car starts nose up the right straight
};
// Rows of two behind the finish line; the first team's car takes the inside on alternate rows.
inline constexpr std::array<StartSlot, 6> kStartSlots{{
    {"R1", 1, {1.48f, 0.15f}},
    {"B1", 6, {2.02f, 0.15f}},
    {"B2", 5, {1.48f, -0.3f}},
    {"R2", 2, {2.02f, -0.3f}},
    {"R3", 3, {1.48f, -0.75f}},
    {"B3", 4, {2.02f, -0.75f}},
}};

// Laps count per team, two for each of its cars, so a side of two cars against one (three players) or of
// three against two (five players) waits for its slowest car: from the grid above, which seats the
// teams in turn as even sides need, equal drivers of the bigger side win only about a third of the
// matches. At those counts the bigger side fills the grid from the front and the smaller side starts
// behind it, each car on one of the grid's places; then equal drivers win about half.
struct GridPlace {
    const char* car;
    engine::Vec2 position;
};
inline constexpr std::array<GridPlace, 3> kThreePlayerGrid{{
    {"R1", {1.48f, 0.15f}},
    {"R2", {2.02f, 0.15f}},
    {"B1", {1.48f, -0.75f}},
}};
inline constexpr std::array<GridPlace, 5> kFivePlayerGrid{{
    {"R1", {1.48f, 0.15f}},
    {"R2", {2.02f, 0.15f}},
    {"R3", {1.48f, -0.3f}},
    {"B1", {2.02f, -0.3f}},
    {"B2", {1.48f, -0.75f}},
}};

// Where the car of `slot` starts at `playerCt` players.
inline engine::Vec2 StartPositionOf(const StartSlot& slot, int playerCt) {
    const auto find = [&slot](const auto& grid) {
        for (const GridPlace& place : grid)
            if (std::string_view(place.car) == slot.car) return place.position;
        return slot.position;  // a car not in play keeps its place
    };
    if (playerCt == 3) return find(kThreePlayerGrid);
    if (playerCt == 5) return find(kFivePlayerGrid);
    return slot.position;
}

inline constexpr engine::Vec2 kBoostCentre{-1.6f, 0.45f};
inline constexpr engine::Vec2 kBoostSize{0.44f, 0.5f};
// Near the outer wall of the top curve, off the quick line round it.
inline const engine::Vec2 kSpinCentre{2.0f * -0.70710678f, race_track::kCurveCentreY + 2.0f * 0.70710678f};
inline constexpr float kSpinRadius = 0.17f;

}  // namespace race_layout
