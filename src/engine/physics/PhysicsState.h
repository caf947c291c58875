#pragma once
// The physics world's own record of each body, collider and joint. Private to this folder: it is the
// only place, with the .cpp files here, that sees the physics library.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class GameObject;
class Collider2D;
class RevoluteJoint2D;

namespace physics_detail {

struct BodyState;

struct ColliderMaterial {
    float friction = 0;
    float bounciness = 0;
    bool trigger = false;
    uint16_t category = 0;
    uint16_t mask = 0;
    bool operator==(const ColliderMaterial&) const = default;
};

struct ColliderState {
    Collider2D* collider = nullptr;
    uint32_t id = 0;  // stable name for contact bookkeeping, never reused
    BodyState* home = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<ColliderShape> shapes;  // as the fixtures were built
    // The numbers `shapes` were built from: the matrix into the body's frame, and the offset with
    // Collider2D::AppendShapeInputs; valid only while those shapes stand. `poseFreeInputs` are the
    // numbers that matrix is made of apart from the body's own place and turn (FixtureSync.cpp).
    Affine builtToBody{};
    std::vector<float> shapeInputs;
    uint64_t builtOutline = 0;  // Collider2D::outlineVersion
    std::vector<float> poseFreeInputs;
    bool shapeInputsValid = false;
    bool poseFreeValid = false;
    // The turn that took the collider's object into its body's frame, for the last body angle (degrees).
    float unturnFor = -0.f;
    Affine unturn{1, -0.f, 0, 1, 0, 0};  // Affine::Rotate(-0), to the sign of each zero
    ColliderMaterial material{};
    // How the last check, at `checkedAt` on the transforms' clock, found the fixtures: still right for
    // every number (Fully), or for the numbers apart from the body's own place and turn (PoseFree, see
    // FixtureSync.cpp); No after a change, so that the next step checks in full once more.
    enum class Settled : uint8_t { No, Fully, PoseFree };
    Settled settledHow = Settled::No;
    uint64_t checkedAt = 0;
    // What that check read besides the transforms: the colliders' settings clock (0: checked in full
    // each time), the object's layer and the body's mask.
    uint64_t settingsCheckedAt = 0;
    int layerChecked = 0;
    uint16_t bodyMaskChecked = 0xFFFF;
};

struct BodyState {
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: the fixed body that holds colliders without one
    b2Body* body = nullptr;
    int depth = 0;  // parents are written back before their children
    std::vector<ColliderState*> colliders;

    // The transform as last read or written, so that what a script changed can be told apart.
    bool poseKnown = false;
    Vec2 localPosition{};
    float localRotation = 0;
    Affine frame{};  // where the local position lives (the parent's matrix with its anchor)
    float frameRotation = 0;
    // `frame` with its inverse, kept by the write-back from this tick on while nothing above changes
    // (0: not kept).
    Affine frameInverse{};
    uint64_t frameKeptAt = 0;
    // The transform was compared with the above (or written from the body) at this tick of the
    // transforms' clock, and matched: until something on the way up changes, it still does.
    uint64_t poseCheckedAt = 0;
    bool poseSettled = false;
    // The library's pose that the last write-back put into the transform (valid while pulledKnown): a
    // body found there again, its transform settled, has nothing new to write.
    b2Vec2 pulledPosition{0, 0};
    float pulledAngle = 0;
    bool pulledKnown = false;

    // Settings as last handed to the library.
    RigidbodyType2D type = RigidbodyType2D::Static;
    float mass = -1;
    float linearDrag = -1;
    float angularDrag = -1;
    bool freezeRotation = false;
    uint16_t mask = 0xFFFF;
    bool enabled = true;
    bool massDirty = true;

    // Centre of mass and angle before this step and before the previous one, for the library body
    // `motionOf` (kept only by a world that orders its triggers by entry; see TouchEntry.h).
    const b2Body* motionOf = nullptr;
    b2Vec2 centreBefore{0, 0}, centreBeforeLast{0, 0};
    float angleBefore = 0, angleBeforeLast = 0;
};

struct JointState {
    RevoluteJoint2D* component = nullptr;
    b2RevoluteJoint* joint = nullptr;
    // The bodies `joint` holds, kept here so that checking them each step need not read the joint.
    b2Body* jointA = nullptr;
    b2Body* jointB = nullptr;
    // Taken when the joint is first made and kept, so that a joint remade after its object was hidden
    // keeps its rest angle instead of adopting the current one.
    bool made = false;
    const Rigidbody2D* madeWith = nullptr;
    float referenceAngle = 0;
    b2Vec2 localAnchorA{0, 0}, localAnchorB{0, 0};
    // A connected body that was destroyed: the joint stays broken until another one is given.
    const Rigidbody2D* lostBody = nullptr;
    // The bodies of the joint's own object and of its connected body, as last looked up, for which
    // connected body and in which state of the world's body maps (its epoch; 0 before any look-up).
    BodyState* own = nullptr;
    BodyState* connected = nullptr;
    const Rigidbody2D* lookedUpFor = nullptr;
    uint64_t lookedUpIn = 0;
    // The component's settings as last handed to the joint (valid while settingsKnown; a new joint starts
    // unknown). Kept as the component has them: what the joint is given follows from these alone.
    struct Settings {
        bool limits = false;
        float lowerAngle = 0, upperAngle = 0;
        bool motor = false;
        float motorSpeed = 0, maxMotorTorque = 0;
        bool operator==(const Settings&) const = default;
    };
    Settings settings{};
    bool settingsKnown = false;
};

inline b2Vec2 ToB2(Vec2 v, float unitsPerMetre) { return {v.x / unitsPerMetre, v.y / unitsPerMetre}; }
inline Vec2 FromB2(b2Vec2 v, float unitsPerMetre) { return {v.x * unitsPerMetre, v.y * unitsPerMetre}; }
inline ColliderState* StateOf(b2Fixture* f) {
    return reinterpret_cast<ColliderState*>(f->GetUserData().pointer);
}

}  // namespace physics_detail
}  // namespace engine
