#pragma once
namespace engine {
class Scene;
}

// "SumoRingScene": the shared match objects plus the ring, six discs and the Sumo Ring script.
void BuildSumoRingScene(engine::Scene& scene);
