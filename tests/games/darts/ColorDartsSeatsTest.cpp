#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ColorDartsTestKit.h"

namespace {

struct SeatsCase {
    int players;
    std::vector<float> degrees;  // home angle per launcher in play, in player order
};

void PrintTo(const SeatsCase& c, std::ostream* os) { *os << c.players << " players"; }

class SeatsPerCount : public ::testing::TestWithParam<SeatsCase> {};

// Every launcher in play sits on the home circle at its angle, turned to fire at the centre, and its
// socket with it. Each side's seats are spread evenly about the middle of its edge (270 degrees for
// Red, 90 for Blue); five players' three Red seats are spread wider than six players', so that their
// two-tile bands meet as many fresh tiles as Blue's three-tile bands do.
TEST_P(SeatsPerCount, EachSideSpreadAboutItsEdge) {
    const SeatsCase& c = GetParam();
    harness::Harness h;
    h.OpenMatch(ColorDartsBattle, c.players);
    h.RunFrames(2);
    ColorDartsBattleScript& game = darts_test::Game(h);
    size_t k = 0;
    for (int pnum = 1; pnum <= 6; ++pnum) {
        engine::GameObject& launcher = *game.PlayerPosObj[static_cast<size_t>(pnum - 1)];
        if (!launcher.activeSelf()) continue;
        ASSERT_LT(k, c.degrees.size()) << "player " << pnum << " should not be in play";
        const float deg = c.degrees[k++];
        const engine::Vec3 home = darts_test::Launcher(h, pnum).MotoPos;
        EXPECT_NEAR(home.x, color_darts::kHomeRadius * std::cos(deg * engine::kDegToRad), 1e-3f) << pnum;
        EXPECT_NEAR(home.y, color_darts::kHomeRadius * std::sin(deg * engine::kDegToRad), 1e-3f) << pnum;
        EXPECT_NEAR(std::remainder(launcher.transform().localRotation() - (deg + 90), 360.f), 0, 1e-3f)
            << pnum;
        const engine::GameObject* socket = h.Find("Base" + std::to_string(pnum));
        ASSERT_NE(socket, nullptr) << pnum;
        EXPECT_NEAR(socket->transform().localPosition().x, home.x, 1e-3f) << pnum;
        EXPECT_NEAR(socket->transform().localPosition().y, home.y, 1e-3f) << pnum;
    }
    EXPECT_EQ(k, c.degrees.size());
}

INSTANTIATE_TEST_SUITE_P(Counts, SeatsPerCount,
                         ::testing::Values(SeatsCase{1, {270, 90}}, SeatsCase{2, {270, 90}},
                                           SeatsCase{3, {255, 285, 90}}, SeatsCase{4, {255, 285, 75, 105}},
                                           SeatsCase{5, {220, 270, 320, 75, 105}},
                                           SeatsCase{6, {240, 270, 300, 60, 90, 120}}));

}  // namespace
