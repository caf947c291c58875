#pragma once
// The pictures of Quick Battle, painted once per run: cartoon mitts in the team colours, the two
// items (a star that scores, a bomb that costs), the marks that pop on a hand, the table's middle.
#include "engine/render/Sprite.h"

namespace quick_art {

constexpr int kHandImage = 150;  // square; the palm, where a taken item rides, is at its centre
constexpr int kItemImage = 96;
constexpr int kMarkImage = 100;

// A mitt with its fingers up, leaning `leanDegrees` clockwise towards the drop point, with the team's
// mark (triangle for Red, circle for Blue) on its cuff.
engine::Sprite Hand(int team, float leanDegrees);
engine::Sprite Star();
engine::Sprite Bomb();
// The badge behind "+1" (gold burst) and behind "-2" (dark, jagged).
engine::Sprite MarkBadge(bool good);
// The lighter round mat at the drop point.
engine::Sprite DropMat();
engine::Sprite DropGlow();
engine::Sprite HowToPlay();

}  // namespace quick_art
