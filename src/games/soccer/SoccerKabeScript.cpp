/*
 * Answers a ball hit with one sound and a puff at each contact point, each puff destroyed by its
 * own coroutine after kEffectSeconds.
 */
#include "games/soccer/SoccerKabeScript.h"

#include "engine/physics/Collision2D.h"
#include "match/MatchSound.h"

void SoccerKabeScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->name != "soccer_ball") return;
    PlayMatchSE(SE_SOCCER_WALL);
    // The sound has already played by here, so a wall without a puff template still thuds.
    if (!KabeParticlePre) return;
    for (const engine::ContactPoint2D& contact : collision.Contacts()) {
        engine::GameObject& fx = engine::Instantiate(KabeParticlePre, &gameObject());
        fx.transform().SetPosition({contact.point.x, contact.point.y, 0});
        StartCoroutine(AnimeEnd(&fx));
    }
}

engine::Routine SoccerKabeScript::AnimeEnd(engine::GameObject* obj) {
    co_await engine::WaitForSeconds(kEffectSeconds);
    engine::Destroy(obj);
}
