#pragma once
// The game's sound effects, synthesized: short, friendly blips, chimes, thuds and bells.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace art {

constexpr int kEffectCount = 22;

// The effects in the order of the game's effect list, each clip named after its effect
// ("SE_PIKO_OK", "SE_RISULT", ... "SE_DRAW_FOUL").
std::vector<engine::AudioClipPtr> SynthesizeEffects();

// The party effects, a list of their own in the order of EN_SE_PARTY (core/sound/SoundTypes.h).
constexpr int kPartyEffectCount = 1;
std::vector<engine::AudioClipPtr> SynthesizePartyEffects();

}  // namespace art
