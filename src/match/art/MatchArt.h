#pragma once
// The pictures of the match screens, painted in code once per run and shared by every match scene.
// Sizes are in pixels, which are canvas units on the 640 x 1136 design.
#include <functional>
#include <string>

#include "engine/render/Sprite.h"

namespace match_art {

// Painting a picture costs far more than a frame, so each one is painted once per run and shared by
// name; games use this for their own pictures too.
engine::Sprite Cached(const std::string& key, const std::function<engine::Sprite()>& make);

// A tap pad in its team's colour (0 Red, 1 Blue) with the team's mark: a triangle for Red, a circle
// for Blue, so the sides can be told apart without colour.
engine::Sprite Pad(int team);
// The look of a held pad: brighter, with an inner glow.
engine::Material PadHeld();
// The team mark alone, white.
engine::Sprite TeamMark(int team, int size);
// The two tap effects: an expanding ring and an expanding rounded square, white (tinted by the image).
// A small microchip: the mark of a seat that a computer player plays.
engine::Sprite ComputerChip();
engine::Sprite TapRing();
engine::Sprite TapSquare();

// Round buttons with a white glyph.
engine::Sprite PauseButton();
engine::Sprite HomeButton();
engine::Sprite RestartButton();
engine::Sprite ResumeButton();
// The result's restart button during a cup: on to the next match (two arrow heads).
engine::Sprite NextButton();

// Full-screen layers: a dark translucent veil (stretched) and plain black.
engine::Sprite Veil(float alpha);
// A rounded panel in the neutral colour, nine-sliced.
engine::Sprite Panel();
// The result banner in a team's colour, and the confetti around it.
engine::Sprite Banner(int team);
engine::Sprite Confetti();

// The how-to-play confirm button: "READY?" in the team's light colour, and its confirmed look.
engine::Sprite ReadyButton(int team);
engine::Sprite ReadyChecked(int team);

}  // namespace match_art
