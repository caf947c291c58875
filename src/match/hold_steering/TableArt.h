#pragma once
// The table picture the hold-steered games (Race, Soccer, Sumo Ring) paint their board on: the whole
// space between the pads, one world picture of kTableSize units at kTablePixelsPerUnit, on felt.
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace table_art {

inline constexpr engine::Vec2 kTableSize{6.4f, 7.92f};
inline constexpr float kTablePixelsPerUnit = 100;

// World units (the table's centre at the origin, y up) to the table picture's pixels (y down).
engine::Vec2 Px(engine::Vec2 w);
float Len(float units);

// The felt under the board: the play area's colour with a faint grid.
void PaintFelt(engine::Painter& p);

}  // namespace table_art
