#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::vector<Canvas*> CanvasesInDrawOrder(SceneManager& scenes) {
    std::vector<Canvas*> out;
    CanvasesInDrawOrder(scenes, out);
    return out;
}

void CanvasesInDrawOrder(SceneManager& scenes, std::vector<Canvas*>& out) {
    out.clear();
    scenes.ForEachScene([&](Scene& s) {
        for (auto& o : s.objects()) {
            if (o->IsDestroyed() || o->parent()) continue;  // root canvases only
            if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled && o->activeInHierarchy())
                out.push_back(c);
        }
    });
    // A stable insertion sort: a scene has a handful of canvases, and std::stable_sort would take
    // a buffer from the heap every time.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t k = i;
        for (; k > 0 && c->sortingOrder < out[k - 1]->sortingOrder; --k) out[k] = out[k - 1];
        out[k] = c;
    }
}

void CollectCanvasElements(Canvas& canvas, std::vector<CanvasElement>& out) {
    ForEachCanvasElement(canvas.gameObject(), [&](const CanvasElement& el) { out.push_back(el); });
}

}  // namespace engine
