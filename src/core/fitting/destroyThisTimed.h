#pragma once
// Destroys its object a set time of game time after it starts (effects).
#include "engine/scene/Script.h"

class destroyThisTimed : public engine::Script {
  public:
    float destroyTime = 1;
    void Start() override { engine::Destroy(gameObject(), destroyTime); }
};
