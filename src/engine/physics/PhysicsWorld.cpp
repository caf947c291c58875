/*
 * Runs a Box2D world in step with the scene's physics components. Registration makes a record for
 * a component and mostly just marks the topology dirty; the library's bodies, fixtures and joints
 * are made later, when a step or a script needs them. FixedStep finds homes for colliders,
 * prepares bodies and then joints, steps the library, writes the poses back and last delivers the
 * touches. The order matters, since joints need finished bodies and callbacks may remove what the
 * earlier stages walk through. Records are owned by Impl, while components, maps and the library's
 * user data hold plain pointers to them.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/FixtureSync.h"
#include "engine/physics/JointSync.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/RevoluteJoint2D.h"
#include "engine/physics/TouchEntry.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::ContactEvent;
using physics_detail::FromB2;
using physics_detail::JointState;

namespace {

// The library destroys a body's joints with it; the joint's record must forget its handle then.
class JointGoodbye : public b2DestructionListener {
  public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<JointState*>(joint->GetUserData().pointer)) j->joint = nullptr;
    }
    // Nothing to forget here: the code in this file that destroys a body has already emptied the
    // fixture lists of its colliders.
    void SayGoodbye(b2Fixture*) override {}
};

// Shared by FixedStep and StepBox2DOnly, so both ask the solver for the same work. Higher counts
// make joints and stacks stiffer and steps slower.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Counts the parents above an object: a root gives 0, its grandchild 2. ResolveHomes sorts the
// bodies by this number.
int DepthOf(const GameObject& obj) {
    int depth = 0;
    for (const GameObject* p = obj.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Destroys the record along with its entry, so plain pointers to it must be gone, or not be read
// again, by then. An item that is not in the list is ignored.
template <class T>
void EraseOwned(std::vector<std::unique_ptr<T>>& v, const T* item) {
    auto it = std::find_if(v.begin(), v.end(), [item](const auto& p) { return p.get() == item; });
    if (it != v.end()) v.erase(it);
}

}  // namespace

// The three vectors own the records and the maps point into them. Each record sits behind a
// unique_ptr, so its address stays the same when a vector grows or is sorted; state_ in the
// components and the user data of fixtures and joints rely on that.
struct PhysicsWorld::Impl {
    // Listeners first, so that they outlive the library's world.
    physics_detail::ContactRecorder recorder;
    JointGoodbye goodbye;
    b2World world{b2Vec2(0, 0)};
    b2Body* ground = nullptr;  // the fixed point of joints pinned to the world

    std::vector<std::unique_ptr<BodyState>> bodies;  // parents before children once resolved
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<JointState>> joints;
    std::unordered_map<const GameObject*, BodyState*> bodyOfObject;   // bodies of Rigidbody2Ds
    std::unordered_map<const GameObject*, BodyState*> fixedOfObject;  // bodies of colliders without one
    std::unordered_map<const Rigidbody2D*, BodyState*> bodyOfRigidbody;
    std::unordered_map<uint32_t, ColliderState*> colliderById;
    uint32_t nextColliderId = 1;
    uint64_t bodiesEpoch = 1;  // moves on whenever a Rigidbody2D joins or leaves the two maps above
    // Set when a body or collider comes or goes. Until ResolveHomes clears it, a collider's home
    // may be null or no longer the nearest body.
    bool topologyDirty = false;
    bool adopted = false;
    bool triggersByEntry = false;
    physics_detail::FixtureScratch scratch;
    std::vector<ContactEvent> delivering;

    // Touches name their colliders by id, so one that was unregistered before delivery gives null
    // here instead of a dangling pointer.
    ColliderState* Collider(uint32_t id) const {
        auto it = colliderById.find(id);
        return it == colliderById.end() ? nullptr : it->second;
    }
};

// A zero, negative, infinite or NaN scale falls back to 1, because lengths are divided by it
// throughout.
PhysicsWorld::PhysicsWorld(float unitsPerMetre)
    : unitsPerMetre_(unitsPerMetre > 0 && std::isfinite(unitsPerMetre) ? unitsPerMetre : 1.f),
      impl_(std::make_unique<Impl>()) {
    impl_->world.SetContactListener(&impl_->recorder);
    impl_->world.SetDestructionListener(&impl_->goodbye);
    // The default definition is a static body at the origin without a turn, so a world point in
    // metres is also the ground's local point, as the anchors of pinned joints expect.
    b2BodyDef def;
    impl_->ground = impl_->world.CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (moved to another scene) must not reach back into it.
    for (auto& b : impl_->bodies)
        if (b->rigidbody) {
            b->rigidbody->world_ = nullptr;
            b->rigidbody->state_ = nullptr;
        }
    for (auto& c : impl_->colliders) {
        c->collider->world_ = nullptr;
        c->collider->state_ = nullptr;
    }
    for (auto& j : impl_->joints) {
        j->component->world_ = nullptr;
        j->component->state_ = nullptr;
    }
    impl_->world.SetContactListener(nullptr);
    impl_->world.SetDestructionListener(nullptr);
}

// ---- registration ----

void PhysicsWorld::Register(Rigidbody2D& rb) {
    if (rb.state_) return;
    GameObject& obj = rb.gameObject();
    // The ignored one keeps a null state_, so its Unregister returns early and leaves the first
    // one's record alone.
    if (impl_->bodyOfObject.count(&obj)) return;  // one body per object; a second Rigidbody2D is ignored
    auto s = std::make_unique<BodyState>();
    s->object = &obj;
    s->rigidbody = &rb;
    s->depth = DepthOf(obj);
    rb.state_ = s.get();
    rb.world_ = this;
    impl_->bodyOfObject[&obj] = s.get();
    impl_->bodyOfRigidbody[&rb] = s.get();
    ++impl_->bodiesEpoch;
    impl_->bodies.push_back(std::move(s));
    // Homes are not worked out here: many components may register in a row, and one ResolveHomes
    // before the next use serves them together.
    impl_->topologyDirty = true;
}

void PhysicsWorld::Register(Collider2D& collider) {
    if (collider.state_) return;
    auto c = std::make_unique<ColliderState>();
    c->collider = &collider;
    // The id goes with this registration, not with the component: a collider that leaves and joins
    // again gets a new one, and touches recorded under the old id are dropped.
    c->id = impl_->nextColliderId++;
    collider.state_ = c.get();
    collider.world_ = this;
    impl_->colliderById[c->id] = c.get();
    impl_->colliders.push_back(std::move(c));
    impl_->topologyDirty = true;
}

void PhysicsWorld::Register(RevoluteJoint2D& joint) {
    if (joint.state_) return;
    auto j = std::make_unique<JointState>();
    j->component = &joint;
    joint.state_ = j.get();
    joint.world_ = this;
    // The topology stays as it is, since joints do not decide where colliders belong. The record's
    // lookedUpIn starts at 0 and the epoch at 1, so the first PrepareJoint looks its bodies up.
    impl_->joints.push_back(std::move(j));
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
    BodyState* s = rb.state_;
    rb.state_ = nullptr;
    rb.world_ = nullptr;
    if (!s) return;
    // The body's fixtures and joints go with it; its colliders find a new home at the next step.
    for (ColliderState* c : s->colliders) {
        // DestroyBody below frees the fixtures, so the handles are just forgotten. With home null,
        // ResolveHomes sees a change and DropFixtures does not reach for the destroyed body.
        c->fixtures.clear();
        c->shapes.clear();
        c->shapeInputsValid = false;
        c->settledHow = ColliderState::Settled::No;
        c->home = nullptr;
    }
    if (s->body) impl_->world.DestroyBody(s->body);
    impl_->bodyOfObject.erase(s->object);
    impl_->bodyOfRigidbody.erase(&rb);
    // Joint records may still point at this state. The new epoch makes PrepareJoint look the
    // bodies up again before it reads them.
    ++impl_->bodiesEpoch;
    EraseOwned(impl_->bodies, s);
    impl_->topologyDirty = true;
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    ColliderState* c = collider.state_;
    collider.state_ = nullptr;
    collider.world_ = nullptr;
    if (!c) return;
    // Must come while home and its body still stand, because the fixtures are destroyed through
    // them.
    physics_detail::DropFixtures(*c);
    if (BodyState* home = c->home) {
        std::erase(home->colliders, c);
        // A fixed body exists only for its colliders, and its object may be freed right after this.
        if (!home->rigidbody && home->colliders.empty()) {
            if (home->body) impl_->world.DestroyBody(home->body);
            impl_->fixedOfObject.erase(home->object);
            EraseOwned(impl_->bodies, home);
        }
    }
    impl_->colliderById.erase(c->id);
    EraseOwned(impl_->colliders, c);
    impl_->topologyDirty = true;
}

void PhysicsWorld::Unregister(RevoluteJoint2D& joint) {
    JointState* j = joint.state_;
    joint.state_ = nullptr;
    joint.world_ = nullptr;
    if (!j) return;
    // If one of its bodies went first, JointGoodbye has already cleared the handle, so the joint
    // is not destroyed twice.
    if (j->joint) impl_->world.DestroyJoint(j->joint);
    EraseOwned(impl_->joints, j);
}

void PhysicsWorld::AdoptExisting() {
    if (impl_->adopted) return;
    impl_->adopted = true;
    // Components enabled before this world was added to the scene could not find it then.
    if (!scene()) return;
    for (const auto& obj : scene()->objects()) {
        if (obj->IsDestroyed() || !obj->activeInHierarchy()) continue;
        for (const auto& comp : obj->components()) {
            // A component that already has a world_ is passed over, whether it registered here or
            // belongs to another world.
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->live_ && !rb->world_)
                Register(*rb);
            else if (auto* col = dynamic_cast<Collider2D*>(comp.get()); col && col->live_ && !col->world_)
                Register(*col);
            else if (auto* j = dynamic_cast<RevoluteJoint2D*>(comp.get()); j && j->live_ && !j->world_)
                Register(*j);
        }
    }
}

// Gives colliders their home body and then tidies the body list. A collider whose home stays the
// same is left alone, so its fixtures and their contacts survive a change elsewhere in the scene.
void PhysicsWorld::ResolveHomes() {
    Impl& m = *impl_;
    m.topologyDirty = false;
    // Each collider belongs to the nearest Rigidbody2D on its object or above; without one, to a fixed
    // body of its own object.
    for (auto& c : m.colliders) {
        GameObject& obj = c->collider->gameObject();
        BodyState* home = nullptr;
        for (const GameObject* o = &obj; o && !home; o = o->parent())
            if (auto it = m.bodyOfObject.find(o); it != m.bodyOfObject.end()) home = it->second;
        if (!home) {
            // The first look-up inserts a null entry, which is filled through this reference.
            // Later colliders on the same object then find the same fixed body.
            BodyState*& fixed = m.fixedOfObject[&obj];
            if (!fixed) {
                auto s = std::make_unique<BodyState>();
                s->object = &obj;
                fixed = s.get();
                m.bodies.push_back(std::move(s));
            }
            home = fixed;
        }
        if (home == c->home) continue;
        // Comes before home changes, since DropFixtures destroys the old fixtures through the old
        // home's body. The new ones are made when the new home is prepared.
        physics_detail::DropFixtures(*c);
        if (c->home) std::erase(c->home->colliders, c.get());
        c->home = home;
        home->colliders.push_back(c.get());
    }
    // Fixed bodies may have lost their colliders above, for instance when a Rigidbody2D was added
    // to a parent of a wall. They are removed here, and erase hands back the next entry so the
    // walk can go on.
    for (auto it = m.fixedOfObject.begin(); it != m.fixedOfObject.end();) {
        BodyState* s = it->second;
        if (!s->colliders.empty()) {
            ++it;
            continue;
        }
        if (s->body) m.world.DestroyBody(s->body);
        EraseOwned(m.bodies, s);
        it = m.fixedOfObject.erase(it);
    }
    // Fixed bodies are made with depth 0 whatever their place, so depths are worked out before
    // sorting. Depths 2, 0, 1, 0 end up as 0, 0, 1, 2, and bodies of equal depth keep their order.
    for (auto& b : m.bodies) b->depth = DepthOf(*b->object);
    std::stable_sort(m.bodies.begin(), m.bodies.end(),
                     [](const auto& x, const auto& y) { return x->depth < y->depth; });
}

// ---- keeping bodies in step ----

bool PhysicsWorld::Wanted(const BodyState& s) {
    // A fixed body has no component to switch it off, so it is wanted as long as its object is not
    // destroyed.
    const Rigidbody2D* rb = s.rigidbody;
    return !s.object->IsDestroyed() && (!rb || (rb->live_ && rb->enabled));
}

bool PhysicsWorld::Wanted(const Collider2D& col) {
    return col.live_ && col.enabled && !col.gameObject().IsDestroyed();
}

// Brings one body up to date in a fixed order: the body itself, settings, pose, fixtures, mass,
// and switching on last. An unwanted body is still created, but stays disabled and goes no
// further.
void PhysicsWorld::PrepareBody(BodyState& s) {
    Impl& m = *impl_;
    Rigidbody2D* rb = s.rigidbody;
    const bool wanted = Wanted(s);
    if (!s.body) {
        physics_detail::CreateBody(s, m.world, unitsPerMetre_);
        if (rb) {
            // Velocity waiting on the component is handed over once, when the body is made, and
            // then cleared. At 100 units per metre, 200 units per second becomes 2 metres per
            // second.
            s.body->SetLinearVelocity(physics_detail::ToB2(rb->pendingVelocity_, unitsPerMetre_));
            s.body->SetAngularVelocity(rb->pendingAngularVelocity_ * kDegToRad);
            rb->pendingVelocity_ = {};
            rb->pendingAngularVelocity_ = 0;
        }
    }
    // Disabling keeps the body and its fixtures, so it can be switched on again without a rebuild.
    // Changes made meanwhile are picked up then, because the checks below are skipped until it is
    // wanted.
    if (!wanted) {
        if (s.enabled) {
            s.body->SetEnabled(false);
            s.enabled = false;
        }
        return;
    }
    if (!physics_detail::SettingsStill(s) && physics_detail::SyncSettings(s)) s.massDirty = true;
    // The pose goes before the fixtures: ColliderToBody works out shapes from the frame, position
    // and rotation recorded in the state.
    if (!physics_detail::PoseStill(s)) physics_detail::PushPose(s, unitsPerMetre_);
    bool reshaped = false;
    for (ColliderState* c : s.colliders) {
        const bool colliderWanted = Wanted(*c->collider);
        // The shortcut is for wanted colliders; an unwanted one has to reach SyncFixtures, which
        // removes the fixtures it may still have.
        if (colliderWanted && physics_detail::FixturesStill(*c)) continue;
        const physics_detail::FixtureChange change =
            physics_detail::SyncFixtures(*c, colliderWanted, unitsPerMetre_, m.scratch);
        if (change.geometry) s.massDirty = true;
        reshaped = reshaped || change.reshapedInPlace;
    }
    // Shapes changed in place: the broad phase learns their new extent from a move to the same pose.
    if (reshaped) s.body->SetTransform(s.body->GetPosition(), s.body->GetAngle());
    // Mass comes after the collider loop, because fixtures that were made, removed or resized
    // there mark it dirty.
    if (s.massDirty) physics_detail::ApplyMass(s);
    // Switched on last, so the body enters the broad phase with its current pose and shapes.
    if (!s.enabled) {
        s.body->SetEnabled(true);
        s.enabled = true;
    }
}

// True when PrepareBody would find nothing to do, which spares a resting body the full pass.
// Colliders that pass are noted as checked on the way, even if a later one fails. A body with a
// switched-off collider does not count as still.
bool PhysicsWorld::BodyStill(BodyState& s) {
    if (!s.body || !s.enabled || s.massDirty || !Wanted(s)) return false;
    if (!physics_detail::SettingsStill(s) || !physics_detail::PoseStill(s)) return false;
    for (ColliderState* c : s.colliders)
        if (!Wanted(*c->collider) || !physics_detail::FixturesStill(*c)) return false;
    return true;
}

// Brings a single body up to date outside the step. Homes come first, so that colliders registered
// since the last step are already in its list.
void PhysicsWorld::PrepareForScript(BodyState& s) {
    if (impl_->topologyDirty) ResolveHomes();
    if (!BodyStill(s)) PrepareBody(s);
}

void PhysicsWorld::PrepareJoint(JointState& j) {
    Impl& m = *impl_;
    const RevoluteJoint2D& c = *j.component;
    // The bodies are looked up again only when some Rigidbody2D came or went, or the joint was given
    // another body.
    if (j.lookedUpIn != m.bodiesEpoch || j.lookedUpFor != c.connectedBody) {
        j.lookedUpIn = m.bodiesEpoch;
        j.lookedUpFor = c.connectedBody;
        j.own = nullptr;
        if (auto it = m.bodyOfObject.find(&c.gameObject()); it != m.bodyOfObject.end()) j.own = it->second;
        j.connected = nullptr;
        if (c.connectedBody) {
            // Looked up, never followed: the connected body may have been destroyed.
            auto it = m.bodyOfRigidbody.find(c.connectedBody);
            j.connected = it == m.bodyOfRigidbody.end() ? nullptr : it->second;
        }
    }
    BodyState* own = j.own;
    BodyState* connected = j.connected;
    // Reads the enabled flag that PrepareBody leaves, so bodies must be prepared before joints.
    // The joint's own body has to be enabled, while a connected one need only exist.
    bool wanted = c.live_ && c.enabled && !c.gameObject().IsDestroyed() && own && own->enabled;
    if (c.connectedBody) wanted = wanted && connected && connected->body;
    if (!physics_detail::JointStill(j, wanted, own, connected, m.ground))
        physics_detail::SyncJoint(j, wanted, own, connected, m.ground, m.world, unitsPerMetre_);
}

// With profile parts on, the four stages are timed separately; with the profile enabled but parts
// off, just the library's step is. Without a profile the clock is not read.
void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    StepProfile* profile =
        Engine::HasCurrent() && Engine::Get().stepProfile.enabled ? &Engine::Get().stepProfile : nullptr;
    const bool parts = profile && profile->parts;
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark = parts ? Clock::now() : Clock::time_point{};
    // Adds the time since the last mark to `ms` and moves the mark on.
    auto lap = [&](double StepProfile::*ms, bool taken) {
        // A lap that is not taken leaves the mark where it was, so its time would run into the
        // next one.
        if (!taken) return;
        const Clock::time_point now = Clock::now();
        profile->*ms += std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };
    AdoptExisting();
    if (m.topologyDirty) ResolveHomes();
    for (auto& b : m.bodies)
        if (!BodyStill(*b)) PrepareBody(*b);
    for (auto& j : m.joints) PrepareJoint(*j);
    if (m.triggersByEntry)
        for (auto& b : m.bodies) physics_detail::NoteStepStart(*b);
    lap(&StepProfile::prepareMs, parts);
    // The lap above was not taken in this case, so the mark is set here to keep preparation out of
    // the library's time.
    if (profile && !parts) mark = Clock::now();
    m.world.Step(dt, kVelocityIterations, kPositionIterations);
    lap(&StepProfile::libraryStepMs, profile != nullptr);
    // Runs parents first, as ResolveHomes sorted them, so a child is written back against a parent
    // that is already in place. Fixed bodies are passed over because the library does not move
    // them.
    for (auto& b : m.bodies)
        if (b->rigidbody && !physics_detail::PulledStill(*b)) physics_detail::PullPose(*b, unitsPerMetre_);
    lap(&StepProfile::pullMs, parts);
    // Waits until the poses are written, so callbacks see where objects ended up. The library is
    // no longer stepping either, and so accepts bodies and joints being destroyed, which it
    // refuses during Step.
    Deliver();
    lap(&StepProfile::deliverMs, parts);
}

// Both halves switch together: the recorder takes the entry times that Deliver sorts by.
void PhysicsWorld::OrderTriggersByEntry(bool on) {
    impl_->triggersByEntry = on;
    impl_->recorder.TimeTriggerEntries(on);
}

// Steps the library alone, with no preparation, write-back or delivery. The recorder is detached
// meanwhile, so touches that begin in this step leave no events for a later Deliver.
void PhysicsWorld::StepBox2DOnly(float dt) {
    impl_->world.SetContactListener(nullptr);
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->world.SetContactListener(&impl_->recorder);
}

// ---- callbacks ----

namespace {

// The objects that hear about a collider's touches: its own, and the one that owns its body.
std::array<GameObject*, 2> Listeners(const ColliderState& c) {
    // A tile's collider on a wheel's body gives the tile and the wheel. If both are the same
    // object the second entry is null, so it is not told twice; a fixed body adds no listener.
    GameObject* own = &c.collider->gameObject();
    GameObject* bodyObject = c.home && c.home->rigidbody ? c.home->object : nullptr;
    return {own, bodyObject == own ? nullptr : bodyObject};
}

template <class Call>
void Tell(const ColliderState& receiver, Call call) {
    for (GameObject* obj : Listeners(receiver)) {
        if (!obj) continue;
        // The component list may grow during a callback; index, never iterate.
        for (size_t i = 0; i < obj->components().size(); ++i) {
            // Asked before each call, since the previous component may have destroyed or hidden
            // the object. The break ends this object's turn, and the other listener still gets its
            // own.
            if (obj->IsDestroyed() || !obj->activeInHierarchy()) break;
            call(*obj->components()[i]);
        }
    }
}

Collision2D CollisionFor(const ContactEvent& e, const ColliderState& self, const ColliderState& other,
                         bool selfIsA, float unitsPerMetre) {
    // Seen from the receiver: collider is the one it touched, otherCollider its own.
    Collision2D c;
    c.gameObject = &other.collider->gameObject();
    c.collider = other.collider;
    c.otherCollider = self.collider;
    c.rigidbody = other.home ? other.home->rigidbody : nullptr;
    // The other's velocity minus the receiver's own: moving at (3, 0) metres per second into
    // something at rest gives (-3, 0), or (-300, 0) at 100 units per metre.
    const b2Vec2 vSelf = selfIsA ? e.velocityA : e.velocityB;
    const b2Vec2 vOther = selfIsA ? e.velocityB : e.velocityA;
    c.relativeVelocity = FromB2(vOther - vSelf, unitsPerMetre);
    // The library's normal points from A to B; each side is told the one pointing at itself.
    const Vec2 normal = selfIsA ? Vec2{-e.normal.x, -e.normal.y} : Vec2{e.normal.x, e.normal.y};
    c.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i)
        c.contacts[static_cast<size_t>(i)] = {FromB2(e.points[static_cast<size_t>(i)], unitsPerMetre),
                                              normal};
    return c;
}

// Puts the trigger touches, in the places they hold among all touches, in the order they began along
// the step's motion; touches that began together keep the library's order.
void OrderTriggers(std::vector<ContactEvent>& events) {
    // Collision c1, trigger at 0.8, collision c2, trigger at 0.2 becomes c1, trigger at 0.2, c2,
    // trigger at 0.8. The collisions do not move, and the sorted list holds exactly as many
    // entries as there are trigger places to fill.
    std::vector<ContactEvent> triggers;
    for (const ContactEvent& e : events)
        if (e.trigger) triggers.push_back(e);
    if (triggers.size() < 2) return;
    std::stable_sort(triggers.begin(), triggers.end(),
                     [](const ContactEvent& a, const ContactEvent& b) { return a.entry < b.entry; });
    size_t next = 0;
    for (ContactEvent& e : events)
        if (e.trigger) e = triggers[next++];
}

}  // namespace

void PhysicsWorld::Deliver() {
    Impl& m = *impl_;
    m.recorder.TakeEvents(m.delivering);
    if (m.triggersByEntry) OrderTriggers(m.delivering);
    for (size_t k = 0; k < m.delivering.size(); ++k) {
        // Taken by value, so the event stays whole for both sides whatever the callbacks do to the
        // list.
        const ContactEvent e = m.delivering[k];
        for (int side = 0; side < 2; ++side) {
            // Looked up again for each side: a callback may have removed either collider.
            ColliderState* self = m.Collider(side == 0 ? e.colliderA : e.colliderB);
            ColliderState* other = m.Collider(side == 0 ? e.colliderB : e.colliderA);
            // Both colliders are needed to tell either side. Ids are not handed out twice, so a
            // missing one will not be back for the second side.
            if (!self || !other) break;
            if (e.trigger) {
                Collider2D& otherCollider = *other->collider;
                Tell(*self, [&](Component& comp) { comp.OnTriggerEnter2D(otherCollider); });
            } else {
                // Built anew for the second side, whose normal and relative velocity point the
                // other way.
                const Collision2D collision = CollisionFor(e, *self, *other, side == 0, unitsPerMetre_);
                Tell(*self, [&](Component& comp) { comp.OnCollisionEnter2D(collision); });
            }
        }
    }
    m.delivering.clear();
}

// ---- debug view ----

std::vector<PhysicsDebugShape> PhysicsWorld::DebugShapes() const {
    // Reads the library's own fixtures, not the components, so the view shows what is really
    // simulated, including pieces that were left out. Disabled bodies are skipped.
    std::vector<PhysicsDebugShape> out;
    const float upm = unitsPerMetre_;
    for (const auto& s : impl_->bodies) {
        if (!s->body || !s->enabled) continue;
        const b2Body& body = *s->body;
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            PhysicsDebugShape shape;
            shape.onCanvas = s->object && RootCanvasOf(*s->object) != nullptr;
            shape.trigger = f->IsSensor();
            shape.bodyType = s->type;
            shape.awake = body.IsAwake();
            const b2Shape* libShape = f->GetShape();
            switch (libShape->GetType()) {
                case b2Shape::e_circle: {
                    const auto* circle = static_cast<const b2CircleShape*>(libShape);
                    const b2Vec2 centre = body.GetWorldPoint(circle->m_p);
                    constexpr int kSegments = 24;
                    for (int i = 0; i < kSegments; ++i) {
                        // Points lie 15 degrees apart and start at the body's angle, so the spoke
                        // from the centre to the first one shows the turn of a circle.
                        const float a = body.GetAngle() + 6.2831853f * static_cast<float>(i) / kSegments;
                        shape.points.push_back(
                            FromB2(centre + circle->m_radius * b2Vec2(std::cos(a), std::sin(a)), upm));
                    }
                    // Copied before shape is moved into the list, because it takes over the flags
                    // and needs the first point.
                    PhysicsDebugShape spoke = shape;
                    spoke.closed = false;
                    spoke.points = {FromB2(centre, upm), shape.points.front()};
                    out.push_back(std::move(shape));
                    out.push_back(std::move(spoke));
                    // Both outlines are already stored, so the shared push_back below must be
                    // skipped; it would add the emptied shape.
                    continue;
                }
                case b2Shape::e_polygon: {
                    const auto* polygon = static_cast<const b2PolygonShape*>(libShape);
                    for (int i = 0; i < polygon->m_count; ++i)
                        shape.points.push_back(FromB2(body.GetWorldPoint(polygon->m_vertices[i]), upm));
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* edge = static_cast<const b2EdgeShape*>(libShape);
                    shape.closed = false;
                    shape.points = {FromB2(body.GetWorldPoint(edge->m_vertex1), upm),
                                    FromB2(body.GetWorldPoint(edge->m_vertex2), upm)};
                    break;
                }
                default:
                    continue;
            }
            out.push_back(std::move(shape));
        }
    }
    return out;
}

}  // namespace engine
