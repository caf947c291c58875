/*
 * Checks a sumo disc's spin and charge, the starting line-up, going out, and how bouts and the
 * match are decided. The play tests start with the match under way, use PushOut to put chosen
 * players' discs out, and then run time forward through the shrink, the bout or the break. Bout
 * and break lengths come from the sumo_ring constants with small margins, and the order of pushes
 * and waits matters, because the next bout begins only after the break.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SumoTestKit.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using sumo_test::OpenSumo;
using sumo_test::OpenSumoInPlay;
using sumo_test::PushOut;

TEST(SumoDisc, SpinsWhileThePadIsUpAndChargesStraightWhileHeld) {
    harness::Harness h;
    SumoRingScript& game = OpenSumoInPlay(h, 2);
    SumoDiscScript& disc = *game.PlayerSc(1);
    const float before = disc.Rb->rotation();
    h.RunSeconds(0.5);
    EXPECT_NEAR(disc.Rb->rotation() - before, 90, 1) << "180 degrees a second";
    EXPECT_NEAR(disc.Rb->velocity().Length(), 0, 1e-4) << "it spins on the spot";

    // Held: after the hold delay it stops turning and runs along its heading.
    h.Press(7, match_test::Pad(h, 1));
    h.RunSeconds(0.05);
    EXPECT_FALSE(disc.TapFlg) << "a press waits out the hold delay";
    h.RunSeconds(0.1);
    ASSERT_TRUE(disc.TapFlg);
    // Sampled only once the charge has begun, so the turning done during the hold delay is not
    // counted.
    const float heading = disc.Rb->rotation();
    const engine::Vec2 from = disc.Rb->position();
    h.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(disc.Rb->rotation(), heading);
    const engine::Vec2 moved = disc.Rb->position() - from;
    const float a = (heading + 90) * engine::kDegToRad;
    // At full speed 0.5 s would cover 1.3 units; the bound of 0.5 leaves room for the disc to get
    // up to speed.
    EXPECT_GT(moved.Length(), 0.5f) << "near its full speed of 2.6 units a second";
    // Taking atan2 of the sine and cosine folds the angle into the range that atan2 gives for the
    // movement: a rotation of 190 makes 280 degrees, which compares as -80.
    EXPECT_NEAR(std::atan2(moved.y, moved.x), std::atan2(std::sin(a), std::cos(a)), 0.01);

    h.Release(7, match_test::Pad(h, 1));
    h.RunSeconds(0.5);
    EXPECT_GT(std::fabs(disc.Rb->rotation() - heading), 80) << "released, it turns again";
}

// `discs` and `sizeClasses` run in parallel, one size class per disc, each an index into
// sumo_ring::kSizes.
struct StartCase {
    int players;
    std::vector<const char*> discs;
    std::vector<int> sizeClasses;
};

class SumoStart : public ::testing::TestWithParam<StartCase> {};

// Each team on its own half facing the centre, the smaller team's discs larger and heavier.
TEST_P(SumoStart, DiscsStartOnTheirOwnHalfFacingTheCentre) {
    const StartCase& c = GetParam();
    harness::Harness h;
    SumoRingScript& game = OpenSumo(h, c.players);
    EXPECT_EQ(game.ClearRedPoint, 3);
    EXPECT_EQ(game.ClearBluePoint, 3);
    std::vector<std::string> shown;
    for (const char* name : {"R1", "R2", "R3", "B1", "B2", "B3"})
        if (h.Find(name)) shown.emplace_back(name);
    // Converted to strings so that the names are compared as text and not as pointers.
    EXPECT_EQ(shown, std::vector<std::string>(c.discs.begin(), c.discs.end()));
    for (size_t i = 0; i < c.discs.size(); ++i) {
        SCOPED_TRACE(c.discs[i]);
        engine::GameObject* o = h.Find(c.discs[i]);
        ASSERT_NE(o, nullptr);
        const auto* disc = o->GetComponent<SumoDiscScript>();
        const engine::Vec2 p = o->transform().localPosition().xy();
        const bool blue = c.discs[i][0] == 'B';
        EXPECT_EQ(p.y > 0, blue) << "on its own half";
        EXPECT_NEAR(p.Length(), sumo_ring::kStartRadius, 1e-4);
        // Facing the centre: the heading points back along the position.
        const float heading = (o->transform().localRotation() + 90) * engine::kDegToRad;
        // The dot product of a unit heading and the position equals minus the position's length
        // only when the two are opposite: at (0, -r) with rotation 0 the heading is (0, 1) and the
        // product is -r.
        EXPECT_NEAR(std::cos(heading) * p.x + std::sin(heading) * p.y, -p.Length(), 1e-3);
        const auto& size = sumo_ring::kSizes[static_cast<size_t>(c.sizeClasses[i])];
        EXPECT_FLOAT_EQ(o->transform().localScale().x, size.scale);
        EXPECT_FLOAT_EQ(disc->Rb->mass, size.mass);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlayerCounts, SumoStart,
    ::testing::Values(StartCase{1, {"R1", "B1"}, {0, 0}}, StartCase{2, {"R1", "B1"}, {0, 0}},
                      StartCase{3, {"R1", "R2", "B1"}, {0, 0, 2}},
                      StartCase{4, {"R1", "R2", "B1", "B2"}, {0, 0, 0, 0}},
                      StartCase{5, {"R1", "R2", "R3", "B1", "B2"}, {0, 0, 0, 1, 1}},
                      StartCase{6, {"R1", "R2", "R3", "B1", "B2", "B3"}, {0, 0, 0, 0, 0, 0}}),
    [](const auto& p) { return std::to_string(p.param.players) + "Players"; });

TEST(SumoOut, ADiscOverTheRopeShrinksFadesAndWaitsForTheNextBout) {
    harness::Harness h;
    // Four players give Red two discs, so pushing out player 1 leaves the bout running.
    SumoRingScript& game = OpenSumoInPlay(h, 4);
    h.ClearSounds();
    SumoDiscScript& disc = *game.PlayerSc(1);
    const float scale = disc.transform().localScale().x;
    PushOut(h, game, 1);
    EXPECT_TRUE(disc.Out);
    EXPECT_EQ(h.SoundCount(SE_SUMO_OUT), 1);
    EXPECT_EQ(h.SoundCount(SE_SUMO_BOUT), 0) << "Red still has a disc in the ring";
    EXPECT_EQ(game.DiscsIn(RedTeam), 1);

    h.RunSeconds(0.2);
    // Kept for use after the next bout starts: the same disc object comes back, so its alpha is
    // checked again through this pointer.
    auto* picture = disc.gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(disc.transform().localScale().x, scale * 0.8f);
    EXPECT_GT(picture->color.a, 0.2f);
    EXPECT_LT(picture->color.a, 0.8f);
    h.RunSeconds(0.25);
    EXPECT_EQ(h.Find("R1"), nullptr) << "gone after 0.4 s";

    // Its player presses in vain; it is still out when the bout has run on.
    h.Press(7, match_test::Pad(h, 1));
    h.RunSeconds(1);
    EXPECT_TRUE(disc.Out);
    EXPECT_EQ(h.SoundCount(SE_SUMO_OUT), 1) << "out once";
    EXPECT_EQ(game.BoutNumber, 1);
    // Released before the next bout, since a held pad makes a disc charge and its starting place
    // is checked below.
    h.Release(7, match_test::Pad(h, 1));

    // The bout ends with the other Red disc out; the next puts R1 back on its place.
    PushOut(h, game, 2);
    EXPECT_EQ(h.SoundCount(SE_SUMO_BOUT), 1);
    EXPECT_EQ(game.TeamBluePoint, 1);
    h.RunSeconds(sumo_ring::kBreakSeconds + 0.1);
    EXPECT_EQ(game.BoutNumber, 2);
    ASSERT_NE(h.Find("R1"), nullptr);
    EXPECT_FALSE(disc.Out);
    EXPECT_FLOAT_EQ(disc.transform().localScale().x, scale);
    EXPECT_FLOAT_EQ(picture->color.a, 1);
    EXPECT_NEAR((disc.transform().localPosition().xy() - game.StartPlace[0]).Length(), 0, 0.05f);
}

struct TimeUpCase {
    const char* name;
    std::vector<int> outs;  // players pushed out before the time is up
    int redPoints;
    int bluePoints;
};

class SumoTimeUp : public ::testing::TestWithParam<TimeUpCase> {};

// After 20 s the team with more discs in the ring takes the bout; equal numbers score no one.
TEST_P(SumoTimeUp, MoreDiscsInTheRingWinTheBoutAndATieScoresNoOne) {
    const TimeUpCase& c = GetParam();
    harness::Harness h;
    SumoRingScript& game = OpenSumoInPlay(h, 6);
    for (int pnum : c.outs) PushOut(h, game, pnum);
    h.ClearSounds();
    // The pushes may have used up some of the bout, so the wait is worked out from BoutTime. It
    // stops 0.2 s short of the limit, the next wait passes it by about 0.1 s, and after the break
    // bout 2 is therefore about 0.1 s old, under the 0.2 checked last.
    h.RunSeconds(sumo_ring::kBoutSeconds - game.BoutTime - 0.2);
    EXPECT_FALSE(game.BoutBreak) << "still running just before 20 s";
    h.RunSeconds(0.3);
    EXPECT_TRUE(game.BoutBreak);
    EXPECT_EQ(game.TeamRedPoint, c.redPoints);
    EXPECT_EQ(game.TeamBluePoint, c.bluePoints);
    EXPECT_EQ(h.SoundCount(SE_SUMO_BOUT), c.redPoints + c.bluePoints);
    h.RunSeconds(sumo_ring::kBreakSeconds);
    EXPECT_EQ(game.BoutNumber, 2);
    EXPECT_LT(game.BoutTime, 0.2f);
}

// Players 1 to 3 are Red and 4 to 6 Blue. With 1 and 3 out, Red has one disc against three and
// Blue scores; with 2 and 5 out it is two against two and nobody does.
INSTANTIATE_TEST_SUITE_P(Counts, SumoTimeUp,
                         ::testing::Values(TimeUpCase{"AllIn", {}, 0, 0}, TimeUpCase{"OneBlueOut", {4}, 1, 0},
                                           TimeUpCase{"TwoRedOut", {1, 3}, 0, 1},
                                           TimeUpCase{"OneEachOut", {2, 5}, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SumoMatch, FirstToThreeBoutsWinsAndOpensTheResult) {
    harness::Harness h;
    SumoRingScript& game = OpenSumoInPlay(h, 2);
    for (int bout = 1; bout <= 3; ++bout) {
        SCOPED_TRACE(bout);
        EXPECT_FALSE(game.ClearFlg);
        PushOut(h, game, bout == 2 ? 1 : 6);  // Red takes bouts 1 and 3, Blue bout 2
        // Waits out the break so that the next push falls in a running bout.
        h.RunSeconds(sumo_ring::kBreakSeconds + 0.1);
    }
    EXPECT_EQ(game.TeamRedPoint, 2);
    EXPECT_EQ(game.TeamBluePoint, 1);
    EXPECT_FALSE(game.ClearFlg);
    PushOut(h, game, 6);
    EXPECT_EQ(game.TeamRedPoint, 3);
    EXPECT_TRUE(game.ClearFlg);
    EXPECT_EQ(match_test::Dialog(h).RedScoreText->text, "3");
    EXPECT_EQ(match_test::Dialog(h).BlueScoreText->text, "1");
    const auto [red, blue] = MatchStats::Get().scores();
    EXPECT_EQ(red, 3);
    EXPECT_EQ(blue, 1);
    // Decided: no further bout starts.
    h.RunSeconds(3);
    // The fourth bout decided the match at 3-1, so the number stays at 4.
    EXPECT_EQ(game.BoutNumber, 4);
    EXPECT_EQ(game.TeamRedPoint, 3);
}

}  // namespace
