/*
 * Drives a cup through whole series of matches and checks when it ends, who wins and in which
 * order the games come. Start takes the catalog rows and a seeded random source; after that each
 * match needs a NoteResult before Advance moves on, until Decided holds and Winner can be asked.
 * The tests need no running game, since results are fed in as letters.
 */
#include "core/services/Cup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

// A catalog of `n` rows; the cup reads only their modes.
std::vector<GameEntry> Catalog(int n) {
    // Modes are numbered from 0 to n - 1, so the order test can compare the sorted modes with a
    // plain list.
    std::vector<GameEntry> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({static_cast<EN_GAME_MODE>(i), "g", "S", "G", "G", "G", nullptr, nullptr});
    return rows;
}

std::optional<EN_TEAM> Result(char c) {
    if (c == 'R') return RedTeam;
    if (c == 'B') return BlueTeam;
    return std::nullopt;  // 'D': a draw
}

TEST(Cup, EndsAtAMajorityOrWhenTheGamesRunOut) {
    struct Case {
        int games;
        std::string results;  // one per match: R, B or D (a draw)
        size_t decidedAfter;  // matches played when the cup is decided
        const char* winner;   // "Red", "Blue" or "" for a tie
    };
    // A lead that can no longer be caught does not end the cup early: in RRRDDD, Blue has no
    // chance after the fourth match, yet the cup runs to the sixth.
    const std::vector<Case> cases = {
        {6, "RRRR", 4, "Red"},                             // four of six
        {6, "BRBRBB", 6, "Blue"},                          // the fourth win in the last game
        {6, "RBBRBB", 6, "Blue"}, {6, "RBRBRB", 6, ""},    // 3 : 3 and no game left: a tie
        {6, "RRRDDD", 6, "Red"},                           // draws count for no one; more wins take it
        {6, "DDDDDD", 6, ""},     {8, "RRRRR", 5, "Red"},  // five of eight
        {8, "RRRRBBBB", 8, ""},   {8, "BBBBRRRB", 8, "Blue"}, {1, "B", 1, "Blue"},
    };
    for (const Case& c : cases) {
        const std::vector<GameEntry> rows = Catalog(c.games);
        engine::Random random(5);
        Cup cup;
        cup.Start(rows, random);
        // More than half of the games: 4 of 6, 5 of 8, 1 of 1.
        ASSERT_EQ(cup.WinsNeeded(), c.games / 2 + 1);
        for (size_t i = 0; i < c.results.size(); ++i) {
            SCOPED_TRACE(c.results + " match " + std::to_string(i + 1));
            EXPECT_FALSE(cup.Decided());
            EXPECT_FALSE(cup.Advance()) << "moved on before the match ended";
            cup.NoteResult(Result(c.results[i]));
            // Matters after a draw as well: if this note counted, the totals of Red wins at the
            // end would be too high.
            cup.NoteResult(RedTeam);  // a second note for the same match changes nothing
            EXPECT_EQ(cup.Decided(), i + 1 == c.decidedAfter);
            if (i + 1 < c.decidedAfter) {
                EXPECT_TRUE(cup.Advance());
                // The index starts at 0, so it equals the number of matches finished.
                EXPECT_EQ(cup.currentIndex(), i + 1);
            }
        }
        SCOPED_TRACE(c.results);
        EXPECT_FALSE(cup.Advance()) << "a decided cup has no next match";
        const auto winner = cup.Winner();
        EXPECT_EQ(winner ? (*winner == RedTeam ? "Red" : "Blue") : "", std::string(c.winner));
        // Counting the whole string is right because each case lists exactly the matches played
        // until the decision.
        const auto count = [&](char t) {
            return static_cast<int>(std::count(c.results.begin(), c.results.end(), t));
        };
        EXPECT_EQ(cup.Wins(RedTeam), count('R'));
        EXPECT_EQ(cup.Wins(BlueTeam), count('B'));
    }
}

TEST(Cup, PlaysEveryGameOnceInAnOrderOfTheSeed) {
    const std::vector<GameEntry> rows = Catalog(6);
    auto order = [&](uint64_t seed) {
        engine::Random random(seed);
        Cup cup;
        cup.Start(rows, random);
        std::vector<int> modes;
        for (const Cup::Match& m : cup.matches()) modes.push_back(m.mode);
        return modes;
    };
    std::vector<std::vector<int>> orders;
    // Each seed is run twice with a fresh cup and random source, so the order may depend on
    // nothing but the seed.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        std::vector<int> o = order(seed);
        EXPECT_EQ(o, order(seed)) << "the same seed, the same order";
        std::vector<int> sorted = o;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "each game exactly once";
        orders.push_back(o);
    }
    std::sort(orders.begin(), orders.end());
    // unique drops only neighbouring duplicates, hence the sort before it. At least five of the
    // eight orders must differ.
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 4) << "the order hardly changes";
}

TEST(Cup, LeavingKeepsWhatWasPlayedUntilTheNextStart) {
    const std::vector<GameEntry> rows = Catalog(6);
    engine::Random random(2);
    Cup cup;
    cup.Start(rows, random);
    cup.NoteResult(BlueTeam);
    cup.Leave();
    EXPECT_FALSE(cup.Active());
    EXPECT_EQ(cup.Wins(BlueTeam), 1);
    // Starting again resets the wins and the position, which Leave had kept.
    cup.Start(rows, random);
    EXPECT_TRUE(cup.Active());
    EXPECT_EQ(cup.Wins(BlueTeam), 0);
    EXPECT_EQ(cup.currentIndex(), 0u);
    ASSERT_NE(cup.CurrentGame(), nullptr);
    EXPECT_EQ(cup.CurrentGame()->mode, cup.matches()[0].mode);
}

}  // namespace
