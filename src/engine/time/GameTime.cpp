/*
 * Turns each frame's real ticks into clamped, scaled game time and hands it out in whole fixed
 * steps.
 */
#include "engine/time/GameTime.h"

#include <cmath>

namespace engine {

int64_t GameTime::SecondsToTicks(double s) { return static_cast<int64_t>(std::llround(s * kTicksPerSecond)); }

void GameTime::BeginFrame(int64_t unscaledTicks) {
    if (unscaledTicks < 0) unscaledTicks = 0;
    if (unscaledTicks > kMaxFrameTicks) unscaledTicks = kMaxFrameTicks;
    float scale = timeScale < 0 ? 0.f : timeScale;
    frameScaledTicks_ = static_cast<int64_t>(std::llround(static_cast<double>(unscaledTicks) * scale));
    totalScaledTicks_ += frameScaledTicks_;
    totalUnscaledTicks_ += unscaledTicks;
    fixedAccumulator_ += frameScaledTicks_;
    unscaledDeltaTime_ = static_cast<float>(TicksToSeconds(unscaledTicks));
    deltaTime_ = static_cast<float>(TicksToSeconds(frameScaledTicks_));
    ++frameCount_;
}

// The remainder carries over: frames of 100,000 ticks against a 60,000 step give 1 step with
// 40,000 left, then 2 with 20,000 left.
int GameTime::TakeFixedSteps() {
    int n = static_cast<int>(fixedAccumulator_ / kFixedStepTicks);
    fixedAccumulator_ -= static_cast<int64_t>(n) * kFixedStepTicks;
    return n;
}

}  // namespace engine
