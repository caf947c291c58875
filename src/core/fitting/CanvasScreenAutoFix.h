#pragma once
// Scales the UI by the width on screens narrower than 9:16 and by the height otherwise.
#include "engine/scene/Script.h"

class CanvasScreenAutoFix : public engine::Script {
  public:
    void Awake() override;
    static float MatchFor(float screenW, float screenH) { return screenW / screenH < 0.5625f ? 0.f : 1.f; }
};
