#pragma once
// The pictures of the Dome battle table, painted once per run. World pictures are painted at 100 pixels
// per world unit, which is one pixel per canvas unit on the 640 x 1136 design.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace dome_art {

constexpr float kPixelsPerUnit = 100;

// The whole play band (640 x 792 pixels): the rounded table with both goal mouths, opaque.
engine::Sprite Table();
constexpr engine::Vec2 kTableSize{6.4f, 7.92f};

// The colour of each player's paddles, by player number - 1.
engine::Color PlayerColor(int index);
// A paddle in player `index`'s colour, centred on its pivot: the left paddle reaches right, the right
// one left.
engine::Sprite Paddle(int index, bool left);
// The flash over a paddle that a ball has hit, centred on the pivot like the paddle.
engine::Sprite PaddleFlash(bool left);
constexpr engine::Vec2 kPaddleSize{1.32f, 0.24f};
constexpr engine::Vec2 kPaddleFlashSize{1.48f, 0.4f};

engine::Sprite Ball(bool rare);
constexpr float kBallPictureSize = 0.36f;
engine::Sprite Star();
// A white spark, tinted by its renderer.
engine::Sprite Spark();
// The glow over a goal mouth that has taken a ball, white to be tinted (canvas units).
engine::Sprite GoalGlow();

engine::Sprite HowToPlay();

}  // namespace dome_art
