#pragma once
// The computer opponent of a one-player Sumo Ring: it plays player 6 without a pad. It holds to dash
// when its disc faces the nearest rival within kAimDegrees and lets go otherwise, each change a human
// reaction time after it could have been seen. Like a person watching a turning arrow, it presses for
// where the arrow will be once its finger and the hold delay have caught up.
#include <functional>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace sumo_opponent {

inline constexpr float kAimDegrees = 25;
inline constexpr float kMinReaction = 0.3f;
inline constexpr float kMaxReaction = 0.5f;
inline constexpr float kTimingError = 0.06f;

struct State {
    bool pending = false;  // a change decided, waiting out its reaction time
    bool pendingPress = false;
    float wait = 0;
};

struct DiscView {
    engine::Vec2 position;
    float heading;  // degrees, the way a dash goes
    bool dashing;   // its press is in effect
    bool waiting;   // a press waits out its hold delay
};

// Whether a disc at `self` heading `heading` degrees faces the nearest of `rivals` within kAimDegrees.
bool FacesNearest(engine::Vec2 self, float heading, std::span<const engine::Vec2> rivals);

// One frame: decides and, once a change's reaction time has passed, acts (`act(true)` presses).
void Step(State& state, float dt, const DiscView& disc, std::span<const engine::Vec2> rivals,
          engine::Random& random, const std::function<void(bool press)>& act);

}  // namespace sumo_opponent
