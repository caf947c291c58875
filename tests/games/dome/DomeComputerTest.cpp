#include <gtest/gtest.h>

#include "DomeTestKit.h"

namespace {

constexpr double kFrame = 1.0 / 30;

double Now(harness::Harness& h) { return h.eng().time.unscaledTime(); }

// Alone, the player meets the computer as player 6: it raises all of Blue's pairs 5 s after the
// tutorial, holds them 0.2 to 0.5 s, rests 2 to 3 s and raises them again.
TEST(DomeComputer, RaisesBluesPairsFiveSecondsAfterTheTutorialThenRests) {
    harness::Harness h;
    DomeBattleScript& game = dome_test::OpenPlaying(h, 1, /*pastCountdown=*/false);
    ASSERT_TRUE(game.GameStartFlg);
    ASSERT_TRUE(MatchStats::Get().tutorialEndSeconds);
    const double tutorialEnd = *MatchStats::Get().tutorialEndSeconds;

    ASSERT_TRUE(h.RunUntil([&] { return game.Frip5Flg; }, 6));
    const double firstRaise = Now(h);
    EXPECT_NEAR(firstRaise - tutorialEnd, DomeBattleScript::kSoloFirstDelay, kFrame + 1e-3);
    EXPECT_TRUE(game.Frip4Flg);
    EXPECT_TRUE(game.Frip6Flg);
    EXPECT_FALSE(game.Frip1Flg || game.Frip2Flg || game.Frip3Flg);
    h.RunFrames(3);
    EXPECT_GT(dome_test::JointAngle(game.Frip5Obj[0]), 20);

    ASSERT_TRUE(h.RunUntil([&] { return !game.Frip5Flg; }, 1));
    const double held = Now(h) - firstRaise;
    EXPECT_GE(held, 0.2 - 1e-3);
    EXPECT_LE(held, 0.5 + kFrame + 1e-3);
    EXPECT_FALSE(game.Frip4Flg || game.Frip6Flg);

    ASSERT_TRUE(h.RunUntil([&] { return game.Frip5Flg; }, 4));
    const double cycle = Now(h) - firstRaise;
    EXPECT_GE(cycle, 2.2 - 1e-3);
    EXPECT_LE(cycle, 3.5 + 2 * kFrame + 1e-3);
}

// With a Blue player at the table nobody plays for Blue but that player.
TEST(DomeComputer, StaysOutOfMatchesWithTwoOrMorePlayers) {
    harness::Harness h;
    DomeBattleScript& game = dome_test::OpenPlaying(h, 2, /*pastCountdown=*/false);
    const float solo = game.SoloTapTime;
    for (int i = 0; i < 8 * 30; ++i) {
        h.RunFrames(1);
        ASSERT_FALSE(game.Frip4Flg || game.Frip5Flg || game.Frip6Flg);
    }
    EXPECT_EQ(game.SoloTapTime, solo);
}

}  // namespace
