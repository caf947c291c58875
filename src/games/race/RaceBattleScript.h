#pragma once
// Race: one ever-turning car per player laps a walled track. A lap is "check1" to "check4" in order and
// then the finish line "Goal"; each lap scores one point for the car's team, and a team wins when its
// laps reach two per car it has in play. Holding the pad turns the car clockwise, letting go turns it
// counter-clockwise.
#include <array>
#include <cstdint>

#include "core/services/GameMode.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "match/PointsMatchGame.h"
#include "match/hold_steering/HoldSteeringInput.h"

class RacePlayerScript;

// HoldSteeringInput holds MoveFlg and MoveCt.
class RaceBattleScript : public PointsMatchGame, public HoldSteeringInput {
  public:
    // The six cars, hidden until PlayerSet shows those in play.
    engine::GameObject* PlayerR1Obj = nullptr;
    engine::GameObject* PlayerR2Obj = nullptr;
    engine::GameObject* PlayerR3Obj = nullptr;
    engine::GameObject* PlayerB1Obj = nullptr;
    engine::GameObject* PlayerB2Obj = nullptr;
    engine::GameObject* PlayerB3Obj = nullptr;
    // The finish marker; the goal effect plays at its origin.
    engine::GameObject* GoalObj = nullptr;
    engine::Template GoalParticlePre;
    // Index pnum - 1: each player's barriers, which only that player's car meets. A is up from the
    // finish line to checkpoint 2, B from checkpoint 2 to checkpoint 4.
    std::array<engine::GameObject*, 6> KabeAObj{};
    std::array<engine::GameObject*, 6> KabeBObj{};
    // Set by PlayerSet for the cars in play only.
    RacePlayerScript* PlayerR1Sc = nullptr;
    RacePlayerScript* PlayerR2Sc = nullptr;
    RacePlayerScript* PlayerR3Sc = nullptr;
    RacePlayerScript* PlayerB1Sc = nullptr;
    RacePlayerScript* PlayerB2Sc = nullptr;
    RacePlayerScript* PlayerB3Sc = nullptr;
    // Index pnum - 1: the last checkpoint (0 to 4) the player's car has passed in its current lap.
    std::array<int32_t, 6> CheckNum{};

    static constexpr float kGoalEffectSeconds = 2;

    void Awake() override;
    void Update() override;

    void PlayerSet() override;
    void PlayerTapDown(int pnum) override;
    void PlayerTapUp(int pnum) override;
    // Only once the match is decided; the view names the team further past its target.
    void GameOver(int team) override;
    void TutorialEnd() override;

    // A car entered checkpoint `poinno` (1 to 4, 5 for the finish line).
    void CheckPoint(int pnum, int poinno);
    void Goal(int team);
    engine::Routine GoalParticleDel(engine::GameObject* pobj);

    // The car that player `pnum` drives, when it is in play.
    RacePlayerScript* PlayerSc(int pnum) const;

  private:
};
