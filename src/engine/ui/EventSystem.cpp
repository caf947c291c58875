#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
PointerHandler* HandlerFor(GameObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->enabled) return h;
    return nullptr;
}

bool Contains(Graphic& g, Vec2 canvasPoint) {
    RectTransform* rt = g.gameObject().rectTransform();
    if (!rt) return false;
    Vec2 local = g.transform().WorldMatrix().Inverse().Apply(canvasPoint);
    return rt->LocalRect().Contains(local);
}
}  // namespace

EventSystem::Hit EventSystem::HitTest(SceneManager& scenes, Vec2 screen, Vec2 screenSize) const {
    std::vector<Canvas*> canvases = CanvasesInDrawOrder(scenes);
    // Highest priority first; among equals, the one drawn last is on top.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->raycastPriority > b->raycastPriority; });
    std::vector<CanvasElement> elems;
    for (Canvas* c : canvases) {
        Vec2 canvasPoint = c->CanvasToScreen(screenSize.x, screenSize.y).Inverse().Apply(screen);
        elems.clear();
        CollectCanvasElements(*c, elems);
        for (auto it = elems.rbegin(); it != elems.rend(); ++it) {
            if (!it->hittable || !it->graphic->raycastTarget) continue;
            if (Contains(*it->graphic, canvasPoint))
                return {it->graphic, HandlerFor(&it->graphic->gameObject())};
        }
    }
    return {};
}

void EventSystem::PointerDown(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize) {
    // A finger that goes down again without having come up: end its old press first.
    if (pressed_.count(id)) Release(scenes, id, pressed_[id].last, screenSize, true);
    Hit hit = HitTest(scenes, screen, screenSize);
    if (!hit.handler) return;
    pressed_[id] = {hit.handler, &hit.handler->gameObject(), screen};
    hit.handler->OnPointerDown({id, screen});
}

void EventSystem::PointerUp(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize) {
    Release(scenes, id, screen, screenSize, false);
}

void EventSystem::PointerMove(int64_t id, Vec2 screen) {
    if (auto it = pressed_.find(id); it != pressed_.end()) it->second.last = screen;
}

void EventSystem::Release(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize, bool cancelled) {
    auto it = pressed_.find(id);
    if (it == pressed_.end()) return;
    Press p = it->second;
    pressed_.erase(it);
    if (!p.object->activeInHierarchy() || !p.handler->enabled) return;
    bool over = !cancelled && HitTest(scenes, screen, screenSize).handler == p.handler;
    p.handler->OnPointerUp({id, screen}, over);
}

void EventSystem::ReleaseAll(SceneManager& scenes, Vec2 screenSize) {
    std::vector<std::pair<int64_t, Vec2>> held;
    for (auto& [id, p] : pressed_) held.emplace_back(id, p.last);
    for (auto& [id, pos] : held) Release(scenes, id, pos, screenSize, true);
}

void EventSystem::Forget(GameObject& obj) {
    std::erase_if(pressed_, [&](const auto& kv) { return kv.second.object == &obj; });
}

}  // namespace engine
