#include "games/sumo/SumoOpponent.h"

#include <cmath>
#include <limits>

#include "games/sumo/SumoRing.h"
#include "match/hold_steering/HoldSteeringInput.h"
#include "match/hold_steering/SpinTimedFinger.h"

namespace sumo_opponent {

namespace {

bool NearestRival(engine::Vec2 self, std::span<const engine::Vec2> rivals, engine::Vec2& out) {
    float best = std::numeric_limits<float>::max();
    for (const engine::Vec2& r : rivals) {
        const float d = (r - self).Length();
        if (d < best) {
            best = d;
            out = r;
        }
    }
    return best < std::numeric_limits<float>::max();
}

// Degrees from `heading` round to the nearest rival, counter-clockwise positive; false with no rival.
bool AimError(engine::Vec2 self, float heading, std::span<const engine::Vec2> rivals, float& error) {
    engine::Vec2 nearest{};
    if (!NearestRival(self, rivals, nearest)) return false;
    const engine::Vec2 to = nearest - self;
    error = spin_aim::WrapDegrees(spin_aim::AngleOf(to) - heading);
    return true;
}

}  // namespace

bool FacesNearest(engine::Vec2 self, float heading, std::span<const engine::Vec2> rivals) {
    float error = 0;
    return AimError(self, heading, rivals, error) && std::fabs(error) <= kAimDegrees;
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
    bool want = false;
    if (holding) {
        want = FacesNearest(disc.position, disc.heading, rivals);
    } else {
        // A spinning disc is judged where it will point when a press made now takes effect, and the
        // press is meant for the arrow to be well inside the aim by then rather than at its edge
        // (the arrow turns counter-clockwise, towards negative errors).
        // Its sense of its own timing is off by a few hundredths of a second, as a person's is.
        const float guess = reaction + random.Range(-kTimingError, kTimingError);
        const float lead = (guess + HoldSteeringInput::kHoldDelay) * sumo_ring::kSpinSpeed;
        float error = 0;
        want = AimError(disc.position, disc.heading + lead, rivals, error) && error <= kAimDegrees * 0.4f &&
               error >= -kAimDegrees;
    }
    if (want == holding) return;
    state.pending = true;
    state.pendingPress = want;
    state.wait = reaction;
}

}  // namespace sumo_opponent
