#pragma once
// One car: it gains speed along its heading in every physics step and never stops turning, clockwise
// while its player's press is in effect and counter-clockwise otherwise. It reports checkpoints to the
// race and reacts to the boost and spin pads.
#include <cstdint>

#include "engine/scene/Script.h"

namespace engine {
class Rigidbody2D;
}
class RaceBattleScript;

class RacePlayerScript : public engine::Script {
  public:
    RaceBattleScript* RaceBattleSc = nullptr;
    int32_t PlayerNum = 0;
    bool TapFlg = false;
    // Set when the tutorial ends; the launch lock counts down from then.
    bool GameStartFlg = false;
    // Velocity added along the heading each physics step.
    float MoveSpeed = 1;
    // Degrees per second.
    float RotationSpeed = 150;
    engine::Rigidbody2D* Rb = nullptr;
    float SpeedUpTime = 0;
    float SpinTime = 0;
    float FixStartTime = 0;
    bool FixLockFlg = true;

    static constexpr float kMoveSpeed = 1;
    static constexpr float kBoostMoveSpeed = 2;
    static constexpr float kBoostSeconds = 2;
    static constexpr float kRotationSpeed = 150;
    static constexpr float kSpinRotationSpeed = 1500;
    static constexpr float kSpinSeconds = 1;
    static constexpr float kSpinSpeed = 10;
    static constexpr float kLaunchLockSeconds = 2.5f;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void TapFlgOn() { TapFlg = true; }
    void TapFlgOff() { TapFlg = false; }

  private:
    // The car's local up direction, the way it drives: the heading angle in radians.
    float HeadingRadians() const;
};
