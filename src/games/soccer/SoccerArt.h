#pragma once
// The pictures of the Soccer table, painted once per run.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "match/hold_steering/TableArt.h"

namespace soccer_art {

// The whole table between the pads with the pitch and both goals on it, one picture for the world's
// background: kTableSize world units at kTablePixelsPerUnit.
inline constexpr engine::Vec2 kTableSize = table_art::kTableSize;
inline constexpr float kTablePixelsPerUnit = table_art::kTablePixelsPerUnit;
engine::Sprite Table();

// A round piece in its team's colour, its arrow pointing up (its heading), its player's number and the
// team mark; drawn kPieceSize world units across at scale 1.
inline constexpr float kPieceSize = 0.46f;
engine::Sprite Piece(int team, int number);
engine::Sprite Ball();

// Effect pieces, white to be tinted.
engine::Sprite Spark();
engine::Sprite Ring();
engine::Sprite Glow();
engine::Sprite Chip();

engine::Sprite HowToPlay();

}  // namespace soccer_art
