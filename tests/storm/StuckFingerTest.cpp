// Stuck fingers, end to end in a match: when the window loses the focus, the app goes to the
// background or the touch device resets, the touch screen never reports the fingers that were down
// lifting. Every held press must then end through the normal release path, so no pad stays held and no
// car keeps turning; and a finger reported down again without having come up first ends its old press.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "games/race/RaceBattleScript.h"
#include "games/race/RacePlayerScript.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchTestKit.h"
#include "match/controller/PlayerTapScript.h"
#include "storm/StormRun.h"

namespace {

using engine::InputEvent;
using match_test::ConfirmAll;
using match_test::FindAny;
using match_test::Pad;

struct LossCase {
    const char* name;
    InputEvent::Type event;
};

const LossCase kLosses[] = {{"FocusLost", InputEvent::Type::FocusLost},
                            {"DeviceReset", InputEvent::Type::DeviceReset}};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class StuckFinger : public ::testing::TestWithParam<LossCase> {};

bool LooksHeld(engine::GameObject& pad) {
    auto* tap = pad.GetComponent<PlayerTapScript>();
    return tap->BottonImage->material != nullptr || pad.transform().localScale().x != 1.f;
}

// Past the tutorial and the countdown: the pads answer.
void OpenPlaying(harness::Harness& h, EN_GAME_MODE mode, int players) {
    h.OpenMatch(mode, players);
    h.RunFrames(1);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
}

TEST_P(StuckFinger, ATapPadHeldWhenTheTouchesAreLostLooksIdleAgain) {
    harness::Harness h;
    OpenPlaying(h, TapBattle, 2);
    engine::GameObject& pad = Pad(h, 1);
    h.Press(7, pad);
    h.RunFrames(3);
    ASSERT_TRUE(LooksHeld(pad));
    ASSERT_EQ(h.eng().events.HeldCount(), 1u);

    h.platform().Inject({GetParam().event});
    h.RunFrames(1);
    EXPECT_FALSE(LooksHeld(pad)) << "the pad's held look goes with the lost finger";
    EXPECT_EQ(h.eng().events.HeldCount(), 0u);
    // The finger's own release, if it comes after all, finds nothing to end.
    h.Release(7, pad);
    h.RunFrames(1);
    EXPECT_FALSE(LooksHeld(pad));
}

// The car of player 1 turns clockwise (negative angular velocity) while its pad is held.
class StuckCar : public ::testing::TestWithParam<LossCase> {
  protected:
    void SetUp() override {
        if (!storm::SceneRegistered(RaceBattle)) GTEST_SKIP() << "Race is not in the build yet";
    }
    static float Turn(RaceBattleScript& race, int pnum) { return race.PlayerSc(pnum)->Rb->angularVelocity(); }
};

TEST_P(StuckCar, ACarSteeredWhenTheTouchesAreLostTurnsBackTheOtherWay) {
    harness::Harness h;
    OpenPlaying(h, RaceBattle, 2);
    auto& race = *FindAny<RaceBattleScript>(h.scene());
    h.RunSeconds(1);  // past the cars' launch lock
    ASSERT_GT(Turn(race, 1), 0) << "left alone, a car turns counter-clockwise";
    h.Press(7, Pad(h, 1));
    h.RunSeconds(0.5);  // past the hold delay
    ASSERT_TRUE(race.PlayerSc(1)->TapFlg);
    ASSERT_LT(Turn(race, 1), 0);

    h.platform().Inject({GetParam().event});
    h.RunFrames(2);
    EXPECT_FALSE(race.PlayerSc(1)->TapFlg) << "the release reached the race";
    EXPECT_GT(Turn(race, 1), 0) << "the car no longer turns clockwise";
    h.RunSeconds(1);
    EXPECT_GT(Turn(race, 1), 0) << "and nothing steers it again";
}

INSTANTIATE_TEST_SUITE_P(Losses, StuckFinger, ::testing::ValuesIn(kLosses),
                         [](const auto& p) { return std::string(p.param.name); });
INSTANTIATE_TEST_SUITE_P(Losses, StuckCar, ::testing::ValuesIn(kLosses),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FingerDownAgain, EndsTheOldPressOnOnePadBeforeThePressOnTheNext) {
    harness::Harness h;
    OpenPlaying(h, TapBattle, 3);
    auto& game = *FindAny<TapBattleScript>(h.scene());
    engine::GameObject& first = Pad(h, 1);
    engine::GameObject& second = Pad(h, 2);
    h.Press(7, first);
    h.RunFrames(1);
    ASSERT_TRUE(LooksHeld(first));
    ASSERT_EQ(game.RedTapNum, 1) << "Red's quota of two has one press left";
    h.Press(7, second);  // the same finger, never reported lifting
    h.RunFrames(1);
    EXPECT_FALSE(LooksHeld(first)) << "the old press ended";
    EXPECT_TRUE(LooksHeld(second));
    EXPECT_EQ(game.RedTileNum, 1) << "and the new one counted";
    EXPECT_EQ(h.eng().events.HeldCount(), 1u);
    h.Release(7, second);
    h.RunFrames(1);
    EXPECT_FALSE(LooksHeld(second));
    EXPECT_EQ(h.eng().events.HeldCount(), 0u);
}

TEST(FingerDownAgain, MovesTheSteeringFromOneCarToTheNext) {
    if (!storm::SceneRegistered(RaceBattle)) GTEST_SKIP() << "Race is not in the build yet";
    harness::Harness h;
    OpenPlaying(h, RaceBattle, 3);
    auto& race = *FindAny<RaceBattleScript>(h.scene());
    h.RunSeconds(1);
    h.Press(7, Pad(h, 1));
    h.RunSeconds(0.5);
    ASSERT_TRUE(race.PlayerSc(1)->TapFlg);
    h.Press(7, Pad(h, 2));
    h.RunSeconds(0.5);
    EXPECT_FALSE(race.PlayerSc(1)->TapFlg) << "car 1 let go";
    EXPECT_GT(race.PlayerSc(1)->Rb->angularVelocity(), 0);
    EXPECT_TRUE(race.PlayerSc(2)->TapFlg) << "car 2 steers";
    EXPECT_LT(race.PlayerSc(2)->Rb->angularVelocity(), 0);
}

}  // namespace
