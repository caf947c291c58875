/*
 * Carries out the steps the mini-games share: the tutorial's end starts the countdown, a pause
 * freezes game time, and a result or a scene change ends the match. DialogSc is looked up from
 * DialogObj and kept for later openings. Null checks and fallbacks cover absent objects and a
 * missing selection service.
 */
#include "match/MatchGame.h"
#include "core/party/ComputerSeatsSetting.h"

#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "match/controller/ControllerScript.h"
#include "match/dialog/DialogScript.h"

int MatchGame::PlayerCt() const {
    MainManagerScript* mm = MainManagerScript::Instance();
    return mm ? MatchSeatCount(mm->PlayerCt) : 6;
}

EN_GAME_MODE MatchGame::SelectedGameMode() const {
    MainManagerScript* mm = MainManagerScript::Instance();
    return mm ? mm->GameMode : ownMode;
}

bool MatchGame::SoloTurnDue(float dt) {
    if (PlayerCt() != 1) return false;
    // Goes on falling below zero until the game sets a new delay, so the turn stays due on every
    // frame until then.
    SoloTapTime -= dt;
    return SoloTapTime <= 0;
}

void MatchGame::SoloPressEvery(float nextDelay, float dt) {
    if (!SoloTurnDue(dt)) return;
    PlayerTapDown(6);
    // Set, not added, so the overshoot is dropped: a timer at -0.02 restarts at the full
    // nextDelay.
    SoloTapTime = nextDelay;
}

ControllerScript* MatchGame::SetUpController() {
    ControllerScript* ctrl = ControllerObj ? ControllerObj->GetComponent<ControllerScript>() : nullptr;
    if (ctrl) {
        ctrl->SetGameMode(SelectedGameMode());
        ctrl->SetController(PlayerCt());
    }
    return ctrl;
}

void MatchGame::TutorialEnd() {
    if (DialogObj) {
        DialogObj->SetActive(true);
        DialogSc = DialogObj->GetComponent<DialogScript>();
    }
    if (DialogSc) {
        DialogSc->SetGameMode(SelectedGameMode());
        DialogSc->DialogView(EN_DIALOG_VIEW::Countdown);
    }
    GameStartFlg = true;
    if (TutorialObj) TutorialObj->SetActive(false);
}

void MatchGame::PlayerTapUp(int /*pnum*/) {}

void MatchGame::Pause(bool pauseview) {
    engine::GameTime& time = engine::Engine::Get().time;
    if (!(time.timeScale > 0)) return;
    time.timeScale = 0;
    if (pauseview) OpenDialog(EN_DIALOG_VIEW::Pause);
}

DialogScript* MatchGame::OpenDialog(EN_DIALOG_VIEW view) {
    if (DialogObj) DialogObj->SetActive(true);
    if (!DialogSc && DialogObj) DialogSc = DialogObj->GetComponent<DialogScript>();
    if (DialogSc) DialogSc->DialogView(view);
    return DialogSc;
}

void MatchGame::GameOver(int team) { OpenDialog(ResultViewOf(team)); }

void MatchGame::ChangeTitleSene() { StartCoroutine(ChangeGameGamen("GameSelectScene")); }

engine::Routine MatchGame::ChangeGameGamen(std::string scene_name) {
    // The name is captured by copy because the parameter is gone once this function has returned
    // the routine.
    return ChangeGameGamenRoutine(
        *this, [this](int fout) { FadeBlackCallBack(fout); }, [scene_name] { return scene_name; });
}

void MatchGame::FadeBlackCallBack(int /*fout*/) {}
