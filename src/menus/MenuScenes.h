#pragma once
// The menu scenes, built the way a scene file would hold them. Register them under "TitleScene",
// "GameSelectScene" and "TeamSelectScene".
namespace engine {
class Scene;
}

void BuildTitleScene(engine::Scene& scene);
void BuildGameSelectScene(engine::Scene& scene);
void BuildTeamSelectScene(engine::Scene& scene);
