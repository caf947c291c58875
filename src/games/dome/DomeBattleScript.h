#pragma once
// Dome battle: pinball on a domed table. Balls appear near the centre line and roll away from it to
// the nearer end; each team holds its pads to raise its three flipper pairs and knock them back. A ball
// in a goal scores for the side the goal credits (1, or 2 for a gold one); 8 points win.
#include <array>
#include <cstdint>

#include "core/services/GameMode.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "match/PointsMatchGame.h"

namespace engine {
class Rigidbody2D;
}

// The flipper pairs a player raises, in the order a release handles them.
struct DomePairs {
    std::array<int, 3> pair{};
    int count = 0;
};

class DomeBattleScript : public PointsMatchGame {
  public:
    // The paddles of each pair: [0] left, [1] right.
    std::array<engine::GameObject*, 2> Frip1Obj{};
    std::array<engine::GameObject*, 2> Frip2Obj{};
    std::array<engine::GameObject*, 2> Frip3Obj{};
    std::array<engine::GameObject*, 2> Frip4Obj{};
    std::array<engine::GameObject*, 2> Frip5Obj{};
    std::array<engine::GameObject*, 2> Frip6Obj{};
    // Paddle pictures in each player's colour, by player number - 1.
    std::array<engine::Sprite, 6> FripLImagePre{};
    std::array<engine::Sprite, 6> FripRImagePre{};
    engine::Template TamaNormalObjPre;
    engine::Template TamaRareObjPre;  // its root is "DomeTamaRareObj"
    float torqueForce = 0;
    int32_t PlayerRNum = 0;
    int32_t PlayerBNum = 0;
    float TamaAddCt = 0;
    std::array<engine::Rigidbody2D*, 2> Frip1Rb{};
    std::array<engine::Rigidbody2D*, 2> Frip2Rb{};
    std::array<engine::Rigidbody2D*, 2> Frip3Rb{};
    std::array<engine::Rigidbody2D*, 2> Frip4Rb{};
    std::array<engine::Rigidbody2D*, 2> Frip5Rb{};
    std::array<engine::Rigidbody2D*, 2> Frip6Rb{};
    bool Frip1Flg = false;
    bool Frip2Flg = false;
    bool Frip3Flg = false;
    bool Frip4Flg = false;
    bool Frip5Flg = false;
    bool Frip6Flg = false;

    static constexpr int32_t kClearPoint = 8;
    static constexpr float kFirstTamaDelay = 4;
    static constexpr float kSoloFirstDelay = 5;
    static constexpr float kTamaThrust = 0.1f;
    // The name every ball made from the rare template carries; goals and walls go by it.
    static constexpr const char* kRareTamaName = "DomeTamaRareObj(Clone)";

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void PlayerSet() override;
    void FlipperSet();
    void PlayerTapDown(int pnum) override;
    void PlayerTapUp(int pnum) override;
    // Only once the match is decided; the view names the team ahead.
    void GameOver(int team) override;
    void AddTorque(engine::Rigidbody2D* rigid, float force);
    void Goal(int team, int point);

    // Makes a ball from `tpl` at (x, y) and starts it rolling away from the centre line.
    engine::GameObject& TamaTuika(const engine::Template& tpl, float x, float y);

    // The pairs player `pnum` raises with the given team sizes; none for a number outside 1 to 6.
    static DomePairs PairsOf(int pnum, int redNum, int blueNum);
    DomePairs PairsOf(int pnum) const { return PairsOf(pnum, PlayerRNum, PlayerBNum); }
    // Pair n (1 to 6): its paddles, their bodies and its raised flag.
    std::array<engine::GameObject*, 2>& FripObj(int pair);
    std::array<engine::Rigidbody2D*, 2>& FripRb(int pair);
    bool& FripFlg(int pair);

  private:
    void PaintPair(int pair, size_t k);
};
