/*
 * Sets the viewport of the object's camera, if it has one, to a centred 9:16 area when it wakes.
 */
#include "core/fitting/AspectUtility.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"

void AspectUtility::Awake() {
    m_x_aspect = 9;
    m_y_aspect = 16;
    SetAspect();
}

void AspectUtility::SetAspect() {
    engine::Vec2 s = engine::Engine::Get().platform.ScreenSize();
    if (auto* cam = gameObject().GetComponent<engine::Camera>())
        cam->viewport = calcAspect(m_x_aspect, m_y_aspect, s.x, s.y);
}

engine::Rect AspectUtility::calcAspect(float width, float height, float screenW, float screenH) {
    float target = width / height;
    float a = (screenW / screenH) / target;
    // On 1080 x 2400, a = 0.45 / 0.5625 = 0.8, giving full width, 0.8 of the height and bars of
    // 0.1.
    if (a < 1) return {0, (1 - a) * 0.5f, 1, a};
    return {(1 - 1 / a) * 0.5f, 0, 1 / a, 1};
}
