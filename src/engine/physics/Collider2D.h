#pragma once
// The base of every collider. A collider belongs to the nearest Rigidbody2D on its object or above
// it; without one it is a fixed wall. Its fields are read before every physics step, so a builder or a
// script may change any of them at any time (a new radius, a trigger switched on).
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
namespace physics_detail {
struct ColliderState;
}

// Moves on with every change to any collider's settings or outline.
inline std::atomic<uint64_t> colliderSettingsClock{1};
inline uint64_t ColliderSettingsClock() { return colliderSettingsClock.load(std::memory_order_relaxed); }
inline void ColliderSettingChanged() { colliderSettingsClock.fetch_add(1, std::memory_order_relaxed); }

// A collider's setting: read like the value (or with ()), set with =. Every change moves one clock shared
// by all colliders on, so that the physics world can tell in one comparison that no collider setting
// changed since it last looked.
template <class T>
class ColliderSetting {
  public:
    ColliderSetting(T value = T{}) : value_(value) {}  // NOLINT: reads and writes like a T
    ColliderSetting(const ColliderSetting&) = delete;
    ColliderSetting& operator=(const ColliderSetting&) = delete;
    ColliderSetting& operator=(const T& value) {
        if (!(value == value_)) {
            value_ = value;
            ColliderSettingChanged();
        }
        return *this;
    }
    operator const T&() const { return value_; }  // NOLINT
    const T& operator()() const { return value_; }

  private:
    T value_;
};

class Collider2D : public Component {
  public:
    Collider2D() = default;
    ~Collider2D() override;

    ColliderSetting<Vec2> offset{};  // in the object's own frame
    // A trigger is passed through and reports OnTriggerEnter2D instead of OnCollisionEnter2D.
    ColliderSetting<bool> isTrigger = false;
    ColliderSetting<float> friction = 0.4f;
    ColliderSetting<float> bounciness = 0.f;  // 0 stops dead, 1 bounces back at full speed
    // Bit n set: this collider meets colliders on objects of layer n. A body's own mask narrows it.
    ColliderSetting<uint16_t> collisionMask = uint16_t{0xFFFF};

    // The body this collider moves with, or null for a fixed collider.
    Rigidbody2D* attachedRigidbody() const;

    // Appends the convex pieces of this collider, given the matrix from the object's frame to the
    // body's frame (scale included).
    virtual void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const = 0;
    // Appends every number besides the offset that BuildShapes reads from this collider, so that the
    // world can tell an unchanged collider by its numbers instead of building its shapes every step.
    // False when a collider cannot say (its shapes are then built and compared every step). Long
    // outlines are left out and counted by outlineVersion instead.
    virtual bool AppendShapeInputs(std::vector<float>& out) const {
        (void)out;
        return false;
    }
    // Moves on with every new outline (PolygonCollider2D, EdgeCollider2D).
    uint64_t outlineVersion() const { return outlineVersion_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    void OutlineChanged() {
        ++outlineVersion_;
        ColliderSettingChanged();
    }

  private:
    friend class PhysicsWorld;
    uint64_t outlineVersion_ = 0;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderState* state_ = nullptr;
    bool live_ = false;  // enabled in an active object
};

}  // namespace engine
