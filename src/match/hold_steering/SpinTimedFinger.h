#pragma once
// What the computer players of the pieces that spin on the spot until held (Soccer, Sumo Ring) share:
// the angle sums of their aim, and a finger that moves a reaction time after the bot makes up its mind
// and times its presses to the turning arrow.
#include "engine/core/Math.h"
#include "match/bot/SeatBot.h"

namespace spin_aim {

// `d` degrees brought into [-180, 180).
float WrapDegrees(float d);
// The direction of `v` in degrees, counter-clockwise from +x.
float AngleOf(engine::Vec2 v);
float Dot(engine::Vec2 a, engine::Vec2 b);

}  // namespace spin_aim

class SpinTimedFinger {
  public:
    // How long the pad has been held since this finger last pressed it.
    float held = 0;
    // The time left until the bot next looks at the table and makes up its mind.
    float look = 0;

    // The start of a frame of play: counts the hold, then carries out an action whose wait has run.
    // True while an action is planned: the frame goes to it and the bot does not look.
    bool Step(BotView& view, float dt);
    // With the pad up: plans a press so that the hold starts as the arrow, turning counter-clockwise at
    // `spinSpeed` degrees a second from `heading`, comes round to `want`, with a human's few hundredths
    // of a second either way; nothing when that moment is too soon or beyond the next look.
    void TimePress(BotView& view, float want, float heading, float spinSpeed);
    // A press (true) or release `wait` seconds from now.
    void Plan(bool press, float wait);

  private:
    enum class Action { None, Press, Release };
    static constexpr float kQuickestPress = 0.08f;  // a finger needs this long to come down
    static constexpr float kTimingError = 0.04f;
    Action pending_ = Action::None;
    float wait_ = 0;
};
