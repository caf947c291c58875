#pragma once
// Every sound clip of the game, synthesized at start-up. Scenes hand these lists to the sound service.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace art {

class SoundBank {
  public:
    // Synthesized on first use and kept for the rest of the process (clips never change).
    static const SoundBank& Get();
    // Starts the synthesis on another thread, so that it runs while the window opens and the first
    // scene is built; Get() then waits for it if it is not done. Does nothing after the first call of
    // either.
    static void Prefetch();
    // A fresh bank, synthesized now.
    static SoundBank Synthesize();

    // The effects in the order of the game's effect list.
    const std::vector<engine::AudioClipPtr>& Effects() const { return effects_; }
    // The effects of the features around the matches, in the order of EN_SE_PARTY; apart from the game's
    // effect list, which they leave as it is.
    const std::vector<engine::AudioClipPtr>& PartyEffects() const { return partyEffects_; }
    // The music tracks in the order of the game's track list (one).
    const std::vector<engine::AudioClipPtr>& Music() const { return music_; }

  private:
    std::vector<engine::AudioClipPtr> effects_;
    std::vector<engine::AudioClipPtr> music_;
    std::vector<engine::AudioClipPtr> partyEffects_;
};

}  // namespace art
