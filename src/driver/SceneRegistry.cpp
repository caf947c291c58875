/*
 * Binds scene names to the functions that build them, so it has to run before a scene is loaded by
 * name.
 */
#include "driver/SceneRegistry.h"
#include "core/services/MainManagerScript.h"
#include "match/computer/ComputerSeatsScript.h"

#include "driver/GameCatalog.h"
#include "engine/scene/SceneManager.h"
#include "match/cup/CupResultScript.h"
#include "menus/MenuScenes.h"

namespace driver {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kTitleScene, BuildTitleScene);
    scenes.Register("GameSelectScene", [](engine::Scene& scene) { BuildGameSelectScene(scene, Games()); });
    scenes.Register("TeamSelectScene", [](engine::Scene& scene) { BuildTeamSelectScene(scene, Games()); });
    // The builder keeps a reference to its entry, so the entries must outlive it. The player count
    // is read when the builder runs, so it must be set before the load; without a manager it is 6.
    for (const GameEntry& game : Games())
        scenes.Register(game.sceneName, [&game](engine::Scene& scene) {
            game.buildScene(scene);
            MainManagerScript* mm = MainManagerScript::Instance();
            AddComputerSeats(scene, game.makeBot, mm ? mm->PlayerCt : 6);
        });
    scenes.Register("CupResultScene", BuildCupResultScene);
}

}  // namespace driver
