// The pause button meeting the other ways out of a pause in one frame. The pause press is handled
// with the frame's touches, and the match can still be decided later in that frame (a dart already in
// flight lands in the frame's physics steps, a timed routine of the game opens the result): the
// result view then replaces the pause view, and it must not stay frozen, as its buttons come on game
// time. And a restart lands at the end of its frame, after a resume and a new pause may have come in
// the same frame from other fingers: the restarted match must not start frozen either.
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

TEST(PauseMeetsResult, ARestartInTheFrameOfAResumeAndANewPauseStartsTheMatchRunning) {
    harness::Harness h;
    h.OpenMatch(TapBattle, 3);
    h.RunFrames(1);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    h.Tap(*h.Find("PauseButton"));
    DialogScript& dialog = Dialog(h);
    ASSERT_TRUE(dialog.StartBtnObj->activeInHierarchy());
    // Three fingers: one on restart, one on resume, both let go in the same frame, and a third on the
    // pause button, which the resume has just uncovered.
    h.Press(1, *dialog.RestartBtnObj);
    h.Press(2, *dialog.StartBtnObj);
    h.RunFrames(1);
    const engine::Vec2 pause = h.ScreenPos(*h.Find("PauseButton"));
    h.Release(1, *dialog.RestartBtnObj);
    h.Release(2, *dialog.StartBtnObj);
    h.Press(3, pause);
    const size_t loads = h.eng().scenes.history().size();
    h.RunFrames(1);
    ASSERT_EQ(h.eng().scenes.history().size(), loads + 1) << "the match restarted";
    EXPECT_EQ(h.eng().time.timeScale, 1.f) << "and runs";
    h.Release(3, pause);
    h.RunFrames(1);
    ConfirmAll(h);
    const double before = h.eng().time.time();
    h.RunSeconds(match_test::kCountdownSeconds);
    EXPECT_NEAR(h.eng().time.time() - before, match_test::kCountdownSeconds, 0.05);
    EXPECT_FALSE(Dialog(h).gameObject().activeInHierarchy()) << "the countdown ran to its end";
}

}  // namespace
