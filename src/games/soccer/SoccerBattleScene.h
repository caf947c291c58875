#pragma once
namespace engine {
class Scene;
}

// "SoccerBattleScene": the shared match objects plus the pitch, the ball, six pieces and the Soccer
// script.
void BuildSoccerBattleScene(engine::Scene& scene);
