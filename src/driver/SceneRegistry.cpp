#include "driver/SceneRegistry.h"

#include "engine/scene/SceneManager.h"
#include "games/darts/ColorDartsScene.h"
#include "games/dome/DomeBattleScene.h"
#include "games/quick/QuickBattleScene.h"
#include "games/race/RaceBattleScene.h"
#include "games/soccer/SoccerBattleScene.h"
#include "games/tap/TapBattleScene.h"
#include "menus/MenuScenes.h"

namespace driver {

void RegisterScenes(engine::SceneManager& scenes) {
    (void)scenes;
    scenes.Register(kTitleScene, BuildTitleScene);
    scenes.Register("GameSelectScene", BuildGameSelectScene);
    scenes.Register("TeamSelectScene", BuildTeamSelectScene);
    scenes.Register("TapBattleScene", BuildTapBattleScene);
    scenes.Register("QuickBattleScene", BuildQuickBattleScene);
    scenes.Register("ColorDartsBattleScene", BuildColorDartsBattleScene);
    scenes.Register("DomeBattleScene", BuildDomeBattleScene);
    scenes.Register("RaceBattleScene", BuildRaceBattleScene);
    scenes.Register("SoccerBattleScene", BuildSoccerBattleScene);
}

}  // namespace driver
