#pragma once
#include <cstdint>
#include <string>

enum EN_GAME_MODE : int32_t {
    TapBattle = 0,
    QuickBattle = 1,
    ColorDartsBattle = 2,
    RaceBattle = 3,
    DomeBattle = 4,
    SoccerBattle = 5,
};

enum EN_TEAM : int32_t {
    RedTeam = 0,
    BlueTeam = 1,
};

// The scene of each game, as team select loads it (anything past Dome battle is Soccer).
const char* SceneNameOf(int32_t mode);
// The name of the game, as the run report gives it ("TapBattle" ...); empty outside 0 to 5.
std::string GameNameOf(int32_t mode);
