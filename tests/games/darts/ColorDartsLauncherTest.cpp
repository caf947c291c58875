#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ColorDartsFlight.h"
#include "ColorDartsTestKit.h"
#include "engine/physics/CircleCollider2D.h"
#include "games/darts/ColorDartsTamaScript.h"

namespace {

using darts_test::Fire;
using darts_test::Game;
using darts_test::Launcher;
using darts_test::LetItLand;
using darts_test::OpenPlaying;
using darts_test::TilesOf;

struct SetupCase {
    int players;
    std::vector<int> darts;  // dart number per launcher, -1 for a launcher not in play
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.players << " players"; }

class SetupPerCount : public ::testing::TestWithParam<SetupCase> {};

// Each count shows the launchers of the players in play, each with the dart of its team's size and the
// collider radius that goes with it; the targets are 20 and only a one-player match runs the computer.
TEST_P(SetupPerCount, ShowsTheSeatsInPlayWithTheirDarts) {
    const SetupCase& c = GetParam();
    harness::Harness h;
    h.OpenMatch(ColorDartsBattle, c.players);
    h.RunFrames(2);
    ColorDartsBattleScript& game = Game(h);
    EXPECT_EQ(game.ClearRedPoint, 20);
    EXPECT_EQ(game.ClearBluePoint, 20);
    EXPECT_EQ(game.ScoreTeamRedClearPoint->text, "20");
    EXPECT_EQ(game.ScoreTeamBlueClearPoint->text, "20");
    EXPECT_EQ(game.ScoreTeamRedNowPoint->text, "0");
    for (int32_t mode : game.MatoMode) EXPECT_EQ(mode, -1);
    if (c.players == 1) {
        EXPECT_FLOAT_EQ(game.SoloTapTime, 4.5f);
    }
    for (size_t i = 0; i < 6; ++i) {
        const int dart = c.darts[i];
        engine::GameObject& obj = *game.PlayerPosObj[i];
        EXPECT_EQ(game.TamaSc[i], obj.GetComponent<ColorDartsPlayerScript>());
        EXPECT_EQ(obj.activeSelf(), dart >= 0) << "launcher " << i;
        if (dart < 0) continue;
        ColorDartsPlayerScript& p = *game.TamaSc[i];
        ASSERT_NE(p.PlayerTamaObj, nullptr);
        EXPECT_EQ(p.PlayerTamaObj->name, "Dart" + std::to_string(dart) + "(Clone)");
        EXPECT_EQ(p.PlayerTamaObj->parent(), &obj);
        EXPECT_FLOAT_EQ(obj.GetComponent<engine::CircleCollider2D>()->radius,
                        ColorDartsPlayerScript::ColliderRadiusFor(dart));
        EXPECT_TRUE(p.TapOnFlg);
        EXPECT_FALSE(p.TrrigerOnFlg);
        // A launcher at home never touches the ring, so nothing scores before a shot.
        const float home = std::hypot(p.MotoPos.x, p.MotoPos.y);
        EXPECT_GT(home - ColorDartsPlayerScript::ColliderRadiusFor(dart),
                  color_darts::kRingOuterRadius + color_darts::kTilePeak);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SetupPerCount,
    ::testing::Values(SetupCase{1, {0, -1, -1, -1, -1, 3}}, SetupCase{2, {0, -1, -1, -1, -1, 3}},
                      SetupCase{3, {1, 1, -1, -1, -1, 3}}, SetupCase{4, {1, 1, -1, -1, 4, 4}},
                      SetupCase{5, {2, 2, 2, -1, 4, 4}}, SetupCase{6, {2, 2, 2, 5, 5, 5}}));

TEST(ColorDartsLauncher, RadiiByDartKind) {
    const std::vector<float> expected{50, 26, 18, 50, 26, 18};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(ColorDartsPlayerScript::ColliderRadiusFor(k), expected[k]) << k;
}

// A press while the launcher cools down does nothing and makes no sound; 1 s after the shot it fires
// again.
TEST(ColorDartsLauncher, PressDuringCooldownIsIgnored) {
    harness::Harness h;
    ColorDartsBattleScript& game = OpenPlaying(h, 2);
    darts_test::FaceTile(h, 10, 1);
    h.ClearSounds();
    Fire(h, 1);
    ASSERT_EQ(h.SoundCount(SE_DARTS_SHOT), 1);
    ColorDartsPlayerScript& p = Launcher(h, 1);
    h.RunSeconds(0.5);
    const float left = p.TapTime;
    Fire(h, 1);
    EXPECT_EQ(h.SoundCount(SE_DARTS_SHOT), 1);
    EXPECT_FALSE(p.TapOnFlg);
    EXPECT_LT(p.TapTime, left) << "the cooldown is not restarted";
    EXPECT_EQ(game.TeamRedPoint, 6);

    h.RunSeconds(0.5);
    EXPECT_TRUE(p.TapOnFlg);
    darts_test::FaceTile(h, 25, 1);
    Fire(h, 1);
    EXPECT_EQ(h.SoundCount(SE_DARTS_SHOT), 2);
    LetItLand(h);
    EXPECT_EQ(game.TeamRedPoint, 12);
}

// The launcher flies straight at the centre and back home: at "Center" it stops, comes home and hides
// its dart and trail; the dart shows again when the cooldown ends.
TEST(ColorDartsLauncher, FliesInComesHomeAndShowsItsDartWhenReady) {
    harness::Harness h;
    OpenPlaying(h, 2);
    ColorDartsPlayerScript& p = Launcher(h, 1);
    const engine::Vec3 home = p.MotoPos;
    const auto trail = p.PlayerTamaSc->ParticleObj;
    ASSERT_FALSE(trail.empty());
    for (engine::GameObject* piece : trail) EXPECT_FALSE(piece->activeSelf());

    Fire(h, 1);
    for (engine::GameObject* piece : trail) EXPECT_TRUE(piece->activeSelf());
    h.RunFrames(3);
    const engine::Vec3 flying = p.transform().localPosition();
    const float cross = home.x * flying.y - home.y * flying.x;
    EXPECT_LT(std::hypot(flying.x, flying.y), std::hypot(home.x, home.y) - 20) << "heads in";
    EXPECT_NEAR(cross / std::hypot(home.x, home.y), 0, 0.5f) << "along the line to the centre";

    // About half a second to the centre, counted from the press: the frame it fired in and four more.
    double t = 5.0 / 30;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            t += 1.0 / 30;
            return !p.PlayerTamaObj->activeSelf();
        },
        0.9));
    EXPECT_GT(t, 0.3);
    EXPECT_LT(t, 0.7);
    EXPECT_NEAR(p.transform().localPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(p.transform().localPosition().y, home.y, 1e-3f);
    for (engine::GameObject* piece : trail) EXPECT_FALSE(piece->activeSelf());
    EXPECT_TRUE(p.TrrigerOnFlg);
    EXPECT_FALSE(p.TapOnFlg);

    h.RunSeconds(1.0 - t + 1.0 / 30);
    EXPECT_TRUE(p.TapOnFlg);
    EXPECT_TRUE(p.PlayerTamaObj->activeSelf());
    // Home stays still: nothing nudges a launcher at rest.
    h.RunSeconds(0.5);
    EXPECT_NEAR(p.transform().localPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(p.transform().localPosition().y, home.y, 1e-3f);
}

class OnlyTheFirstTile : public ::testing::TestWithParam<int> {};

// On its way in a launcher passes through several tiles of the turning ring; only the first one it
// reaches scores, so exactly one band appears, around that tile (worked out from the flight itself).
TEST_P(OnlyTheFirstTile, ScoresOnWayIn) {
    const int players = GetParam();
    harness::Harness h;
    ColorDartsBattleScript& game = OpenPlaying(h, players);
    const int size = ColorDartsBattleScript::RedTeamSize(players);
    const auto band = ColorDartsBattleScript::BandFor(size);
    ColorDartsPlayerScript& p = Launcher(h, 1);
    auto& flight = p.gameObject().AddComponent<darts_test::FlightRecorder>();
    flight.ring = &darts_test::Ring(h);
    std::set<int> painted;
    for (int shot = 0; shot < 3; ++shot) {
        for (int t = 0; t < 30; ++t) game.MatoMode[static_cast<size_t>(t)] = -1;
        flight.points.clear();
        Fire(h, 1);
        LetItLand(h);
        const std::set<int> red = TilesOf(game, RedTeam);
        ASSERT_EQ(static_cast<int>(red.size()), band.length) << "one band per shot";
        // The band is one run round the ring, around the first tile the launcher reached.
        int hit = -1;
        for (int t = 0; t < 30; ++t) {
            bool all = true;
            for (int k = 0; k < band.length; ++k) all = all && red.count((t + band.offset + k + 30) % 30);
            if (all) hit = t;
        }
        const darts_test::FirstTile first = darts_test::FirstTileOnFlight(
            game, flight.points, p.GetComponent<engine::CircleCollider2D>()->radius);
        ASSERT_GE(first.tile, 0);
        EXPECT_EQ(hit, first.tile);
        painted.insert(hit);
        h.RunSeconds(0.4);
    }
    EXPECT_GT(painted.size(), 1u) << "the turning ring brings new tiles in front";
}

INSTANTIATE_TEST_SUITE_P(TeamSizes, OnlyTheFirstTile, ::testing::Values(2, 3, 6));

// The ring turns steadily on its own, slowly enough to aim at.
TEST(ColorDartsRing, TurnsSteadily) {
    harness::Harness h;
    OpenPlaying(h, 2);
    const float a = darts_test::Ring(h).rotation();
    h.RunSeconds(2);
    const float turned = darts_test::Ring(h).rotation() - a;
    EXPECT_GE(turned, 40);
    EXPECT_LE(turned, 80);
    const float b = darts_test::Ring(h).rotation();
    h.RunSeconds(2);
    EXPECT_NEAR(darts_test::Ring(h).rotation() - b, turned, 0.5f) << "at an even pace";
}

}  // namespace
