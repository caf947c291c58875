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
#include "match/hold_steering/HoldSteeringGame.h"

class RacePlayerScript;

// The pieces are the cars.
class RaceBattleScript : public HoldSteeringGame<RacePlayerScript> {
  public:
    // The finish marker; the goal effect plays at its origin.
    engine::GameObject* GoalObj = nullptr;
    engine::Template GoalParticlePre;
    // Index pnum - 1: each player's barriers, which only that player's car meets. A is up from the
    // finish line to checkpoint 2, B from checkpoint 2 to checkpoint 4.
    std::array<engine::GameObject*, 6> KabeAObj{};
    std::array<engine::GameObject*, 6> KabeBObj{};
    // Index pnum - 1: the last checkpoint (0 to 4) the player's car has passed in its current lap.
    std::array<int32_t, 6> CheckNum{};

    static constexpr float kGoalEffectSeconds = 2;

    void PlayerSet() override;
    // The common form, then the cars in play may start.
    void TutorialEnd() override;

    // A car entered checkpoint `poinno` (1 to 4, 5 for the finish line).
    void CheckPoint(int pnum, int poinno);
    void Goal(int team);
    engine::Routine GoalParticleDel(engine::GameObject* pobj);
};

extern template class HoldSteeringGame<RacePlayerScript>;
