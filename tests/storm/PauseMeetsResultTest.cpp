// The pause button and the end of a match in one frame: the pause press is handled with the frame's
// touches, and the match can still be decided later in that frame (a dart already in flight lands in
// the frame's physics steps, a timed routine of the game opens the result). The result view then
// replaces the pause view, and it must not stay frozen: its buttons come on game time.
#include <gtest/gtest.h>

#include "engine/scene/Script.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchTestKit.h"

namespace {

using match_test::ConfirmAll;
using match_test::Dialog;
using match_test::FindAny;

// Wins the match for Red in the first frame that finds the game paused, after the frame's touches.
class WinWhenPaused : public engine::Script {
  public:
    TapBattleScript* Game = nullptr;
    bool Done = false;
    void Update() override {
        if (Done || !Game || engine::Engine::Get().time.timeScale > 0) return;
        Done = true;
        Game->RedTileNum = 13;
        Game->TileLightUp(RedTeam);
    }
};

TEST(PauseMeetsResult, AResultOpenedInThePausesFrameRunsOnToItsButtons) {
    harness::Harness h;
    h.OpenMatch(TapBattle, 2);
    h.RunFrames(1);
    auto& game = *FindAny<TapBattleScript>(h.scene());
    auto& win = game.gameObject().AddComponent<WinWhenPaused>();
    win.Game = &game;
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);

    h.Tap(*h.Find("PauseButton"));
    ASSERT_TRUE(win.Done) << "the match was decided in the frame of the pause press";
    ASSERT_TRUE(game.ClearFlg);
    DialogScript& dialog = Dialog(h);
    EXPECT_TRUE(dialog.ResultObj->activeInHierarchy());
    EXPECT_FALSE(dialog.StartBtnObj->activeInHierarchy()) << "the result view replaced the pause view";
    EXPECT_EQ(h.eng().time.timeScale, 1.f) << "a result view never freezes time";

    h.RunSeconds(DialogScript::kResultButtonsSeconds + 0.1);
    EXPECT_TRUE(dialog.HomeBtnObj->activeInHierarchy()) << "the players can leave";
    EXPECT_TRUE(dialog.RestartBtnObj->activeInHierarchy());
}

}  // namespace
