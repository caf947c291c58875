#pragma once
// Components that receive pointer presses: buttons and raw press/release bindings.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct PointerEvent {
    int64_t pointerId = 0;
    Vec2 screenPosition{};
};

class PointerHandler : public Component {
  public:
    virtual void OnPointerDown(const PointerEvent&) {}
    // `over` says whether the release happened over the element that took the press.
    virtual void OnPointerUp(const PointerEvent&, bool /*over*/) {}
};

// Press and release bound to functions, as an event-trigger component binds them.
class PointerEvents : public PointerHandler {
  public:
    std::function<void()> onDown;
    std::function<void()> onUp;
    void OnPointerDown(const PointerEvent&) override {
        if (onDown) onDown();
    }
    void OnPointerUp(const PointerEvent&, bool) override {
        if (onUp) onUp();
    }
};

// Clicks on a release over the same button that took the press.
class Button : public PointerHandler {
  public:
    bool interactable = true;
    std::function<void()> onClick;
    // Pressed look: the button's image shrinks a little while held; it takes touches at its rest size.
    float pressedScale = 0.95f;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&, bool over) override;
    void OnDisable() override;
    bool held() const { return holders_ > 0; }

  private:
    void Rest();
    int holders_ = 0;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
