#pragma once
// The colours of the table (LOOK.md): every picture and label takes its colours from here.
#include "engine/core/Math.h"

namespace art {

using engine::Color;

namespace palette {
constexpr Color Navy = Color::Hex(0x1B2340);      // the background
constexpr Color PlayArea = Color::Hex(0x263156);  // the lighter middle of the table
constexpr Color Red = Color::Hex(0xE8454A);
constexpr Color RedLight = Color::Hex(0xFF8A80);
constexpr Color RedDark = Color::Hex(0xA52A2F);
constexpr Color Blue = Color::Hex(0x2F7DE1);
constexpr Color BlueLight = Color::Hex(0x82B1FF);
constexpr Color BlueDark = Color::Hex(0x1F4F99);
constexpr Color Neutral = Color::Hex(0xE9ECF5);  // tiles and panels
constexpr Color NeutralLine = Color::Hex(0x9AA3B5);
constexpr Color Gold = Color::Hex(0xFFC93C);  // wins and points
constexpr Color White{1, 1, 1, 1};
constexpr Color TextOutline{0.08f, 0.1f, 0.2f, 1};
}  // namespace palette

// Teams as the pictures know them: 0 Red (bottom edge), 1 Blue (top edge).
constexpr int kRedTeam = 0;
constexpr int kBlueTeam = 1;
constexpr Color TeamColor(int team) { return team == kBlueTeam ? palette::Blue : palette::Red; }
constexpr Color TeamLight(int team) { return team == kBlueTeam ? palette::BlueLight : palette::RedLight; }
constexpr Color TeamDark(int team) { return team == kBlueTeam ? palette::BlueDark : palette::RedDark; }

// A colour made lighter (amount > 0, towards white) or darker (amount < 0, towards black).
constexpr Color Shade(Color c, float amount) {
    if (amount >= 0)
        return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    return {c.r * (1 + amount), c.g * (1 + amount), c.b * (1 + amount), c.a};
}
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace art
