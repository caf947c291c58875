#pragma once
// Collects the first touches of collider pairs while the library steps, for delivery after the step.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsState.h"

namespace engine::physics_detail {

struct ContactEvent {
    uint32_t colliderA = 0, colliderB = 0;  // ColliderState ids
    bool trigger = false;
    // Solid touches only: sensors have no contact manifold.
    int pointCount = 0;
    std::array<b2Vec2, 2> points{};  // metres
    b2Vec2 normal{0, 0};             // from A towards B
    b2Vec2 velocityA{0, 0}, velocityB{0, 0};
    // Triggers, when the recorder times entries: how far along the motion into the step the two began
    // to overlap (TouchEntry).
    float entry = 0;
};

class ContactRecorder : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Whether trigger touches are timed along the motion that led to them (costs a few overlap tests
    // per touch).
    void TimeTriggerEntries(bool on) { timeEntries_ = on; }

    // Events in the order they happened since the last call.
    void TakeEvents(std::vector<ContactEvent>& out) {
        out.clear();
        out.swap(events_);
    }

  private:
    // A collider made of several pieces (a wall of many segments) touches another through several of
    // the library's contacts at once; it is one touch until the last of them ends. Two one-piece
    // colliders share at most one contact, so they need no count. (A collider's piece count only changes
    // by removing its fixtures, which ends their contacts first.)
    static bool SeveralPieces(const ColliderState& a, const ColliderState& b) {
        return a.fixtures.size() > 1 || b.fixtures.size() > 1;
    }
    static uint64_t PairKey(uint32_t a, uint32_t b) {
        if (a > b) std::swap(a, b);
        return (uint64_t{a} << 32) | b;
    }
    bool timeEntries_ = false;
    std::unordered_map<uint64_t, int> touching_;
    std::vector<ContactEvent> events_;
};

}  // namespace engine::physics_detail
