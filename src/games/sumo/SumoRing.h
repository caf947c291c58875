#pragma once
// Where the ring lies, in world units (1 unit is 100 design units on screen): a round ring of sand in
// the middle of the table between the two rows of pads, its centre the origin of the discs' frame.
// Red starts on the bottom half, Blue on the top.
#include <array>

namespace sumo_ring {

inline constexpr float kRingRadius = 2.35f;
// A disc whose centre is farther than this from the ring's centre is out.
inline constexpr float kOutRadius = kRingRadius;
// The starting arc: how far from the centre, and the angle between neighbours on it.
inline constexpr float kStartRadius = 1.5f;
inline constexpr float kStartSpread = 38;  // degrees

// The physics world's scale: discs of about a metre.
inline constexpr float kUnitsPerMetre = 0.5f;

inline constexpr float kDiscRadius = 0.3f;  // at scale 1
inline constexpr float kDiscBounce = 0.6f;
inline constexpr float kDiscDrag = 4;  // a released disc slides MoveSpeed / kDiscDrag units

// Each disc's size class: 0 the normal disc, 1 a team of two against three, 2 a single disc against
// two. The smaller team's discs are larger and heavier, so that a bout of uneven teams is fair.
struct SizeClass {
    float scale;
    float speed;  // dash speed, units per second
    float mass;
};
inline constexpr std::array<SizeClass, 3> kSizes{{{1, 2.6f, 8}, {1.25f, 2.9f, 22}, {1.6f, 3.7f, 96}}};

inline constexpr float kSpinSpeed = 180;    // degrees per second while the pad is up
inline constexpr float kOutSeconds = 0.4f;  // an out disc shrinks and fades this long
inline constexpr float kBoutSeconds = 20;
inline constexpr float kBreakSeconds = 1.5f;  // between a bout's end and the next
inline constexpr int kBoutsToWin = 3;

}  // namespace sumo_ring
