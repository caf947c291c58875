/*
 * Fixes the numbers of the game modes and the two teams as 32-bit integers.
 */
#pragma once
#include <cstdint>

enum EN_GAME_MODE : int32_t {
    TapBattle = 0,
    QuickBattle = 1,
    ColorDartsBattle = 2,
    RaceBattle = 3,
    DomeBattle = 4,
    SoccerBattle = 5,
    QuickDraw = 6,
    SumoRing = 7,
};

enum EN_TEAM : int32_t {
    RedTeam = 0,
    BlueTeam = 1,
};
