#pragma once
// The games' names as the menus show them.
#include "core/services/GameMode.h"

namespace menus {

const char* GameTitleEnglish(EN_GAME_MODE mode);
const char* GameTitleJapanese(EN_GAME_MODE mode);

}  // namespace menus
