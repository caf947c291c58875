/*
 * Pushes the ball by a fixed impulse on each physics step, its direction taken from the sign of
 * its y position.
 */
#include "games/dome/DomeTamaScript.h"

#include "engine/physics/Rigidbody2D.h"
#include "games/dome/DomeBattleScript.h"

void DomeTamaScript::Awake() {
    thrust = DomeBattleScript::kTamaThrust;
    Rb = GetComponent<engine::Rigidbody2D>();
}

void DomeTamaScript::FixedUpdate() {
    if (!Rb) return;
    const float y = transform().position().y;
    Rb->AddForce({0, y < 0 ? -thrust : thrust}, engine::ForceMode2D::Impulse);
}
