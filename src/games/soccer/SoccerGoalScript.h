#pragma once
// One goal: the ball entering its net scores for the team the goal credits, and goes back to its spot.
#include "core/services/GameMode.h"
#include "engine/scene/Script.h"

class SoccerBattleScript;

class SoccerGoalScript : public engine::Script {
  public:
    SoccerBattleScript* SoccerBattleSc = nullptr;
    EN_TEAM Team = RedTeam;
    // The goal's effect, shown for a while after each goal.
    engine::GameObject* GoalParticleObj = nullptr;

    static constexpr float kEffectSeconds = 2;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    engine::Routine AnimationEnd();
};
