/*
 * Drives a star's scale and alpha from half a sine wave that repeats every period.
 */
#include "games/dome/DomeSparkleScript.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"

void DomeSparkleScript::Update() {
    // A zero period would turn the fmod and the division below into NaN.
    if (!star || period <= 0) return;
    phase = std::fmod(phase + engine::Engine::Get().time.deltaTime(), period);
    const float k = std::sin(phase / period * 3.14159265f);  // 0 -> 1 -> 0 over one twinkle
    // The scale runs from 0.35 to 1, while the alpha goes all the way to 0.
    const float s = 0.35f + 0.65f * k;
    star->transform().SetLocalScale({s, s, 1});
    star->color.a = k;
}
