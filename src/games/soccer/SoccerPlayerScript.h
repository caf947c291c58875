#pragma once
// One player piece: it spins counter-clockwise on the spot while left alone, and while its player's
// press is in effect it stops turning and dashes straight ahead at its dash speed.
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"

namespace engine {
class Rigidbody2D;
}

class SoccerPlayerScript : public engine::Script {
  public:
    engine::Template SoccerHitParticlePre;
    bool TapFlg = false;
    // Dash speed, set by the game for the piece's size class.
    float MoveSpeed = 0;
    // Degrees per second.
    float RotationSpeed = 150;
    engine::Rigidbody2D* Rb = nullptr;

    static constexpr float kRotationSpeed = 150;
    static constexpr float kEffectSeconds = 2;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    engine::Routine AnimeEnd(engine::GameObject* obj);
};
