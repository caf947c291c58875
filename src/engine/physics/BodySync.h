#pragma once
// Keeps a body and its object's transform in step, and hands a Rigidbody2D's settings to the library.
#include "engine/physics/PhysicsState.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Transform;
}

namespace engine::physics_detail {

// The frame a transform's local position lives in: its parent's matrix with the offset a UI element's
// anchors add. Identity at the root.
Affine LocalFrame(const Transform& t);

// Makes the library's body for `s` where its object stands, with its Rigidbody2D's settings.
void CreateBody(BodyState& s, b2World& world, float unitsPerMetre);
// Hands changed settings to the body; true when its mass must be recomputed.
bool SyncSettings(BodyState& s);
// True while SyncSettings would find nothing to hand over; kept here so that the step's loop skips the
// call.
inline bool SettingsStill(const BodyState& s) {
    const Rigidbody2D* rb = s.rigidbody;
    return !rb ||
           (rb->bodyType == s.type && rb->linearDrag == s.linearDrag && rb->angularDrag == s.angularDrag &&
            rb->freezeRotation == s.freezeRotation && rb->mass == s.mass);
}
// If a script moved the object (or one of its parents) since the body last wrote it, moves the body
// there; true if it did.
bool PushPose(BodyState& s, float unitsPerMetre);
// True while PushPose would find nothing to do: the pose matched at its last check and nothing on the
// way up changed since. Kept here so that the step's loop skips the call.
inline bool PoseStill(const BodyState& s) {
    return s.poseSettled && !s.object->transform().ChangedSince(s.poseCheckedAt);
}
// True while PullPose would write the very numbers the transform holds: the body is where the last
// write-back found it (asleep, or held still) and nothing touched the transform since.
inline bool PulledStill(const BodyState& s) {
    if (!s.pulledKnown || !s.body) return false;
    const b2Vec2& position = s.body->GetPosition();
    return position.x == s.pulledPosition.x && position.y == s.pulledPosition.y &&
           s.body->GetAngle() == s.pulledAngle && PoseStill(s);
}
// Writes the body's pose into its object's transform.
void PullPose(BodyState& s, float unitsPerMetre);
// Gives the body its Rigidbody2D's mass, with the rotational inertia of its shapes scaled to it.
void ApplyMass(BodyState& s);

}  // namespace engine::physics_detail
