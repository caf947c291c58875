/*
 * Checks how the ball reacts to walls and goals and when the result is shown. The contact tests
 * build a touch by hand and call a script's collision handler directly, which fixes the velocity
 * and contact points it sees; the goal tests place the ball in a goal and let frames run. Each
 * test opens its own match, and opening one resets MatchStats, so the result counts start afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoccerTestKit.h"
#include "core/sound/SoundTypes.h"
#include "engine/physics/Collision2D.h"
#include "games/soccer/SoccerGoalScript.h"
#include "games/soccer/SoccerKabeScript.h"

namespace {

using soccer_test::Ball;
using soccer_test::OpenSoccerInPlay;
using soccer_test::Score;

// A touch of the ball as the physics reports it, from `other`'s side.
engine::Collision2D TouchFrom(engine::GameObject& other, std::vector<engine::Vec2> points) {
    engine::Collision2D c;
    c.gameObject = &other;
    c.contactCount = static_cast<int>(points.size());
    // Each contact gets the normal (0, 1) whichever object is touched, so the expectations here
    // cannot rest on a real surface direction.
    for (size_t i = 0; i < points.size(); ++i) c.contacts[i] = {points[i], {0, 1}};
    return c;
}

// One touch and the velocity expected right after it; where `after` equals `velocity`, the ball
// must be left alone.
struct NudgeCase {
    const char* wall;
    engine::Vec2 velocity;
    engine::Vec2 after;
};

// The velocity is the one read when the touch is reported, so each case sets it and hands the ball
// the touch.
TEST(SoccerBall, ASlowBallIsNudgedOffTheNamedWalls) {
    harness::Harness h;
    soccer_test::OpenSoccer(h, 2);
    SoccerBallScript& ball = Ball(h);
    // The nudge replaces the velocity, and it needs both components under 1 in size: (-0.99,
    // -0.99) is nudged although its length is about 1.4, while (0.5, -1) and (1, 0) are kept. The
    // last two rows are slow touches of objects that give no nudge.
    const std::vector<NudgeCase> cases{
        {"Kabe3", {0.5f, -0.2f}, {0.7f, -0.7f}},
        {"Kabe3", {1, 0}, {1, 0}},
        {"Kabe1", {0, 0.99f}, {1, 0}},
        {"Kabe2", {-0.3f, 0}, {-1, 0}},
        {"Kabe4", {0, 0}, {-0.7f, -0.7f}},
        {"Kabe5", {0.2f, 0.2f}, {-0.7f, 0.7f}},
        {"Kabe6", {-0.99f, -0.99f}, {0.7f, 0.7f}},
        {"Kabe6", {0.5f, -1}, {0.5f, -1}},
        {"EndTopLeft", {0.1f, 0.1f}, {0.1f, 0.1f}},
        {"R1", {0.1f, 0.1f}, {0.1f, 0.1f}},
    };
    for (const NudgeCase& c : cases) {
        SCOPED_TRACE(std::string(c.wall) + " at (" + std::to_string(c.velocity.x) + ", " +
                     std::to_string(c.velocity.y) + ")");
        engine::GameObject* wall = h.Find(c.wall);
        ASSERT_NE(wall, nullptr);
        ball.Rb->SetVelocity(c.velocity);
        ball.OnCollisionEnter2D(TouchFrom(*wall, {{0, 0}}));
        EXPECT_NEAR(ball.Rb->velocity().x, c.after.x, 1e-5);
        EXPECT_NEAR(ball.Rb->velocity().y, c.after.y, 1e-5);
    }
}

// Counts puffs by their clone name and leaves out destroyed ones that are still listed as
// children.
int Effects(engine::GameObject& wall) {
    int n = 0;
    for (engine::Transform* child : wall.transform().children())
        n += child->gameObject().name == "KabeParticle(Clone)" && !child->gameObject().IsDestroyed();
    return n;
}

TEST(SoccerWall, ATouchAtTwoPointsPlaysOneThudAndMakesTwoPuffs) {
    harness::Harness h;
    soccer_test::OpenSoccer(h, 2);
    engine::GameObject& wall = *h.Find("Kabe1");
    auto& kabe = *wall.GetComponent<SoccerKabeScript>();
    h.ClearSounds();
    kabe.OnCollisionEnter2D(TouchFrom(*h.Find("soccer_ball"), {{-2.3f, 0.5f}, {-2.3f, 0.7f}}));
    h.RunFrames(1);
    EXPECT_EQ(h.SoundCount(SE_SOCCER_WALL), 1);
    ASSERT_EQ(Effects(wall), 2);
    std::vector<float> ys;
    // Reads all children unfiltered, so the wall must have no others ahead of the puffs, and the
    // puffs must come in contact order.
    for (engine::Transform* child : wall.transform().children()) ys.push_back(child->position().y);
    EXPECT_NEAR(ys[0], 0.5f, 1e-5);
    EXPECT_NEAR(ys[1], 0.7f, 1e-5);

    kabe.OnCollisionEnter2D(TouchFrom(*h.Find("R1"), {{-2.3f, 0.5f}, {-2.3f, 0.7f}}));
    h.RunFrames(1);
    EXPECT_EQ(h.SoundCount(SE_SOCCER_WALL), 1) << "a piece's touch is silent";
    EXPECT_EQ(Effects(wall), 2);
    // The puffs are already a frame old at the second touch, so a full effect time from here is
    // enough for both to be gone.
    h.RunSeconds(SoccerKabeScript::kEffectSeconds);
    EXPECT_EQ(Effects(wall), 0);
}

TEST(SoccerGoal, AGoalAfterTheEndStillCountsAndResetsTheBall) {
    harness::Harness h;
    SoccerBattleScript& game = OpenSoccerInPlay(h, 2);
    for (int i = 0; i < 3; ++i) Score(h, RedTeam);
    ASSERT_TRUE(game.ClearFlg);
    // Lets the third goal's effect run out, so that seeing it active later can only come from the
    // fourth goal.
    h.RunSeconds(SoccerGoalScript::kEffectSeconds + 0.1);
    engine::GameObject& effect = *h.Find("GoalTop")->GetComponent<SoccerGoalScript>()->GoalParticleObj;
    EXPECT_FALSE(effect.activeSelf());
    h.ClearSounds();

    SoccerBallScript& ball = Ball(h);
    ball.Rb->SetPosition(h.Find("GoalTop")->transform().position().xy());
    ball.Rb->SetVelocity({0.5f, 3});
    h.RunFrames(1);
    EXPECT_EQ(game.TeamRedPoint, 4);
    EXPECT_EQ(game.ScoreTeamRedNowPoint->text, "4");
    EXPECT_EQ(h.SoundCount(SE_SOCCER_GOAL), 1);
    EXPECT_EQ(ball.transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(ball.Rb->velocity(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(effect.activeSelf());
    h.RunSeconds(SoccerGoalScript::kEffectSeconds + 0.1);
    EXPECT_FALSE(effect.activeSelf());
}

bool ResultNames(harness::Harness& h, EN_TEAM team) {
    // The stored winner alone is not enough: the dialog must also be visible, with its parents
    // active.
    return match_test::Dialog(h).ResultObj->activeInHierarchy() && MatchStats::Get().lastWinner == team;
}

TEST(SoccerResult, RedAtThreeStaysNamedUntilBlueGoesPast) {
    harness::Harness h;
    SoccerBattleScript& game = OpenSoccerInPlay(h, 2);
    Score(h, RedTeam);
    Score(h, BlueTeam);
    Score(h, RedTeam);
    EXPECT_FALSE(game.ClearFlg);
    Score(h, RedTeam);
    EXPECT_TRUE(game.ClearFlg);
    EXPECT_TRUE(ResultNames(h, RedTeam));
    EXPECT_EQ(MatchStats::Get().resultViews, 1);
    EXPECT_EQ(match_test::Dialog(h).RedScoreText->text, "3");
    EXPECT_EQ(match_test::Dialog(h).BlueScoreText->text, "1");

    // The score goes on to 3-2, 3-3 and 3-4: the first adds no view, the tie adds one that still
    // names Red, and only Blue's lead changes the winner.
    Score(h, BlueTeam);
    EXPECT_EQ(MatchStats::Get().resultViews, 1) << "Blue has not reached three";
    Score(h, BlueTeam);
    EXPECT_EQ(MatchStats::Get().resultViews, 2);
    EXPECT_TRUE(ResultNames(h, RedTeam)) << "3 to 3: Red got there first";
    Score(h, BlueTeam);
    EXPECT_EQ(MatchStats::Get().resultViews, 3);
    EXPECT_TRUE(ResultNames(h, BlueTeam));
    EXPECT_EQ(match_test::Dialog(h).BlueScoreText->text, "4");
    EXPECT_FLOAT_EQ(match_test::Dialog(h).ResultObj->transform().localRotation(), 180);
}

}  // namespace
