#include "art/sound/SoundBank.h"

#include "art/sound/MusicTrack.h"
#include "art/sound/SoundEffects.h"

namespace art {

const SoundBank& SoundBank::Get() {
    static const SoundBank bank = Synthesize();
    return bank;
}

SoundBank SoundBank::Synthesize() {
    SoundBank bank;
    bank.effects_ = SynthesizeEffects();
    bank.music_ = {SynthesizeMainTheme()};
    return bank;
}

}  // namespace art
