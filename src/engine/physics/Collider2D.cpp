/*
 * Ties a collider's life to the scene's PhysicsWorld: enabling registers it if it has no world
 * yet, disabling only clears live_, and destruction unregisters it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Collider2D::~Collider2D() {
    if (world_) world_->Unregister(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The search starts at the collider's own object, so a body there wins over one on a parent.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::OnEnable() {
    live_ = true;
    if (!world_)
        if (auto* world = gameObject().scene().GetSystem<PhysicsWorld>()) world->Register(*this);
}

void Collider2D::OnDisable() { live_ = false; }

void Collider2D::OnDestroy() {
    live_ = false;
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
