#pragma once
// Letterboxes or pillarboxes the camera on the same object to exactly 9:16.
#include "engine/core/Math.h"
#include "engine/scene/Script.h"

class AspectUtility : public engine::Script {
  public:
    float m_x_aspect = 9;
    float m_y_aspect = 16;

    void Awake() override;
    void SetAspect();
    // The viewport (x, y, width, height in fractions of the screen) for a target ratio.
    static engine::Rect calcAspect(float width, float height, float screenW, float screenH);
};
