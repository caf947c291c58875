#pragma once
// The pictures of the Sumo Ring table, painted once per run.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "match/hold_steering/TableArt.h"

namespace sumo_art {

// The whole table between the pads with the raised platform and the ring of sand on it, one picture
// for the world's background: kTableSize world units at kTablePixelsPerUnit.
inline constexpr engine::Vec2 kTableSize = table_art::kTableSize;
inline constexpr float kTablePixelsPerUnit = table_art::kTablePixelsPerUnit;
engine::Sprite Table();

// A round disc in its team's colour, its arrow pointing up (its heading), its player's number and the
// team mark; drawn kDiscSize world units across at scale 1 (a little more than the body, for the
// arrow).
inline constexpr float kDiscSize = 0.725f;
engine::Sprite Disc(int team, int number);

// Effect pieces, white to be tinted.
engine::Sprite Ring();
engine::Sprite Glow();

engine::Sprite HowToPlay();

}  // namespace sumo_art
