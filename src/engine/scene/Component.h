#pragma once
// Base of everything that can be attached to a GameObject, and the hooks the frame loop calls.
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    bool enabled = true;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Does nothing and notes that the component has no fixed update of its own, so that the fixed step
    // passes it by from then on (most scripts have none). Overrides never call it.
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, delivered after the step in which they happened.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    // True for components that take part in Update/FixedUpdate (scripts); plain data components skip the
    // loop.
    virtual bool WantsUpdates() const { return false; }

    bool attached() const { return owner_ != nullptr; }
    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool wantsUpdates_ = false;  // WantsUpdates(), asked once as the component is attached
    bool noFixedUpdate_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
};

}  // namespace engine
