/*
 * Builds the Box2D revolute joint for a RevoluteJoint2D and brings it up to date on later calls.
 * SyncJoint first settles which two bodies the joint should hold and destroys a joint that is
 * unwanted or holds others. It then has Make create a missing one, and hands over limits and motor
 * when they differ from the last set. JointState carries the handle, anchors, rest angle and
 * settings between calls, so a joint can be destroyed and made again without losing its rest pose.
 */
#include "engine/physics/JointSync.h"

#include <algorithm>

#include "engine/physics/RevoluteJoint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

namespace {

void Make(JointState& j, b2Body* a, b2Body* b, const BodyState* connected, b2World& world,
          float unitsPerMetre) {
    const RevoluteJoint2D& c = *j.component;
    // Anchors and rest angle are measured on the first making or for another connectedBody. A
    // remake with the same one reuses them, even if the bodies have since turned.
    if (!j.made || j.madeWith != c.connectedBody) {
        const Vec2 anchorWorld = c.transform().TransformPoint(c.anchor);
        j.localAnchorB = b->GetLocalPoint(ToB2(anchorWorld, unitsPerMetre));
        if (c.autoConfigureConnectedAnchor)
            j.localAnchorA = a->GetLocalPoint(ToB2(anchorWorld, unitsPerMetre));
        else if (connected)
            j.localAnchorA = a->GetLocalPoint(
                ToB2(connected->object->transform().TransformPoint(c.connectedAnchor), unitsPerMetre));
        else
            j.localAnchorA = a->GetLocalPoint(ToB2(c.connectedAnchor, unitsPerMetre));
        j.referenceAngle = b->GetAngle() - a->GetAngle();
        j.made = true;
        j.madeWith = c.connectedBody;
    }
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = j.localAnchorA;
    def.localAnchorB = j.localAnchorB;
    def.referenceAngle = j.referenceAngle;
    def.collideConnected = c.enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
}

}  // namespace

void SyncJoint(JointState& j, bool wanted, BodyState* own, BodyState* connected, b2Body* ground,
               b2World& world, float unitsPerMetre) {
    const RevoluteJoint2D& c = *j.component;
    b2Body* b = own ? own->body : nullptr;
    // A connectedBody that is set but has no state gives null, not ground, so the joint is taken
    // away instead of being pinned to the world.
    b2Body* a = connected ? connected->body : (c.connectedBody ? nullptr : ground);
    wanted = wanted && a && b;
    // A joint given another body is made afresh, with anchors taken where the bodies now stand.
    if (j.joint && (!wanted || j.jointA != a || j.jointB != b)) {
        world.DestroyJoint(j.joint);
        j.joint = nullptr;
    }
    if (!wanted) return;
    if (!j.joint) {
        Make(j, a, b, connected, world, unitsPerMetre);
        j.jointA = a;
        j.jointB = b;
        // Make passes no limits or motor, so the new joint must get them below even if the
        // component's settings are unchanged.
        j.settingsKnown = false;
    }

    // Only this function sets them: the same settings as last time find the joint as they left it, and
    // the library need not be asked.
    const JointState::Settings now = SettingsOf(c);
    if (j.settingsKnown && now == j.settings) return;
    j.settings = now;
    j.settingsKnown = true;

    b2RevoluteJoint& joint = *j.joint;
    // Box2D requires lower <= upper: angles given as 30 and -10 become the range -10 to 30, in
    // radians.
    const float lower = std::min(c.lowerAngle, c.upperAngle) * kDegToRad;
    const float upper = std::max(c.lowerAngle, c.upperAngle) * kDegToRad;
    const float speed = c.motorSpeed * kDegToRad;
    // Torque goes with length squared: at 100 units per metre, 50000 becomes 5. Negative values
    // count as 0.
    const float torque = std::max(c.maxMotorTorque, 0.f) / (unitsPerMetre * unitsPerMetre);
    if (joint.IsLimitEnabled() != c.useLimits) joint.EnableLimit(c.useLimits);
    if (joint.GetLowerLimit() != lower || joint.GetUpperLimit() != upper) joint.SetLimits(lower, upper);
    if (joint.IsMotorEnabled() != c.useMotor) joint.EnableMotor(c.useMotor);
    if (joint.GetMotorSpeed() != speed) joint.SetMotorSpeed(speed);
    if (joint.GetMaxMotorTorque() != torque) joint.SetMaxMotorTorque(torque);
}

}  // namespace engine::physics_detail
