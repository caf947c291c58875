/*
 * Answers a car's impact on a track wall with one short-lived effect per contact point; other
 * objects are ignored by name.
 */
#include "games/race/RaceKabeScript.h"

#include <string>

#include "engine/physics/Collision2D.h"

namespace {
// Must list the same names as race_layout::kStartSlots.
bool IsCar(const std::string& name) {
    return name == "R1" || name == "R2" || name == "R3" || name == "B3" || name == "B2" || name == "B1";
}
}  // namespace

void RaceKabeScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !IsCar(collision.gameObject->name) || !ParticleObjpre) return;
    for (const engine::ContactPoint2D& contact : collision.Contacts()) {
        engine::GameObject& fx = engine::Instantiate(ParticleObjpre, &gameObject());
        // The effect is the wall's child, but contact points are world positions, hence
        // SetPosition.
        fx.transform().SetPosition({contact.point.x, contact.point.y, 0});
        StartCoroutine(AnimeEnd(&fx));
    }
}

engine::Routine RaceKabeScript::AnimeEnd(engine::GameObject* obj) {
    co_await engine::WaitForSeconds(kEffectSeconds);
    engine::Destroy(obj);
}
