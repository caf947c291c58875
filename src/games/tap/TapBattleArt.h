#pragma once
// The pictures of the Tap Battle board, painted once per run.
#include "engine/render/Sprite.h"

namespace tap_art {

constexpr int kTileImageW = 92;  // the tile's body is 76 x 54 in the middle, the rest is glow
constexpr int kTileImageH = 70;

// A tile: -1 nobody's, 0 Red's, 1 Blue's (owned tiles glow in the team colour).
engine::Sprite Tile(int owner);
engine::Sprite BoardFrame();
// A light streak, bright at its leading edge: Red's flies up (bright at the top), Blue's down.
engine::Sprite LightLine(int team);
engine::Sprite Spark();
engine::Sprite Flash();
engine::Sprite Shard();
engine::Sprite HowToPlay();

}  // namespace tap_art
