#pragma once
// The operations of the mini-game contract that read the same in every game, written once. Each game
// script still has its own fields and its own operations by name (the framework reaches it by class);
// the bodies that do not differ between games call these.
#include <string>

#include "core/fade/SceneChange.h"
#include "core/services/GameMode.h"
#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "match/controller/ControllerScript.h"
#include "match/dialog/DialogScript.h"

// The selected game, or `fallback` (the scene's own game) when the selection service is missing.
inline EN_GAME_MODE SelectedGameMode(EN_GAME_MODE fallback) {
    MainManagerScript* mm = MainManagerScript::Instance();
    return mm ? mm->GameMode : fallback;
}

// The selected player count; six when the selection service is missing.
inline int SelectedPlayerCt() {
    MainManagerScript* mm = MainManagerScript::Instance();
    return mm ? mm->PlayerCt : 6;
}

// The controller set-up of a match's start: the controller learns the game, then hides the unused pads.
template <class G>
void ContractSetUpController(G& game, EN_GAME_MODE ownMode) {
    if (!game.ControllerObj) return;
    if (auto* ctrl = game.ControllerObj->template GetComponent<ControllerScript>()) {
        ctrl->SetGameMode(SelectedGameMode(ownMode));
        ctrl->SetController(SelectedPlayerCt());
    }
}

// The tutorial has ended: the dialog opens its countdown and the game starts running at once.
template <class G>
void ContractTutorialEnd(G& game, EN_GAME_MODE ownMode) {
    if (game.DialogObj) {
        game.DialogObj->SetActive(true);
        game.DialogSc = game.DialogObj->template GetComponent<DialogScript>();
    }
    if (game.DialogSc) {
        game.DialogSc->SetGameMode(SelectedGameMode(ownMode));
        game.DialogSc->DialogView(0);
    }
    game.GameStartFlg = true;
    if (game.TutorialObj) game.TutorialObj->SetActive(false);
}

// Freezes game time once; a second press while frozen changes nothing.
template <class G>
void ContractPause(G& game, bool pauseview) {
    engine::GameTime& time = engine::Engine::Get().time;
    if (!(time.timeScale > 0)) return;
    time.timeScale = 0;
    if (!pauseview) return;
    if (game.DialogObj) game.DialogObj->SetActive(true);
    if (!game.DialogSc && game.DialogObj)
        game.DialogSc = game.DialogObj->template GetComponent<DialogScript>();
    if (game.DialogSc) game.DialogSc->DialogView(1);
}

// The scene change every screen uses, with the game's own fade callback.
template <class G>
engine::Routine ContractChangeGameGamen(G& game, std::string scene_name) {
    return ChangeGameGamenRoutine(
        game, [&game](int fout) { game.FadeBlackCallBack(fout); }, [scene_name] { return scene_name; });
}
