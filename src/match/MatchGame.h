#pragma once
// The mini-game contract: the fields and operations every game script offers the match framework. The
// pad controller, the match dialog and the how-to-play overlay reach the scene's game through this
// class only. Each game derives from it, keeps these names, and overrides only the operations in which
// it departs from the common form written here.
#include <string>

#include "core/fade/SceneChange.h"
#include "core/services/GameMode.h"
#include "engine/scene/Script.h"
#include "engine/time/Routine.h"
#include "match/dialog/DialogView.h"

class ControllerScript;
class DialogScript;

// ScreenFade holds FadeSc and Async, what the scene-change routine works with.
class MatchGame : public engine::Script, public ScreenFade {
  public:
    engine::GameObject* Canvas = nullptr;
    engine::GameObject* ControllerObj = nullptr;
    engine::GameObject* DialogObj = nullptr;  // hidden until the tutorial ends
    DialogScript* DialogSc = nullptr;         // fetched by TutorialEnd
    engine::GameObject* TutorialObj = nullptr;
    bool ClearFlg = false;
    float SoloTapTime = 0;
    bool GameStartFlg = false;

    // The game the framework reaches this script as (set by AddMatchGame); also the game assumed when
    // the selection service is missing.
    EN_GAME_MODE ownMode = TapBattle;

    // The game's own set-up for the player count, once, from its scene-start set-up.
    virtual void PlayerSet() = 0;
    // Shows the dialog, opens its countdown and starts the game at once; hides the overlay.
    virtual void TutorialEnd();
    virtual void PlayerTapDown(int pnum) = 0;
    // Nothing, as in the games that act on presses only.
    virtual void PlayerTapUp(int pnum);
    // Freezes game time once (a second press while frozen changes nothing) and opens the pause view.
    virtual void Pause(bool pauseview);
    // Shows the dialog with the result view that names `team` (an EN_TEAM).
    virtual void GameOver(int team);
    // Leaves for game select through ChangeGameGamen.
    virtual void ChangeTitleSene();
    // The scene change every screen uses, with this game's FadeBlackCallBack.
    virtual engine::Routine ChangeGameGamen(std::string scene_name);
    // The end of the fade to black: nothing.
    virtual void FadeBlackCallBack(int fout);

  protected:
    // The seats in play: the selected player count, or six while computer players take the seats left
    // empty (and when the selection service is missing).
    int PlayerCt() const;
    // The selected game, or this script's own when the selection service is missing.
    EN_GAME_MODE SelectedGameMode() const;
    // The computer opponent's timer, in a one-player match only: takes the frame's game time off
    // SoloTapTime and says whether it has run out; the game then acts as player 6 and sets the next delay.
    bool SoloTurnDue(float dt);
    // The computer opponent of the games in which it only presses: once SoloTurnDue, it presses as
    // player 6 and waits `nextDelay`.
    void SoloPressEvery(float nextDelay, float dt);
    // The last step of the set-up: the controller learns the game, then hides the unused pads. Returns
    // the controller, or null when ControllerObj carries none.
    ControllerScript* SetUpController();
    // Shows the dialog and opens `view`; returns the dialog's script, or null when there is none.
    DialogScript* OpenDialog(EN_DIALOG_VIEW view);
};
