#include "menus/game_select/GameSelectScript.h"

#include <algorithm>

#include "core/save/PlayerDataManagerScript.h"
#include "core/services/Cup.h"
#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "menus/MenuLinks.h"
#include "menus/MenuSound.h"

void GameSelectScript::Start() {
    // Game select is outside every cup: home from a cup's match or its result, or back from its team
    // select, leaves it.
    Cup::Get().Leave();
    OpenMenuScreen(*FadeSc, ButtonLock, [this](int ti) { FadeOutEnd(ti); });
    SetSoundData(menus::SavedSoundMute(), false);
    menus::PlayMenuMusic();
    ButtonLock = true;
    PlayerDataManagerScript* data = PlayerDataManagerScript::Instance();
    if (TutorialArrowObj && !(data && data->GameData.TutorialOFFFlg)) TutorialArrowObj->SetActive(true);
    if (LineBtnObj && !menus::DeviceIsJapanese()) LineBtnObj->SetActive(false);
}

bool GameSelectScript::ChooseGame(EN_GAME_MODE mode) {
    if (ButtonLock) return false;
    ButtonLock = true;  // for good: the screen is being left
    menus::PlayClick();
    if (MainManagerScript* mm = MainManagerScript::Instance()) mm->GameMode = mode;
    StartCoroutine(ChangeGameGamen("TeamSelectScene"));
    return true;
}

void GameSelectScript::TouchButton1() {
    if (!ChooseGame(TapBattle)) return;
    // The arrow stays up until the scene is left; from the next visit on it is not shown.
    PlayerDataManagerScript* data = PlayerDataManagerScript::Instance();
    if (data && !data->GameData.TutorialOFFFlg) {
        data->GameData.TutorialOFFFlg = true;
        data->SaveData();
    }
}

void GameSelectScript::TouchButton2() { ChooseGame(QuickBattle); }
void GameSelectScript::TouchButton3() { ChooseGame(ColorDartsBattle); }
void GameSelectScript::TouchButton4() { ChooseGame(DomeBattle); }
void GameSelectScript::TouchButton5() { ChooseGame(SoccerBattle); }
void GameSelectScript::TouchButton6() { ChooseGame(RaceBattle); }

void GameSelectScript::TouchButton7() {
    if (ButtonLock) return;
    // The draw picks a button, so a random Tap Battle also ends the tutorial arrow; the top end itself
    // is the last game's.
    float r = RandomDraw();
    if (r >= 6 && !MoreGames.empty()) {
        const size_t i = std::min(static_cast<size_t>(r - 6), MoreGames.size() - 1);
        ChooseGame(MoreGames[i]);
    } else if (r < 1) {
        TouchButton1();
    } else if (r < 2) {
        TouchButton2();
    } else if (r < 3) {
        TouchButton3();
    } else if (r < 4) {
        TouchButton4();
    } else if (r < 5) {
        TouchButton5();
    } else {
        TouchButton6();
    }
}

void GameSelectScript::TouchCupButton() {
    if (ButtonLock || games.empty()) return;
    Cup& cup = Cup::Get();
    cup.Start(games, engine::Engine::Get().random);
    if (!ChooseGame(cup.CurrentGame()->mode)) cup.Leave();
}

void GameSelectScript::TouchGame(EN_GAME_MODE mode) { ChooseGame(mode); }

void GameSelectScript::OpenDialog(const engine::Template& dialog) {
    if (ButtonLock) return;
    menus::PlayClick();
    ButtonLock = true;  // the dialog gives it back when it closes
    if (dialog) engine::Instantiate(dialog, DialogCanvasObj);
}

void GameSelectScript::MenuView() { OpenDialog(PreSettingDialog); }
void GameSelectScript::LineButtonOn() { OpenDialog(PreLineDialog); }

void GameSelectScript::SpecialButtonOn() {
    if (ButtonLock) return;
    menus::PlayClick();
    switch (engine::Engine::Get().platform.Kind()) {
        case engine::PlatformKind::IPhone:
            menus::OpenLink(menus::kUrlAppStore);
            break;
        case engine::PlatformKind::Android:
            menus::OpenLink(menus::kUrlGooglePlay);
            break;
        default:
            break;
    }
}

void GameSelectScript::SetSoundData(bool mflg, bool saveflg) { menus::ApplySoundSetting(mflg, saveflg); }

void GameSelectScript::FadeOutEnd(int /*ti*/) {
    ButtonLock = false;
    FadeSc->gameObject().SetActive(false);
}

engine::Routine GameSelectScript::ChangeGameGamen(std::string scene_name) {
    return ChangeGameGamenRoutine(
        *this, [this](int fout) { FadeBlackCallBack(fout); },
        [name = std::move(scene_name)] { return name; });
}

void GameSelectScript::FadeBlackCallBack(int /*fout*/) {}
