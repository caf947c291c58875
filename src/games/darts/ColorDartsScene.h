#pragma once
namespace engine {
class Scene;
}

// "ColorDartsBattleScene": the shared match objects plus the turning ring of 30 tiles, the centre
// target, six launchers with their darts and the Color Darts script.
void BuildColorDartsBattleScene(engine::Scene& scene);
