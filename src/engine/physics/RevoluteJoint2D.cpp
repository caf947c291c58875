/*
 * Ties a joint component's life to its registration with the scene's PhysicsWorld and reads angle
 * and speed from the library's joint.
 */
#include "engine/physics/RevoluteJoint2D.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

RevoluteJoint2D::~RevoluteJoint2D() {
    if (world_) world_->Unregister(*this);
}

void RevoluteJoint2D::OnEnable() {
    live_ = true;
    // Disabling leaves world_ set, so enabling again does not register the joint twice.
    if (!world_)
        if (auto* world = gameObject().scene().GetSystem<PhysicsWorld>()) world->Register(*this);
}

void RevoluteJoint2D::OnDisable() { live_ = false; }

void RevoluteJoint2D::OnDestroy() {
    live_ = false;
    if (world_) world_->Unregister(*this);
}

// The library works in radians, hence the division by kDegToRad.
float RevoluteJoint2D::jointAngle() const {
    return state_ && state_->joint ? state_->joint->GetJointAngle() / kDegToRad : 0.f;
}

float RevoluteJoint2D::jointSpeed() const {
    return state_ && state_->joint ? state_->joint->GetJointSpeed() / kDegToRad : 0.f;
}

}  // namespace engine
