#pragma once
// What a script learns when another body first touches one of its object's colliders.
#include <array>
#include <span>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;   // world units
    Vec2 normal;  // unit length, pointing from the other collider towards this one
};

struct Collision2D {
    GameObject* gameObject = nullptr;     // the other object: the one that owns `collider`
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this side's own collider (the name engines use for it)
    Rigidbody2D* rigidbody = nullptr;     // the body `collider` belongs to, or null for a plain wall
    Vec2 relativeVelocity{};              // the other body's velocity minus this one's, as they met
    int contactCount = 0;                 // 1 or 2
    std::array<ContactPoint2D, 2> contacts{};

    std::span<const ContactPoint2D> Contacts() const {
        return {contacts.data(), static_cast<size_t>(contactCount)};
    }
};

}  // namespace engine
