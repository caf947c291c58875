#pragma once
// Makes, updates and removes the library's joint for a RevoluteJoint2D.
#include "engine/physics/PhysicsState.h"
#include "engine/physics/RevoluteJoint2D.h"

namespace engine::physics_detail {

// `own` is the joint object's body, `connected` the connected body's (null when pinned to the world, in
// which case `ground` holds it). Either body missing or not yet made: pass nullptr for `own`.
void SyncJoint(JointState& j, bool wanted, BodyState* own, BodyState* connected, b2Body* ground,
               b2World& world, float unitsPerMetre);

// The settings of `c` as SyncJoint keeps them.
inline JointState::Settings SettingsOf(const RevoluteJoint2D& c) {
    return {c.useLimits, c.lowerAngle, c.upperAngle, c.useMotor, c.motorSpeed, c.maxMotorTorque};
}

// True while SyncJoint would find nothing to do: the wanted joint stands between the bodies it should,
// with the settings last handed over. Kept here so that the step's loop skips the call.
inline bool JointStill(const JointState& j, bool wanted, const BodyState* own, const BodyState* connected,
                       const b2Body* ground) {
    if (!wanted || !j.joint || !j.settingsKnown) return false;
    const RevoluteJoint2D& c = *j.component;
    const b2Body* b = own ? own->body : nullptr;
    const b2Body* a = connected ? connected->body : (c.connectedBody ? nullptr : ground);
    return a && b && a == j.jointA && b == j.jointB && SettingsOf(c) == j.settings;
}

}  // namespace engine::physics_detail
