#include "art/sound/SoundBank.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
    bank.partyEffects_ = SynthesizePartyEffects();
#if defined(__GLIBC__)
    // The synthesis's scratch (rendered notes, a few MB) was freed into this thread's malloc arena,
    // which would otherwise keep it resident for the rest of the process.
    malloc_trim(0);
#endif
    return bank;
}

}  // namespace art
