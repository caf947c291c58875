#pragma once
// A ball: every physics step it is pushed away from the centre line towards the nearer end, for as long
// as it lives (also once the match is decided).
#include "engine/scene/Script.h"

namespace engine {
class Rigidbody2D;
}

class DomeTamaScript : public engine::Script {
  public:
    engine::Rigidbody2D* Rb = nullptr;
    float thrust = 0;

    void Awake() override;
    void FixedUpdate() override;
};
