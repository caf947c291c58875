/*
 * Drives one car. Update runs the launch, boost and spin timers in frame time, while FixedUpdate
 * turns those settings into motion in each physics step. Trigger contacts start the timers or pass
 * checkpoints on to RaceBattleScript.
 */
#include "games/race/RacePlayerScript.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/race/RaceBattleScript.h"
#include "match/MatchSound.h"

void RacePlayerScript::Awake() {
    TapFlg = false;
    MoveSpeed = kMoveSpeed;
    RotationSpeed = kRotationSpeed;
    Rb = GetComponent<engine::Rigidbody2D>();
    SpeedUpTime = 0;
    SpinTime = 0;
    FixStartTime = kLaunchLockSeconds;
    FixLockFlg = true;
}

void RacePlayerScript::Update() {
    const float dt = engine::Engine::Get().time.deltaTime();
    // The lock counts only after TutorialEnd has set GameStartFlg, so reading time costs nothing.
    if (GameStartFlg && FixStartTime > 0) {
        FixStartTime -= dt;
        if (FixStartTime <= 0) FixLockFlg = false;
    }
    if (SpeedUpTime > 0) {
        SpeedUpTime -= dt;
        if (SpeedUpTime <= 0) MoveSpeed = kMoveSpeed;
    }
    if (SpinTime > 0) {
        SpinTime -= dt;
        if (SpinTime <= 0) RotationSpeed = kRotationSpeed;
    }
}

float RacePlayerScript::HeadingRadians() const {
    const float angle = Rb ? Rb->rotation() : transform().rotation();
    // Rotation 0 means nose up, so 90 is added: cos and sin then give (0, 1).
    return (angle + 90) * engine::kDegToRad;
}

void RacePlayerScript::FixedUpdate() {
    if (FixLockFlg || !Rb) return;
    // Positive is counter-clockwise. The turn replaces the angular velocity, while thrust adds to
    // the velocity and relies on drag for a limit.
    Rb->SetAngularVelocity(TapFlg ? -RotationSpeed : RotationSpeed);
    const float theta = HeadingRadians();
    Rb->SetVelocity(Rb->velocity() + engine::Vec2{std::cos(theta) * MoveSpeed, std::sin(theta) * MoveSpeed});
}

void RacePlayerScript::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& name = other.gameObject().name;
    if (name == "check1" || name == "check2" || name == "check3" || name == "check4") {
        // '3' - '0' gives 3.
        if (RaceBattleSc) RaceBattleSc->CheckPoint(PlayerNum, name.back() - '0');
    } else if (name == "Goal") {
        if (RaceBattleSc) RaceBattleSc->CheckPoint(PlayerNum, 5);
    } else if (name == "speedup") {
        // Touching the pad again restarts the 2 s and doesn't stack.
        SpeedUpTime = kBoostSeconds;
        MoveSpeed = kBoostMoveSpeed;
    } else if (name == "spin") {
        SpinTime = kSpinSeconds;
        RotationSpeed = kSpinRotationSpeed;
        if (Rb) {
            const float theta = HeadingRadians();
            // Replaces the velocity, flinging the car along its heading at 10, far above its usual
            // 2.3.
            Rb->SetVelocity({kSpinSpeed * std::cos(theta), kSpinSpeed * std::sin(theta)});
        }
    }
}

void RacePlayerScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->name != "soccer_ball") return;
    for (int i = 0; i < collision.contactCount; ++i) PlayMatchSE(SE_SOCCER_PLAYER);
}
