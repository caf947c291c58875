/*
 * Answers each wall hit with a sound and one particle burst per contact point, chosen by the
 * ball's name and destroyed after two seconds.
 */
#include "games/dome/DomeKabeScript.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dome/DomeBattleScript.h"
#include "match/MatchSound.h"

void DomeKabeScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    PlayMatchSE(SE_DOME_WALL);
    const engine::GameObject* body =
        collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    const bool rare = body && body->name == DomeBattleScript::kRareTamaName;
    const engine::Template& tpl = HitParticlePre[rare ? 1 : 0];
    // Without a template for this kind of ball, the hit still sounds but shows nothing.
    if (!tpl) return;
    for (const engine::ContactPoint2D& contact : collision.Contacts()) {
        engine::GameObject& particle = engine::Instantiate(tpl, &gameObject());
        // Contact points are in world space, so the burst is placed by world position although its
        // parent is the wall.
        particle.transform().SetPosition({contact.point.x, contact.point.y, 0});
        StartCoroutine(DestroyLater(&particle));
    }
}

engine::Routine DomeKabeScript::DestroyLater(engine::GameObject* particle) {
    co_await engine::WaitForSeconds(kParticleSeconds);
    engine::Destroy(particle);
}
