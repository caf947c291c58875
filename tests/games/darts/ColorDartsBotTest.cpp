/*
 * Lets bots play whole darts matches of one to six players, pressing the pads with simulated
 * fingers until the match is won or 120 seconds have passed. In each step every bot is ticked
 * before the frame runs. Each finger counts its presses, and comparing their sum with the shots
 * heard shows whether a bot pressed while its launcher was away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ColorDartsTestKit.h"
#include "games/darts/ColorDartsBot.h"
#include "match/BotSeatKit.h"

namespace {

using Finger = match_test::PadFinger;
using Seat = match_test::BotSeat;

class BotsOnEverySeat : public ::testing::TestWithParam<int> {};

// Bots fire only when their dart is back (every press is a shot), no faster than the launcher allows,
// and the match reaches a result.
TEST_P(BotsOnEverySeat, PlayToAResultFiringOnlyWhenReady) {
    const int players = GetParam();
    harness::Harness h;
    MatchStats::Get().Reset();
    h.OpenMatch(ColorDartsBattle, players);
    h.RunFrames(1);
    match_test::ConfirmAll(h);
    ColorDartsBattleScript& game = darts_test::Game(h);
    std::vector<Seat> seats;
    for (int p = 1; p <= 6; ++p) {
        if (!match_test::Pad(h, p).activeInHierarchy()) continue;
        // The seed is fixed by match and seat, such as 42 for seat 2 of 4 players, so each bot has
        // its own sequence.
        seats.push_back({p, std::make_unique<Finger>(h, p), MakeColorDartsBot(p),
                         std::make_unique<engine::Random>(static_cast<uint64_t>(players * 10 + p))});
    }
    h.ClearSounds();
    double played = 0;
    while (!game.ClearFlg && played < 120) {
        const float dt = 1.f / 30;
        played += dt;
        for (Seat& s : seats) {
            BotView view{h.scene(), s.pnum, players, played, *s.random, *s.finger};
            s.bot->Tick(view, dt);
        }
        h.RunFrames(1);
    }
    EXPECT_TRUE(game.ClearFlg) << "no result after " << played << " s";
    int presses = 0;
    for (Seat& s : seats) {
        presses += s.finger->presses;
        // The first 2.5 seconds are left out of the rate: 12 presses in 22.5 seconds count as 0.6
        // a second.
        const double perSecond = s.finger->presses / (played - 2.5);
        EXPECT_LE(perSecond, 1.0) << "seat " << s.pnum;
        EXPECT_GT(perSecond, 0.3) << "seat " << s.pnum;
    }
    // In a one-player match the computer's shots sound too.
    if (players > 1)
        EXPECT_EQ(h.SoundCount(SE_DARTS_SHOT), presses) << "a press while cooling down";
    else
        EXPECT_GE(h.SoundCount(SE_DARTS_SHOT), presses);
}

// The end of the range is exclusive, so this runs 1 to 6 players.
INSTANTIATE_TEST_SUITE_P(PlayerCounts, BotsOnEverySeat, ::testing::Range(1, 7));

}  // namespace
