#pragma once
// Places one object of each run-long service in a scene, as the title scene holds them. In any later
// scene the copies find the survivors and destroy themselves.
namespace engine {
class Scene;
}

void PlaceServices(engine::Scene& scene);
