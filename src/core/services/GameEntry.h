#pragma once
// One row of the catalog of mini-games: what the code outside a game's own folder knows of it. The
// driver holds the table (driver/GameCatalog.cpp) and hands it to the menus, which list the games.
#include <memory>
#include <span>

#include "core/services/GameMode.h"

namespace engine {
class Scene;
}
class SeatBot;

struct GameEntry {
    EN_GAME_MODE mode;
    const char* commandName;   // as --game takes it: "tap"
    const char* sceneName;     // the match scene team select loads: "TapBattleScene"
    const char* reportName;    // the run report's "game" and the game select button's name: "TapBattle"
    const char* englishName;   // as the menus show it: "TAP BATTLE"
    const char* japaneseName;  // the same shown in Japanese
    void (*buildScene)(engine::Scene& scene);
    std::unique_ptr<SeatBot> (*makeBot)(int playerNum);  // the headless driver's player for a seat
};

using GameList = std::span<const GameEntry>;

// The row of `mode`, or null when no row has it.
const GameEntry* FindGame(GameList games, int mode);
