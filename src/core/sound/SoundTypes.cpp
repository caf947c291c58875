#include "core/sound/SoundTypes.h"

const char* const kSeNames[kSeCount] = {
    "SE_PIKO_OK",     "SE_RISULT",      "SE_COLOR_R",       "SE_COLOR_B",   "SE_SPEED_TAP",
    "SE_SPEED_GOOD",  "SE_SPEED_BAD",   "SE_DOME_GOAL",     "SE_DOME_WALL", "SE_DOME_FLIPPER",
    "SE_SOCCER_GOAL", "SE_SOCCER_WALL", "SE_SOCCER_PLAYER", "SE_RACE_GOAL", "SE_DARTS_SHOT",
    "SE_COUNT",       "SE_COUNT_START",
    // Sumo Ring
    "SE_SUMO_OUT", "SE_SUMO_BOUT",
};
