#pragma once
// Keeps a collider's fixtures in step with what the collider describes now.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsState.h"
#include "engine/scene/GameObject.h"

namespace engine::physics_detail {

// Working space reused from step to step, so that checking unchanged colliders allocates nothing.
struct FixtureScratch {
    std::vector<ColliderShape> shapes;
    std::vector<float> inputs;
    std::vector<float> poseFree;
};

// The matrix from the collider object's frame to its body's frame. The body's pose must be current.
Affine ColliderToBody(ColliderState& c);

struct FixtureChange {
    bool geometry = false;         // shapes made, removed or resized: the body's mass must be recomputed
    bool reshapedInPlace = false;  // the broad phase must be told the new sizes
};

// Whether the transforms that the collider's matrix into its body's frame is made of kept still since
// the collider was last checked, given how that check settled.
inline bool TransformsStill(const ColliderState& c) {
    const Transform& own = c.collider->gameObject().transform();
    const uint64_t since = c.checkedAt;
    if (!own.ChangedSince(since)) return true;
    if (c.settledHow != ColliderState::Settled::PoseFree) return false;
    // Settled by the numbers apart from the body's place and turn: those alone may have changed.
    const Transform& body = c.home->object->transform();
    const Transform* t = &own;
    for (; t && t != &body; t = t->parent())
        if (t->changedAt() > since) return false;
    if (!t || body.reshapedAt() > since) return false;
    return !body.parent() || !body.parent()->ChangedSince(since);
}

inline uint16_t BodyMaskOf(const ColliderState& c) {
    return c.home->rigidbody ? c.home->rigidbody->collisionMask : uint16_t{0xFFFF};
}

// A check that changed nothing gives the same answer while its numbers stay the same. The transforms'
// change stamps tell whether they did without a matrix being worked out; the settings clock, that no
// collider's own numbers changed at all. True (and noted as checked) when SyncFixtures of a wanted
// collider would change nothing for that reason; kept here so that the step's loop skips the call.
inline bool FixturesStill(ColliderState& c) {
    if (c.settledHow == ColliderState::Settled::No || !c.home || !c.home->body) return false;
    if (c.settingsCheckedAt != ColliderSettingsClock() || c.layerChecked != c.collider->gameObject().layer ||
        c.bodyMaskChecked != BodyMaskOf(c) || !TransformsStill(c))
        return false;
    c.checkedAt = Transform::Now();
    return true;
}

// Makes, updates or removes the fixtures of `c` on its home body. `wanted` is false while the collider
// is switched off or its object hidden.
FixtureChange SyncFixtures(ColliderState& c, bool wanted, float unitsPerMetre, FixtureScratch& scratch);
// Removes the collider's fixtures from its body.
void DropFixtures(ColliderState& c);

}  // namespace engine::physics_detail
