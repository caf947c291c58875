#include "driver/SceneRegistry.h"

#include "engine/scene/SceneManager.h"
#include "games/tap/TapBattleScene.h"

namespace driver {

void RegisterScenes(engine::SceneManager& scenes) {
    (void)scenes;
    scenes.Register("TapBattleScene", BuildTapBattleScene);
}

}  // namespace driver
