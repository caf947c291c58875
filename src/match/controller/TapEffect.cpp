/*
 * Colour and scale go back to their starting values before the tweens begin, because a reused
 * picture ended enlarged and faded.
 */
#include "match/controller/TapEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

void TapEffect::Play() {
    if (Picture) Picture->color = Tint;
    transform().SetLocalScale({StartScale, StartScale, 1});
    engine::Tween::Scale(gameObject(), {EndScale, EndScale, 1}, Seconds).SetEase(engine::Ease::OutCubic);
    if (Picture) engine::Tween::Fade(*Picture, 0, Seconds);
}
