#pragma once
// The menu screens' pictures, painted once per run and shared by every scene that shows them.
// Pictures meant to be tinted (panels, round buttons) are painted in greys so an Image's colour
// gives them their hue; icons carry their own colours.
#include "core/services/GameMode.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace menus {

namespace palette {
constexpr engine::Color Navy = engine::Color::Hex(0x1B2340);
constexpr engine::Color NavyLight = engine::Color::Hex(0x2A3560);
constexpr engine::Color Red = engine::Color::Hex(0xE8454A);
constexpr engine::Color RedLight = engine::Color::Hex(0xFF8A80);
constexpr engine::Color RedDark = engine::Color::Hex(0xA52A2F);
constexpr engine::Color Blue = engine::Color::Hex(0x2F7DE1);
constexpr engine::Color BlueLight = engine::Color::Hex(0x82B1FF);
constexpr engine::Color BlueDark = engine::Color::Hex(0x1F4F99);
constexpr engine::Color Neutral = engine::Color::Hex(0xE9ECF5);
constexpr engine::Color NeutralLine = engine::Color::Hex(0x9AA3B5);
constexpr engine::Color Gold = engine::Color::Hex(0xFFC93C);
constexpr engine::Color White{1, 1, 1, 1};
constexpr engine::Color TextOutline = engine::Color::Hex(0x141A33);
constexpr engine::Color Chat = engine::Color::Hex(0x06C755);
constexpr engine::Color Close = engine::Color::Hex(0xE8454A);
}  // namespace palette

// The accent colour of each game's card, by EN_GAME_MODE.
engine::Color GameColor(EN_GAME_MODE mode);

// Full-screen backdrop: navy with a faint grid and a lighter middle.
engine::Sprite BackgroundSprite();
// Rounded panel with a thicker bottom lip, nine-sliced; tint it with the Image colour.
engine::Sprite PanelSprite();
// Round button face with a lip and a highlight; tint it with the Image colour.
engine::Sprite RoundButtonSprite();

// Icons in their own colours.
engine::Sprite GameIconSprite(EN_GAME_MODE mode);
engine::Sprite DiceIconSprite();
engine::Sprite TutorialArrowSprite();
engine::Sprite TapMarkSprite(EN_TEAM team);
// A small player figure in the team colour, with the team's mark (triangle Red, circle Blue).
engine::Sprite FigureSprite(EN_TEAM team);
// The computer opponent's figure.
engine::Sprite ComputerFigureSprite();

// White glyphs for round buttons.
engine::Sprite GearIconSprite();
engine::Sprite AppsIconSprite();
engine::Sprite ChatIconSprite();
engine::Sprite BackArrowIconSprite();
engine::Sprite CloseIconSprite();
engine::Sprite SpeakerIconSprite();

}  // namespace menus
