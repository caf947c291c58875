#pragma once
// A body the physics world moves, in the scene's units: positions in units, rotation in degrees,
// velocity in units per second, angular velocity in degrees per second. Its pose and its object's
// transform follow each other: what a script writes into the transform is taken before the next step,
// and the step's result is written back into the transform after it. Hiding the object, or switching
// this component off, takes the body out of the simulation until it is back; it keeps its velocity.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
}

enum class RigidbodyType2D {
    Dynamic,    // moved by forces, impulses and collisions
    Kinematic,  // moved only by its velocity; pushes dynamic bodies, meets nothing else
    Static,     // never moves by itself
};

enum class ForceMode2D {
    Force,    // spread over the coming step
    Impulse,  // applied at once
};

class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    // Settings, read before every step and by every call below, so they may be set at any time.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;  // the rotational inertia follows from the colliders' shapes and this mass
    // Each step divides the velocity by (1 + step * drag).
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    // Narrows the collision mask of every collider of this body (bit n: meets layer n).
    uint16_t collisionMask = 0xFFFF;

    // World units; the setters move the object's transform too.
    Vec2 position() const;
    void SetPosition(Vec2 worldPosition);
    float rotation() const;  // degrees, not wrapped: a body that turned twice reads 720
    void SetRotation(float worldDegrees);

    Vec2 velocity() const;
    void SetVelocity(Vec2 unitsPerSecond);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    // Force in mass x units / s^2, or an impulse in mass x units / s.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
    // Torque in mass x units^2 / s^2 (counter-clockwise), or an angular impulse; a torque acts on the
    // coming step only.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // About the centre of mass, in mass x units^2.
    float inertia() const;
    // True while the body takes part in the simulation (it has a world and its object is shown).
    bool simulated() const;
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyState* state_ = nullptr;
    bool live_ = false;  // enabled in an active object
    // Velocities given before the body is in a world; handed to it when it gets there.
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
};

}  // namespace engine
