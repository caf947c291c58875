/*
 * Counts the caller's timer down and, when it runs out, acts and draws a new delay.
 */
#include "match/hold_steering/SoloOpponent.h"

#include "engine/Engine.h"

namespace solo_opponent {

void Step(float& soloTapTime, float dt, bool pieceTapping, const std::function<void(bool press)>& act) {
    soloTapTime -= dt;
    if (soloTapTime > 0) return;
    act(!pieceTapping);
    // Time overshot is dropped, not carried over.
    soloTapTime = engine::Engine::Get().random.Range(kMinDelay, kMaxDelay);
}

}  // namespace solo_opponent
