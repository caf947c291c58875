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
    // At rest size: a held or popping element keeps the place it takes touches in.
    Vec2 local = g.transform().RestWorldMatrix().Inverse().Apply(canvasPoint);
    return rt->LocalRect().Contains(local);
}
}  // namespace

EventSystem::EventSystem() {
    pressed_.reserve(32);
    canvases_.reserve(16);
    elements_.reserve(512);
}

EventSystem::~EventSystem() = default;

EventSystem::Press* EventSystem::FindPress(int64_t id) {
    auto it = std::lower_bound(pressed_.begin(), pressed_.end(), id,
                               [](const Press& p, int64_t key) { return p.id < key; });
    return it != pressed_.end() && it->id == id ? &*it : nullptr;
}

const EventSystem::Press* EventSystem::FindPress(int64_t id) const {
    return const_cast<EventSystem*>(this)->FindPress(id);
}

EventSystem::Hit EventSystem::HitTest(SceneManager& scenes, Vec2 screen, Vec2 screenSize) const {
    std::vector<Canvas*>& canvases = canvases_;
    CanvasesInDrawOrder(scenes, canvases);
    // Highest priority first; among equals, the one drawn last is on top. (An insertion sort, stable
    // and without a buffer from the heap.)
    std::reverse(canvases.begin(), canvases.end());
    for (size_t i = 1; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        size_t k = i;
        for (; k > 0 && c->raycastPriority > canvases[k - 1]->raycastPriority; --k)
            canvases[k] = canvases[k - 1];
        canvases[k] = c;
    }
    std::vector<CanvasElement>& elems = elements_;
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
    if (const Press* old = FindPress(id)) Release(scenes, id, old->last, screenSize, true);
    Hit hit = HitTest(scenes, screen, screenSize);
    if (!hit.handler) return;
    const Press press{id, hit.handler, &hit.handler->gameObject(), screen};
    auto at = std::lower_bound(pressed_.begin(), pressed_.end(), id,
                               [](const Press& p, int64_t key) { return p.id < key; });
    if (at != pressed_.end() && at->id == id) {
        *at = press;  // a handler's release above pressed the same finger again
    } else {
        pressed_.insert(at, press);
    }
    hit.handler->OnPointerDown({id, screen});
}

void EventSystem::PointerUp(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize) {
    Release(scenes, id, screen, screenSize, false);
}

void EventSystem::PointerMove(int64_t id, Vec2 screen) {
    if (Press* p = FindPress(id)) p->last = screen;
}

void EventSystem::Release(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize, bool cancelled) {
    Press* found = FindPress(id);
    if (!found) return;
    Press p = *found;
    pressed_.erase(pressed_.begin() + (found - pressed_.data()));
    if (!p.object->activeInHierarchy() || !p.handler->enabled) return;
    bool over = !cancelled && HitTest(scenes, screen, screenSize).handler == p.handler;
    p.handler->OnPointerUp({id, screen}, over);
}

void EventSystem::ReleaseAll(SceneManager& scenes, Vec2 screenSize) {
    std::vector<std::pair<int64_t, Vec2>> held;
    for (const Press& p : pressed_) held.emplace_back(p.id, p.last);
    for (auto& [id, pos] : held) Release(scenes, id, pos, screenSize, true);
}

void EventSystem::Forget(GameObject& obj) {
    std::erase_if(pressed_, [&](const Press& p) { return p.object == &obj; });
}

}  // namespace engine
