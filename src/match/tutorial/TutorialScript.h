#pragma once
// The how-to-play overlay: covers the whole screen until every player in play has pressed their own
// confirm button, then tells the game that the tutorial has ended.
#include <array>

#include "core/services/GameMode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Script.h"
#include "match/GameDispatch.h"

class TutorialScript : public engine::Script, public GameDispatch {
  public:
    engine::GameObject* MainGameObj = nullptr;
    // The confirm buttons, each with an image; entry i belongs to player number i + 1.
    std::array<engine::GameObject*, 6> PlayerObj{};
    // Entry i is the confirmed look of button i.
    std::array<engine::Sprite, 6> checkImage{};
    // The "READY?" label of each button, taken away with the confirmation.
    std::array<engine::GameObject*, 6> readyLabelObj{};
    // Entry i: player i + 1 has confirmed, or does not play.
    std::array<bool, 6> TutorialOkFlg{};

    void Awake() override;

    void SetGameMode(EN_GAME_MODE mode);
    // Hides the buttons of the players not in play and counts them as confirmed.
    void SetPlayerNum(int playerct);
    // A player confirms.
    void PlayerTapDown(int pnum);
};
