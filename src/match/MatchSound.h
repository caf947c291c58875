#pragma once
// The framework's way to the sound service: a scene opened without the services stays silent rather
// than failing.
#include "core/sound/SoundManager.h"

inline void PlayMatchSE(EN_SE_SYSTEM se) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(se, false);
}
