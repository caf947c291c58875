#pragma once
// The twinkle on a gold ball: its star grows, shrinks and fades in a steady beat on game time.
#include "engine/scene/Script.h"

namespace engine {
class SpriteRenderer;
}

class DomeSparkleScript : public engine::Script {
  public:
    engine::SpriteRenderer* star = nullptr;
    float period = 0.6f;  // seconds per twinkle
    float phase = 0;      // seconds into the first twinkle

    void Update() override;
};
