/*
 * Runs the life of a scene's objects, from creation and waking through the per-frame passes to
 * removal. A new component is woken at once, or queued while a batch is open and woken by the
 * EndBatch that closes it. The Run passes walk lists of scripted objects sorted by order_, and
 * they tolerate hooks that create, hide or destroy objects on the way. Destroy only marks an
 * object; CollectDestroyed later runs the farewell hooks, clears the raw pointers held elsewhere
 * and frees the memory.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Script.h"

namespace engine {

Scene::Scene(std::string sceneName) : name_(std::move(sceneName)) {}

Scene::~Scene() {
    // Every object is told first (OnDestroy, in the order the objects were created) while all of them
    // still exist, and freed only after that, so no component sees a half-freed parent.
    for (auto& o : objects_) o->MarkDestroyed();
    // CollectDestroyed returns at once while this flag is false, and the loop above marked the
    // objects without going through Destroy.
    hasDestroyed_ = true;
    CollectDestroyed();
    // Systems go after the objects, because CollectDestroyed has just called them through the raw
    // pointers in systemOrder_.
    systems_.clear();
}

GameObject& Scene::CreateObject(const std::string& objectName, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, objectName));
    GameObject& go = *objects_.back();
    // Numbers only rise and are not reused, so a new object sorts after all those already in the
    // scene.
    go.order_ = nextOrder_++;
    if (parent) {
        go.transform_.parent_ = &parent->transform();
        go.transform_.MarkReshaped();
        parent->transform().children_.push_back(&go.transform_);
        // Under a hidden parent the object starts hidden too, so its components stay unwoken until
        // it is shown.
        go.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return go;
}

void Scene::EndBatch() {
    // Batches nest: with a depth of 2 the first call leaves 1 and returns, and the second wakes
    // the queue.
    if (--batchDepth_ > 0) return;
    batchDepth_ = 0;
    // Awake of everything first, then OnEnable, as a scene file wakes its objects.
    std::vector<Component*> pending;
    // The queue is taken out whole, so a hook that opens a batch of its own fills a fresh one and
    // doesn't disturb the loops below.
    pending.swap(pendingAwake_);
    for (Component* c : pending)
        if (!c->owner_->destroyed_ && c->owner_->activeInHierarchy()) Awaken(*c);
    // The conditions are tested again because an Awake in the first loop may have destroyed or
    // hidden an object.
    for (Component* c : pending)
        if (!c->owner_->destroyed_ && c->owner_->activeInHierarchy() && c->awoken_) Enable(*c);
    // Inactive ones wake when they are first shown.
}

// Keeps the list sorted by order_. An append isn't counted in edits, since it moves no earlier
// entry. Putting order 7 into 3, 5, 9 places it before 9 and counts one edit, which tells a
// running pass that its index may be stale.
void Scene::InsertByOrder(std::vector<GameObject*>& list, GameObject& obj, uint64_t& edits) {
    if (list.empty() || list.back()->order_ < obj.order_) {
        list.push_back(&obj);
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), obj.order_,
                               [](const GameObject* o, uint64_t order) { return o->order_ < order; });
    list.insert(at, &obj);
    ++edits;
}

void Scene::AddScripted(GameObject& obj) {
    if (obj.scripted_) return;
    obj.scripted_ = true;
    InsertByOrder(scripted_, obj, scriptedEdits_);
    if (!obj.noFixedUpdates_) InsertByOrder(fixedScripted_, obj, fixedEdits_);
}

// Walks by index, which survives appends. After any other edit the index may point to the wrong
// entry, so the place is looked up again by order. Say order 5 in the list 5, 9 was just visited
// and its call inserts order 3: index 1 would now give 5 again, but the search for 6 lands on 9.
template <class Fn>
void Scene::ForEachIn(std::vector<GameObject*>& list, const uint64_t& listEdits, Fn&& fn) {
    const uint64_t limit = nextOrder_;  // objects made during the pass wait for the next one
    uint64_t edits = listEdits;
    uint64_t nextOrder = 0;
    size_t i = 0;
    for (;;) {
        if (edits != listEdits) {
            // The list changed before this point: find the place again by scene order.
            edits = listEdits;
            i = static_cast<size_t>(
                std::lower_bound(list.begin(), list.end(), nextOrder,
                                 [](const GameObject* o, uint64_t order) { return o->order_ < order; }) -
                list.begin());
        }
        if (i >= list.size()) break;
        GameObject* o = list[i++];
        if (o->order_ >= limit) break;
        // Set before the skip below, so that a skipped object also counts as passed when the place
        // is searched for again.
        nextOrder = o->order_ + 1;
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        fn(*o);
    }
}

void Scene::OnComponentAttached(Component& c) {
    GameObject& owner = *c.owner_;
    if (owner.noFixedUpdates_) {
        owner.noFixedUpdates_ = false;  // the new component may have one
        // RunFixedUpdates had taken this object out of the list. An owner not yet scripted is put
        // into both lists by AddScripted below, which needs the flag already cleared.
        if (owner.scripted_) InsertByOrder(fixedScripted_, owner, fixedEdits_);
    }
    if (c.wantsUpdates_) AddScripted(owner);
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.owner_->activeInHierarchy()) {
        Awaken(c);
        Enable(c);
    }
}

void Scene::Awaken(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so an Awake that hides and shows its own object doesn't run a second
    // time.
    c.awoken_ = true;
    c.Awake();
}

void Scene::Enable(Component& c) {
    // The flag pairs the hooks: OnEnable isn't repeated until Disable has run, and OnDisable comes
    // only after an OnEnable.
    if (c.enabledCalled_ || c.owner_->destroyed_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
}

void Scene::Disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void Scene::OnActiveChanged(GameObject& obj, bool nowActive) {
    if (batchDepth_ > 0 && nowActive) {
        for (auto& c : obj.components_)
            if (!c->awoken_ &&
                std::find(pendingAwake_.begin(), pendingAwake_.end(), c.get()) == pendingAwake_.end())
                pendingAwake_.push_back(c.get());
    } else {
        // The size is read on each turn because a hook may attach further components to this
        // object.
        for (size_t i = 0; i < obj.components_.size(); ++i) {
            Component& c = *obj.components_[i];
            if (nowActive) {
                Awaken(c);
                Enable(c);
            } else {
                Disable(c);
                // A deactivated object's routines stop, as they do in a game engine.
                if (Engine::HasCurrent()) Engine::Get().routines.StopAllOwnedBy(&c);
            }
        }
    }
    for (auto* s : systemOrder_) s->OnActiveChanged(obj, nowActive);
}

// The object stays in memory, and references to it stay valid, until the next CollectDestroyed.
void Scene::Destroy(GameObject& obj) {
    obj.MarkDestroyed();
    hasDestroyed_ = true;
}

void Scene::RunTimedDestroys(int64_t nowTicks) {
    for (auto& [obj, at] : timedDestroys_)
        if (at <= nowTicks) Destroy(*obj);
    std::erase_if(timedDestroys_, [&](const auto& e) { return e.second <= nowTicks; });
}

size_t Scene::CollectDestroyed() {
    if (!hasDestroyed_) return 0;
    hasDestroyed_ = false;
    bool haveEngine = Engine::HasCurrent();
    // Pass 1: every doomed object says goodbye while all of them still exist.
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (o->destroyed_) doomed.push_back(o.get());
    if (doomed.empty()) return 0;
    for (GameObject* o : doomed) {
        // Read once before the hooks, since an OnDisable could change the object's activity
        // halfway through its components.
        bool wasActive = o->activeInHierarchy();
        for (auto& c : o->components_) {
            if (wasActive) Disable(*c);
            if (c->awoken_) c->OnDestroy();
            if (haveEngine) Engine::Get().routines.StopAllOwnedBy(c.get());
        }
        for (auto* s : systemOrder_) s->OnDestroying(*o);
        if (haveEngine) Engine::Get().events.Forget(*o);
    }
    // Their tweens in one pass over the running tweens, rather than one pass for each object.
    if (haveEngine) Engine::Get().tweens.KillTargets({doomed.begin(), doomed.end()});
    // Pass 2: unlink and free. A surviving parent keeps its other children.
    for (GameObject* o : doomed) {
        Transform& t = o->transform_;
        // Only a surviving parent needs its child list mended; a doomed one has its list cleared
        // in this same loop.
        if (t.parent_ && !t.parent_->owner_->destroyed_) t.Detach();
        t.parent_ = nullptr;
        t.children_.clear();
    }
    // These lists hold raw pointers and their tests read destroyed_ through them, so they must be
    // filtered before objects_ frees the objects.
    std::erase_if(timedDestroys_, [](const auto& e) { return e.first->destroyed_; });
    std::erase_if(keyFingers, [](const auto& kv) { return kv.second->destroyed_; });
    std::erase_if(gamepadFingers, [](const auto& kv) { return kv.second->destroyed_; });
    std::erase_if(pendingAwake_, [](Component* c) { return c->owner_->destroyed_; });
    if (std::erase_if(scripted_, [](const GameObject* o) { return o->destroyed_; })) ++scriptedEdits_;
    if (std::erase_if(fixedScripted_, [](const GameObject* o) { return o->destroyed_; })) ++fixedEdits_;
    size_t before = objects_.size();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    return before - objects_.size();
}

void Scene::MoveRootTo(GameObject& root, Scene& other) {
    GameObject::NoteHitRootsChange();  // the scenes' objects are in a new order
    // The list grows while it is read, level by level, so parents come before their children and
    // get lower order numbers in the new scene.
    std::vector<GameObject*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform_.children()) tree.push_back(&c->gameObject());
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        o->scene_ = &other;
        o->order_ = other.nextOrder_++;
        // Only ownership moves. The object keeps its address, so pointers to it and its transform
        // links stay valid.
        other.objects_.push_back(std::move(*it));
        objects_.erase(it);
        if (o->scripted_) {
            std::erase(scripted_, o);
            ++scriptedEdits_;
            if (std::erase(fixedScripted_, o)) ++fixedEdits_;
            // AddScripted ignores an object whose flag is set, so it must be cleared before the
            // other scene can list it.
            o->scripted_ = false;
            other.AddScripted(*o);
        }
    }
}

void Scene::RunStarts() {
    ForEachScripted([](GameObject& o) {
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            // A disabled component isn't marked as started, so its Start waits for a later pass
            // that finds it enabled.
            if (c.started_ || !c.awoken_ || !(c.enabled && c.wantsUpdates_)) continue;
            c.started_ = true;
            c.Start();
            if (o.destroyed_ || !o.activeInHierarchy()) break;
        }
    });
}

void Scene::RunFixedUpdates() {
    ForEachIn(fixedScripted_, fixedEdits_, [this](GameObject& o) {
        if (o.noFixedUpdates_) return;
        bool some = false;  // a component that has or may have a fixed update of its own
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.noFixedUpdate_ || !c.wantsUpdates_) continue;  // never has one
            if (!c.started_ || !c.enabled) {
                // Its FixedUpdate hasn't been tried in this pass, so the object must stay in the
                // list.
                some = true;
                continue;
            }
            c.FixedUpdate();
            // The flag was clear before the call, so this matters only when the call itself has
            // set it.
            some = some || !c.noFixedUpdate_;
            // Leaves without dropping the object, as its remaining components haven't been looked
            // at.
            if (o.destroyed_ || !o.activeInHierarchy()) return;
        }
        if (some) return;
        // Left out of the fixed step's pass until a component is attached.
        o.noFixedUpdates_ = true;
        std::erase(fixedScripted_, &o);
        // The erase shifts the entries behind this one in the middle of the pass; the count makes
        // ForEachIn find its place again.
        ++fixedEdits_;
    });
}

void Scene::RunUpdates() {
    ForEachScripted([](GameObject& o) {
        for (size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            // A component attached during this pass has not started, so its first Update comes
            // after a later RunStarts.
            if (!c.started_ || !(c.enabled && c.wantsUpdates_)) continue;
            c.Update();
            if (o.destroyed_ || !o.activeInHierarchy()) break;
        }
    });
}

void Scene::StepSystems(float dt) {
    for (auto* s : systemOrder_) s->FixedStep(dt);
}

size_t Scene::LiveObjectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed_; }));
}

// When several active objects share the name, the one earliest in objects_ is returned.
GameObject* Scene::Find(const std::string& objectName) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == objectName && o->activeInHierarchy()) return o.get();
    return nullptr;
}

}  // namespace engine
