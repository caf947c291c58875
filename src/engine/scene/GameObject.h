#pragma once
// A named node of a scene: a transform, children and components. Objects are owned by their scene.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class RectTransform;
class Graphic;
class CanvasGroup;
class Camera;

class GameObject {
  public:
    GameObject(Scene& scene, std::string objectName);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    int layer = 0;  // physics collision layer, 0 to 15

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    // Kept up to date as objects are shown, hidden and moved: the frame loop asks for every object.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            GameObject& go = child->gameObject();
            if (go.destroyed_ || (!includeInactive && !go.active_)) continue;
            if (auto* t = go.GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    RectTransform* rectTransform() const { return rect_; }
    // The first Graphic and the first CanvasGroup among the components (null for none), noted as they
    // are attached: drawing and hit testing ask for them on every element many times a second.
    Graphic* firstGraphic() const { return graphic_; }
    bool hasMoreGraphics() const { return moreGraphics_; }
    CanvasGroup* canvasGroup() const { return canvasGroup_; }
    // The first Camera among the components, and whether any is a SpriteRenderer: every drawn frame
    // looks for both on every object.
    Camera* firstCamera() const { return camera_; }
    bool hasSpriteRenderer() const { return hasSpriteRenderer_; }
    GameObject* parent() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }
    // A direct child by name, or nullptr.
    GameObject* Child(const std::string& childName) const;

    // Hit testing keeps, for each tree of objects, the elements in it that take touches. These stamps,
    // on one clock, say when that may have changed: an element that takes touches (or a canvas group,
    // or a canvas) was attached, shown, hidden, moved in the tree or destroyed. Changes to trees that
    // hold none of them (tap effects, sparks) leave the stamps alone.
    // The tree's stamp, kept on its root object.
    uint64_t hitTreeChangedAt() const;
    // When the root canvases, or their order, may have changed.
    static uint64_t HitRootsChangedAt() { return hitRootsAt_.load(std::memory_order_relaxed); }
    static uint64_t HitClock() { return hitClock_.load(std::memory_order_relaxed); }
    // Something of this object that hit testing reads changed (a graphic's raycastTarget).
    void NoteHitChange() { Root().hitTreeAt_ = HitTick(); }
    // The loaded scenes changed.
    static void NoteHitRootsChange() { hitRootsAt_.store(HitTick(), std::memory_order_relaxed); }
    // Whether this object or one below it is something hit testing reads.
    bool SubtreeTakesPartInHits() const;

  private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool wasActive);
    // Brings activeInHierarchy of this object and those below it in line with their own flags and the
    // parent's; called before any callbacks, so that those see the new state everywhere.
    void RefreshActiveInHierarchy();
    void MarkDestroyed();
    // Carries a canvas group, a canvas or a graphic that takes touches.
    bool TakesPartInHits() const;
    GameObject& Root();

    // Relaxed, as the transforms' clock: objects themselves are used from one thread at a time.
    static uint64_t HitTick() { return hitClock_.fetch_add(1, std::memory_order_relaxed) + 1; }
    static inline std::atomic<uint64_t> hitClock_{0};
    static inline std::atomic<uint64_t> hitRootsAt_{0};

    Scene* scene_;
    uint64_t order_ = 0;  // place among its scene's objects: later objects have larger numbers
    // The flags and the transform's own links are read for every body and collider at every physics
    // step, so they sit together near the front.
    bool scripted_ = false;        // carries a component that takes updates, so the frame loop visits it
    bool noFixedUpdates_ = false;  // none of its components has a fixed update of its own
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool moreGraphics_ = false;
    bool hasCanvas_ = false;
    bool hasSpriteRenderer_ = false;
    Transform transform_;
    RectTransform* rect_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Graphic* graphic_ = nullptr;
    CanvasGroup* canvasGroup_ = nullptr;
    Camera* camera_ = nullptr;
    uint64_t hitTreeAt_ = HitTick();
};

}  // namespace engine
