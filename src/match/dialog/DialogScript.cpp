#include "match/dialog/DialogScript.h"

#include "core/save/PlayerDataManagerScript.h"
#include "core/services/Cup.h"
#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "match/MatchGame.h"
#include "match/MatchSound.h"
#include "match/MatchStats.h"
#include "match/art/MatchArt.h"
#include "match/cup/CupStandingScript.h"

namespace {
void Show(engine::GameObject* o, bool show) {
    if (o) o->SetActive(show);
}
}  // namespace

void DialogScript::Awake() {
    // The dialog wakes the first time it is shown, at the end of the tutorial.
    ResultBtnTime = 0;
    Count3Flg = false;
    Count2Flg = false;
    Count1Flg = false;
    CountStartFlg = false;
}

void DialogScript::SetGameMode(EN_GAME_MODE mode) { FetchGame(mode, MainGameObj); }

void DialogScript::ShowButtons(bool show) {
    Show(HomeBtnObj, show);
    Show(RestartBtnObj, show);
    Show(StartBtnObj, show);
}

void DialogScript::EndCountdown() {
    // Any other view replaces the countdown. Without this a pause in its last second would leave the
    // two animations switched on, to start over under the next view, and a result opened in that
    // second would be hidden again by the countdown's own end.
    if (countRoutine_.Running()) StopCoroutine(countRoutine_);
    for (engine::GameObject* anim : countAnimObj) Show(anim, false);
}

void DialogScript::DialogView(EN_DIALOG_VIEW mode) {
    Show(BackObj, true);
    engine::Image* back = BackObj ? BackObj->GetComponent<engine::Image>() : nullptr;
    switch (mode) {
        case EN_DIALOG_VIEW::Countdown:
            if (back) back->color = {1, 1, 1, 0};
            for (engine::GameObject* anim : countAnimObj) Show(anim, true);
            ShowButtons(false);
            countRoutine_ = StartCoroutine(CountStart());
            break;
        case EN_DIALOG_VIEW::Pause:
            EndCountdown();
            if (back) back->color = {1, 1, 1, 1};
            ShowButtons(true);
            if (RestartBtnObj) RestartBtnObj->transform().SetLocalPosition({0, 0, 0});
            break;
        case EN_DIALOG_VIEW::RedWin:
        case EN_DIALOG_VIEW::BlueWin: {
            EndCountdown();
            // A match decided in the frame of a pause press (a dart landing in that frame's physics
            // steps) replaces the pause view with the result, which waits on game time for its
            // buttons: left at 0 it would never offer a way out.
            engine::Engine::Get().time.timeScale = 1;
            PlayMatchSE(SE_RISULT);
            Show(ResultObj, true);
            if (back) back->color = {1, 1, 1, 1};
            const int team = mode == EN_DIALOG_VIEW::BlueWin ? BlueTeam : RedTeam;
            if (mode == EN_DIALOG_VIEW::BlueWin && ResultObj) ResultObj->transform().SetLocalRotation(180);
            if (resultText) resultText->text = team == BlueTeam ? "BLUE WINS!" : "RED WINS!";
            if (resultBanner && resultBannerSprite[static_cast<size_t>(team)])
                resultBanner->sprite = resultBannerSprite[static_cast<size_t>(team)];
            ShowButtons(false);
            ResultBtnTime = kResultButtonsSeconds;
            MatchStats::Get().NoteResultView(static_cast<EN_TEAM>(team));
            if (cupStanding) {
                Cup::Get().NoteResult(static_cast<EN_TEAM>(team));
                cupStanding->Show();
            }
            break;
        }
        default:
            break;
    }
}

engine::Routine DialogScript::CountStart() {
    co_await engine::WaitForSeconds(kCoverSeconds);
    Show(BackObj, false);
    co_await engine::WaitForSeconds(kCountTailSeconds);
    for (engine::GameObject* anim : countAnimObj) Show(anim, false);
    gameObject().SetActive(false);
}

void DialogScript::Count3() {
    if (Count3Flg) return;
    PlayMatchSE(SE_COUNT);
    Count3Flg = true;
}

void DialogScript::Count2() {
    if (Count2Flg) return;
    PlayMatchSE(SE_COUNT);
    Count2Flg = true;
}

void DialogScript::Count1() {
    if (Count1Flg) return;
    PlayMatchSE(SE_COUNT);
    Count1Flg = true;
}

void DialogScript::StartCount() {
    if (CountStartFlg) return;
    PlayMatchSE(SE_COUNT_START);
    CountStartFlg = true;
}

void DialogScript::Update() {
    if (ResultBtnTime <= 0) return;
    ResultBtnTime -= engine::Engine::Get().time.deltaTime();
    if (ResultBtnTime <= 0) ResultAction();
}

void DialogScript::ResultAction() {
    PlayMatchSE(SE_RISULT);
    Show(HomeBtnObj, true);
    Show(RestartBtnObj, true);
    if (RestartBtnObj) RestartBtnObj->transform().SetLocalPosition({160, 0, 0});
    Show(ScoreObj, true);
    if (cupStanding) {
        cupStanding->ShowNext();
        if (RestartBtnObj)
            if (auto* img = RestartBtnObj->GetComponent<engine::Image>())
                img->sprite = match_art::NextButton();
    }
    PlayerDataManagerScript* save = PlayerDataManagerScript::Instance();
    if (!save) return;
    // The stored counter runs 19 down to 1 and then straight to -1: 0 is never written, and a
    // negative counter is left alone with nothing saved.
    int32_t& review = save->GameData.ReviewCt;
    if (review > 0) {
        --review;
        if (review > 0) save->SaveData();
    }
    if (review == 0) {
        --review;
        save->SaveData();
    }
}

void DialogScript::HomeBtnOn() {
    PlayMatchSE(SE_PIKO_OK);
    GameChangeTitleSene();
}

void DialogScript::RestartBtnOn() {
    if (cupStanding && Cup::Get().CurrentPlayed()) {
        NextCupMatch();
        return;
    }
    engine::Engine& eng = engine::Engine::Get();
    eng.time.timeScale = 1;
    eng.scenes.LoadScene(eng.scenes.active().name());
}

void DialogScript::StartBtnOn() {
    gameObject().SetActive(false);
    engine::Engine::Get().time.timeScale = 1;
}

void DialogScript::NextCupMatch() {
    if (leavingForNext_) return;
    leavingForNext_ = true;
    PlayMatchSE(SE_PIKO_OK);
    Cup& cup = Cup::Get();
    std::string scene = "CupResultScene";
    if (cup.Advance()) {
        const GameEntry* next = cup.CurrentGame();
        if (MainManagerScript* mm = MainManagerScript::Instance()) mm->GameMode = next->mode;
        scene = next->sceneName;
    }
    engine::Engine::Get().time.timeScale = 1;
    if (game) {
        game->StartCoroutine(game->ChangeGameGamen(scene));
    } else {
        engine::Engine::Get().scenes.LoadScene(scene);
    }
}
