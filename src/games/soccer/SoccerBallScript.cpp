#include "games/soccer/SoccerBallScript.h"

#include <array>
#include <string>
#include <utility>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
// Each named wall's way back into the pitch: the two sides, then the corners (-x, +y), (+x, +y),
// (+x, -y) and (-x, -y).
const std::array<std::pair<const char*, engine::Vec2>, 6> kNudges{{
    {"Kabe1", {1, 0}},
    {"Kabe2", {-1, 0}},
    {"Kabe3", {0.7f, -0.7f}},
    {"Kabe4", {-0.7f, -0.7f}},
    {"Kabe5", {-0.7f, 0.7f}},
    {"Kabe6", {0.7f, 0.7f}},
}};
}  // namespace

void SoccerBallScript::Awake() { Rb = GetComponent<engine::Rigidbody2D>(); }

void SoccerBallScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!Rb || !collision.gameObject) return;
    const engine::Vec2 v = Rb->velocity();
    if (!(-1 < v.x && v.x < 1 && -1 < v.y && v.y < 1)) return;
    for (const auto& [name, nudge] : kNudges) {
        if (collision.gameObject->name != name) continue;
        Rb->SetVelocity(nudge);
        return;
    }
}
