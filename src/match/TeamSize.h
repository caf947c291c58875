#pragma once
// How many players each team has at a player count, the size every game scales its per-team values by.
// Alone, the computer is Blue's one player. As the set-up's chain on the player count, any count
// outside 1 to 5 takes the six-player sizes.
int TeamSizeOf(int team, int playerCt);  // `team` an EN_TEAM
