#include <gtest/gtest.h>

#include <vector>

#include "DomeTestKit.h"

namespace {

using dome_test::AddBall;
using dome_test::OpenPlaying;

// Reads a body's velocity at every physics step, before anything of that step is applied (it is made
// before the balls, so its step runs first).
class VelocityLog : public engine::Script {
  public:
    engine::Rigidbody2D* Body = nullptr;
    std::vector<engine::Vec2> Samples;
    void FixedUpdate() override {
        if (Body) Samples.push_back(Body->velocity());
    }
};

struct PushCase {
    float y;
    float sense;  // -1 towards Red's end, +1 towards Blue's
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << "made at y = " << c.y; }

class DomeBallPush : public ::testing::TestWithParam<PushCase> {};

// A new ball gets the impulse (0, -4) below the centre line and (0, 4) on or above it, then 0.1 more
// the same way at every physics step, slowed only by its drag.
TEST_P(DomeBallPush, AwayFromTheCentreLineEveryStep) {
    const PushCase& c = GetParam();
    harness::Harness h;
    DomeBattleScript& game = OpenPlaying(h, 2);
    auto& log = h.scene().CreateObject("VelocityLog").AddComponent<VelocityLog>();
    dome_test::Ball ball = AddBall(game, false, 0.4f, c.y);
    log.Body = ball.rb;
    ASSERT_TRUE(h.RunUntil([&] { return log.Samples.size() >= 12; }, 1));

    const float step = engine::GameTime::kFixedDeltaTime;
    const float kick = game.kTamaThrust / ball.rb->mass;
    float expected = 4 * c.sense;
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(log.Samples[i].x, 0);
        EXPECT_NEAR(log.Samples[i].y, expected, 1e-4f);
        expected = (expected + c.sense * kick) / (1 + step * ball.rb->linearDrag);
    }
    EXPECT_EQ(ball.rb->position().y < 0, c.sense < 0);
    EXPECT_GT(std::fabs(log.Samples.back().y), 4.f);
}

INSTANTIATE_TEST_SUITE_P(Table, DomeBallPush,
                         ::testing::Values(PushCase{-0.3f, -1}, PushCase{0, 1}, PushCase{0.7f, 1},
                                           PushCase{-1, -1}));

// A ball that has come to rest on a lowered paddle is sent back over the centre line by a raise.
class DomeKick : public ::testing::TestWithParam<float> {};

TEST_P(DomeKick, RaisedPaddleSendsARestingBallUpTheTable) {
    const float alongPaddle = GetParam();
    harness::Harness h;
    DomeBattleScript& game = OpenPlaying(h, 2);
    // Onto the middle pair's left paddle, which player 1 raises in a two-player match.
    const engine::Vec2 pivot = game.Frip3Obj[0]->transform().position().xy();
    dome_test::Ball ball = AddBall(game, false, pivot.x + alongPaddle, -1.8f);
    ASSERT_TRUE(h.RunUntil([&] { return *ball.dead || ball.rb->position().y < -2.3f; }, 2));
    ASSERT_FALSE(*ball.dead);
    h.RunSeconds(0.5);
    ASSERT_FALSE(*ball.dead) << "rolled into the goal before the raise";
    ASSERT_LT(ball.rb->velocity().Length(), 1.f) << "not resting on the paddle";

    engine::GameObject& pad = match_test::Pad(h, 1);
    h.Press(31, pad);
    h.RunSeconds(0.3);
    h.Release(31, pad);
    EXPECT_TRUE(h.RunUntil([&] { return *ball.dead || ball.rb->position().y > 0.5f; }, 1.5));
    EXPECT_EQ(game.TeamBluePoint, 0) << "the ball went into its own goal";
}

INSTANTIATE_TEST_SUITE_P(AlongThePaddle, DomeKick, ::testing::Values(0.25f, 0.35f));

}  // namespace
