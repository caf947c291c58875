#pragma once
// Where the Color Darts board lies, in canvas units around the board's centre, and how it moves. The
// scene builder places everything by these values; the seats' bots read them to tell which tile a
// launcher faces.
#include <array>

namespace color_darts {

inline constexpr int kTileCount = 30;
inline constexpr float kTileDegrees = 360.f / kTileCount;

// The physics world counts 100 canvas units as a metre, so a launcher of radius 50 is a 1 m body.
inline constexpr float kUnitsPerMetre = 100;

// The ring of tiles: tile i is centred on the ring's own angle i * 12 degrees (counter-clockwise from
// the right). It clears the pause button at the middle of the left edge.
inline constexpr float kRingInnerRadius = 140;
inline constexpr float kRingOuterRadius = 222;
inline constexpr float kRingMidRadius = (kRingInnerRadius + kRingOuterRadius) / 2;
// How far the middle of a tile's trigger area stands out beyond the ring's edge.
inline constexpr float kTilePeak = 12;
// Launchers always fire straight at the centre, so the ring turns under them (counter-clockwise) to
// bring a new tile in front of every shot.
inline constexpr float kRingDegreesPerSecond = 30;

// The "Center" trigger in the middle of the ring, where a flying launcher is sent home.
inline constexpr float kCenterRadius = 30;

// Launcher homes on a circle outside the ring, Red's at the bottom and Blue's at the top, each side's
// spread evenly about the middle for its team size. A home lies further out than the tiles' peaks plus
// the largest launcher radius (50), so a launcher at home never touches a tile.
//
// The ring turns one way only, so a tile painted by one side reaches the other side's launchers after a
// time that depends on where they sit. With both sides spread symmetrically about the middle, neither
// side meets the other's fresh paint sooner than the other does.
inline constexpr float kHomeRadius = 300;
// Degrees of each seat's home by team size (index 0 for a team of one), in player order: Red 1, 2, 3
// from Red's left; Blue 4, 5, 6 from Blue's left. A side of two uses the last two of Blue's.
inline constexpr std::array<std::array<float, 3>, 3> kRedHomeDegrees{
    {{270, 0, 0}, {255, 285, 0}, {240, 270, 300}}};
inline constexpr std::array<std::array<float, 3>, 3> kBlueHomeDegrees{
    {{0, 0, 90}, {0, 75, 105}, {60, 90, 120}}};
// Red's side of three against Blue's two (five players) paints two tiles a hit where Blue paints three.
// Seated 30 degrees apart its launchers often repaint what a neighbour has just painted, and equal
// players win only about a third of the matches; 50 degrees apart each meets more fresh tiles, and they
// win about half.
inline constexpr std::array<float, 3> kRedHomeDegreesThreeAgainstTwo{220, 270, 320};
// Where each launcher is placed in the scene before its side's size is known: the six-seat layout.
inline constexpr std::array<float, 6> kHomeDegrees{240, 270, 300, 60, 90, 120};

// A shot is an impulse of 200 on a 0.3 body: 667 units per second, slowed by drag to reach the centre
// about half a second later, well inside the launcher's 1 s cooldown.
inline constexpr float kLauncherMass = 0.3f;
inline constexpr float kLauncherDrag = 1;

// Collision layers: launchers meet only the board's trigger areas, never one another.
inline constexpr int kLauncherLayer = 1;
inline constexpr int kTargetLayer = 2;

}  // namespace color_darts
