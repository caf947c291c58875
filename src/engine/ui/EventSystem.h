#pragma once
// Turns pointer presses and releases into UI events. Every finger is its own pointer; a release goes
// to the element that took that finger's press, wherever the finger is then.
#include <cstdint>
#include <map>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;
class PointerHandler;
class SceneManager;
class Platform;

class EventSystem {
  public:
    // The element on top at a screen point that takes touches, and the handler that receives them.
    struct Hit {
        Graphic* graphic = nullptr;
        PointerHandler* handler = nullptr;
    };
    Hit HitTest(SceneManager& scenes, Vec2 screen, Vec2 screenSize) const;

    void PointerDown(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize);
    void PointerUp(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize);
    void PointerMove(int64_t id, Vec2 screen);
    // Releases every held pointer through the normal release path (focus lost, device reset).
    void ReleaseAll(SceneManager& scenes, Vec2 screenSize);
    // An object is going away: presses it holds end without a release.
    void Forget(GameObject& obj);
    size_t HeldCount() const { return pressed_.size(); }
    bool IsHeld(int64_t id) const { return pressed_.count(id) > 0; }

  private:
    // A cancelled release (focus lost, a repeated finger-down) never counts as a click.
    void Release(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize, bool cancelled);
    struct Press {
        PointerHandler* handler;
        GameObject* object;
        Vec2 last;
    };
    std::map<int64_t, Press> pressed_;
};

}  // namespace engine
