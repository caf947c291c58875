#include "core/sound/SoundTypes.h"

// The table keeps its columns, with each game's own effects in a block of their own.
// clang-format off
const char* const kSeNames[kSeCount] = {
    "SE_PIKO_OK",     "SE_RISULT",      "SE_COLOR_R",       "SE_COLOR_B",   "SE_SPEED_TAP",
    "SE_SPEED_GOOD",  "SE_SPEED_BAD",   "SE_DOME_GOAL",     "SE_DOME_WALL", "SE_DOME_FLIPPER",
    "SE_SOCCER_GOAL", "SE_SOCCER_WALL", "SE_SOCCER_PLAYER", "SE_RACE_GOAL", "SE_DARTS_SHOT",
    "SE_COUNT",       "SE_COUNT_START",
    // Quick Draw
    "SE_DRAW_GO",     "SE_DRAW_WIN",    "SE_DRAW_FOUL",
    // Sumo Ring
    "SE_SUMO_OUT", "SE_SUMO_BOUT",
};
// clang-format on
