#pragma once
// The ball ("soccer_ball"). A ball that has nearly stopped against one of the six named walls is sent
// back off it at a fixed speed, so that it never comes to rest where no piece can get behind it.
#include "engine/scene/Script.h"

namespace engine {
class Rigidbody2D;
}

class SoccerBallScript : public engine::Script {
  public:
    engine::Rigidbody2D* Rb = nullptr;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
