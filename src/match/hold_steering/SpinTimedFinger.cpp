/*
 * Holds one planned pad action at a time and carries it out when its wait has run down in Step.
 * TimePress and Plan set the plan, replacing one still waiting. Step sets a new look time after
 * acting but does not count it down; that is left to the caller.
 */
#include "match/hold_steering/SpinTimedFinger.h"

#include <algorithm>
#include <cmath>

#include "match/hold_steering/HoldSteeringInput.h"

namespace spin_aim {

float WrapDegrees(float d) {
    // fmod keeps the sign of its dividend, hence the correction below: -270 gives -90, is raised
    // to 270 and returns 90.
    d = std::fmod(d + 180.f, 360.f);
    if (d < 0) d += 360.f;
    return d - 180.f;
}

float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) / engine::kDegToRad; }
float Dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace spin_aim

bool SpinTimedFinger::Step(BotView& view, float dt) {
    if (view.pad.Held()) held += dt;
    if (pending_ == Action::None) return false;
    wait_ -= dt;
    if (wait_ > 0) return true;
    if (pending_ == Action::Press) {
        view.pad.Press();
        held = 0;
    } else {
        view.pad.Release();
    }
    pending_ = Action::None;
    look = view.random.Range(0.05f, 0.12f);
    return true;
}

void SpinTimedFinger::TimePress(BotView& view, float want, float heading, float spinSpeed) {
    float ahead = std::fmod(want - heading, 360.f);
    if (ahead < 0) ahead += 360.f;
    // The press must come a hold delay early. With 90 degrees to go at 180 a second that is 0.5 -
    // 0.1 = 0.4 s, planned only if look is at least 0.32. spinSpeed must be above zero.
    const float untilAligned = ahead / spinSpeed - HoldSteeringInput::kHoldDelay;
    if (untilAligned < kQuickestPress || untilAligned > look + kQuickestPress) return;
    Plan(true, std::max(0.f, untilAligned + view.random.Range(-kTimingError, kTimingError)));
}

void SpinTimedFinger::Plan(bool press, float wait) {
    pending_ = press ? Action::Press : Action::Release;
    wait_ = wait;
}
