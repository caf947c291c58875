#pragma once
// A wall of the table: a thud on every hit and a spark burst at each point where the ball touched.
#include <array>

#include "engine/scene/Script.h"
#include "engine/scene/Template.h"

class DomeKabeScript : public engine::Script {
  public:
    // The burst for [0] a normal ball, [1] a rare one.
    std::array<engine::Template, 2> HitParticlePre;

    static constexpr float kParticleSeconds = 2;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    engine::Routine DestroyLater(engine::GameObject* particle);
};
