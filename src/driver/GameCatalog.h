#pragma once
// The catalog of mini-games: one row per game (core/services/GameEntry.h). Every place outside the
// games' folders that lists the games reads this table; adding a game is its folder and one row here.
#include <string>
#include <string_view>

#include "core/services/GameEntry.h"

namespace driver {

// Every game, in the order of EN_GAME_MODE.
GameList Games();

// The row whose command-line name is `name`, or null.
const GameEntry* GameNamed(std::string_view name);

// The command-line names in the table's order, joined by `separator` and the last two by `lastSeparator`.
std::string CommandNameList(const char* separator, const char* lastSeparator);

// The match scene of a mode. A mode in no row loads Soccer's scene, as team select always has.
const char* SceneNameOf(int mode);
// The run report's name of a mode ("TapBattle" ...); empty for a mode in no row.
std::string GameNameOf(int mode);

}  // namespace driver
