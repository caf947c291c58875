// The touch storm: every match scene in the build, at every player count, stormed with random
// multi-touch for two minutes of simulated time each, its invariants looked at after every frame.
// One test per game, so that ctest runs the games side by side.
//
// TP_STORM_SECONDS sets the simulated seconds per player count, TP_STORM_SEED moves the seeds and
// TP_STORM_PLAYERS picks one player count, for longer or different storms, or one again, by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/GameCatalog.h"
#include "storm/StormRun.h"

namespace {

double StormSeconds() {
    if (const char* s = std::getenv("TP_STORM_SECONDS"); s && *s) return std::atof(s);
    return 120;
}

// Only this player count (for reproducing one storm), or 0 for all.
int OnlyPlayers() {
    if (const char* s = std::getenv("TP_STORM_PLAYERS"); s && *s) return std::atoi(s);
    return 0;
}

uint64_t SeedBase() {
    if (const char* s = std::getenv("TP_STORM_SEED"); s && *s) return std::strtoull(s, nullptr, 10);
    return 0;
}

class TouchStorm : public ::testing::TestWithParam<EN_GAME_MODE> {};

TEST_P(TouchStorm, EveryPlayerCountHoldsUp) {
    const EN_GAME_MODE mode = GetParam();
    if (!storm::SceneRegistered(mode)) {
        std::printf("note: %s is not in the build yet (no %s registered): no storm for it\n",
                    driver::GameNameOf(mode).c_str(), driver::SceneNameOf(mode));
        GTEST_SKIP() << driver::SceneNameOf(mode) << " is not registered yet";
    }
    for (int players = 1; players <= 6; ++players) {
        if (OnlyPlayers() && players != OnlyPlayers()) continue;
        const uint64_t seed =
            SeedBase() * 100 + static_cast<uint64_t>(mode) * 10 + static_cast<uint64_t>(players);
        const storm::StormResult r = storm::RunStorm(mode, players, StormSeconds(), seed);
        std::printf("%s\n", storm::Summary(mode, players, r).c_str());
        std::fflush(stdout);
        std::string what;
        for (const std::string& b : r.broken) what += "  " + b + "\n";
        EXPECT_TRUE(r.broken.empty())
            << driver::GameNameOf(mode) << ", " << players << " players: " << r.brokenAt << "broken:\n"
            << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, TouchStorm,
                         ::testing::Values(TapBattle, QuickBattle, ColorDartsBattle, RaceBattle, DomeBattle,
                                           SoccerBattle, QuickDraw, SumoRing),
                         [](const auto& p) { return driver::GameNameOf(p.param); });

}  // namespace
