#pragma once
// The menu screens' pictures, painted once per run and shared by every scene that shows them.
// Pictures are painted at the size they are shown (sizes in pixels of the 640 x 1136 design, which
// are canvas units). Pictures meant to be tinted (panels, round buttons) are painted in greys so an Image's
// colour gives them their hue; icons carry their own colours.
#include "art/Palette.h"
#include "core/services/GameMode.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace menus {

namespace palette {
// The table's colours, plus the few that only the menus use.
constexpr engine::Color Navy = art::palette::Navy;
constexpr engine::Color Red = art::palette::Red;
constexpr engine::Color RedLight = art::palette::RedLight;
constexpr engine::Color RedDark = art::palette::RedDark;
constexpr engine::Color Blue = art::palette::Blue;
constexpr engine::Color BlueLight = art::palette::BlueLight;
constexpr engine::Color BlueDark = art::palette::BlueDark;
constexpr engine::Color Neutral = art::palette::Neutral;
constexpr engine::Color NeutralLine = art::palette::NeutralLine;
constexpr engine::Color Gold = art::palette::Gold;
constexpr engine::Color White = art::palette::White;
constexpr engine::Color TextOutline = art::palette::TextOutline;
constexpr engine::Color Slate = engine::Color::Hex(0x5C6B99);  // neutral round buttons
constexpr engine::Color Chat = engine::Color::Hex(0x06C755);   // the messaging app's own green
constexpr engine::Color Close = art::palette::Red;
}  // namespace palette

// The accent colour of each game's card, by EN_GAME_MODE.
engine::Color GameColor(EN_GAME_MODE mode);

// Full-screen backdrop: navy with a faint grid and a lighter middle.
engine::Sprite BackgroundSprite();
// Starts painting the title's background on another thread, to be ready when the title is built.
void PrefetchArt();
// Rounded panel with a thicker bottom lip, nine-sliced; tint it with the Image colour.
engine::Sprite PanelSprite();
// Round button face with a lip and a highlight; tint it with the Image colour.
engine::Sprite RoundButtonSprite(int diameter);

// Icons in their own colours.
engine::Sprite GameIconSprite(EN_GAME_MODE mode);
engine::Sprite DiceIconSprite();
engine::Sprite TutorialArrowSprite(int width);
engine::Sprite TapMarkSprite(EN_TEAM team, int size);
// A small player figure in the team colour, with the team's mark (triangle Red, circle Blue).
engine::Sprite FigureSprite(EN_TEAM team, int width);
// The computer opponent's figure.
engine::Sprite ComputerFigureSprite(int width);

// White glyphs for round buttons.
engine::Sprite GearIconSprite(int size);
engine::Sprite AppsIconSprite(int size);
engine::Sprite ChatIconSprite(int size);
engine::Sprite BackArrowIconSprite(int size);
engine::Sprite CloseIconSprite(int size);
engine::Sprite SpeakerIconSprite(int size);       // sound on: a speaker with its waves
engine::Sprite MutedSpeakerIconSprite(int size);  // sound off: a speaker with a cross

}  // namespace menus
