#include "art/sound/SoundBank.h"

#include "art/sound/MusicTrack.h"
#include "art/sound/SoundEffects.h"
#include "engine/core/BackgroundTask.h"

namespace art {

namespace {
engine::BackgroundTask<SoundBank>& Bank() {
    static engine::BackgroundTask<SoundBank> task(&SoundBank::Synthesize);
    return task;
}
}  // namespace

const SoundBank& SoundBank::Get() { return Bank().Get(); }

void SoundBank::Prefetch() { Bank().Start(); }

SoundBank SoundBank::Synthesize() {
    SoundBank bank;
    bank.effects_ = SynthesizeEffects();
    bank.music_ = {SynthesizeMainTheme()};
    return bank;
}

}  // namespace art
