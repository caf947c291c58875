#include "core/services/Services.h"

#include "core/save/PlayerDataManagerScript.h"
#include "core/services/MainManagerScript.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Scene.h"

void PlaceServices(engine::Scene& scene) {
    scene.CreateObject("MainManager").AddComponent<MainManagerScript>();
    scene.CreateObject("PlayerDataManager").AddComponent<PlayerDataManagerScript>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
}
