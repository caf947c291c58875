#pragma once
// Pictures shared by every screen: panels, round buttons, the pads and their marks, the tap effects,
// confetti. Sizes are pixels, which are canvas units on the 640 x 1136 design. Pictures meant to be
// tinted by an Image's colour are painted white or in greys and say so.
#include <cstdint>

#include "art/Palette.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace art {

struct PanelStyle {
    Color top = palette::Neutral;  // the face's gradient, top to bottom
    Color bottom = Shade(palette::Neutral, -0.06f);
    Color outline = palette::NeutralLine;
    float radius = 24;
    float outlineWidth = 3;
    float lip = 6;  // a darker band along the bottom edge that makes the panel stand up; 0 for none
};

// A panel of exactly w x h, its gradient over the whole height.
engine::Sprite Panel(int w, int h, const PanelStyle& style = {});
// A small nine-sliced panel that stretches to any size (its middle is flat).
engine::Sprite SlicedPanel(const PanelStyle& style = {});

// A round button face with a darker lip and a highlight, in `face`; white for one that is tinted.
engine::Sprite RoundButton(int diameter, Color face = palette::White);

// The team mark: a triangle for Red, a circle for Blue, so the sides differ without colour.
void PaintTeamMark(engine::Painter& p, int team, engine::Vec2 centre, float size, Color c);
engine::Sprite TeamMark(int team, int size, Color c = palette::White);

// A player's pad in the team colour with the team mark in a corner (the number is a label on top).
// `held` paints the pressed look: brighter, with an inner glow.
engine::Sprite PadPicture(int w, int h, int team, bool held = false);

// A small microchip, pins on every side and a lit core: the mark of a seat a computer player plays.
engine::Sprite ComputerChipPicture(int size);

// The two tap effects, white to be tinted and faded: a ring and a rounded-square outline.
engine::Sprite RingEffect(int diameter, float thickness = 10);
engine::Sprite RoundedSquareEffect(int size, float thickness = 10);
// The keyboard and gamepad focus: a gold rounded ring with a dark outline and a soft glow, nine-sliced
// to stretch around a button of any size.
engine::Sprite FocusRing();
// The same as a circle, for round buttons.
engine::Sprite RoundFocusRing(int diameter);
// A soft round glow, white in the middle fading out.
engine::Sprite SoftGlow(int diameter);

// Confetti pieces in the team colours and gold scattered over w x h, the same for the same seed.
engine::Sprite Confetti(int w, int h, uint32_t seed = 1);

}  // namespace art
