/*
 * Gives scripts access to a library body in world units and degrees, while the body itself works
 * in metres and radians. Enabling registers the component with the scene's PhysicsWorld. From then
 * on most calls go through Ready, which has the world apply pending edits before the body is read
 * or changed. As long as there is no body, position and rotation come from the transform, and
 * velocities are held in pending fields.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

using physics_detail::BodyState;
using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

// The body of `rb`, brought up to date with its object, or null while it has none.
b2Body* Ready(PhysicsWorld* world, BodyState* state, void (PhysicsWorld::*prepare)(BodyState&)) {
    // Both pointers are needed: world_ to run the preparation, state_ to hold the body. The body
    // is read only after prepare, since that call may create it.
    if (!world || !state) return nullptr;
    (world->*prepare)(*state);
    return state->body;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    live_ = true;
    // Disabling only clears live_, so a body enabled again keeps its registration.
    if (!world_)
        if (auto* world = gameObject().scene().GetSystem<PhysicsWorld>()) world->Register(*this);
}

void Rigidbody2D::OnDisable() { live_ = false; }

void Rigidbody2D::OnDestroy() {
    live_ = false;
    if (world_) world_->Unregister(*this);
}

Vec2 Rigidbody2D::position() const {
    if (b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript))
        return FromB2(b->GetPosition(), world_->unitsPerMetre());
    return transform().position().xy();
}

void Rigidbody2D::SetPosition(Vec2 worldPosition) {
    // Through the transform, which the body then follows: both stay in step.
    transform().SetPosition({worldPosition.x, worldPosition.y, 0});
    // Applies the transform edit to the body now instead of at the next step; the result is not
    // needed.
    Ready(world_, state_, &PhysicsWorld::PrepareForScript);
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript)) return b->GetAngle() / kDegToRad;
    return transform().rotation();
}

void Rigidbody2D::SetRotation(float worldDegrees) {
    transform().SetRotation(worldDegrees);
    Ready(world_, state_, &PhysicsWorld::PrepareForScript);
}

// Reads without Ready, so asking for the velocity neither creates the body nor applies edits.
Vec2 Rigidbody2D::velocity() const {
    if (state_ && state_->body) return FromB2(state_->body->GetLinearVelocity(), world_->unitsPerMetre());
    return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 unitsPerSecond) {
    if (b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript))
        b->SetLinearVelocity(ToB2(unitsPerSecond, world_->unitsPerMetre()));
    else
        pendingVelocity_ = unitsPerSecond;
}

float Rigidbody2D::angularVelocity() const {
    if (state_ && state_->body) return state_->body->GetAngularVelocity() / kDegToRad;
    return pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript))
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        pendingAngularVelocity_ = degreesPerSecond;
}

// Without a body a plain force is dropped, as is an impulse unless the type is Dynamic and the
// mass positive. An impulse of 10 on mass 2 adds 5 to the pending velocity. With a body, either
// mode wakes it.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript)) {
        const b2Vec2 f = ToB2(force, world_->unitsPerMetre());
        if (mode == ForceMode2D::Impulse)
            b->ApplyLinearImpulseToCenter(f, true);
        else
            b->ApplyForceToCenter(f, true);
        return;
    }
    // Not in a world yet: an impulse still changes the velocity the body will start with.
    if (mode == ForceMode2D::Impulse && bodyType == RigidbodyType2D::Dynamic && mass > 0)
        pendingVelocity_ = pendingVelocity_ + force * (1.f / mass);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript);
    if (!b) return;
    const float upm = world_->unitsPerMetre();
    // Torque holds length squared, so it is scaled twice: at 100 units per metre, 20000 becomes 2.
    const float t = torque / (upm * upm);
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(t, true);
    else
        b->ApplyTorque(t, true);
}

// Gives the inertia about the centre of mass, by the parallel axis theorem: 20 about the origin,
// with mass 2 and the centre 3 metres away, leaves 20 - 2 * 9 = 2. Bodies that are not dynamic
// give 0.
float Rigidbody2D::inertia() const {
    b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript);
    if (!b || b->GetType() != b2_dynamicBody) return 0;
    const float upm = world_->unitsPerMetre();
    const b2Vec2 c = b->GetLocalCenter();
    // The library counts inertia about the body's origin.
    return (b->GetInertia() - b->GetMass() * b2Dot(c, c)) * upm * upm;
}

bool Rigidbody2D::simulated() const {
    return Ready(world_, state_, &PhysicsWorld::PrepareForScript) && state_->enabled;
}

// A body that exists but is out of the simulation counts as not awake.
bool Rigidbody2D::IsAwake() const {
    b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript);
    return b && state_->enabled && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Ready(world_, state_, &PhysicsWorld::PrepareForScript)) b->SetAwake(true);
}

}  // namespace engine
