#pragma once
// One 2D physics world per scene, without gravity, stepped after every script's FixedUpdate. The scene
// picks how many of its units make a metre of the physics library: the library works best with bodies
// of 0.1 to 10 metres and moves a body at most 2 metres per step, so a scene laid out in UI units (a
// ball of radius 50 at 600 units per second) wants about 100 units per metre, one in world units
// (positions of about 2) wants 1.
//
// After each step the world delivers, in the order the library found them, OnTriggerEnter2D and
// OnCollisionEnter2D to every component of both objects (and of the objects that own their bodies).
// Scripts may create, destroy, move, show and hide bodies in those callbacks; an object destroyed during
// the delivery receives nothing more, and a hidden object's bodies leave the simulation until it is shown.
// As in the physics library, touches are found only where a dynamic body is involved: kinematic bodies
// and fixed colliders never meet one another.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace engine {

class Collider2D;
class RevoluteJoint2D;
namespace physics_detail {
struct BodyState;
struct ColliderState;
struct JointState;
}  // namespace physics_detail

// One collider outline for the debug view, in world units.
struct PhysicsDebugShape {
    std::vector<Vec2> points;
    bool closed = true;  // a polygon or circle; false for a wall segment or a circle's spoke
    bool trigger = false;
    RigidbodyType2D bodyType = RigidbodyType2D::Static;  // fixed colliders without a body count as static
    bool awake = true;
    bool onCanvas = false;  // the body belongs to a UI canvas: its world units are canvas units
};

class PhysicsWorld : public SceneSystem {
  public:
    explicit PhysicsWorld(float unitsPerMetre = 1);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    float unitsPerMetre() const { return unitsPerMetre_; }

    // The library finds the trigger touches of a step all at once, in an order of its own. With this on,
    // those of one step reach the scripts in the order the colliders began to overlap along the bodies'
    // motion, so that a fast body that crossed the edges of two trigger areas within a step hears first
    // of the one it entered first. Off by default.
    void OrderTriggersByEntry(bool on);

    // Takes what scripts changed, steps, writes the bodies back into the transforms and delivers the
    // callbacks collected during the step.
    void FixedStep(float dt) override;

    // The outline of every collider now in the simulation, for the debug view (circles as polygons,
    // with a spoke that shows how far they turned).
    std::vector<PhysicsDebugShape> DebugShapes() const;

    // Steps the library's world alone, with none of the engine's work around it: the baseline against
    // which the engine's step is measured. A world stepped this way reports no callbacks and must not be
    // stepped with FixedStep afterwards.
    void StepBox2DOnly(float dt);

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class RevoluteJoint2D;
    struct Impl;

    void Register(Rigidbody2D& rb);
    void Register(Collider2D& collider);
    void Register(RevoluteJoint2D& joint);
    void Unregister(Rigidbody2D& rb);
    void Unregister(Collider2D& collider);
    void Unregister(RevoluteJoint2D& joint);
    // Brings one body up to date with its object (creates it, applies settings and transform edits).
    void PrepareBody(physics_detail::BodyState& body);
    // The same for a call from a script, so that it sees what it just set.
    void PrepareForScript(physics_detail::BodyState& body);
    // True when PrepareBody would find nothing to do (its checks, without the call).
    static bool BodyStill(physics_detail::BodyState& body);
    // Whether a body, and a collider on it, take part in the simulation now.
    static bool Wanted(const physics_detail::BodyState& body);
    static bool Wanted(const Collider2D& collider);

    void AdoptExisting();
    void ResolveHomes();
    void PrepareJoint(physics_detail::JointState& joint);
    void Deliver();

    float unitsPerMetre_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
