#pragma once
// The pictures of the Color Darts board, painted once per run. Sizes are pixels, which are canvas units
// on the 640 x 1136 design.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace darts_art {

// A tile is drawn standing up: its outer edge at the top, the ring's centre below the picture. The
// picture's middle lies on the ring's middle radius.
constexpr int kTileImageW = 52;
constexpr int kTileImageH = 90;
// A tile: -1 nobody's, 0 Red's, 1 Blue's.
engine::Sprite Tile(int owner);
// What a tile shows while a team holds it: the team's mark on a soft glow (triangle Red, circle Blue).
constexpr int kTileMarkSize = 34;
engine::Sprite TileMark(int team);

// A dart pointing up, for a launcher of collider radius `radius`; its picture is DartSize(radius).
engine::Vec2 DartSize(float radius);
engine::Sprite Dart(int team, float radius);
// One piece of the dart's trail, a soft streak fading towards its tail (the bottom).
engine::Sprite Trail(int team);
// The launcher's socket at its home, drawn under the dart.
engine::Sprite LauncherBase(int team);

// The centre target inside the ring.
constexpr int kCenterImage = 250;
engine::Sprite CenterTarget();
// The flash at the centre on every hit.
engine::Sprite HitFlash();
engine::Sprite HitRing();

engine::Sprite HowToPlay();

}  // namespace darts_art
