#include <gtest/gtest.h>

#include "ProbeGame.h"
#include "match/MatchTestKit.h"

namespace {

// The selection state names one game; the scene's game object carries a script linked as another (or
// the name is no game at all). Nothing may reach the script in either case.
struct Mismatch {
    const char* name;
    int selected;
    EN_GAME_MODE linkedAs;
};

class DispatchMismatch : public ::testing::TestWithParam<Mismatch> {};

TEST_P(DispatchMismatch, ReachesNothing) {
    const Mismatch& c = GetParam();
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, 2, static_cast<EN_GAME_MODE>(c.selected), c.linkedAs);
    ControllerScript& ctrl = match_test::Controller(h);
    EXPECT_EQ(ctrl.GameMode, c.selected);
    EXPECT_FALSE(ctrl.game);
    ctrl.PlayerTapDown(1);
    ctrl.PlayerTapUp(1);
    ctrl.PouseTap(nullptr);
    // Both players confirm, yet the tutorial's end reaches no game.
    match_test::ConfirmAll(h);
    EXPECT_TRUE(probe.Calls.empty());
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DispatchMismatch,
                         ::testing::Values(Mismatch{"AboveFive", 6, QuickBattle},
                                           Mismatch{"Negative", -1, QuickBattle},
                                           Mismatch{"OtherGame", TapBattle, QuickBattle}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Dispatch, TheModesFieldAloneHoldsTheGame) {
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, 2, SoccerBattle, SoccerBattle);
    for (GameDispatch* d : {static_cast<GameDispatch*>(&match_test::Controller(h)),
                            static_cast<GameDispatch*>(&match_test::Tutorial(h))}) {
        EXPECT_EQ(d->game, &probe);
    }
    match_test::Controller(h).PlayerTapDown(6);
    EXPECT_EQ(probe.Calls, (std::vector<std::string>{"down6"}));
}

}  // namespace
