#pragma once
// The table's colours as the match screens name them: the shared palette of art/.
#include "art/Palette.h"

namespace match_palette {
using engine::Color;
constexpr Color kNavy = art::palette::Navy;
constexpr Color kPlayArea = art::palette::PlayArea;
constexpr Color kRed = art::palette::Red;
constexpr Color kRedLight = art::palette::RedLight;
constexpr Color kRedDark = art::palette::RedDark;
constexpr Color kBlue = art::palette::Blue;
constexpr Color kBlueLight = art::palette::BlueLight;
constexpr Color kBlueDark = art::palette::BlueDark;
constexpr Color kNeutral = art::palette::Neutral;
constexpr Color kNeutralOutline = art::palette::NeutralLine;
constexpr Color kGold = art::palette::Gold;
constexpr Color kWhite = art::palette::White;
constexpr Color kTextOutline = art::palette::TextOutline;

// Team colours by EN_TEAM value: 0 Red, 1 Blue.
constexpr Color TeamColor(int team) { return art::TeamColor(team); }
constexpr Color TeamLight(int team) { return art::TeamLight(team); }
constexpr Color TeamDark(int team) { return art::TeamDark(team); }
}  // namespace match_palette
