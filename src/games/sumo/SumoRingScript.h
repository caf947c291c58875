#pragma once
// Sumo Ring: each player's disc spins on the spot while its pad is up and dashes straight ahead while
// the pad is held; the discs knock each other about a round ring. A disc whose centre leaves the ring
// is out until the next bout. A bout ends when only one team has discs in the ring, which scores it,
// or after kBoutSeconds, when the team with more discs in the ring scores (no one on a tie). Three
// bouts win. At three and five players the smaller team's discs are larger and heavier.
#include <array>
#include <cstdint>

#include "core/services/GameMode.h"
#include "engine/core/Math.h"
#include "games/sumo/SumoOpponent.h"
#include "match/hold_steering/HoldSteeringGame.h"

class SumoDiscScript;

namespace engine {
class Text;
}

class SumoRingScript : public HoldSteeringGame<SumoDiscScript> {
  public:
    // Index as pieces: each disc's starting place and size class in this match.
    std::array<engine::Vec2, 6> StartPlace{};
    std::array<int, 6> SizeClassOf{};

    // Seconds of the running bout; the bout is over (the discs stand still) while BoutBreak runs.
    float BoutTime = 0;
    bool BoutBreak = false;
    float BreakTime = 0;
    int32_t BoutNumber = 1;
    // The discs stand still, facing the centre, until the countdown opens the first bout.
    bool Started = false;
    float StartWait = 0;

    // Shown during the bout: the seconds left, once to each side; and the bout's end.
    engine::Text* ClockRedText = nullptr;
    engine::Text* ClockBlueText = nullptr;
    engine::GameObject* BoutFlashObj = nullptr;

    void PlayerSet() override;
    void Update() override;

    // Discs of `team` (an EN_TEAM) still in the ring.
    int DiscsIn(int team) const;

  private:
    SumoDiscScript* Place(size_t index, engine::Vec2 position, int sizeClass);
    // Every disc in play back on its place, facing the centre.
    void StartBout();
    void CheckRing();
    void EndBout(int team);  // team -1: no one scores
    void ShowClock();

    sumo_opponent::State solo_;
};

extern template class HoldSteeringGame<SumoDiscScript>;
