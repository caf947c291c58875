#include <gtest/gtest.h>

#include <array>
#include <set>

#include "DomeTestKit.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using dome_test::JointAngle;
using dome_test::OpenPlaying;

struct SeatingCase {
    int players;
    std::set<int> pads;              // the players with a pad
    std::array<int, 6> ownerOfPair;  // the player who raises pair 1 ... 6 (6 is the computer alone)
};

void PrintTo(const SeatingCase& c, std::ostream* os) { *os << c.players << " players"; }

class DomePairsPerPlayerCount : public ::testing::TestWithParam<SeatingCase> {};

std::set<int> RaisedPairs(DomeBattleScript& game) {
    std::set<int> out;
    for (int pair = 1; pair <= 6; ++pair)
        if (game.FripFlg(pair)) out.insert(pair);
    return out;
}

// Through the real pads: every seat raises exactly the pairs painted in its colour, the paddles swing up
// to their limits while the pad is held and fall back to rest when it is let go.
TEST_P(DomePairsPerPlayerCount, EachPadRaisesThePairsInItsColour) {
    const SeatingCase& c = GetParam();
    harness::Harness h;
    DomeBattleScript& game = OpenPlaying(h, c.players);

    for (int pair = 1; pair <= 6; ++pair) {
        const size_t k = static_cast<size_t>(c.ownerOfPair[static_cast<size_t>(pair - 1)] - 1);
        SCOPED_TRACE(pair);
        EXPECT_EQ(game.FripObj(pair)[0]->GetComponent<engine::SpriteRenderer>()->sprite,
                  game.FripLImagePre[k]);
        EXPECT_EQ(game.FripObj(pair)[1]->GetComponent<engine::SpriteRenderer>()->sprite,
                  game.FripRImagePre[k]);
    }

    for (int pnum : c.pads) {
        SCOPED_TRACE(pnum);
        std::set<int> expected;
        for (int pair = 1; pair <= 6; ++pair)
            if (c.ownerOfPair[static_cast<size_t>(pair - 1)] == pnum) expected.insert(pair);

        engine::GameObject& pad = match_test::Pad(h, pnum);
        h.Press(60 + pnum, pad);
        h.RunSeconds(0.3);
        EXPECT_EQ(RaisedPairs(game), expected);
        for (int pair = 1; pair <= 6; ++pair) {
            const bool up = expected.count(pair) > 0;
            EXPECT_NEAR(JointAngle(game.FripObj(pair)[0]), up ? dome_table::kSwing : 0, 2) << "pair " << pair;
            EXPECT_NEAR(JointAngle(game.FripObj(pair)[1]), up ? -dome_table::kSwing : 0, 2)
                << "pair " << pair;
        }

        h.Release(60 + pnum, pad);
        h.RunSeconds(0.5);
        EXPECT_TRUE(RaisedPairs(game).empty());
        for (int pair = 1; pair <= 6; ++pair)
            for (engine::GameObject* paddle : game.FripObj(pair)) EXPECT_NEAR(JointAngle(paddle), 0, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DomePairsPerPlayerCount,
                         ::testing::Values(SeatingCase{1, {1}, {1, 1, 1, 6, 6, 6}},
                                           SeatingCase{2, {1, 6}, {1, 1, 1, 6, 6, 6}},
                                           SeatingCase{3, {1, 2, 6}, {1, 1, 2, 6, 6, 6}},
                                           SeatingCase{4, {1, 2, 5, 6}, {1, 1, 2, 5, 6, 6}},
                                           SeatingCase{5, {1, 2, 3, 5, 6}, {3, 1, 2, 5, 6, 6}},
                                           SeatingCase{6, {1, 2, 3, 4, 5, 6}, {3, 1, 2, 5, 6, 4}}));

// Releasing gives one more step of torque in the raising sense, except player 3's release of pair 1,
// which is kicked down. Players 1 and 3 let go in the same frame; their pairs stand mirrored.
TEST(DomeRelease, PlayerThreeKicksPairOneTheOtherWay) {
    harness::Harness h;
    DomeBattleScript& game = OpenPlaying(h, 5);
    engine::GameObject& pad1 = match_test::Pad(h, 1);
    engine::GameObject& pad3 = match_test::Pad(h, 3);
    h.Press(71, pad1);
    h.Press(73, pad3);
    h.RunSeconds(0.3);
    ASSERT_TRUE(game.Frip2Flg);
    ASSERT_TRUE(game.Frip1Flg);
    ASSERT_NEAR(JointAngle(game.Frip1Obj[0]), dome_table::kSwing, 2);
    ASSERT_NEAR(JointAngle(game.Frip2Obj[0]), dome_table::kSwing, 2);

    h.Release(71, pad1);
    h.Release(73, pad3);
    h.RunFrames(1);
    EXPECT_FALSE(game.Frip1Flg);
    EXPECT_FALSE(game.Frip2Flg);
    // Player 1's pair is still pressed against its upper limit, the motor only starting to pull it back;
    // player 3's has been thrown down hard.
    const float pair2Left = game.Frip2Rb[0]->angularVelocity(),
                pair2Right = game.Frip2Rb[1]->angularVelocity();
    const float pair1Left = game.Frip1Rb[0]->angularVelocity(),
                pair1Right = game.Frip1Rb[1]->angularVelocity();
    EXPECT_GT(pair2Left, -150);
    EXPECT_LT(pair2Right, 150);
    EXPECT_LT(pair1Left, -300);
    EXPECT_GT(pair1Right, 300);
    EXPECT_LT(JointAngle(game.Frip1Obj[0]), JointAngle(game.Frip2Obj[0]) - 5);
}

}  // namespace
