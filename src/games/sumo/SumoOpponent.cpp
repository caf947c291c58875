#include "games/sumo/SumoOpponent.h"

#include <cmath>
#include <limits>

#include "games/sumo/SumoRing.h"
#include "match/hold_steering/HoldSteeringInput.h"

namespace sumo_opponent {

namespace {
float WrapDegrees(float d) {
    d = std::fmod(d + 180.f, 360.f);
    if (d < 0) d += 360.f;
    return d - 180.f;
}
}  // namespace

bool FacesNearest(engine::Vec2 self, float heading, std::span<const engine::Vec2> rivals) {
    float best = std::numeric_limits<float>::max();
    const engine::Vec2* nearest = nullptr;
    for (const engine::Vec2& r : rivals) {
        const float d = (r - self).Length();
        if (d < best) {
            best = d;
            nearest = &r;
        }
    }
    if (!nearest) return false;
    const engine::Vec2 to = *nearest - self;
    const float want = std::atan2(to.y, to.x) / engine::kDegToRad;
    return std::fabs(WrapDegrees(want - heading)) <= kAimDegrees;
}

void Step(State& state, float dt, const DiscView& disc, std::span<const engine::Vec2> rivals,
          engine::Random& random, const std::function<void(bool press)>& act) {
    if (state.pending) {
        state.wait -= dt;
        if (state.wait > 0) return;
        state.pending = false;
        act(state.pendingPress);
        return;
    }
    if (disc.waiting) return;  // the press is on its way
    const bool holding = disc.dashing;
    const float reaction = random.Range(kMinReaction, kMaxReaction);
    // A spinning disc is judged where it will point when a press made now takes effect.
    const float lead = holding ? 0 : (reaction + HoldSteeringInput::kHoldDelay) * sumo_ring::kSpinSpeed;
    const bool want = FacesNearest(disc.position, disc.heading + lead, rivals);
    if (want == holding) return;
    state.pending = true;
    state.pendingPress = want;
    state.wait = reaction;
}

}  // namespace sumo_opponent
