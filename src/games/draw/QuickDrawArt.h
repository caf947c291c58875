#pragma once
// The pictures of Quick Draw, painted once per run: the signal star and its flash, the decoy square in
// the star's colour, the locked pad's veil and cross, the winner's pad glow, the handicap badge.
#include "engine/render/Sprite.h"

namespace draw_art {

constexpr int kStarImage = 260;
constexpr int kDecoyImage = 200;
constexpr int kFlashImage = 560;
constexpr int kPadWidth = 200;  // the pad's size, which the veil and the glow cover
constexpr int kPadHeight = 160;

engine::Sprite Star();
engine::Sprite Decoy();
engine::Sprite Flash();
// A dark grey veil over a pad with a red-white cross: the pad is out of the round.
engine::Sprite LockedPad();
// A gold glow along the pad's edge, a little larger than the pad.
engine::Sprite PadGlow();
// The pill behind the handicap text.
engine::Sprite Badge();
// The dashed ring around the centre where the signal shows.
engine::Sprite CentreMat();
engine::Sprite HowToPlay();

}  // namespace draw_art
