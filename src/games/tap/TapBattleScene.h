#pragma once
namespace engine {
class Scene;
}

// "TapBattleScene": the shared match objects plus the 15 x 7 board and the Tap Battle script.
void BuildTapBattleScene(engine::Scene& scene);
