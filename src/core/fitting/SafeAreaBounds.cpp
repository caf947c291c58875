/*
 * Fits the object's own rectangle when it starts. Fit changes the anchors directly but works on a
 * copy of the local position, which ApplySafeArea then writes back.
 */
#include "core/fitting/SafeAreaBounds.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

void SafeAreaBounds::Start() {
    target = gameObject().rectTransform();
    ApplySafeArea();
}

void SafeAreaBounds::ApplySafeArea() {
    if (!target) return;
    engine::Platform& p = engine::Engine::Get().platform;
    engine::Vec2 s = p.ScreenSize();
    engine::Vec3 position = transform().localPosition();
    Fit(*target, position, s.x, s.y, p.SafeArea());
    transform().SetLocalPosition(position);
}

void SafeAreaBounds::Fit(engine::RectTransform& rect, engine::Vec3& localPosition, float screenW,
                         float screenH, engine::Rect safe) {
    if (screenW / screenH >= 640.f / 1136.f) {
        // Half the width beyond 640 units once the height is scaled to 1136: a square screen gives
        // (1136 - 640) / 2 = 248.
        float offset = (screenW * (1136.f / screenH) - 640.f) * 0.5f;
        // Must come before the clamping below, which can move an edge anchor off 0 or 1.
        if (rect.anchorMin().x == 0 && rect.anchorMax().x == 0) {
            localPosition.x += offset;
        } else if (rect.anchorMin().x == 1 && rect.anchorMax().x == 1) {
            localPosition.x -= offset;
        }
    }
    // Anchors are fractions of the screen: a safe area from 100 to 1900 on a height of 2000 gives
    // 0.05 and 0.95.
    float x0 = safe.x / screenW, x1 = (safe.x + safe.width) / screenW;
    float y0 = safe.y / screenH, y1 = (safe.y + safe.height) / screenH;
    rect.SetAnchorMin({engine::Clamp(rect.anchorMin().x, x0, x1), engine::Clamp(rect.anchorMin().y, y0, y1)});
    rect.SetAnchorMax({engine::Clamp(rect.anchorMax().x, x0, x1), engine::Clamp(rect.anchorMax().y, y0, y1)});
}
