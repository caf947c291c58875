#pragma once
// The draw order of canvases and of the elements in each: shared by the renderer and hit testing,
// so what is drawn on top is what takes a touch.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class SceneManager;

struct CanvasElement {
    Graphic* graphic;
    float alpha;    // product of the canvas groups above it
    bool hittable;  // no group above it stops touches
};

// Every active canvas of the loaded scenes, in drawing order (first drawn first).
std::vector<Canvas*> CanvasesInDrawOrder(SceneManager& scenes);
// The same into `out` (emptied first), which keeps its room from call to call.
void CanvasesInDrawOrder(SceneManager& scenes, std::vector<Canvas*>& out);
// The active, enabled graphics of a canvas in drawing order.
void CollectCanvasElements(Canvas& canvas, std::vector<CanvasElement>& out);

// The same handed to `visit` one at a time as the walk reaches them, from the subtree of `o` (a
// canvas's object): whoever reads each element's object as well finds it just visited.
template <class Visit>
void ForEachCanvasElement(GameObject& o, Visit&& visit, float alpha = 1.f, bool hittable = true) {
    // Its rectangle and first graphic, which whoever visits it reads, are fetched together.
    __builtin_prefetch(o.rectTransform());
    __builtin_prefetch(o.firstGraphic());
    if (!o.activeSelf() || o.IsDestroyed()) return;
    if (CanvasGroup* g = o.canvasGroup(); g && g->enabled) {
        alpha *= g->alpha;
        hittable = hittable && g->blocksRaycasts;
    }
    if (!o.hasMoreGraphics()) {
        if (Graphic* gr = o.firstGraphic(); gr && gr->enabled) visit(CanvasElement{gr, alpha, hittable});
    } else {
        for (auto& c : o.components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled)
                visit(CanvasElement{gr, alpha, hittable});
    }
    const std::vector<Transform*>& children = o.transform().children();
    // Objects live wherever they were made: all the children are fetched (a transform lies inside its
    // object) before the first is visited.
    for (Transform* child : children) __builtin_prefetch(child);
    for (Transform* child : children) ForEachCanvasElement(child->gameObject(), visit, alpha, hittable);
}

}  // namespace engine
