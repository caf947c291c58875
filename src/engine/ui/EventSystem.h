#pragma once
// Turns pointer presses and releases into UI events. Every finger is its own pointer; a release goes
// to the element that took that finger's press, wherever the finger is then.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
struct CanvasElement;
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
    bool IsHeld(int64_t id) const { return FindPress(id) != nullptr; }

    EventSystem();
    ~EventSystem();

  private:
    // A cancelled release (focus lost, a repeated finger-down) never counts as a click.
    void Release(SceneManager& scenes, int64_t id, Vec2 screen, Vec2 screenSize, bool cancelled);
    struct Press {
        int64_t id;
        PointerHandler* handler;
        GameObject* object;
        Vec2 last;
    };
    Press* FindPress(int64_t id);
    const Press* FindPress(int64_t id) const;
    // Held presses by finger id, in id order. A flat list with room kept: a press allocates nothing.
    std::vector<Press> pressed_;
    // Working lists of hit testing, kept from press to press for the same reason.
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<CanvasElement> elements_;
};

}  // namespace engine
