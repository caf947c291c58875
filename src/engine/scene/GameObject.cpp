#include "engine/scene/GameObject.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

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
    if (auto* rt = dynamic_cast<RectTransform*>(c.get())) {
        rect_ = rt;
        transform_.MarkReshaped();  // its anchors now place this object
    }
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
        if (graphic_)
            moreGraphics_ = true;
        else
            graphic_ = g;
    }
    if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && !canvasGroup_) canvasGroup_ = group;
    if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && !camera_) camera_ = cam;
    if (dynamic_cast<SpriteRenderer*>(c.get())) hasSpriteRenderer_ = true;
    if (dynamic_cast<Canvas*>(c.get())) {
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
