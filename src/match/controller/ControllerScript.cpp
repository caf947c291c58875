#include "match/controller/ControllerScript.h"

#include "match/controller/GamepadSeats.h"
#include "match/controller/PlayerTapScript.h"

void ControllerScript::Awake() { FillPads(); }

void ControllerScript::Start() { FillPads(); }

void ControllerScript::FillPads() {
    // Also done when the object wakes, so a pad can report before the controller's first frame.
    for (size_t i = 0; i < PlayerObj.size(); ++i)
        PlayerTapSc[i] = PlayerObj[i] ? PlayerObj[i]->GetComponent<PlayerTapScript>() : nullptr;
}

void ControllerScript::SetGameMode(EN_GAME_MODE mode) { FetchGame(mode, MainGameObj); }

void ControllerScript::SetController(int playerct) {
    HidePadsOutOfPlay(playerct);
    BindGamepadSeats(gameObject().scene(), PlayerObj, pauseObj);
}

void ControllerScript::HidePadsOutOfPlay(int playerct) {
    auto hide = [this](size_t i) {
        if (PlayerObj[i]) PlayerObj[i]->SetActive(false);
    };
    // Red fills from player 1 upward and Blue from player 6 downward; each test that fails stops the
    // chain, so the larger counts keep more pads.
    if (playerct > 5) return;
    hide(3);
    if (playerct > 4) return;
    hide(2);
    if (playerct > 3) return;
    hide(4);
    if (playerct > 2) return;
    hide(1);
    if (playerct == 1) hide(5);
}

void ControllerScript::PlayerTapDown(int pnum) { GamePlayerTapDown(pnum); }

void ControllerScript::PlayerTapUp(int pnum) { GamePlayerTapUp(pnum); }

void ControllerScript::PouseTap(engine::GameObject* /*pouseobj*/) { GamePause(true); }

void ControllerScript::ControllerYurasu(int pnum) {
    if (pnum < 1 || pnum > 6) return;
    if (PlayerTapScript* pad = PlayerTapSc[static_cast<size_t>(pnum - 1)]) pad->Yurasu();
}
