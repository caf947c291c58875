#pragma once
// The table picture the hold-steered games (Race, Soccer, Sumo Ring) paint their board on: the whole
// space between the pads, one world picture of kTableSize units at kTablePixelsPerUnit, on felt.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace table_art {

inline constexpr engine::Vec2 kTableSize{6.4f, 7.92f};
inline constexpr float kTablePixelsPerUnit = 100;

// World units (the table's centre at the origin, y up) to the table picture's pixels (y down).
engine::Vec2 Px(engine::Vec2 w);
float Len(float units);

// The table picture, painted once per run and cached as `name`: the felt (the play area's colour with a
// faint grid), then the game's board by `paintBoard`.
engine::Sprite FeltTable(const std::string& name, const std::function<void(engine::Painter&)>& paintBoard);

}  // namespace table_art
