#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "ColorDartsFlight.h"
#include "ColorDartsTestKit.h"
#include "engine/physics/CircleCollider2D.h"

namespace {

using darts_test::Fire;
using darts_test::Launcher;
using darts_test::LetItLand;
using darts_test::OpenPlaying;
using darts_test::Ring;

struct SweepCase {
    int players;  // Red's team size, and so player 1's dart, follows from it
    bool turning;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.players << " players, ring " << (c.turning ? "turning" : "still");
}

// The tile a shot hit, read from the one band it painted.
int HitTile(const ColorDartsBattleScript& game, int players) {
    const auto band = ColorDartsBattleScript::BandFor(ColorDartsBattleScript::RedTeamSize(players));
    const std::set<int> red = darts_test::TilesOf(game, RedTeam);
    if (static_cast<int>(red.size()) != band.length) return -1;
    for (int t = 0; t < ColorDartsBattleScript::kTiles; ++t) {
        bool all = true;
        for (int k = 0; k < band.length; ++k) all = all && red.count((t + band.offset + k + 30) % 30);
        if (all) return t;
    }
    return -1;
}

class FirstTileSweep : public ::testing::TestWithParam<SweepCase> {};

// The line of flight swept across one tile half a degree at a time: every shot hits the first tile its
// launcher reaches. With the ring still that is the tile the line runs through (every other tile lies
// further from any point of that tile's sector); with the ring turning it is the one the flight, worked
// out step by step, reaches first. A large launcher covers a dozen units a step and often reaches two
// tiles' areas within one.
TEST_P(FirstTileSweep, EveryShotHitsTheFirstTileItReaches) {
    const SweepCase c = GetParam();
    harness::Harness h;
    ColorDartsBattleScript& game = OpenPlaying(h, c.players);
    ColorDartsPlayerScript& p = Launcher(h, 1);
    const float radius = p.GetComponent<engine::CircleCollider2D>()->radius;
    auto& flight = p.gameObject().AddComponent<darts_test::FlightRecorder>();
    flight.ring = &Ring(h);
    const float homeDeg = std::atan2(p.MotoPos.y, p.MotoPos.x) / engine::kDegToRad;
    constexpr int kTile = 7;

    for (float offset = -5.75f; offset < 6; offset += 0.5f) {
        ASSERT_TRUE(h.RunUntil([&] { return p.TapOnFlg; }, 1.1));
        Ring(h).SetRotation(homeDeg - (kTile * color_darts::kTileDegrees + offset));
        Ring(h).SetAngularVelocity(c.turning ? color_darts::kRingDegreesPerSecond : 0);
        game.MatoMode.fill(-1);
        flight.points.clear();
        Fire(h, 1);
        LetItLand(h);

        const darts_test::FirstTile first = darts_test::FirstTileOnFlight(game, flight.points, radius);
        if (!c.turning) {
            ASSERT_EQ(first.tile, kTile) << "the flight worked out, " << offset << " degrees";
        }
        ASSERT_GT(first.marginDegrees, 0.02f) << "a shot on the side of two tiles, " << offset << " degrees";
        EXPECT_EQ(HitTile(game, c.players), first.tile)
            << "line of flight " << offset << " degrees from the middle of tile " << kTile;
    }
}

INSTANTIATE_TEST_SUITE_P(DartSizes, FirstTileSweep,
                         ::testing::Values(SweepCase{2, false}, SweepCase{3, false}, SweepCase{6, false},
                                           SweepCase{2, true}, SweepCase{3, true}, SweepCase{6, true}));

}  // namespace
