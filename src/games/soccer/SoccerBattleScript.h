#pragma once
// Soccer: each player's piece spins on the spot while its pad is left alone and dashes straight ahead
// while the pad is held; the pieces knock a ball about a walled pitch with a goal at each end. A goal
// scores for the team the goal credits and puts the ball back on its spot; three goals win. At three
// and five players the smaller team's pieces are larger, faster and heavier.
#include <array>
#include <cstdint>

#include "core/services/GameMode.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "match/hold_steering/HoldSteeringGame.h"

class SoccerPlayerScript;

class SoccerBattleScript : public HoldSteeringGame<SoccerPlayerScript> {
  public:
    // By size class: 0 the normal piece, 1 a team of two against three, 2 a single piece against two.
    std::array<engine::Vec3, 3> PlayerScale{};
    std::array<float, 3> PlayerSpeed{};
    std::array<float, 3> PlayerMass{};

    static constexpr int32_t kGoalsToWin = 3;

    void PlayerSet() override;

    void Goal(int team);

  private:
    // Shows a piece at its place with the size class's scale, dash speed and mass.
    SoccerPlayerScript* Place(engine::GameObject* piece, engine::Vec3 position, int sizeClass);
};

extern template class HoldSteeringGame<SoccerPlayerScript>;
