#pragma once
namespace engine {
class Scene;
}

// "QuickBattleScene": the shared match objects plus the six hands, the items at the drop point and the
// Quick Battle script.
void BuildQuickBattleScene(engine::Scene& scene);
