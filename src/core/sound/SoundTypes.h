#pragma once
#include <cstdint>

enum EN_BGM_KIND : int32_t {
    BGM_MAIN = 0,
};

enum EN_SE_SYSTEM : int32_t {
    SE_PIKO_OK = 0,
    SE_RISULT = 1,
    SE_COLOR_R = 2,
    SE_COLOR_B = 3,
    SE_SPEED_TAP = 4,
    SE_SPEED_GOOD = 5,
    SE_SPEED_BAD = 6,
    SE_DOME_GOAL = 7,
    SE_DOME_WALL = 8,
    SE_DOME_FLIPPER = 9,
    SE_SOCCER_GOAL = 10,
    SE_SOCCER_WALL = 11,
    SE_SOCCER_PLAYER = 12,
    SE_RACE_GOAL = 13,
    SE_DARTS_SHOT = 14,
    SE_COUNT = 15,
    SE_COUNT_START = 16,
    // Quick Draw
    SE_DRAW_GO = 17,
    SE_DRAW_WIN = 18,
    SE_DRAW_FOUL = 19,
    // Sumo Ring
    SE_SUMO_OUT = 20,
    SE_SUMO_BOUT = 21,
};

constexpr int kSeCount = 22;
// The effect names in the order of EN_SE_SYSTEM (sound files, run reports).
extern const char* const kSeNames[kSeCount];

// The effects of the features around the matches (the cup), a list apart from EN_SE_SYSTEM.
enum EN_SE_PARTY : int32_t {
    SE_CUP_FANFARE = 0,
};
