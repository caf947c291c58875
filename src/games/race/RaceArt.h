#pragma once
// The pictures of the Race table, painted once per run.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "match/hold_steering/TableArt.h"

namespace race_art {

// The whole table between the pads with the track on it, one picture for the world's background:
// kTableSize world units at kTablePixelsPerUnit.
inline constexpr engine::Vec2 kTableSize = table_art::kTableSize;
inline constexpr float kTablePixelsPerUnit = table_art::kTablePixelsPerUnit;
engine::Sprite Table();

// A car seen from above, nose up, in its team's colour with its player's number and the team mark.
inline constexpr engine::Vec2 kCarSize{0.24f, 0.39f};
engine::Sprite Car(int team, int number);

// Effect pieces, white to be tinted.
engine::Sprite Spark();
engine::Sprite Ring();
engine::Sprite Chip();

engine::Sprite HowToPlay();

}  // namespace race_art
