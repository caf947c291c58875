#pragma once
// One tile of the ring. Its number is its index in the game's tile list, so a hit on it paints from there.
#include <cstdint>

#include "engine/scene/Script.h"

class ColorDartsTileScript : public engine::Script {
  public:
    int32_t TileNo = 0;

    int32_t GetTileNo() const { return TileNo; }
};
