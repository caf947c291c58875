#pragma once
namespace engine {
class Scene;
}

// "RaceBattleScene": the shared match objects plus the track, the six cars and the Race script.
void BuildRaceBattleScene(engine::Scene& scene);
