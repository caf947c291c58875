#pragma once
// Keeps a UI rectangle inside the device's safe area and edge-anchored ones inside the 640-unit column.
#include "engine/core/Math.h"
#include "engine/scene/Script.h"
#include "engine/ui/RectTransform.h"

class SafeAreaBounds : public engine::Script {
  public:
    engine::RectTransform* target = nullptr;

    void Start() override;
    void ApplySafeArea();
    // The same fit as a pure function of the screen and safe area (pixels, lower-left origin).
    static void Fit(engine::RectTransform& rect, engine::Vec3& localPosition, float screenW, float screenH,
                    engine::Rect safe);
};
