#pragma once
// A pitch wall: a thud and a puff at each point where the ball strikes it.
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"

class SoccerKabeScript : public engine::Script {
  public:
    engine::Template KabeParticlePre;

    static constexpr float kEffectSeconds = 3;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    engine::Routine AnimeEnd(engine::GameObject* obj);
};
