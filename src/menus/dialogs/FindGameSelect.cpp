/*
 * Looks the object up afresh on each call; a missing object or missing script both give nullptr.
 */
#include "menus/dialogs/FindGameSelect.h"

#include "engine/scene/Script.h"
#include "menus/game_select/GameSelectScript.h"

namespace menus {

GameSelectScript* FindGameSelect() {
    engine::GameObject* obj = engine::FindObject(kGameSelectManagerName);
    return obj ? obj->GetComponent<GameSelectScript>() : nullptr;
}

}  // namespace menus
