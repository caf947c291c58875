#pragma once
// The game's sound effects, synthesized: short, friendly blips, chimes, thuds and bells.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace art {

constexpr int kEffectCount = 19;

// The effects in the order of the game's effect list, each clip named after its effect
// ("SE_PIKO_OK", "SE_RISULT", ... "SE_COUNT_START").
std::vector<engine::AudioClipPtr> SynthesizeEffects();

}  // namespace art
