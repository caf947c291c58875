#pragma once
// Quick Battle: at random moments a drop of items shows up in the middle of the table, one fewer than
// there are players (one for one or two). A press shoots the player's hand to the middle; the first
// hands to arrive take the items in item order and carry them home. A drop is all good (+1 to the
// taker's team) or all bad (-2). A team wins when its points reach 3 per player of the team.
#include <array>
#include <cstdint>
#include <functional>

#include "core/services/GameMode.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "match/PointsMatchGame.h"

class ControllerScript;

class QuickBattleScript : public PointsMatchGame {
  public:
    // Hand i belongs to player number i + 1; local (0, 0, 0) of every hand is the drop point.
    std::array<engine::GameObject*, 6> HandObj{};
    engine::GameObject* DropOyaObj = nullptr;
    std::array<engine::GameObject*, 5> DropObj{};   // each carries one Image
    std::array<engine::Sprite, 2> PreItemSprite{};  // [0] good item, [1] bad item
    engine::Template PreSpeedPlusObj;
    engine::Template PreSpeedMinusObj;
    engine::GameObject* DropParticleObj = nullptr;
    ControllerScript* Controllersc = nullptr;
    int32_t DropNum = 0;
    float ViewTime = 0;
    float RestartTime = 0;
    int32_t ItemPoint = 0;
    std::array<bool, 5> ItemListFlg{};
    // Set when the player's hand takes an item, so each player takes at most one item per drop;
    // the end of the drop clears it.
    std::array<bool, 6> HandItemFlg{};
    std::array<engine::Vec3, 6> handpos{};
    std::array<engine::Vec3, 5> droppos{};
    bool ItemViewFlg = false;
    std::array<bool, 6> TapOnFlg{};
    std::array<float, 6> TapOnTime{};
    EN_TEAM ClearTeam = RedTeam;

    static constexpr float kViewSeconds = 1.5f;
    static constexpr float kFirstDropSeconds = 5;
    static constexpr float kNextDropMin = 1;
    static constexpr float kNextDropMax = 4;
    static constexpr float kSoloFirstDelay = 6;
    static constexpr float kSoloDelayMin = 1;
    static constexpr float kSoloDelayMax = 4;
    static constexpr float kTapCooldown = 1;
    static constexpr float kHandOutSeconds = 0.1f;
    static constexpr float kHandBackSeconds = 0.7f;
    static constexpr float kMarkSeconds = 5;
    static constexpr int32_t kGoodPoint = 1;
    static constexpr int32_t kBadPoint = -2;

    void Awake() override;
    void Update() override;

    void PlayerSet() override;
    void PlayerTapDown(int pnum) override;

    void ItemReset();
    void ItemFadeout();
    engine::Routine HandMove(int pnum);
    engine::Routine HandMove2(std::function<void(int)> callback, int pnum);
    int Itemcheck(int pnum);
    engine::Routine SpeedMinusDel(engine::GameObject* pobj);

  private:
    void ShowMark(const engine::Template& mark, int pnum);
};
