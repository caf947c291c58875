/*
 * Drives Tap Battle through its pads and checks the row counters, the tile sweep, the light lines,
 * the result and the solo computer's timer. Red's front climbs from row 0 and Blue's comes down
 * from row 14; a gain moves a front by one and pushes the other back when it enters that side's
 * front row. A side wins by taking the far end row, which leaves the other's counter at -1 or 15.
 * Counters change with the press, while tiles and lines follow over later frames, so the tests let
 * time run before looking at them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "games/tap/TapBattleArt.h"
#include "games/tap/TapBattleLineScript.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace {

using match_test::ConfirmAll;
using match_test::Dialog;
using match_test::FindAny;
using match_test::TapPad;

// Resets the shared match statistics first, so an earlier test's winner cannot be read as this
// one's. The match is still behind its tutorial on return, and the game belongs to the harness's
// scene, so the reference must not be used after the harness is gone.
TapBattleScript& Open(harness::Harness& h, int players) {
    MatchStats::Get().Reset();
    h.OpenMatch(TapBattle, players);
    h.RunFrames(1);
    return *FindAny<TapBattleScript>(h.scene());
}

// Past the tutorial and the countdown: the pads answer.
TapBattleScript& OpenPlaying(harness::Harness& h, int players) {
    TapBattleScript& game = Open(h, players);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    return game;
}

// Reads ownership from the tile sprites, left to right by list index, so it shows how far a sweep
// has got and not what the counters say. A dash is a tile with neither side's sprite.
std::vector<std::string> RowOwners(TapBattleScript& game, int row) {
    std::vector<std::string> out;
    auto* line = game.LineList[static_cast<size_t>(row)]->GetComponent<TapBattleLineScript>();
    for (engine::Image* tile : line->TileList) {
        if (tile->sprite == tap_art::Tile(RedTeam))
            out.push_back("R");
        else if (tile->sprite == tap_art::Tile(BlueTeam))
            out.push_back("B");
        else
            out.push_back("-");
    }
    return out;
}

const std::vector<std::string> kAllRed(7, "R"), kAllBlue(7, "B");

// Finds a side's line by the name its clone carries. Objects already marked destroyed are passed
// over, since they can still be among the children; null means the side has no line running.
engine::GameObject* LightLine(TapBattleScript& game, EN_TEAM team) {
    const std::string name = team == BlueTeam ? "LightLineBlue(Clone)" : "LightLineRed(Clone)";
    for (auto* c : game.TileObj->transform().children())
        if (c->gameObject().name == name && !c->gameObject().IsDestroyed()) return &c->gameObject();
    return nullptr;
}

// The quotas follow the team sizes, so five players give Red 3 presses a row and Blue 2. The seat
// lists say which pads belong to each side.
struct QuotaCase {
    int players;
    int16_t red, blue;
    std::vector<int> redSeats, blueSeats;
};

class Quotas : public ::testing::TestWithParam<QuotaCase> {};

TEST_P(Quotas, EachSidesQuotaIsItsSizeAndTheLastPressOfItGainsARow) {
    const QuotaCase& c = GetParam();
    harness::Harness h;
    TapBattleScript& game = OpenPlaying(h, c.players);
    EXPECT_EQ(game.RedTapNorma, c.red);
    EXPECT_EQ(game.BlueTapNorma, c.blue);
    EXPECT_EQ(game.RedTapNum, c.red);
    EXPECT_EQ(game.BlueTapNum, c.blue);
    // The presses come from the side's players by turns; the game counts them as one.
    for (int round = 1; round <= 2; ++round) {
        for (int k = 0; k < c.red; ++k) {
            EXPECT_EQ(game.RedTileNum, round - 1);
            // Adding the round shifts who starts and who finishes: with seats 1, 2 and 3, seat 1
            // makes the last press of round one and seat 2 that of round two. The gain must not
            // depend on a particular player.
            TapPad(h, c.redSeats[static_cast<size_t>((k + round) % c.redSeats.size())]);
        }
        EXPECT_EQ(game.RedTileNum, round);
        EXPECT_EQ(game.RedTapNum, c.red) << "the counter starts again";
    }
    for (int k = 0; k < c.blue; ++k) {
        EXPECT_EQ(game.BlueTileNum, 14);
        TapPad(h, c.blueSeats[static_cast<size_t>(k % c.blueSeats.size())]);
    }
    EXPECT_EQ(game.BlueTileNum, 13);
}

INSTANTIATE_TEST_SUITE_P(PerPlayerCount, Quotas,
                         ::testing::Values(QuotaCase{2, 1, 1, {1}, {6}}, QuotaCase{3, 2, 1, {1, 2}, {6}},
                                           QuotaCase{4, 2, 2, {1, 2}, {5, 6}},
                                           QuotaCase{5, 3, 2, {1, 2, 3}, {5, 6}},
                                           QuotaCase{6, 3, 3, {1, 2, 3}, {4, 5, 6}}),
                         [](const auto& p) { return "Players" + std::to_string(p.param.players); });

// The counters run down from 3. Seats 1 and 2 bring Red's to 1 and seats 5 and 4 bring Blue's to
// 1; seat 3 then completes Red's quota, which refills to 3 while Blue's stays at 1.
TEST(TapBattle, AQuotaOfThreeIsSharedByTheTeamAndUntouchedByTheOtherSide) {
    harness::Harness h;
    TapBattleScript& game = OpenPlaying(h, 6);
    TapPad(h, 1);
    TapPad(h, 5);
    TapPad(h, 2);
    TapPad(h, 4);
    EXPECT_EQ(game.RedTapNum, 1);
    EXPECT_EQ(game.BlueTapNum, 1);
    EXPECT_EQ(game.RedTileNum, 0);
    TapPad(h, 3);
    EXPECT_EQ(game.RedTileNum, 1);
    EXPECT_EQ(game.RedTapNum, 3);
    EXPECT_EQ(game.BlueTapNum, 1);
    EXPECT_EQ(game.BlueTileNum, 14);
}

TEST(TapBattle, OnePlayerAloneSetsTheComputersFirstDelayAndTwoOrMoreNeverStartIt) {
    for (int players = 1; players <= 6; ++players) {
        harness::Harness h;
        TapBattleScript& game = Open(h, players);
        EXPECT_FLOAT_EQ(game.SoloTapTime, players == 1 ? 4.f : 0.f) << players;
        ConfirmAll(h);
        // Stopping halfway between the second press and the third, due at 6 s, keeps frame
        // rounding from changing the count: 14 - 2 = 12.
        h.RunSeconds(5.5);  // the computer presses at 4 s and 5 s
        EXPECT_EQ(game.BlueTileNum, players == 1 ? 12 : 14) << players << " players";
    }
}

TEST(TapBattle, AGainIntoTheOpponentsFrontRowTakesItOver) {
    harness::Harness h;
    TapBattleScript& game = OpenPlaying(h, 2);
    // Setting the counters leaves just row 7 free between the fronts, without playing the gains
    // that lead there.
    game.RedTileNum = 6;
    game.BlueTileNum = 8;
    h.ClearSounds();
    TapPad(h, 1);
    EXPECT_EQ(game.RedTileNum, 7);
    EXPECT_EQ(game.BlueTileNum, 8);
    // The fronts touch: the shine and the break appear on Red's light line once it arrives.
    engine::GameObject* line = LightLine(game, RedTeam);
    ASSERT_TRUE(line);
    h.RunSeconds(0.25);
    EXPECT_TRUE(line->Child("Shine(Clone)"));
    EXPECT_TRUE(line->Child("Break(Clone)"));
    // Rows are 62 apart starting at -434, so row 7 lies at 0, the middle of the board.
    EXPECT_NEAR(line->transform().localPosition().y, -434 + 62 * 7, 0.01);

    // Row 8 is Blue's own front, so this gain also moves Blue back to 9, where the one before it
    // left Blue alone.
    TapPad(h, 1);
    EXPECT_EQ(game.RedTileNum, 8);
    EXPECT_EQ(game.BlueTileNum, 9);
    h.RunSeconds(0.35);
    EXPECT_EQ(RowOwners(game, 8), kAllRed);
    EXPECT_EQ(h.SoundCount(SE_COLOR_R), 2);
    EXPECT_EQ(h.SoundCount(SE_COLOR_B), 0);
    h.RunSeconds(1);
    EXPECT_FALSE(LightLine(game, RedTeam)) << "every line and its effects are gone";
}

TEST(TapBattle, AGainWithTheFrontsApartSendsALineWithoutSparks) {
    harness::Harness h;
    TapBattleScript& game = OpenPlaying(h, 2);
    TapPad(h, 6);
    engine::GameObject* line = LightLine(game, BlueTeam);
    ASSERT_TRUE(line);
    h.RunSeconds(0.25);
    EXPECT_NEAR(line->transform().localPosition().y, -434 + 62 * 13, 0.01);
    EXPECT_FALSE(line->Child("Shine(Clone)"));
    h.RunSeconds(0.2);
    EXPECT_FALSE(LightLine(game, BlueTeam));
}

TEST(TapBattle, BlueWinsFromRowZeroPushingRedOffTheBoard) {
    harness::Harness h;
    TapBattleScript& game = OpenPlaying(h, 2);
    game.RedTileNum = 0;
    game.BlueTileNum = 1;
    TapPad(h, 6);
    EXPECT_EQ(game.BlueTileNum, 0);
    EXPECT_EQ(game.RedTileNum, -1);
    EXPECT_TRUE(game.ClearFlg);
    DialogScript& d = Dialog(h);
    EXPECT_TRUE(d.ResultObj->activeInHierarchy());
    EXPECT_FLOAT_EQ(d.ResultObj->transform().localRotation(), 180) << "Blue's result faces Blue";
    engine::GameObject* line = LightLine(game, BlueTeam);
    ASSERT_TRUE(line) << "the winning press still sends its line";
    h.RunSeconds(0.25);
    EXPECT_NEAR(line->transform().localPosition().y, -434, 0.01);
    h.RunSeconds(0.3);
    EXPECT_EQ(RowOwners(game, 0), kAllBlue);
}

TEST(TapBattle, AnUnopposedRedTeamNeedsFourteenGains) {
    harness::Harness h;
    TapBattleScript& game = OpenPlaying(h, 2);
    // With two players the quota is 1, so each tap is a gain. Thirteen bring Red to row 13, right
    // against Blue's untouched front at 14, and the match is still open.
    for (int k = 0; k < 13; ++k) TapPad(h, 1);
    EXPECT_FALSE(game.ClearFlg);
    TapPad(h, 1);
    EXPECT_TRUE(game.ClearFlg);
    EXPECT_EQ(game.RedTileNum, 14);
    EXPECT_EQ(game.BlueTileNum, 15);
    EXPECT_EQ(MatchStats::Get().lastWinner, RedTeam);
}

TEST(TapBattle, PressesAfterTheWinChangeNothing) {
    harness::Harness h;
    TapBattleScript& game = OpenPlaying(h, 4);
    game.RedTileNum = 13;
    TapPad(h, 1);
    TapPad(h, 2);
    ASSERT_TRUE(game.ClearFlg);
    h.ClearSounds();
    h.RunSeconds(1);
    // Straight to the game, as the computer presses: the result's backdrop keeps fingers off anyway.
    for (int pnum : {1, 2, 5, 6, 6, 5}) {
        game.PlayerTapDown(pnum);
        game.PlayerTapUp(pnum);
    }
    game.TileLightUp(RedTeam);
    game.TileLightUp(BlueTeam);
    EXPECT_EQ(game.RedTileNum, 14);
    EXPECT_EQ(game.BlueTileNum, 15);
    EXPECT_EQ(game.RedTapNum, 2);
    EXPECT_EQ(game.BlueTapNum, 2);
    EXPECT_EQ(MatchStats::Get().resultViews, 1) << "no second result view";
    // This makes 2.1 s since the win. The late presses came 1 s in, so a wait they had restarted
    // would have run for only 1.1 s.
    h.RunSeconds(1.1);
    EXPECT_TRUE(Dialog(h).HomeBtnObj->activeSelf()) << "the first result's wait ran on undisturbed";
    EXPECT_EQ(h.SoundCount(SE_COLOR_R) + h.SoundCount(SE_COLOR_B), 0);
}

TEST(TapBattle, ARowRegainedWhileLightingUpStartsAgainFromTheMiddle) {
    harness::Harness h;
    TapBattleScript& game = OpenPlaying(h, 2);
    game.RedTileNum = 6;
    game.BlueTileNum = 8;
    // Separate touches let Red's release and Blue's press share one frame, so that Blue answers
    // exactly one frame after Red's gain.
    h.Press(1, match_test::Pad(h, 1));
    h.RunFrames(1);
    h.Release(1, match_test::Pad(h, 1));
    h.Press(2, match_test::Pad(h, 6));
    h.RunFrames(1);
    // Red had row 7 for one frame: only its middle tile had turned. Blue takes it straight back.
    EXPECT_EQ(game.BlueTileNum, 7);
    EXPECT_EQ(game.RedTileNum, 6);
    EXPECT_EQ(RowOwners(game, 7), (std::vector<std::string>{"-", "-", "-", "B", "-", "-", "-"}));
    h.Release(2, match_test::Pad(h, 6));
    // Red's sweep would have reached tiles 2 and 4 a frame before Blue's does.
    h.RunFrames(2);
    EXPECT_EQ(RowOwners(game, 7), (std::vector<std::string>{"-", "-", "-", "B", "-", "-", "-"}));
    // A sweep's second step comes three frames after its first. Counting from Blue's gain, this is
    // the third frame, while Red's old sweep would have stepped on the second.
    h.RunFrames(1);
    EXPECT_EQ(RowOwners(game, 7), (std::vector<std::string>{"-", "-", "B", "B", "B", "-", "-"}));
    h.RunSeconds(0.3);
    EXPECT_EQ(RowOwners(game, 7), kAllBlue);
}

TEST(TapBattle, TheUnopposedComputerWinsWithItsFourteenthPressSeventeenSecondsIn) {
    harness::Harness h;
    TapBattleScript& game = Open(h, 1);
    ConfirmAll(h);
    const double start = *MatchStats::Get().tutorialEndSeconds;
    auto since = [&] { return h.eng().time.unscaledTime() - start; };
    ASSERT_TRUE(h.RunUntil([&] { return game.BlueTileNum < 14; }, 5));
    EXPECT_NEAR(since(), 4, 1.5 / 30) << "the first press comes after the countdown";
    ASSERT_TRUE(h.RunUntil([&] { return game.ClearFlg; }, 15));
    // Fourteen presses a second apart, from 4 s on, end at 4 + 13 = 17 s. The margin is wider than
    // for the first press because each restart of the timer can add a little frame rounding.
    EXPECT_NEAR(since(), 17, 3.5 / 30);
    EXPECT_EQ(game.BlueTileNum, 0);
    EXPECT_EQ(game.RedTileNum, -1);
    EXPECT_EQ(MatchStats::Get().lastWinner, BlueTeam);
    // Over: the computer stops.
    const float left = game.SoloTapTime;
    h.RunSeconds(3);
    EXPECT_FLOAT_EQ(game.SoloTapTime, left);
}

TEST(TapBattle, AfterALongFrameTheComputerWaitsAWholeSecondAgain) {
    harness::Harness h;
    TapBattleScript& game = Open(h, 1);
    ConfirmAll(h);
    h.RunSeconds(5.2);
    ASSERT_EQ(game.BlueTileNum, 12);
    // The press falls due 0.1 s into a frame of a third of a second. Carrying the overshoot of
    // about 0.23 s over would leave some 0.77 on the timer instead of 1.
    game.SoloTapTime = 0.1f;
    h.app().RunFrame(engine::GameTime::kMaxFrameTicks);  // a stall, counted as a third of a second
    EXPECT_EQ(game.BlueTileNum, 11);
    EXPECT_FLOAT_EQ(game.SoloTapTime, 1) << "the timer is set to its next delay, not advanced by it";
}

TEST(TapBattle, TheComputersTimerStandsStillWhilePaused) {
    harness::Harness h;
    TapBattleScript& game = Open(h, 1);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    h.Tap(*match_test::Controller(h).gameObject().Child("PauseButton"));
    const float left = game.SoloTapTime;
    // Five seconds is more than the computer's whole first delay of 4, so a timer that ran on
    // would have pressed by now.
    h.RunSeconds(5);
    EXPECT_FLOAT_EQ(game.SoloTapTime, left);
    EXPECT_EQ(game.BlueTileNum, 14);
}

}  // namespace
