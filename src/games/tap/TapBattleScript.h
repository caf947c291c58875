#pragma once
// Tap Battle: a tug-of-war over 15 rows of tiles from Red's edge (row 0) to Blue's edge (row 14). Each
// team's presses count against its quota; a used-up quota advances its front one row, taking the
// opponent's front row when the two touch. A front that reaches the far edge wins.
#include <array>
#include <cstdint>

#include "core/services/GameMode.h"
#include "engine/scene/Template.h"
#include "match/MatchGame.h"

class TapBattleScript : public MatchGame {
  public:
    // The board; the light lines travel in its frame from y = -465 (Red) or +465 (Blue) to the centre
    // of a row, y = -434 + 62 k for row k.
    engine::GameObject* TileObj = nullptr;
    std::array<engine::GameObject*, 15> LineList{};
    std::array<engine::Template, 2> LightLineObj;      // by EN_TEAM
    std::array<engine::Template, 2> LightParticlePre;  // shine, by EN_TEAM
    std::array<engine::Template, 2> BreakParticlePre;  // break, by EN_TEAM
    int16_t RedTileNum = 0;
    int16_t BlueTileNum = 14;
    int16_t RedTapNum = 0;
    int16_t BlueTapNum = 0;
    int16_t RedTapNorma = 0;
    int16_t BlueTapNorma = 0;

    static constexpr int kRows = 15;
    static constexpr float kSoloFirstDelay = 4;
    static constexpr float kSoloDelay = 1;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayerSet() override;
    void PlayerTapDown(int pnum) override;

    void TileLightUp(EN_TEAM team);
    void AddLineLightUp(EN_TEAM team);
    engine::Routine lightmove(engine::GameObject* lineobj, float posy, EN_TEAM team);
};
