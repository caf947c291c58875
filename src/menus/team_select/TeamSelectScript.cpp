#include "menus/team_select/TeamSelectScript.h"

#include <string>

#include "core/services/GameMode.h"
#include "core/services/MainManagerScript.h"
#include "menus/MenuSound.h"

void TeamSelectScript::Start() {
    OpenMenuScreen(*FadeSc, ButtonLock, [this](int ti) { FadeOutEnd(ti); });
    SetSoundData(menus::SavedSoundMute(), false);
    menus::PlayMenuMusic();
    ButtonLock = true;
}

void TeamSelectScript::ChooseCount(int count) {
    if (ButtonLock) return;
    ButtonLock = true;  // for good: the screen is being left
    menus::PlayClick();
    if (MainManagerScript* mm = MainManagerScript::Instance()) mm->PlayerCt = count;
    StartCoroutine(ChangeGameGamen(false));
}

void TeamSelectScript::TouchButton1() { ChooseCount(1); }
void TeamSelectScript::TouchButton2() { ChooseCount(2); }
void TeamSelectScript::TouchButton3() { ChooseCount(3); }
void TeamSelectScript::TouchButton4() { ChooseCount(4); }
void TeamSelectScript::TouchButton5() { ChooseCount(5); }
void TeamSelectScript::TouchButton6() { ChooseCount(6); }

void TeamSelectScript::TouchButtonBack() {
    if (ButtonLock) return;
    ButtonLock = true;
    menus::PlayClick();
    StartCoroutine(ChangeGameGamen(true));
}

void TeamSelectScript::SetSoundData(bool mflg, bool saveflg) { menus::ApplySoundSetting(mflg, saveflg); }

void TeamSelectScript::FadeOutEnd(int /*ti*/) {
    ButtonLock = false;
    FadeSc->gameObject().SetActive(false);
}

engine::Routine TeamSelectScript::ChangeGameGamen(bool backflg) {
    // The game is read when the load starts, after memory has been freed, not when the button was pressed.
    return ChangeGameGamenRoutine(
        *this, [this](int fout) { FadeBlackCallBack(fout); },
        [games = games, backflg]() -> std::string {
            if (backflg) return "GameSelectScene";
            MainManagerScript* mm = MainManagerScript::Instance();
            const GameEntry* game = FindGame(games, mm ? mm->GameMode : TapBattle);
            // A mode in no row loads Soccer, as it always has.
            if (!game) game = FindGame(games, SoccerBattle);
            return game ? game->sceneName : "";
        });
}

void TeamSelectScript::FadeBlackCallBack(int /*fout*/) {}
