/*
 * Looks up a team's size by player count, for example Red 3 and Blue 2 at five players; a team
 * value other than BlueTeam reads Red's row.
 */
#include "match/TeamSize.h"

#include <array>
#include <cstddef>

#include "core/services/GameMode.h"

int TeamSizeOf(int team, int playerCt) {
    // By player count 1 to 5.
    constexpr std::array<int, 5> kRed{1, 1, 2, 2, 3};
    constexpr std::array<int, 5> kBlue{1, 1, 1, 2, 2};
    if (playerCt < 1 || playerCt > 5) return 3;
    return (team == BlueTeam ? kBlue : kRed)[static_cast<std::size_t>(playerCt - 1)];
}
