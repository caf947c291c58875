#pragma once
// Makes, updates and removes the library's joint for a RevoluteJoint2D.
#include "engine/physics/PhysicsState.h"

namespace engine::physics_detail {

// `own` is the joint object's body, `connected` the connected body's (null when pinned to the world, in
// which case `ground` holds it). Either body missing or not yet made: pass nullptr for `own`.
void SyncJoint(JointState& j, bool wanted, BodyState* own, BodyState* connected, b2Body* ground,
               b2World& world, float unitsPerMetre);

}  // namespace engine::physics_detail
