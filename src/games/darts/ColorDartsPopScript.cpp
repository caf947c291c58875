/*
 * Eases the scale and the image's alpha from a clock that restarts on showing; the first step is
 * applied at once, so no old size is left over from last time.
 */
#include "games/darts/ColorDartsPopScript.h"

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"

void ColorDartsPopScript::OnEnable() {
    elapsed_ = 0;
    Apply();
}

void ColorDartsPopScript::Update() {
    if (elapsed_ >= Seconds) return;
    elapsed_ += engine::Engine::Get().time.deltaTime();
    Apply();
}

void ColorDartsPopScript::Apply() {
    // Zero `Seconds` means finished at once, without dividing by zero. Halfway, `eased` is 0.75,
    // so a scale starting at 1.6 has come down to 1.15.
    const float t = Seconds > 0 ? engine::Clamp(elapsed_ / Seconds, 0, 1) : 1;
    const float eased = 1 - (1 - t) * (1 - t);
    const float scale = engine::Lerp(FromScale, 1, eased);
    transform().SetLocalScale({scale, scale, 1});
    if (auto* img = GetComponent<engine::Image>()) img->color.a = Alpha * eased;
}
