/*
 * Turns TapFlg into motion on each physics step: a steady spin while it is clear, a fixed velocity
 * along the heading while it is set. Ball contacts are handled apart from this, with a sound and a
 * short-lived effect.
 */
#include "games/soccer/SoccerPlayerScript.h"

#include <cmath>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/MatchSound.h"

void SoccerPlayerScript::Awake() {
    TapFlg = false;
    RotationSpeed = kRotationSpeed;
    Rb = GetComponent<engine::Rigidbody2D>();
}

void SoccerPlayerScript::FixedUpdate() {
    if (!Rb) return;
    if (!TapFlg) {
        // Spinning on the spot; whatever speed the piece still has is the physics' to slow.
        Rb->SetAngularVelocity(RotationSpeed);
        return;
    }
    Rb->SetAngularVelocity(0);
    // The piece's front is its local up, hence the 90: rotation 0 dashes along (0, MoveSpeed),
    // rotation 90 along (-MoveSpeed, 0).
    const float theta = (Rb->rotation() + 90) * engine::kDegToRad;
    Rb->SetVelocity({std::cos(theta) * MoveSpeed, std::sin(theta) * MoveSpeed});
}

void SoccerPlayerScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->name != "soccer_ball") return;
    for (const engine::ContactPoint2D& contact : collision.Contacts()) {
        PlayMatchSE(SE_SOCCER_PLAYER);
        // Skips only the effect; the sound still plays for each contact.
        if (!SoccerHitParticlePre) continue;
        engine::GameObject& fx = engine::Instantiate(SoccerHitParticlePre, &gameObject());
        fx.transform().SetPosition({contact.point.x, contact.point.y, 0});
        StartCoroutine(AnimeEnd(&fx));
    }
}

engine::Routine SoccerPlayerScript::AnimeEnd(engine::GameObject* obj) {
    co_await engine::WaitForSeconds(kEffectSeconds);
    engine::Destroy(obj);
}
