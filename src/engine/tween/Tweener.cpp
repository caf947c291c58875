/*
 * Steps a tween along its tick timeline: the first step captures the start value, each step
 * applies eased progress, and the last applies exactly 1 and gives up the completion callback.
 */
#include "engine/tween/Tweener.h"

#include "engine/time/GameTime.h"

namespace engine {

Tweener::Tweener(GameObject* target, float seconds)
    : durationTicks_(GameTime::SecondsToTicks(seconds > 0 ? seconds : 0)), target_(target) {}

bool Tweener::Advance(int64_t dt, std::function<void()>* completion) {
    if (killed_ || complete_) return true;
    if (!captured_) {
        captured_ = true;
        Capture();
    }
    elapsed_ += dt;
    // A zero duration ends here on its first step, before the division below.
    if (elapsed_ >= durationTicks_) {
        Apply(1.f);
        complete_ = true;
        if (onComplete_) {
            auto fn = std::move(onComplete_);
            onComplete_ = nullptr;
            if (completion) {
                *completion = std::move(fn);
            } else {
                fn();
            }
        }
        return true;
    }
    Apply(Evaluate(ease_,
                   static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(durationTicks_))));
    return false;
}

}  // namespace engine
