#pragma once
// Keeps a collider's fixtures in step with what the collider describes now.
#include <vector>

#include "engine/physics/PhysicsState.h"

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

// Makes, updates or removes the fixtures of `c` on its home body. `wanted` is false while the collider
// is switched off or its object hidden.
FixtureChange SyncFixtures(ColliderState& c, bool wanted, float unitsPerMetre, FixtureScratch& scratch);
// Removes the collider's fixtures from its body.
void DropFixtures(ColliderState& c);

}  // namespace engine::physics_detail
