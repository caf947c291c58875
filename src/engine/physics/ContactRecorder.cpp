/*
 * Turns the library's contact callbacks into one event per collider pair that starts touching.
 * BeginContact copies what delivery needs, since manifold and velocities change as the step goes
 * on; EndContact only keeps the count for colliders of several pieces.
 */
#include "engine/physics/ContactRecorder.h"

#include "engine/physics/TouchEntry.h"

namespace engine::physics_detail {

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const ColliderState* a = StateOf(fa);
    const ColliderState* b = StateOf(fb);
    if (!a || !b) return;
    // Only the first contact of a pair reports. Sliding from one wall segment to the next takes
    // the count 1, 2, 1 and adds no second event.
    if (SeveralPieces(*a, *b) && ++touching_[PairKey(a->id, b->id)] != 1) return;
    ContactEvent e;
    e.colliderA = a->id;
    e.colliderB = b->id;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (e.trigger && timeEntries_ && a->home && b->home)
        e.entry =
            TouchEntry(*fa, contact->GetChildIndexA(), *a->home, *fb, contact->GetChildIndexB(), *b->home);
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.pointCount; ++i) e.points[static_cast<size_t>(i)] = wm.points[i];
        e.normal = wm.normal;
        e.velocityA = fa->GetBody()->GetLinearVelocity();
        e.velocityB = fb->GetBody()->GetLinearVelocity();
    }
    events_.push_back(e);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    const ColliderState* a = StateOf(contact->GetFixtureA());
    const ColliderState* b = StateOf(contact->GetFixtureB());
    if (!a || !b || !SeveralPieces(*a, *b)) return;
    auto it = touching_.find(PairKey(a->id, b->id));
    if (it == touching_.end()) return;
    // Erasing at zero lets the pair's next contact count as a new touch.
    if (--it->second <= 0) touching_.erase(it);
}

}  // namespace engine::physics_detail
