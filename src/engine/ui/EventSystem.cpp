/*
 * Finds the topmost touchable graphic under a pointer and sends press and release to the nearest
 * enabled handler on its object or above it. A hit test refreshes the cached roots, orders the
 * visible canvases, refreshes each target list as it gets there and stops at the first graphic
 * containing the point. A press is stored by finger id, and its release goes back to the stored
 * handler. The caches and working lists are shared mutable state, so even the const hit test
 * changes them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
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
    lists_.reserve(16);
    order_.reserve(16);
}

EventSystem::~EventSystem() = default;

// Relies on pressed_ being sorted by id; the result is good only until the list next changes.
EventSystem::Press* EventSystem::FindPress(int64_t id) {
    auto it = std::lower_bound(pressed_.begin(), pressed_.end(), id,
                               [](const Press& p, int64_t key) { return p.id < key; });
    return it != pressed_.end() && it->id == id ? &*it : nullptr;
}

const EventSystem::Press* EventSystem::FindPress(int64_t id) const {
    return const_cast<EventSystem*>(this)->FindPress(id);
}

void EventSystem::RefreshRoots(SceneManager& scenes) const {
    if (rootsBuilt_ && GameObject::HitRootsChangedAt() <= rootsAt_) return;
    // Read before the walk, so that a change stamped later than this compares as newer and causes
    // another rebuild.
    rootsAt_ = GameObject::HitClock();
    rootsBuilt_ = true;
    std::vector<HitList> old;
    // Canvases that are gone leave their lists in old, dropped on return; kept lists carry their
    // builtAt, so Refresh need not collect them again.
    old.swap(lists_);
    scenes.ForEachScene([&](Scene& s) {
        for (auto& o : s.objects()) {
            if (o->IsDestroyed() || o->parent()) continue;
            Canvas* c = o->GetComponent<Canvas>();
            if (!c) continue;
            // A canvas that stays keeps its list.
            auto it = std::find_if(old.begin(), old.end(), [c](const HitList& l) { return l.canvas == c; });
            if (it != old.end()) {
                lists_.push_back(std::move(*it));
                it->canvas = nullptr;
            } else {
                lists_.push_back(HitList{c, 0, {}, {}});
            }
        }
    });
}

void EventSystem::Collect(GameObject& o, int32_t group, HitList& list) const {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    if (CanvasGroup* g = o.canvasGroup()) {
        // Listed even when disabled, as HitTest reads the flag at each press. A group goes in
        // before those below it, so HitTest can fill blocked_ in one forward pass.
        list.groups.push_back({g, group});
        group = static_cast<int32_t>(list.groups.size() - 1);
    }
    if (!o.hasMoreGraphics()) {
        if (Graphic* gr = o.firstGraphic(); gr && gr->raycastTarget) list.targets.push_back({gr, group});
    } else {
        for (auto& c : o.components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->raycastTarget)
                list.targets.push_back({gr, group});
    }
    for (Transform* child : o.transform().children()) Collect(child->gameObject(), group, list);
}

void EventSystem::Refresh(HitList& list) const {
    GameObject& root = list.canvas->gameObject();
    if (list.builtAt != 0 && root.hitTreeChangedAt() <= list.builtAt) return;
    list.builtAt = GameObject::HitClock();
    list.targets.clear();
    list.groups.clear();
    Collect(root, -1, list);
    // Only the targets are reversed: their group indices point into groups, whose order must stay.
    std::reverse(list.targets.begin(), list.targets.end());  // topmost drawn first
}

EventSystem::Hit EventSystem::HitTest(SceneManager& scenes, Vec2 screen, Vec2 screenSize) const {
    RefreshRoots(scenes);
    std::vector<HitList*>& order = order_;
    order.clear();
    for (HitList& l : lists_)
        if (l.canvas->enabled && l.canvas->gameObject().activeInHierarchy()) order.push_back(&l);
    // In drawing order first (a stable sort by sorting order); then highest priority first and, among
    // equals, the one drawn last on top. (Insertion sorts, stable and without a buffer from the heap.)
    for (size_t i = 1; i < order.size(); ++i) {
        HitList* l = order[i];
        size_t k = i;
        for (; k > 0 && l->canvas->sortingOrder < order[k - 1]->canvas->sortingOrder; --k)
            order[k] = order[k - 1];
        order[k] = l;
    }
    // The next sort is stable, so equal priorities keep this reversed order. Canvases A, B, C with
    // sorting orders 0, 1, 1 and priorities 5, 0, 0 become C, B, A here and A, C, B after it.
    std::reverse(order.begin(), order.end());
    for (size_t i = 1; i < order.size(); ++i) {
        HitList* l = order[i];
        size_t k = i;
        for (; k > 0 && l->canvas->raycastPriority > order[k - 1]->canvas->raycastPriority; --k)
            order[k] = order[k - 1];
        order[k] = l;
    }
    for (HitList* l : order) {
        Refresh(*l);
        Canvas* c = l->canvas;
        Vec2 canvasPoint = c->CanvasToScreen(screenSize.x, screenSize.y).Inverse().Apply(screen);
        // A group that is on and lets touches through stops them for everything below it.
        blocked_.resize(l->groups.size());
        for (size_t g = 0; g < l->groups.size(); ++g) {
            const GroupNode& n = l->groups[g];
            blocked_[g] = (n.parent >= 0 && blocked_[static_cast<size_t>(n.parent)]) ||
                          (n.group->enabled && !n.group->blocksRaycasts);
        }
        for (const Target& t : l->targets) {
            if (!t.graphic->enabled || (t.group >= 0 && blocked_[static_cast<size_t>(t.group)])) continue;
            // The first graphic hit ends the search even when it has no handler, so a plain image
            // on top shields what lies beneath.
            if (Contains(*t.graphic, canvasPoint)) return {t.graphic, HandlerFor(&t.graphic->gameObject())};
        }
    }
    return {};
}

void EventSystem::PointerDown(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize) {
    // A finger that goes down again without having come up: end its old press first.
    if (const Press* old = FindPress(id)) Release(scenes, id, old->last, screenSize, true);
    Hit hit = HitTest(scenes, screen, screenSize);
    // Nothing is recorded without a handler, so this finger's later moves and release are ignored.
    if (!hit.handler) return;
    const Press press{id, hit.handler, &hit.handler->gameObject(), screen};
    auto at = std::lower_bound(pressed_.begin(), pressed_.end(), id,
                               [](const Press& p, int64_t key) { return p.id < key; });
    if (at != pressed_.end() && at->id == id) {
        *at = press;  // a handler's release above pressed the same finger again
    } else {
        pressed_.insert(at, press);
    }
    // Called last, with the press already stored: the handler may change pressed_, and nothing
    // here reads the list afterwards.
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
    // Copied and erased before a handler runs: the erase invalidates found, and a handler that
    // releases the same id again finds no press to end twice.
    Press p = *found;
    pressed_.erase(pressed_.begin() + (found - pressed_.data()));
    if (!p.object->activeInHierarchy() || !p.handler->enabled) return;
    // Handlers are compared, not graphics, so a finger that slides between two graphics under one
    // handler still counts as over it.
    bool over = !cancelled && HitTest(scenes, screen, screenSize).handler == p.handler;
    p.handler->OnPointerUp({id, screen}, over);
}

void EventSystem::ReleaseAll(SceneManager& scenes, Vec2 screenSize) {
    // Release erases from pressed_ and handlers may change it, so the loop runs on a copy; an id
    // already released by then is skipped.
    std::vector<std::pair<int64_t, Vec2>> held;
    for (const Press& p : pressed_) held.emplace_back(p.id, p.last);
    for (auto& [id, pos] : held) Release(scenes, id, pos, screenSize, true);
}

// Presses hold raw pointers, so this has to run before the object is freed, or Release would read
// through a dangling one.
void EventSystem::Forget(GameObject& obj) {
    std::erase_if(pressed_, [&](const Press& p) { return p.object == &obj; });
}

}  // namespace engine
