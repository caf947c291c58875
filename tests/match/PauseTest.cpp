/*
 * Plays real tap matches through simulated touches and checks what a pause does to the time scale,
 * the dialog and the loaded scene. A test opens the match, confirms the tutorial seats and lets
 * the countdown run before it presses the pause button, because the button is covered until then.
 * A time scale of 0 stands for paused and 1 for running. The ways out of the pause view share one
 * parameterized test, and the last test pauses while the countdown is still showing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "games/tap/TapBattleScript.h"
#include "match/MatchTestKit.h"

namespace {

using match_test::ConfirmAll;
using match_test::Controller;
using match_test::Dialog;
using match_test::FindAny;

// The frame is run before the lookup so that the scene has begun to play. The returned reference
// belongs to that scene and must not be used once another one is loaded.
TapBattleScript& OpenTapBattle(harness::Harness& h, int players) {
    h.OpenMatch(TapBattle, players);
    h.RunFrames(1);
    return *FindAny<TapBattleScript>(h.scene());
}

engine::GameObject& PauseButton(harness::Harness& h) {
    return *Controller(h).gameObject().Child("PauseButton");
}

// The countdown, the pause and the result share one dialog object, so its being active proves
// nothing. The resume button and a restart button at the centre tell the pause view from a result,
// which shows no resume button and moves restart to x = 160.
bool InPauseView(DialogScript& d) {
    return d.gameObject().activeInHierarchy() && d.StartBtnObj->activeSelf() && d.HomeBtnObj->activeSelf() &&
           d.RestartBtnObj->activeSelf() &&
           d.RestartBtnObj->transform().localPosition() == engine::Vec3{0, 0, 0};
}

TEST(Pause, TheButtonIsCoveredUntilThePadsAreReachable) {
    harness::Harness h;
    OpenTapBattle(h, 2);
    h.Tap(PauseButton(h));
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 1) << "the overlay covers it during the tutorial";
    ConfirmAll(h);
    h.Tap(PauseButton(h));
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 1) << "the countdown's backdrop covers it";
}

TEST(Pause, PressedTwicePausesOnceAndOneResumeEndsIt) {
    harness::Harness h;
    TapBattleScript& game = OpenTapBattle(h, 2);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    h.Tap(PauseButton(h));
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 0);
    EXPECT_TRUE(InPauseView(Dialog(h)));
    // The second press lands on the pause view's backdrop; the game itself also ignores a second pause.
    h.Tap(PauseButton(h));
    // Calling the game directly goes past the touch layer, so this exercises the guard that the
    // covered button cannot reach.
    game.Pause(true);
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 0);
    EXPECT_TRUE(InPauseView(Dialog(h)));
    match_test::TapPad(h, 1);
    EXPECT_EQ(game.RedTileNum, 0) << "the pause view covers the pads";

    // Three requests came before this one resume. If pauses were counted, the time scale would
    // still be 0 afterwards.
    h.Tap(*Dialog(h).StartBtnObj);
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 1);
    EXPECT_FALSE(Dialog(h).gameObject().activeSelf());
    // The same tap as before now scores, so the earlier zero came from the cover and not from a
    // pad that does not work.
    match_test::TapPad(h, 1);
    EXPECT_EQ(game.RedTileNum, 1);
}

// The button is looked up through a function because the dialog exists only inside the running
// match. The check receives the game found before the pause, and a way out that reloads the scene
// must not dereference that pointer.
struct WayOut {
    const char* name;
    std::function<engine::GameObject*(DialogScript&)> button;
    std::function<void(harness::Harness&, TapBattleScript* before)> check;
};

class PauseWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(PauseWayOut, SetsTheTimeScaleBackToOne) {
    harness::Harness h;
    TapBattleScript* before = &OpenTapBattle(h, 3);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    h.Tap(PauseButton(h));
    ASSERT_FLOAT_EQ(h.eng().time.timeScale, 0);
    h.Tap(*GetParam().button(Dialog(h)));
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 1);
    GetParam().check(h, before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseWayOut,
    ::testing::Values(
        WayOut{"Resume", [](DialogScript& d) { return d.StartBtnObj; },
               [](harness::Harness& h, TapBattleScript* before) {
                   // Comparing addresses is enough to show that the scene was not rebuilt.
                   EXPECT_EQ(FindAny<TapBattleScript>(h.scene()), before) << "the match goes on";
                   EXPECT_FALSE(Dialog(h).gameObject().activeSelf());
               }},
        WayOut{"Restart", [](DialogScript& d) { return d.RestartBtnObj; },
               [](harness::Harness& h, TapBattleScript*) {
                   EXPECT_EQ(h.scene().name(), "TapBattleScene");
                   EXPECT_TRUE(match_test::Tutorial(h).gameObject().activeInHierarchy()) << "a new match";
               }},
        WayOut{"Home", [](DialogScript& d) { return d.HomeBtnObj; },
               [](harness::Harness& h, TapBattleScript*) {
                   // The sounds are not cleared in this test, so the count covers the whole run: 3
                   // players confirm, 3 + 1 = 4. Opening the match and pressing pause must add
                   // none.
                   EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 4) << "three confirmations and the home button";
                   EXPECT_TRUE(h.RunUntil([&] { return h.scene().name() == "GameSelectScene"; }, 2));
               }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Pause, HomeFadesToBlackAndLoadsGameSelect) {
    harness::Harness h;
    TapBattleScript& game = OpenTapBattle(h, 2);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    h.Tap(PauseButton(h));
    h.Tap(*Dialog(h).HomeBtnObj);
    // The fade and the load are checked before waiting, since the game object goes away with its
    // scene.
    ASSERT_TRUE(game.FadeSc->gameObject().activeInHierarchy())
        << "the fade layer takes every touch from now on";
    ASSERT_TRUE(game.Async);
    EXPECT_TRUE(h.RunUntil([&] { return h.scene().name() == "GameSelectScene"; }, 2));
}

TEST(Pause, APauseInTheCountdownsLastSecondLeavesNoStaleCountdown) {
    harness::Harness h;
    TapBattleScript& game = OpenTapBattle(h, 2);
    ConfirmAll(h);
    // At 2.8 seconds the countdown is still showing, so its end is pending when the pause opens
    // the same dialog.
    h.RunSeconds(2.8);
    ASSERT_TRUE(Dialog(h).countAnimObj[0]->activeSelf());
    h.Tap(PauseButton(h));
    DialogScript& d = Dialog(h);
    EXPECT_TRUE(InPauseView(d));
    EXPECT_FALSE(d.countAnimObj[0]->activeSelf());
    EXPECT_FALSE(d.countAnimObj[1]->activeSelf());
    h.Tap(*d.StartBtnObj);
    EXPECT_FALSE(d.gameObject().activeSelf());
    // Opened again, by a pause and then by the result, the dialog shows only what that view shows.
    h.RunSeconds(1);
    h.Tap(PauseButton(h));
    EXPECT_TRUE(InPauseView(d));
    EXPECT_FALSE(d.countAnimObj[0]->activeInHierarchy() || d.countAnimObj[1]->activeInHierarchy());
    h.Tap(*d.StartBtnObj);
    // Thirteen tiles leave Red one short, so a single tap by player 1 ends the two-player match.
    game.RedTileNum = 13;
    match_test::TapPad(h, 1);
    ASSERT_TRUE(game.ClearFlg);
    EXPECT_TRUE(d.ResultObj->activeInHierarchy());
    EXPECT_FALSE(d.countAnimObj[0]->activeInHierarchy() || d.countAnimObj[1]->activeInHierarchy());
    // This passes the two-second wait after which the result shows its buttons.
    h.RunSeconds(2.1);
    EXPECT_TRUE(d.gameObject().activeSelf()) << "nothing left over from the countdown hides the result";
    EXPECT_TRUE(d.HomeBtnObj->activeInHierarchy());
}

}  // namespace
