/*
 * Lets bots play the quick battle through simulated fingers and checks both that matches finish
 * and that the play looks human. Table opens a match, gets past the tutorial and gives each seat
 * in play a finger, a bot and a random source of its own. Step then lets the bots act on the scene
 * as the last frame left it before it runs the next one. MatchStats is shared by the whole
 * process, so Table resets it before the match opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "games/quick/QuickBattleBot.h"
#include "games/quick/QuickBattleScript.h"
#include "match/BotSeatKit.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace {

constexpr float kDt = 1.f / 30;

using Finger = match_test::PadFinger;
using Seat = match_test::BotSeat;

struct Table {
    harness::Harness h;
    QuickBattleScript* game = nullptr;
    std::vector<Seat> seats;
    int players = 0;
    double played = 0;

    // Bots on the given seats (all seats in play when empty), the tutorial confirmed.
    explicit Table(int playerCt, std::vector<int> only = {}) : players(playerCt) {
        MatchStats::Get().Reset();
        h.OpenMatch(QuickBattle, players);
        h.RunFrames(1);
        match_test::ConfirmAll(h);
        game = match_test::FindAny<QuickBattleScript>(h.scene());
        for (int p = 1; p <= 6; ++p) {
            if (!match_test::Pad(h, p).activeInHierarchy()) continue;
            if (!only.empty() && std::find(only.begin(), only.end(), p) == only.end()) continue;
            // The seed depends only on player count and seat, so a run can be repeated: seat 1 of
            // two players gets 21, seat 6 gets 26.
            seats.push_back({p, std::make_unique<Finger>(h, p), MakeQuickBattleBot(p),
                             std::make_unique<engine::Random>(static_cast<uint64_t>(players * 10 + p))});
        }
    }

    // One frame: every bot looks and acts, then the frame runs.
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

TEST_P(BotsOnEverySeat, PlayTheMatchToAResult) {
    Table t(GetParam());
    while (!t.game->ClearFlg && t.played < 120) t.Step();
    EXPECT_TRUE(t.game->ClearFlg) << "no result after " << t.played << " s";
    // ClearFlg is set at the deciding grab, but the winner is recorded only when that hand is
    // home, so the match needs a little more time.
    t.h.RunSeconds(1);
    EXPECT_TRUE(MatchStats::Get().lastWinner.has_value());
    const int winner =
        *MatchStats::Get().lastWinner == BlueTeam ? t.game->TeamBluePoint : t.game->TeamRedPoint;
    const int target =
        *MatchStats::Get().lastWinner == BlueTeam ? t.game->ClearBluePoint : t.game->ClearRedPoint;
    // Not an equality, since hands already out can still score after the deciding grab.
    EXPECT_GE(winner, target);
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, BotsOnEverySeat, ::testing::Range(1, 7));

TEST(QuickBattleBot, GrabsStarsAHumanReactionTimeAfterTheyShowAndMostlyLeavesBombs) {
    Table t(2, {1});  // Blue's seat stays idle, so every drop waits for the bot
    Finger& finger = *t.seats[0].finger;
    t.game->ClearRedPoint = 1000;  // a long match, for many drops
    std::vector<double> reactions;
    int bombDrops = 0, bombGrabs = 0;
    bool shown = false;
    double shownAt = 0;
    int pressesAtShow = 0;
    bool bombs = false;
    while (t.played < 240 && !t.game->ClearFlg) {
        const int before = finger.presses;
        t.Step();
        if (t.game->ItemViewFlg && !shown) {
            shownAt = t.played;
            pressesAtShow = finger.presses;
            bombs = t.game->ItemPoint < 0;
        }
        // `shown` still holds the previous frame's state here, so a press in the very frame of the
        // drop is not timed. Only the first press of a good drop counts.
        if (shown && finger.presses > before && finger.presses == pressesAtShow + 1 && !bombs)
            reactions.push_back(t.played - shownAt);
        if (!t.game->ItemViewFlg && shown && bombs) {
            ++bombDrops;
            // Adds 0 or 1, so several presses during one bomb drop count as one grab.
            bombGrabs += finger.presses > pressesAtShow;
        }
        shown = t.game->ItemViewFlg;
    }
    // Also guards the minmax_element result below, which must not be dereferenced for an empty
    // list.
    ASSERT_GE(reactions.size(), 20u);
    ASSERT_GE(bombDrops, 5);
    for (double r : reactions) {
        // Seen a frame after the items show, pressed a reaction time later.
        EXPECT_GE(r, 0.25);
        EXPECT_LE(r, 0.6 + 2 * kDt);
    }
    const auto [lo, hi] = std::minmax_element(reactions.begin(), reactions.end());
    EXPECT_GT(*hi - *lo, 0.08) << "the reaction varies";
    EXPECT_LE(bombGrabs * 2, bombDrops) << "bombs are mostly left alone";
}

TEST(QuickBattleBot, NowAndThenPressesWhenNothingIsShown) {
    Table t(2);
    // Nothing ever drops.
    int presses = 0;
    while (t.played < 200) {
        // Set again before each frame, so the countdown to the next drop never runs out.
        t.game->RestartTime = 100;
        t.Step();
    }
    for (Seat& s : t.seats) presses += s.finger->presses;
    EXPECT_GT(presses, 0);
    EXPECT_LT(presses, 60) << "a slip now and then, not a habit";
    EXPECT_EQ(t.game->TeamRedPoint + t.game->TeamBluePoint, 0);
}

}  // namespace
