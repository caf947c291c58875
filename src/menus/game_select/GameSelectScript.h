#pragma once
// Game select, the main menu: a button per game, a random one and the cup lead on to team select; the
// settings and messaging-app buttons open their dialogs; a link leads to the maker's other apps.
#include <functional>
#include <string>
#include <vector>

#include "core/fade/SceneChange.h"
#include "core/services/GameEntry.h"
#include "core/services/GameMode.h"
#include "engine/Engine.h"
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"

class GameSelectScript : public engine::Script, public ScreenFade {
  public:
    // Locked from the start: nothing may be pressed before the fade-in has ended. The dialogs write it
    // back to false when they close.
    bool ButtonLock = true;
    engine::GameObject* DialogCanvasObj = nullptr;
    engine::Template PreSettingDialog;
    engine::Template PreLineDialog;
    engine::GameObject* TutorialArrowObj = nullptr;
    engine::GameObject* LineBtnObj = nullptr;
    // The games past the first six, in the catalog's order; the scene builder fills it.
    std::vector<EN_GAME_MODE> MoreGames;
    // The random button's draw, a real number from 0 to the number of games with both ends possible.
    std::function<float()> RandomDraw = [this] {
        return engine::Engine::Get().random.Range(0.f, static_cast<float>(GameCount()));
    };

    void Start() override;

    void TouchButton1();  // Tap Battle
    void TouchButton2();  // Quick Battle
    void TouchButton3();  // Color Darts
    void TouchButton4();  // Dome battle
    void TouchButton5();  // Soccer
    void TouchButton6();  // Race
    void TouchButton7();  // one of the games at random
    // A cup of every game in `games`, in a random order, through team select into its first match.
    void TouchCupButton();
    GameList games;
    // The button of a game past the first six.
    void TouchGame(EN_GAME_MODE mode);
    int GameCount() const { return 6 + static_cast<int>(MoreGames.size()); }
    void MenuView();
    void LineButtonOn();
    void SpecialButtonOn();

    void SetSoundData(bool mflg, bool saveflg);
    void FadeOutEnd(int ti);
    bool CheckButton() const { return ButtonLock; }
    engine::Routine ChangeGameGamen(std::string scene_name);
    void FadeBlackCallBack(int fout);

  private:
    // False when the screen is locked and the press is ignored.
    bool ChooseGame(EN_GAME_MODE mode);
    void OpenDialog(const engine::Template& dialog);
};
