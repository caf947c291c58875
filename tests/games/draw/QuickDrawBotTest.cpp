/*
 * Lets bots play whole matches in the simulated game and checks the outcome and the timing of
 * their presses. Table opens a seeded match, confirms the tutorial and gives each active pad a
 * bot, a finger and a random source of its own. Its Step lets the bots act first and then runs one
 * frame; the tests call it until ClearFlg is set or 240 s have been played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "games/draw/QuickDrawBot.h"
#include "games/draw/QuickDrawScript.h"
#include "match/BotSeatKit.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace {

constexpr float kDt = 1.f / 30;

using Finger = match_test::PadFinger;
using Seat = match_test::BotSeat;

struct Table {
    // Declared before seats because members are destroyed in reverse order: the fingers, built
    // from this harness, go before it does.
    harness::Harness h;
    QuickDrawScript* game = nullptr;
    std::vector<Seat> seats;
    int players = 0;
    double played = 0;

    Table(int playerCt, uint64_t seed) : h(Seeded(seed)), players(playerCt) {
        MatchStats::Get().Reset();
        h.OpenMatch(QuickDraw, players);
        h.RunFrames(1);
        match_test::ConfirmAll(h);
        game = match_test::FindAny<QuickDrawScript>(h.scene());
        for (int p = 1; p <= 6; ++p) {
            if (!match_test::Pad(h, p).activeInHierarchy()) continue;
            // Multiplying by 100 keeps the seats' random seeds apart: match 2 gives pad 6 the seed
            // 206, match 3 gives pad 1 the seed 301.
            seats.push_back({p, std::make_unique<Finger>(h, p), MakeQuickDrawBot(p),
                             std::make_unique<engine::Random>(seed * 100 + static_cast<uint64_t>(p))});
        }
    }
    static harness::Options Seeded(uint64_t seed) {
        harness::Options o;
        o.seed = seed;
        return o;
    }

    void Step() {
        played += kDt;
        for (Seat& s : seats) {
            BotView view{h.scene(), s.pnum, players, played, *s.random, *s.finger};
            s.bot->Tick(view, kDt);
        }
        h.RunFrames(1);
    }
};

class BotsOnEverySeat : public ::testing::TestWithParam<int> {};

TEST_P(BotsOnEverySeat, PlayTheMatchToFiveRounds) {
    Table t(GetParam(), 1);
    while (!t.game->ClearFlg && t.played < 240) t.Step();
    ASSERT_TRUE(t.game->ClearFlg) << "no result after " << t.played << " s";
    EXPECT_EQ(std::max(t.game->TeamRedPoint, t.game->TeamBluePoint), QuickDrawScript::kRoundsToWin);
    t.h.RunSeconds(1);
    EXPECT_TRUE(MatchStats::Get().lastWinner.has_value());
}

// Range leaves out its upper bound, so this runs with 1 to 6 players.
INSTANTIATE_TEST_SUITE_P(PlayerCounts, BotsOnEverySeat, ::testing::Range(1, 7));

// Over a few matches between two bots: every round won by a press was won a human reaction time after
// the star (the faster of two, so mostly quick), and now and then a bot fouls.
TEST(QuickDrawBot, PressesAHumanReactionTimeAfterTheStarAndSometimesTooEarly) {
    int pressWins = 0, fouls = 0;
    std::vector<double> reactions;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Table t(2, seed);
        QuickDrawScript::Phase last = t.game->phase;
        int lockedSeen = 0;
        while (!t.game->ClearFlg && t.played < 240) {
            t.Step();
            int locked = 0;
            for (bool l : t.game->Locked) locked += l ? 1 : 0;
            if (locked > lockedSeen) fouls += locked - lockedSeen;
            lockedSeen = t.game->phase == QuickDrawScript::Phase::Ready ? locked : 0;
            // Comparing with the last step's phase takes each decision once, though Decided lasts
            // many frames. WinnerPad is 0 when a round was given away by fouls, and such a round
            // has no reaction to measure.
            if (t.game->phase == QuickDrawScript::Phase::Decided && last != t.game->phase &&
                t.game->WinnerPad != 0) {
                ++pressWins;
                const double reaction = t.game->Clock - t.game->SignalAt;
                EXPECT_GE(reaction, 0.2);
                EXPECT_LE(reaction, 1.0 + 3 * kDt);
                reactions.push_back(reaction);
            }
            last = t.game->phase;
        }
        ASSERT_TRUE(t.game->ClearFlg);
    }
    // Six matches to five rounds hold at least 30 rounds, which leaves room for some lost by
    // fouls.
    EXPECT_GT(pressWins, 20);
    EXPECT_GT(fouls, 0) << "a bot that never jumps the gun is no person";
    // Mostly quick, not all alike: the rounds are not decided by the same frame every time.
    std::sort(reactions.begin(), reactions.end());
    EXPECT_LT(reactions[reactions.size() / 2], 0.45);
    EXPECT_GT(reactions.back() - reactions.front(), 0.1);
}

}  // namespace
