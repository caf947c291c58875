#pragma once
// The persisted settings record. A new record holds false and 0; the defaults come from DataInit.
#include <cstdint>

class GameDataClass {
  public:
    bool SoundMute = false;
    int32_t ZenmenAdCt = 0;
    int32_t ReviewCt = 0;
    bool TutorialOFFFlg = false;

    bool operator==(const GameDataClass&) const = default;
};
