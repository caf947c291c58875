/*
 * Sizes a root canvas in reference units and builds the map from those units to screen pixels.
 * Layout and map use the same scale factor, so they agree only when given the same screen size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    rt->SetCanvasRoot(true);
    Vec2 s = Engine::Get().platform.ScreenSize();
    Layout(s.x, s.y);
}

float Canvas::ScaleFactor(float screenW, float screenH) const {
    // Logarithmic blend between the width and height scales, as a screen-size scaler does.
    float lw = std::log2(screenW / referenceResolution.x);
    float lh = std::log2(screenH / referenceResolution.y);
    // Averaging logarithms makes opposite scales cancel: width scale 2 and height scale 0.5,
    // matched at 0.5, give 2^0 = 1.
    return std::pow(2.f, Lerp(lw, lh, matchWidthOrHeight));
}

void Canvas::Layout(float screenW, float screenH) {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    float s = ScaleFactor(screenW, screenH);
    rt->SetRootSize({screenW / s, screenH / s});
}

Affine Canvas::CanvasToScreen(float screenW, float screenH) const {
    float s = ScaleFactor(screenW, screenH);
    return Affine::Translate(screenW * 0.5f, screenH * 0.5f) * Affine::Scale(s, -s);
}

}  // namespace engine
