/*
 * Shrinks the object's scale once at start on narrow screens.
 */
#include "core/fitting/AnimeViewAutoScale.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

float AnimeViewAutoScale::ScaleFor(float screenW, float screenH) {
    if (screenW / screenH >= 0.5625f) return 1.f;
    // Height once the width is scaled to 640, divided into 1136: 1080 x 2400 gives 1422.2, so
    // about 0.8.
    return 1136.f / (screenH / (screenW / 640.f));
}

void AnimeViewAutoScale::Start() {
    engine::Vec2 s = engine::Engine::Get().platform.ScreenSize();
    if (s.x / s.y >= 0.5625f) return;
    float k = ScaleFor(s.x, s.y);
    const engine::Vec3 sc = transform().localScale();
    transform().SetLocalScale({sc.x * k, sc.y * k, sc.z * k});
}
