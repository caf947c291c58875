#pragma once
// Pins this object's body to another body (or to the world) at an anchor, letting it turn about it:
// flippers, doors, wheels. Needs a Rigidbody2D on the same object. The joint is made before the first
// step in which both bodies exist; its anchors and reference angle are taken then. Limits and motor are
// read before every step.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
namespace physics_detail {
struct JointState;
}

class RevoluteJoint2D : public Component {
  public:
    RevoluteJoint2D() = default;
    ~RevoluteJoint2D() override;

    Rigidbody2D* connectedBody = nullptr;  // null: pinned to a fixed point of the world
    Vec2 anchor{};                         // in this object's frame
    // When set, the connected anchor is wherever `anchor` is when the joint is made; otherwise
    // `connectedAnchor` is used, in the connected body's frame (or in world units without one).
    bool autoConfigureConnectedAnchor = true;
    Vec2 connectedAnchor{};
    bool enableCollision = false;  // whether the two joined bodies collide with each other

    // The joint angle is this body's rotation relative to the connected one, in degrees, counted from
    // where they stood when the joint was made; counter-clockwise is positive.
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 0;

    // The motor drives the joint angle at motorSpeed (degrees per second) with at most maxMotorTorque
    // (mass x units^2 / s^2).
    bool useMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 0;

    float jointAngle() const;  // degrees; 0 before the joint is made
    float jointSpeed() const;  // degrees per second

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::JointState* state_ = nullptr;
    bool live_ = false;
};

}  // namespace engine
