#pragma once
// The pad controller: owns the six tap pads of a match scene, shows those of the players in play and
// turns every press and release into a call on the scene's game with the pad's player number. It also
// carries the pause button and shakes a pad when a game asks.
#include <array>

#include "core/services/GameMode.h"
#include "engine/scene/Script.h"
#include "match/GameDispatch.h"

class PlayerTapScript;

class ControllerScript : public engine::Script, public GameDispatch {
  public:
    engine::GameObject* MainGameObj = nullptr;
    // Entry i is the pad of player number i + 1.
    std::array<engine::GameObject*, 6> PlayerObj{};
    std::array<PlayerTapScript*, 6> PlayerTapSc{};
    engine::GameObject* pauseObj = nullptr;  // pressed by a gamepad's start button

    void Awake() override;
    void Start() override;

    void SetGameMode(EN_GAME_MODE mode);
    // Hides the pads of the players not in play (nothing shows them again within the scene) and seats
    // the gamepads on those left.
    void SetController(int playerct);
    void PlayerTapDown(int pnum);
    void PlayerTapUp(int pnum);
    // The pause button's handler; its argument is not read.
    void PouseTap(engine::GameObject* pouseobj);
    void ControllerYurasu(int pnum);

  private:
    void FillPads();
    void HidePadsOutOfPlay(int playerct);
};
