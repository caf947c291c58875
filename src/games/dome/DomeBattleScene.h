#pragma once
namespace engine {
class Scene;
}

// "DomeBattleScene": the shared match objects plus the table (walls, goals, six flipper pairs), the two
// ball templates and the Dome battle script.
void BuildDomeBattleScene(engine::Scene& scene);
