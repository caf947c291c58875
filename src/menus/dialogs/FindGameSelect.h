#pragma once
// The dialogs reach game select through its object's name.
class GameSelectScript;

namespace menus {

constexpr const char* kGameSelectManagerName = "GameSelectManager";
// The game-select script of the object named "GameSelectManager", or nullptr outside game select.
GameSelectScript* FindGameSelect();

}  // namespace menus
