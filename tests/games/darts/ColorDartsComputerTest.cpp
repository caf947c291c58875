#include <gtest/gtest.h>

#include <vector>

#include "ColorDartsTestKit.h"

namespace {

using darts_test::Game;
using darts_test::Launcher;

// Game time of each computer shot after the tutorial ended, over `seconds`.
std::vector<double> ShotTimes(harness::Harness& h, double seconds) {
    std::vector<double> out;
    const double start = *MatchStats::Get().tutorialEndSeconds;
    int seen = h.SoundCount(SE_DARTS_SHOT);
    for (int f = 0; f < static_cast<int>(seconds * 30); ++f) {
        h.RunFrames(1);
        const int now = h.SoundCount(SE_DARTS_SHOT);
        for (; seen < now; ++seen) out.push_back(h.eng().time.time() - start);
    }
    return out;
}

// Alone, the player meets the computer on Blue's launcher 5 with dart 3: its first shot 4.5 s after the
// tutorial ends (after the countdown), then one every 1.5 s.
TEST(ColorDartsComputer, ShootsAtFourAndAHalfSecondsThenEveryOneAndAHalf) {
    harness::Harness h;
    MatchStats::Get().Reset();
    h.OpenMatch(ColorDartsBattle, 1);
    h.RunFrames(2);
    h.ClearSounds();
    match_test::ConfirmAll(h);
    ColorDartsBattleScript& game = Game(h);
    ASSERT_TRUE(game.GameStartFlg);
    const std::vector<double> shots = ShotTimes(h, 9.2);
    ASSERT_EQ(shots.size(), 4u);
    const double frame = 1.0 / 30;
    EXPECT_NEAR(shots[0], 4.5, frame + 1e-6);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 1.5, frame + 1e-6) << i;
    EXPECT_EQ(Launcher(h, 6).PlayerTamaObj->name, "Dart3(Clone)");
    EXPECT_GT(game.TeamBluePoint, 0) << "its shots paint Blue's bands";
    EXPECT_EQ(game.TeamRedPoint, 0);
}

// It stops once the match is decided.
TEST(ColorDartsComputer, StopsWhenTheMatchIsOver) {
    harness::Harness h;
    ColorDartsBattleScript& game = darts_test::OpenPlaying(h, 1);
    std::vector<int> held;
    for (int t = 8; t < 22; ++t) held.push_back(t);
    darts_test::Hold(game, RedTeam, held);
    darts_test::FaceTile(h, 2, 1);
    darts_test::Fire(h, 1);
    darts_test::LetItLand(h);
    ASSERT_TRUE(game.ClearFlg);
    const float solo = game.SoloTapTime;
    h.ClearSounds();
    h.RunSeconds(4);
    EXPECT_EQ(h.SoundCount(SE_DARTS_SHOT), 0);
    EXPECT_FLOAT_EQ(game.SoloTapTime, solo);
}

// With two or more players nobody shoots for Blue but its own player.
TEST(ColorDartsComputer, OnlyInAOnePlayerMatch) {
    harness::Harness h;
    ColorDartsBattleScript& game = darts_test::OpenPlaying(h, 2);
    h.ClearSounds();
    const float solo = game.SoloTapTime;
    h.RunSeconds(8);
    EXPECT_EQ(h.SoundCount(SE_DARTS_SHOT), 0);
    EXPECT_FLOAT_EQ(game.SoloTapTime, solo);
    EXPECT_TRUE(Launcher(h, 6).TapOnFlg);
}

}  // namespace
