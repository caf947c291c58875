#include "engine/scene/GameObject.h"

#include <atomic>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

namespace {

// Which of the kinds an object notes a component of c's type is, worked out once per type: objects and
// their components are made by the thousand, drawing asks every object for its cameras and sprite
// renderers, and a failing dynamic_cast is dear. A component has one Component in it, never virtual, so
// a static_cast finds the kind's part wherever the type says it has one.
struct ComponentKinds {
    bool camera = false, sprite = false, rect = false, graphic = false, group = false, canvas = false;
};
ComponentKinds KindsOf(Component& c) {
    // By the address of the type's type_info: a type with two of them is only looked at twice.
    thread_local std::unordered_map<const std::type_info*, ComponentKinds> known;
    auto [it, fresh] = known.try_emplace(&typeid(c));
    if (fresh)
        it->second = {
            dynamic_cast<Camera*>(&c) != nullptr,        dynamic_cast<SpriteRenderer*>(&c) != nullptr,
            dynamic_cast<RectTransform*>(&c) != nullptr, dynamic_cast<Graphic*>(&c) != nullptr,
            dynamic_cast<CanvasGroup*>(&c) != nullptr,   dynamic_cast<Canvas*>(&c) != nullptr};
    return it->second;
}

// Objects carrying a SpriteRenderer. Relaxed, as the objects' clocks.
std::atomic<size_t> spriteObjects{0};

}  // namespace

size_t ObjectsWithSpriteRenderers() { return spriteObjects.load(std::memory_order_relaxed); }

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    if (hasSpriteRenderer_) spriteObjects.fetch_sub(1, std::memory_order_relaxed);
}

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* p = parent();
    const bool now = active_ && (!p || p->activeInHierarchy_);
    // Those below follow this flag alone, so they are already right when it does not change.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* c : transform_.children()) c->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    bool was = activeInHierarchy();
    active_ = active;
    RefreshActiveInHierarchy();
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || destroyed_) return;
    // Children whose own flag is off stay inactive either way.
    std::vector<GameObject*> stack{this};
    bool hits = false;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if ((o != this && !o->active_) || o->destroyed_) continue;
        hits = hits || o->TakesPartInHits();
        scene_->OnActiveChanged(*o, now);
        for (Transform* c : o->transform_.children()) stack.push_back(&c->gameObject());
    }
    if (hits && !destroyed_) NoteHitChange();
}

bool GameObject::TakesPartInHits() const {
    if (canvasGroup_ || hasCanvas_) return true;
    if (!moreGraphics_) return graphic_ && graphic_->raycastTarget;
    for (auto& c : components_)
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
    return false;
}

bool GameObject::SubtreeTakesPartInHits() const {
    if (TakesPartInHits()) return true;
    for (Transform* c : transform_.children())
        if (c->gameObject().SubtreeTakesPartInHits()) return true;
    return false;
}

GameObject& GameObject::Root() {
    GameObject* r = this;
    while (GameObject* p = r->parent()) r = p;
    return *r;
}

uint64_t GameObject::hitTreeChangedAt() const {
    const GameObject* r = this;
    while (const GameObject* p = r->parent()) r = p;
    return r->hitTreeAt_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->wantsUpdates_ = c->WantsUpdates();
    const ComponentKinds kinds = KindsOf(*c);
    if (kinds.rect) {
        rect_ = static_cast<RectTransform*>(c.get());
        transform_.MarkReshaped();  // its anchors now place this object
    }
    if (kinds.graphic) {
        if (graphic_)
            moreGraphics_ = true;
        else
            graphic_ = static_cast<Graphic*>(c.get());
    }
    if (kinds.group && !canvasGroup_) canvasGroup_ = static_cast<CanvasGroup*>(c.get());
    if (kinds.camera && !camera_) camera_ = static_cast<Camera*>(c.get());
    if (kinds.sprite && !hasSpriteRenderer_) {
        hasSpriteRenderer_ = true;
        spriteObjects.fetch_add(1, std::memory_order_relaxed);
    }
    if (kinds.canvas) {
        hasCanvas_ = true;
        NoteHitRootsChange();
    }
    if (TakesPartInHits()) NoteHitChange();
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->OnComponentAttached(ref);
}

GameObject* GameObject::Child(const std::string& childName) const {
    for (Transform* c : transform_.children())
        if (c->gameObject().name == childName && !c->gameObject().destroyed_) return &c->gameObject();
    return nullptr;
}

void GameObject::MarkDestroyed() {
    if (destroyed_) return;
    if (TakesPartInHits()) NoteHitChange();
    if (hasCanvas_ && !parent()) NoteHitRootsChange();
    destroyed_ = true;
    for (Transform* c : transform_.children()) c->gameObject().MarkDestroyed();
}

}  // namespace engine
