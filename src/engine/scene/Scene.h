#pragma once
// A loaded scene: owns its objects, runs their lifecycle and holds the scene-wide systems (physics).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/platform/Gamepad.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Script;
class Scene;

// A scene-wide service stepped with the fixed step (the physics world is one).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float dt) = 0;
    virtual void OnActiveChanged(GameObject& /*obj*/, bool /*active*/) {}
    virtual void OnDestroying(GameObject& /*obj*/) {}
    // The scene that holds this system (set by AddSystem), so that a system added after some objects
    // can still find them.
    Scene* scene() const { return scene_; }

  private:
    friend class Scene;
    Scene* scene_ = nullptr;
};

class Scene {
  public:
    explicit Scene(std::string sceneName);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    // Creates an active object; under parent (local placement) or at the root.
    GameObject& CreateObject(const std::string& objectName, GameObject* parent = nullptr);

    // While a batch is open, Awake and OnEnable of new components wait until it closes, so that a
    // builder can wire fields first, as a scene file does.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    void Destroy(GameObject& obj);
    // Destroys the object once the scaled clock reaches atTicks, whether or not it is active then.
    void DestroyAt(GameObject& obj, int64_t atTicks) { timedDestroys_.push_back({&obj, atTicks}); }
    void RunTimedDestroys(int64_t nowTicks);
    // Removes destroyed objects; their OnDisable/OnDestroy run first. Returns how many were freed.
    size_t CollectDestroyed();
    // Hands a root object over to another scene (used for objects that survive scene changes).
    void MoveRootTo(GameObject& root, Scene& other);

    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void StepSystems(float dt);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t LiveObjectCount() const;

    GameObject* Find(const std::string& objectName) const;  // active objects only
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (!o->IsDestroyed() && o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->IsDestroyed() && o->activeInHierarchy())
                for (auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    template <class T>
    T* GetSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        ref.scene_ = this;
        systems_[std::type_index(typeid(T))] = std::move(sys);
        systemOrder_.push_back(&ref);
        return ref;
    }
    void ForEachSystem(const std::function<void(SceneSystem&)>& fn) const {
        for (auto* s : systemOrder_) fn(*s);
    }

    // Keyboard keys that act as a finger held on the centre of an element (desktop play).
    std::map<int, GameObject*> keyFingers;
    // Gamepad buttons that act the same way, by gamepad number and button.
    std::map<GamepadFinger, GameObject*> gamepadFingers;
    // The element that Escape, Backspace or a gamepad's B press as "back" now; none for no back.
    std::function<GameObject*()> backTarget;

    // Called by GameObject when a component is attached or an object changes activity.
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& obj, bool nowActive);

  private:
    void Awaken(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void AddScripted(GameObject& obj);
    // Calls fn on every active object of `list` (scripted_ or fixedScripted_) that was in the scene when
    // the pass began, in scene order, whatever the calls add to or remove from the list on the way
    // (`edits` counts those other than at the end).
    template <class Fn>
    void ForEachIn(std::vector<GameObject*>& list, const uint64_t& edits, Fn&& fn);
    template <class Fn>
    void ForEachScripted(Fn&& fn) {
        ForEachIn(scripted_, scriptedEdits_, fn);
    }
    static void InsertByOrder(std::vector<GameObject*>& list, GameObject& obj, uint64_t& edits);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // The objects with a component that takes updates, in scene order: the frame loop's passes visit
    // these alone rather than every object of the scene.
    std::vector<GameObject*> scripted_;
    uint64_t nextOrder_ = 1;
    uint64_t scriptedEdits_ = 0;  // counts insertions and removals other than at the end
    // Of those, the ones not known to be without a fixed update of their own: the fixed step's pass.
    std::vector<GameObject*> fixedScripted_;
    uint64_t fixedEdits_ = 0;
    std::vector<Component*> pendingAwake_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    std::vector<std::pair<GameObject*, int64_t>> timedDestroys_;
    int batchDepth_ = 0;
    bool hasDestroyed_ = false;
};

}  // namespace engine
