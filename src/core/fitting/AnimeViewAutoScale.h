#pragma once
// Shrinks an animation view on screens narrower than 9:16.
#include "engine/scene/Script.h"

class AnimeViewAutoScale : public engine::Script {
  public:
    void Start() override;
    // The factor for a screen of w x h pixels; 1 when no scaling applies.
    static float ScaleFor(float screenW, float screenH);
};
