#pragma once
// A goal mouth: swallows every body that enters it and credits its side with the ball's points
// (scoring stops once the match is decided, swallowing does not).
#include <array>

#include "core/services/GameMode.h"
#include "engine/scene/Script.h"

class DomeBattleScript;

class DomeGoalScript : public engine::Script {
  public:
    DomeBattleScript* DomeBattleSc = nullptr;
    EN_TEAM Team = RedTeam;  // the side credited by a ball in this goal
    // Shown for [0] a normal ball, [1] a rare one.
    std::array<engine::GameObject*, 2> goalAnime{};

    static constexpr float kAnimeSeconds = 3;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    engine::Routine HideAnime(engine::GameObject* anime);
};
