#pragma once
// A track wall: throws a small hit effect at every point where a car strikes it.
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"

class RaceKabeScript : public engine::Script {
  public:
    engine::Template ParticleObjpre;

    static constexpr float kEffectSeconds = 2;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    engine::Routine AnimeEnd(engine::GameObject* obj);
};
