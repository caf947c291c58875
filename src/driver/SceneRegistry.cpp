#include "driver/SceneRegistry.h"

#include "engine/scene/SceneManager.h"

namespace driver {

void RegisterScenes(engine::SceneManager& scenes) {
    (void)scenes;
}

}  // namespace driver
