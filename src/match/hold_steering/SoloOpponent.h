#pragma once
// The computer opponent of a one-player match in the hold-steered games: it plays player 6 without a
// pad, pressing and releasing by turns at random intervals, blind to the table. Its presses wait out
// the hold delay like a person's.
#include <functional>

namespace solo_opponent {

// The first action comes this long after the tutorial, after the countdown has let the human in.
inline constexpr float kFirstDelay = 5;
inline constexpr float kMinDelay = 0.5f;
inline constexpr float kMaxDelay = 2.0f;

// One frame of the opponent's timer. When it has run out: a release if the piece is steering, a
// press otherwise (`act(true)` presses), and the next delay is drawn from kMinDelay to kMaxDelay.
void Step(float& soloTapTime, float dt, bool pieceTapping, const std::function<void(bool press)>& act);

}  // namespace solo_opponent
