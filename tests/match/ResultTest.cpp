/*
 * Checks the result view: its picture, its delayed buttons, the saved counter that goes down with
 * each result, and the restart. Most tests use the probe game, whose GameOver opens the result at
 * once without a match being played to its end. The restart tests use the real tap game, because
 * they compare its scores and quotas before and after the scene is loaded again. Results are
 * opened after the tutorial and countdown, except in the test that cuts the countdown short.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProbeGame.h"
#include "core/save/PlayerDataManagerScript.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchTestKit.h"

namespace {

using match_test::ConfirmAll;
using match_test::Dialog;
using match_test::FindAny;

// Brings the probe past the tutorial and the countdown. The reference is good until the next scene
// load, so callers that restart must fetch it again.
ProbeGame& OpenPlaying(harness::Harness& h, int players) {
    ProbeGame& probe = OpenProbeMatch(h, players);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    return probe;
}

TEST(Result, RedsPictureIsUprightAndBluesTurnedHalfATurn) {
    for (int team : {RedTeam, BlueTeam}) {
        // Each team gets a fresh harness because the half turn stays once made: Red after Blue in
        // the same scene would show 180 instead of 0.
        harness::Harness h;
        ProbeGame& probe = OpenPlaying(h, 2);
        h.ClearSounds();
        probe.GameOver(team);
        DialogScript& d = Dialog(h);
        EXPECT_TRUE(d.ResultObj->activeInHierarchy());
        EXPECT_FLOAT_EQ(d.ResultObj->transform().localRotation(), team == BlueTeam ? 180.f : 0.f);
        EXPECT_EQ(d.resultText->text, team == BlueTeam ? "BLUE WINS!" : "RED WINS!");
        EXPECT_EQ(d.BackObj->GetComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(h.SoundsStarted(), std::vector<std::string>{"SE_RISULT"});
    }
}

TEST(Result, ButtonsAndScoresFollowTwoSecondsLater) {
    harness::Harness h;
    ProbeGame& probe = OpenPlaying(h, 2);
    probe.GameOver(RedTeam);
    DialogScript& d = Dialog(h);
    // The two checks lie on either side of the two-second mark: nothing at 1.9, everything at 1.9
    // + 0.2 = 2.1.
    h.RunSeconds(1.9);
    EXPECT_FALSE(d.HomeBtnObj->activeSelf() || d.RestartBtnObj->activeSelf() || d.ScoreObj->activeSelf());
    h.ClearSounds();
    h.RunSeconds(0.2);
    EXPECT_TRUE(d.HomeBtnObj->activeSelf());
    EXPECT_TRUE(d.RestartBtnObj->activeSelf());
    EXPECT_FALSE(d.StartBtnObj->activeSelf()) << "no resume after a result";
    EXPECT_TRUE(d.ScoreObj->activeSelf());
    EXPECT_EQ(d.RestartBtnObj->transform().localPosition(), (engine::Vec3{160, 0, 0}));
    // The sounds were cleared after the result opened, so this is a second start of the result
    // sound, together with the buttons.
    EXPECT_EQ(h.SoundsStarted(), std::vector<std::string>{"SE_RISULT"});
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 1) << "a result does not freeze time";
}

TEST(Result, AnotherResultHidesTheButtonsAndWaitsAgain) {
    harness::Harness h;
    ProbeGame& probe = OpenPlaying(h, 2);
    probe.GameOver(RedTeam);
    h.RunSeconds(2.1);
    DialogScript& d = Dialog(h);
    ASSERT_TRUE(d.HomeBtnObj->activeSelf());
    // A second result must take back the buttons already shown and start the wait from zero.
    probe.GameOver(BlueTeam);
    EXPECT_FALSE(d.HomeBtnObj->activeSelf());
    EXPECT_FLOAT_EQ(d.ResultObj->transform().localRotation(), 180);
    probe.GameOver(RedTeam);
    EXPECT_FLOAT_EQ(d.ResultObj->transform().localRotation(), 180) << "the half turn is never undone";
    h.RunSeconds(2.1);
    EXPECT_TRUE(d.HomeBtnObj->activeSelf());
}

TEST(Result, AResultOpenedInTheCountdownsLastSecondIsNotHiddenByTheCountdownsEnd) {
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, 2);
    ConfirmAll(h);
    h.RunSeconds(2.8);
    // The countdown still has its end to come. If that were not cancelled, it would close the
    // dialog that now holds the result.
    probe.GameOver(BlueTeam);
    DialogScript& d = Dialog(h);
    EXPECT_FALSE(d.countAnimObj[0]->activeSelf() || d.countAnimObj[1]->activeSelf());
    h.RunSeconds(2.1);
    EXPECT_TRUE(d.gameObject().activeSelf());
    EXPECT_TRUE(d.ResultObj->activeInHierarchy());
    EXPECT_TRUE(d.HomeBtnObj->activeInHierarchy());
}

// Reads the file into a new record, so the value is what was really saved and not what the service
// holds in memory. DeployPlayerData returns false on success.
int32_t StoredReviewCt() {
    PlayerDataManagerScript* save = PlayerDataManagerScript::Instance();
    GameDataClass rec;
    EXPECT_FALSE(save->DeployPlayerData(save->getDataFileName(), rec)) << "the file reads back";
    return rec.ReviewCt;
}

TEST(Result, TwentyResultsFromAFreshRecordCountReviewCtDownThenStopSaving) {
    harness::Harness h;
    ProbeGame* probe = &OpenPlaying(h, 2);
    ASSERT_EQ(StoredReviewCt(), 20);
    std::vector<int32_t> stored;
    const std::string file = PlayerDataManagerScript::Instance()->getDataFileName();
    // The counter goes 20 - k: 19 after the first result, 1 after the nineteenth. The twentieth
    // gives -1 rather than 0, and results 21 and 22 leave it there without writing.
    for (int k = 1; k <= 22; ++k) {
        if (k == 21) std::filesystem::remove(file);  // from here on any save would bring it back
        probe->GameOver(k % 2 ? RedTeam : BlueTeam);
        h.RunSeconds(2.1);
        if (k <= 20) stored.push_back(StoredReviewCt());
        EXPECT_EQ(PlayerDataManagerScript::Instance()->GameData.ReviewCt, k < 20 ? 20 - k : -1);
        h.Tap(*Dialog(h).RestartBtnObj);
        // The match is opened afresh for the next round, so the old pointer has to be replaced.
        probe = &OpenPlaying(h, 2);
    }
    // Twenty entries: 19 down to 1, then -1, with no 0 between them.
    std::vector<int32_t> expected;
    for (int v = 19; v >= 1; --v) expected.push_back(v);
    expected.push_back(-1);
    EXPECT_EQ(stored, expected);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a negative counter is never saved";
}

struct RestartCase {
    const char* name;
    bool fromResult;
};

class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, StartsTheSameGameWithTheSamePlayersBackInTheTutorial) {
    harness::Harness h;
    h.OpenMatch(TapBattle, 5);
    h.RunFrames(1);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    TapBattleScript* before = FindAny<TapBattleScript>(h.scene());
    if (GetParam().fromResult) {
        // One tile is left and one tap is already counted. Blue needs two taps for a tile in a
        // five-player match, so a single tap by player 5 takes the last tile and ends the game.
        before->BlueTileNum = 1;
        before->BlueTapNum = 1;
        match_test::TapPad(h, 5);
        ASSERT_TRUE(before->ClearFlg);
        h.RunSeconds(2.1);
    } else {
        h.Tap(*match_test::Controller(h).gameObject().Child("PauseButton"));
        ASSERT_FLOAT_EQ(h.eng().time.timeScale, 0);
    }
    h.Tap(*Dialog(h).RestartBtnObj);
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 1);
    h.RunFrames(1);  // the reloaded scene's first frame sets it up
    TapBattleScript* after = FindAny<TapBattleScript>(h.scene());
    ASSERT_TRUE(after);
    EXPECT_EQ(h.scene().name(), "TapBattleScene");
    EXPECT_FALSE(after->GameStartFlg);
    EXPECT_FALSE(after->ClearFlg);
    // The finished match left Blue with other numbers, so 0 and 14 show that nothing was carried
    // over.
    EXPECT_EQ(after->RedTileNum, 0);
    EXPECT_EQ(after->BlueTileNum, 14);
    EXPECT_EQ(after->RedTapNorma, 3) << "quotas of a five-player match";
    EXPECT_EQ(after->BlueTapNorma, 2);
    TutorialScript& tut = match_test::Tutorial(h);
    EXPECT_TRUE(tut.gameObject().activeInHierarchy());
    // The index is the seat number less one. With five players seat 4 is the empty one, so index 3
    // counts as confirmed and its pad stays hidden.
    EXPECT_EQ(tut.TutorialOkFlg, (std::array<bool, 6>{false, false, false, true, false, false}));
    EXPECT_FALSE(match_test::Pad(h, 4).activeInHierarchy());
    EXPECT_TRUE(match_test::Pad(h, 5).activeInHierarchy());
    // The new match plays on as usual.
    ConfirmAll(h);
    EXPECT_TRUE(after->GameStartFlg);
}

INSTANTIATE_TEST_SUITE_P(From, Restart,
                         ::testing::Values(RestartCase{"Pause", false}, RestartCase{"Result", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
