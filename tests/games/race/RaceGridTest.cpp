#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "RaceTestKit.h"

namespace {

struct GridCase {
    int players;
    std::vector<std::pair<int, engine::Vec2>> starts;  // player number and where its car starts
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.players << " players"; }

class GridPerCount : public ::testing::TestWithParam<GridCase> {};

// Every car in play starts on a place of the grid, nose up the right straight. Even sides start in turns, row
// by row; a side with a car more (three and five players) fills the front places, and the smaller side starts
// behind it, since that side's two laps a car come in sooner than the bigger side's slowest car's.
TEST_P(GridPerCount, CarsStartOnTheirPlaces) {
    const GridCase& c = GetParam();
    harness::Harness h;
    RaceBattleScript& game = race_test::OpenRace(h, c.players);
    for (int pnum = 1; pnum <= 6; ++pnum) {
        RacePlayerScript* car = game.PlayerSc(pnum);
        auto want =
            std::find_if(c.starts.begin(), c.starts.end(), [pnum](const auto& s) { return s.first == pnum; });
        ASSERT_EQ(car != nullptr, want != c.starts.end()) << "player " << pnum;
        if (!car) continue;
        const engine::Vec3 at = car->transform().position();
        EXPECT_NEAR(at.x, want->second.x, 1e-4f) << "player " << pnum;
        EXPECT_NEAR(at.y, want->second.y, 1e-4f) << "player " << pnum;
        EXPECT_NEAR(std::remainder(car->transform().rotation(), 360.f), 0, 1e-3f) << "player " << pnum;
    }
}

constexpr engine::Vec2 kFrontInside{1.48f, 0.15f}, kFrontOutside{2.02f, 0.15f};
constexpr engine::Vec2 kSecondInside{1.48f, -0.3f}, kSecondOutside{2.02f, -0.3f};
constexpr engine::Vec2 kThirdInside{1.48f, -0.75f}, kThirdOutside{2.02f, -0.75f};

INSTANTIATE_TEST_SUITE_P(
    Counts, GridPerCount,
    ::testing::Values(
        GridCase{1, {{1, kFrontInside}, {6, kFrontOutside}}},
        GridCase{2, {{1, kFrontInside}, {6, kFrontOutside}}},
        GridCase{3, {{1, kFrontInside}, {2, kFrontOutside}, {6, kThirdInside}}},
        GridCase{4, {{1, kFrontInside}, {2, kSecondOutside}, {5, kSecondInside}, {6, kFrontOutside}}},
        GridCase{5,
                 {{1, kFrontInside},
                  {2, kFrontOutside},
                  {3, kSecondInside},
                  {5, kThirdInside},
                  {6, kSecondOutside}}},
        GridCase{6,
                 {{1, kFrontInside},
                  {2, kSecondOutside},
                  {3, kThirdInside},
                  {4, kThirdOutside},
                  {5, kSecondInside},
                  {6, kFrontOutside}}}));

}  // namespace
