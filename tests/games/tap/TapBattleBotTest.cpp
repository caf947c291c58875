/*
 * Plays whole Tap Battle matches with a bot on each open pad, for one to six players, and checks
 * that they end with a winner at a believable tapping rate. Each bot ticks before the frame that
 * handles its touches, and the time limit is counted in game seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/tap/TapBattleBot.h"
#include "games/tap/TapBattleScript.h"
#include "match/BotSeatKit.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace {

using Finger = match_test::PadFinger;
using Seat = match_test::BotSeat;

class BotsOnEverySeat : public ::testing::TestWithParam<int> {};

TEST_P(BotsOnEverySeat, PlayTheMatchToAResultAtAHumanRate) {
    const int players = GetParam();
    harness::Harness h;
    MatchStats::Get().Reset();
    h.OpenMatch(TapBattle, players);
    h.RunFrames(1);
    match_test::ConfirmAll(h);
    auto& game = *match_test::FindAny<TapBattleScript>(h.scene());
    std::vector<Seat> seats;
    for (int p = 1; p <= 6; ++p) {
        if (!match_test::Pad(h, p).activeInHierarchy()) continue;
        seats.push_back({p, std::make_unique<Finger>(h, p), MakeTapBattleBot(p),
                         std::make_unique<engine::Random>(static_cast<uint64_t>(players * 10 + p))});
    }
    int presses = 0;
    double played = 0;
    while (!game.ClearFlg && played < 300) {
        const float dt = 1.f / 30;
        played += dt;
        for (Seat& s : seats) {
            const bool was = s.finger->Held();
            BotView view{h.scene(), s.pnum, players, played, *s.random, *s.finger};
            s.bot->Tick(view, dt);
            // Counts a press only when the finger goes from up to down across the tick, so a long
            // hold is one press.
            presses += !was && s.finger->Held();
        }
        h.RunFrames(1);
    }
    EXPECT_TRUE(game.ClearFlg) << "no result after " << played << " s";
    EXPECT_TRUE(MatchStats::Get().lastWinner.has_value());
    // Averages over seats and leaves out the first 2.5 s, when the countdown keeps the pads
    // closed: 300 presses by 4 seats in 27.5 s make 3 a second.
    const double perSecond = presses / (played - 2.5) / static_cast<double>(seats.size());
    EXPECT_GT(perSecond, 2) << "a few presses a second";
    EXPECT_LT(perSecond, 8);
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, BotsOnEverySeat, ::testing::Range(1, 7));

}  // namespace
