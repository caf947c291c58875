#include <gtest/gtest.h>

#include "core/services/GameMode.h"
#include "match/TeamSize.h"

namespace {

// The players in play (Red from 1 up, Blue from 6 down; alone, the computer is Blue) give the sizes;
// a count outside 1 to 6 takes the six-player sizes, as the set-up's chain does.
TEST(TeamSize, FollowsThePlayersInPlay) {
    struct Case {
        int playerCt, red, blue;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 2, 1}, Case{4, 2, 2}, Case{5, 3, 2},
                          Case{6, 3, 3}, Case{0, 3, 3}, Case{7, 3, 3}, Case{-1, 3, 3}}) {
        EXPECT_EQ(TeamSizeOf(RedTeam, c.playerCt), c.red) << c.playerCt << " players";
        EXPECT_EQ(TeamSizeOf(BlueTeam, c.playerCt), c.blue) << c.playerCt << " players";
    }
}

}  // namespace
