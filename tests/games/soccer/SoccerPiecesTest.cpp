/*
 * Checks a soccer piece's motion and the line-up for one to six players. The line-up test runs
 * once per table row and compares names, places, size-class values and the player lookup with what
 * the row states. The dash test attaches a probe to the piece, which logs the velocity at each
 * physics step and at ball touches, so a hit and the step that follows it can be told apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoccerTestKit.h"
#include "engine/physics/Collision2D.h"

namespace {

using soccer_test::OpenSoccer;

TEST(SoccerPiece, LeftAloneTurnsAFullCircleIn2Point4Seconds) {
    harness::Harness h;
    SoccerBattleScript& game = OpenSoccer(h, 2);
    SoccerPlayerScript& piece = *game.PlayerSc(1);
    // Rotation is compared without wrapping, so it has to keep adding up through a full turn. At
    // 150 degrees a second, 1.2 s gives 180 and 2.4 s gives 360; the 0.5 degree margin is 1/300 s
    // of turning.
    const float before = piece.Rb->rotation();
    h.RunSeconds(1.2);
    EXPECT_NEAR(piece.Rb->rotation() - before, 180, 0.5);
    h.RunSeconds(1.2);
    EXPECT_NEAR(piece.Rb->rotation() - before, 360, 0.5);
    EXPECT_FLOAT_EQ(piece.Rb->angularVelocity(), 150);
    EXPECT_NEAR(piece.Rb->velocity().Length(), 0, 1e-6) << "it spins on the spot";
}

struct PieceCase {
    const char* name;
    engine::Vec3 position;
    // Index 0 to 2 into the scale, speed and mass arrays of the test.
    int sizeClass;
};

struct SizeCase {
    int players;
    // Listed in the order R1 to R3, then B1 to B3, because the test compares the names found as an
    // ordered list.
    std::vector<PieceCase> pieces;
};

class SoccerSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SoccerSizes, PiecesInPlayTakeTheirPlaceAndSizeClass) {
    const SizeCase& c = GetParam();
    harness::Harness h;
    SoccerBattleScript& game = OpenSoccer(h, c.players);
    EXPECT_EQ(game.ClearRedPoint, 3);
    EXPECT_EQ(game.ClearBluePoint, 3);
    EXPECT_EQ(game.ScoreTeamRedClearPoint->text, "3");
    EXPECT_EQ(game.ScoreTeamBlueClearPoint->text, "3");
    if (c.players == 1) {
        EXPECT_FLOAT_EQ(game.SoloTapTime, 5);
    }
    const std::array<float, 3> scale{1, 1.5f, 2}, speed{3, 4, 5}, mass{8, 12, 16};
    std::vector<std::string> shown;
    for (const char* name : {"R1", "R2", "R3", "B1", "B2", "B3"})
        if (h.Find(name)) shown.emplace_back(name);
    std::vector<std::string> expected;
    for (const PieceCase& p : c.pieces) expected.emplace_back(p.name);
    // Comparing the whole list also catches a piece that is shown but should not be.
    EXPECT_EQ(shown, expected);
    for (const PieceCase& p : c.pieces) {
        SCOPED_TRACE(p.name);
        engine::GameObject* obj = h.Find(p.name);
        ASSERT_NE(obj, nullptr);
        auto* script = obj->GetComponent<SoccerPlayerScript>();
        const size_t k = static_cast<size_t>(p.sizeClass);
        EXPECT_EQ(obj->transform().localPosition(), p.position);
        EXPECT_EQ(obj->transform().localScale(), (engine::Vec3{scale[k], scale[k], scale[k]}));
        EXPECT_FLOAT_EQ(script->MoveSpeed, speed[k]);
        EXPECT_FLOAT_EQ(script->Rb->mass, mass[k]);
    }
    for (int pnum = 1; pnum <= 6; ++pnum) {
        SoccerPlayerScript* piece = game.PlayerSc(pnum);
        // A player has a piece exactly when their pad is shown, except that with one player the
        // sixth has a piece without needing a pad.
        const bool inPlay = match_test::Pad(h, pnum).activeInHierarchy() || (c.players == 1 && pnum == 6);
        EXPECT_EQ(piece != nullptr, inPlay) << "player " << pnum;
        if (piece) {
            EXPECT_EQ(piece->gameObject().name, HoldSteeringInput::PieceNameOf(pnum));
        }
    }
}

// Teams of equal size use class 0; a lone Blue against two gets class 2, and two against three get
// class 1. Blue's places are Red's turned half round for the same team size: (0.8, -2.2) becomes
// (-0.8, 2.2).
INSTANTIATE_TEST_SUITE_P(PlayerCounts, SoccerSizes,
                         ::testing::Values(SizeCase{1, {{"R1", {0, -2.2f, 0}, 0}, {"B1", {0, 2.2f, 0}, 0}}},
                                           SizeCase{2, {{"R1", {0, -2.2f, 0}, 0}, {"B1", {0, 2.2f, 0}, 0}}},
                                           SizeCase{3,
                                                    {{"R1", {0.8f, -2.2f, 0}, 0},
                                                     {"R2", {-0.8f, -2.2f, 0}, 0},
                                                     {"B1", {0, 2.2f, 0}, 2}}},
                                           SizeCase{4,
                                                    {{"R1", {0.8f, -2.2f, 0}, 0},
                                                     {"R2", {-0.8f, -2.2f, 0}, 0},
                                                     {"B1", {-0.8f, 2.2f, 0}, 0},
                                                     {"B2", {0.8f, 2.2f, 0}, 0}}},
                                           SizeCase{5,
                                                    {{"R1", {0, -2.2f, 0}, 0},
                                                     {"R2", {-1.245f, -2.2f, 0}, 0},
                                                     {"R3", {1.245f, -2.2f, 0}, 0},
                                                     {"B1", {-0.8f, 2.2f, 0}, 1},
                                                     {"B2", {0.8f, 2.2f, 0}, 1}}},
                                           SizeCase{6,
                                                    {{"R1", {0, -2.2f, 0}, 0},
                                                     {"R2", {-1.245f, -2.2f, 0}, 0},
                                                     {"R3", {1.245f, -2.2f, 0}, 0},
                                                     {"B1", {0, 2.2f, 0}, 0},
                                                     {"B2", {1.245f, 2.2f, 0}, 0},
                                                     {"B3", {-1.245f, 2.2f, 0}, 0}}}),
                         [](const auto& p) { return std::to_string(p.param.players) + "Players"; });

// Watches the piece from the same object: its physics step comes after the piece's own, and it hears
// the piece's touches.
class DashProbe : public engine::Script {
  public:
    // Must be set before the next physics step, since FixedUpdate reads through it.
    engine::Rigidbody2D* Rb = nullptr;
    std::vector<engine::Vec2> StepVelocity;   // as the drive step left it, before the physics step
    std::vector<size_t> BallTouchAfterSteps;  // how many steps had been watched when the ball touched
    // Holds the latest ball touch, being overwritten each time.
    engine::Vec2 VelocityAtTouch{};

    void FixedUpdate() override { StepVelocity.push_back(Rb->velocity()); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        if (c.gameObject->name != "soccer_ball") return;
        // The count so far is also the index of the next step to be logged: after 4 steps it
        // stores 4, and StepVelocity[4] is the first step after the touch.
        BallTouchAfterSteps.push_back(StepVelocity.size());
        VelocityAtTouch = Rb->velocity();
    }
};

TEST(SoccerPiece, ADashingPieceIsSetBackToItsDashVelocityAfterAHit) {
    harness::Harness h;
    SoccerBattleScript& game = soccer_test::OpenSoccerInPlay(h, 2);
    SoccerPlayerScript& piece = *game.PlayerSc(1);
    h.Press(7, match_test::Pad(h, 1));
    ASSERT_TRUE(h.RunUntil([&] { return piece.TapFlg; }, 0.5));
    h.RunFrames(1);
    // A piece at rotation 0 heads up the y axis, hence the added 90 degrees: cos 90 and sin 90
    // give a dash of (0, 3), 3 being the speed of size class 0.
    const float theta = (piece.Rb->rotation() + 90) * engine::kDegToRad;
    const engine::Vec2 dash{std::cos(theta) * 3, std::sin(theta) * 3};
    auto& probe = piece.gameObject().AddComponent<DashProbe>();
    probe.Rb = piece.Rb;
    engine::Rigidbody2D& ball = *soccer_test::Ball(h).Rb;
    // Puts the ball 0.6 units ahead on the line of the dash (3 * 0.2).
    ball.SetPosition(piece.Rb->position() + dash * 0.2f);
    ball.SetVelocity({0, 0});
    ASSERT_TRUE(h.RunUntil([&] { return !probe.BallTouchAfterSteps.empty(); }, 1));
    h.RunFrames(2);
    // Without a measurable knock the checks below would pass even if nothing set the velocity
    // back.
    EXPECT_GT((probe.VelocityAtTouch - dash).Length(), 0.1f) << "the knock slowed the piece";
    const size_t after = probe.BallTouchAfterSteps[0];
    ASSERT_GT(probe.StepVelocity.size(), after);
    EXPECT_NEAR(probe.StepVelocity[after].x, dash.x, 1e-4);
    EXPECT_NEAR(probe.StepVelocity[after].y, dash.y, 1e-4);
    EXPECT_FLOAT_EQ(piece.Rb->angularVelocity(), 0) << "a dash goes straight";
    EXPECT_GT(ball.velocity().Length(), 3) << "the ball flies off";
}

}  // namespace
