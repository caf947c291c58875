#pragma once
// One row of the Tap Battle board: recolours its seven tiles from the middle outward when a team
// gains it.
#include <array>
#include <cstdint>

#include "core/services/GameMode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Script.h"
#include "engine/ui/Graphic.h"

class TapBattleLineScript : public engine::Script {
  public:
    // The row's tiles across the board; index 3 is the middle.
    std::array<engine::Image*, 7> TileList{};
    // The tile picture of each team, by EN_TEAM.
    std::array<engine::Sprite, 2> image{};

    // Restarts the row's light-up in that side's colour.
    void LineLightUp(EN_TEAM team);
    engine::Routine LightUp(EN_TEAM team);
    // Recolours one tile with a short flash: out, new picture, back in.
    void LightUpObj(EN_TEAM team, uint8_t no);

    bool LightingUp() const { return lightUp_.Running(); }

  private:
    engine::RoutineHandle lightUp_;
};
