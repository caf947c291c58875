#pragma once
// The game's one music track: an upbeat 32-second loop at 120 beats per minute.
#include "engine/audio/AudioClip.h"

namespace art {

// Named "BGM_MAIN". The end runs on into the start without a seam, so it loops as it is.
engine::AudioClipPtr SynthesizeMainTheme();

}  // namespace art
