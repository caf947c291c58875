#pragma once
// Fills the result's score panel with the rows each team holds, since Tap Battle keeps no points.
#include "engine/scene/Script.h"
#include "engine/ui/Graphic.h"

class TapBattleScript;

class TapBattleScorePanel : public engine::Script {
  public:
    TapBattleScript* game = nullptr;
    engine::Text* redText = nullptr;
    engine::Text* blueText = nullptr;

    void OnEnable() override;
};
