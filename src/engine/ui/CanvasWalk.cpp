#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::vector<Canvas*> CanvasesInDrawOrder(SceneManager& scenes) {
    std::vector<Canvas*> out;
    scenes.ForEachScene([&](Scene& s) {
        for (auto& o : s.objects()) {
            if (o->IsDestroyed() || o->parent()) continue;  // root canvases only
            if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled && o->activeInHierarchy())
                out.push_back(c);
        }
    });
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
void Walk(GameObject& o, float alpha, bool hittable, std::vector<CanvasElement>& out) {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled) {
        alpha *= g->alpha;
        hittable = hittable && g->blocksRaycasts;
    }
    for (auto& c : o.components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled)
            out.push_back({gr, alpha, hittable});
    for (Transform* child : o.transform().children()) Walk(child->gameObject(), alpha, hittable, out);
}
}  // namespace

void CollectCanvasElements(Canvas& canvas, std::vector<CanvasElement>& out) {
    Walk(canvas.gameObject(), 1.f, true, out);
}

}  // namespace engine
