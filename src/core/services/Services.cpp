/*
 * Puts the four run-long services into a scene, each on an object of its own, so a duplicate that
 * destroys its object takes no other service with it.
 */
#include "core/services/Services.h"

#include "core/party/PartySettingsScript.h"
#include "core/save/PlayerDataManagerScript.h"
#include "core/services/MainManagerScript.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Scene.h"

void PlaceServices(engine::Scene& scene) {
    scene.CreateObject("MainManager").AddComponent<MainManagerScript>();
    scene.CreateObject("PlayerDataManager").AddComponent<PlayerDataManagerScript>();
    scene.CreateObject("PartySettings").AddComponent<PartySettingsScript>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
}
