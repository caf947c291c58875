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
#include "match/PointsMatchGame.h"
#include "match/hold_steering/HoldSteeringInput.h"

class SoccerPlayerScript;

// HoldSteeringInput holds MoveFlg and MoveCt.
class SoccerBattleScript : public PointsMatchGame, public HoldSteeringInput {
  public:
    // The six pieces, hidden until PlayerSet shows those in play.
    engine::GameObject* PlayerR1Obj = nullptr;
    engine::GameObject* PlayerR2Obj = nullptr;
    engine::GameObject* PlayerR3Obj = nullptr;
    engine::GameObject* PlayerB1Obj = nullptr;
    engine::GameObject* PlayerB2Obj = nullptr;
    engine::GameObject* PlayerB3Obj = nullptr;
    // By size class: 0 the normal piece, 1 a team of two against three, 2 a single piece against two.
    std::array<engine::Vec3, 3> PlayerScale{};
    std::array<float, 3> PlayerSpeed{};
    std::array<float, 3> PlayerMass{};
    // Set by PlayerSet for the pieces in play only.
    SoccerPlayerScript* PlayerR1Sc = nullptr;
    SoccerPlayerScript* PlayerR2Sc = nullptr;
    SoccerPlayerScript* PlayerR3Sc = nullptr;
    SoccerPlayerScript* PlayerB1Sc = nullptr;
    SoccerPlayerScript* PlayerB2Sc = nullptr;
    SoccerPlayerScript* PlayerB3Sc = nullptr;

    static constexpr int32_t kGoalsToWin = 3;

    void Awake() override;
    void Update() override;

    void PlayerSet() override;
    void PlayerTapDown(int pnum) override;
    void PlayerTapUp(int pnum) override;
    // Only once the match is decided; the view names the team further past its target.
    void GameOver(int team) override;

    void Goal(int team);

    // The piece that player `pnum` drives, when it is in play.
    SoccerPlayerScript* PlayerSc(int pnum) const;

  private:
    // Shows a piece at its place with the size class's scale, dash speed and mass.
    SoccerPlayerScript* Place(engine::GameObject* piece, engine::Vec3 position, int sizeClass);
};
