#pragma once
// A gentle attention loop on game time: the object swells and bobs towards `BobDirection`.
#include "engine/core/Math.h"
#include "engine/scene/Script.h"

class PulseScript : public engine::Script {
  public:
    float ScaleAmount = 0.08f;
    float BobAmount = 12;
    engine::Vec2 BobDirection{0, -1};
    float Period = 0.8f;  // seconds

    void Start() override;
    void Update() override;

  private:
    engine::Vec3 rest_{};
    float elapsed_ = 0;
};
