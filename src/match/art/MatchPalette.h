#pragma once
// The table's colours, as the match screens use them.
#include "engine/core/Math.h"

namespace match_palette {
using engine::Color;
constexpr Color kNavy = Color::Hex(0x1B2340);
constexpr Color kPlayArea = Color::Hex(0x232D52);
constexpr Color kRed = Color::Hex(0xE8454A);
constexpr Color kRedLight = Color::Hex(0xFF8A80);
constexpr Color kRedDark = Color::Hex(0xA52A2F);
constexpr Color kBlue = Color::Hex(0x2F7DE1);
constexpr Color kBlueLight = Color::Hex(0x82B1FF);
constexpr Color kBlueDark = Color::Hex(0x1F4F99);
constexpr Color kNeutral = Color::Hex(0xE9ECF5);
constexpr Color kNeutralOutline = Color::Hex(0x9AA3B5);
constexpr Color kGold = Color::Hex(0xFFC93C);
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTextOutline{0.08f, 0.1f, 0.2f, 1};

// Team colours by EN_TEAM value: 0 Red, 1 Blue.
constexpr Color TeamColor(int team) { return team == 1 ? kBlue : kRed; }
constexpr Color TeamLight(int team) { return team == 1 ? kBlueLight : kRedLight; }
constexpr Color TeamDark(int team) { return team == 1 ? kBlueDark : kRedDark; }
}  // namespace match_palette
