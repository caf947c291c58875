#pragma once
// The match dialog: the 3-2-1 countdown that opens play, the pause view and the result views, with the
// buttons that resume, restart or leave the match.
#include <array>

#include "core/services/GameMode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Script.h"
#include "engine/ui/Graphic.h"
#include "match/GameDispatch.h"
#include "match/dialog/DialogView.h"

class CupStandingScript;

class DialogScript : public engine::Script, public GameDispatch {
  public:
    engine::Text* RedScoreText = nullptr;
    engine::Text* BlueScoreText = nullptr;
    // Full-screen; while shown it takes every touch, even when fully transparent.
    engine::GameObject* BackObj = nullptr;
    engine::GameObject* HomeBtnObj = nullptr;
    engine::GameObject* RestartBtnObj = nullptr;
    engine::GameObject* StartBtnObj = nullptr;
    // The two countdown animations, one facing each side, shown together.
    std::array<engine::GameObject*, 2> countAnimObj{};
    engine::GameObject* ResultObj = nullptr;
    engine::GameObject* MainGameObj = nullptr;
    engine::GameObject* ScoreObj = nullptr;
    float ResultBtnTime = 0;
    bool Count3Flg = false;
    bool Count2Flg = false;
    bool Count1Flg = false;
    bool CountStartFlg = false;

    // The result picture's banner: its text and picture per winning team ([0] Red, [1] Blue).
    engine::Text* resultText = nullptr;
    engine::Image* resultBanner = nullptr;
    std::array<engine::Sprite, 2> resultBannerSprite{};
    // Only in a match played in a cup: the standing, which the result view notes and shows, and which
    // turns restart into NEXT.
    CupStandingScript* cupStanding = nullptr;

    static constexpr float kCoverSeconds = 2.5f;     // the backdrop holds presses back this long
    static constexpr float kCountTailSeconds = 1.f;  // then the countdown stays this long
    static constexpr float kResultButtonsSeconds = 2.f;

    void Awake() override;
    void Update() override;

    void SetGameMode(EN_GAME_MODE mode);
    // A view outside the four only shows the backdrop.
    void DialogView(EN_DIALOG_VIEW mode);
    void Count3();
    void Count2();
    void Count1();
    void StartCount();
    void ResultAction();
    void HomeBtnOn();
    void RestartBtnOn();
    void StartBtnOn();
    engine::Routine CountStart();

    bool CountdownRunning() const { return countRoutine_.Running(); }

  private:
    void EndCountdown();
    void ShowButtons(bool show);
    // NEXT: the cup's next match, or its result screen once the cup is decided.
    void NextCupMatch();
    engine::RoutineHandle countRoutine_;
    bool leavingForNext_ = false;
};
