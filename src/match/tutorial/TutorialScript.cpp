#include "match/tutorial/TutorialScript.h"
#include "core/party/ComputerSeatsSetting.h"

#include <algorithm>

#include "core/services/MainManagerScript.h"
#include "engine/ui/Graphic.h"
#include "match/MatchSound.h"
#include "match/MatchStats.h"

void TutorialScript::Awake() {
    // Set up as the scene is created rather than on the first frame: the first frame's touches are
    // handled before any script starts, and a confirmation then must not be wiped out.
    TutorialOkFlg.fill(false);
    MainManagerScript* mm = MainManagerScript::Instance();
    EN_GAME_MODE mode = mm ? mm->GameMode : static_cast<EN_GAME_MODE>(-1);
    MatchStats::Get().gameMode = mode;
    SetGameMode(mode);
    SetPlayerNum(mm ? MatchSeatCount(mm->PlayerCt) : 6);
}

void TutorialScript::SetGameMode(EN_GAME_MODE mode) { FetchGame(mode, MainGameObj); }

void TutorialScript::SetPlayerNum(int playerct) {
    auto skip = [this](size_t i) {
        if (PlayerObj[i]) PlayerObj[i]->SetActive(false);
        TutorialOkFlg[i] = true;
    };
    // The same chain as the pads, so the buttons shown are exactly the pads shown.
    if (playerct > 5) return;
    skip(3);
    if (playerct > 4) return;
    skip(2);
    if (playerct > 3) return;
    skip(4);
    if (playerct > 2) return;
    skip(1);
    if (playerct == 1) skip(5);
}

void TutorialScript::PlayerTapDown(int pnum) {
    if (pnum < 1 || pnum > 6) return;
    const size_t i = static_cast<size_t>(pnum - 1);
    if (TutorialOkFlg[i]) return;
    PlayMatchSE(SE_PIKO_OK);
    TutorialOkFlg[i] = true;
    if (PlayerObj[i]) {
        if (auto* image = PlayerObj[i]->GetComponent<engine::Image>()) image->sprite = checkImage[i];
    }
    if (readyLabelObj[i]) readyLabelObj[i]->SetActive(false);
    // Confirmations cannot be taken back, so only the last one finds every entry set.
    if (!std::all_of(TutorialOkFlg.begin(), TutorialOkFlg.end(), [](bool b) { return b; })) return;
    MatchStats::Get().NoteTutorialEnd();
    GameTutorialEnd();
}
