#pragma once
// The menu scenes, built the way a scene file would hold them. Register them under "TitleScene",
// "GameSelectScene" and "TeamSelectScene"; game select and team select are handed the catalog of games.
#include "core/services/GameEntry.h"

namespace engine {
class Scene;
}

void BuildTitleScene(engine::Scene& scene);
void BuildGameSelectScene(engine::Scene& scene, GameList games);
void BuildTeamSelectScene(engine::Scene& scene, GameList games);
