#pragma once
// Turns pointer presses and releases into UI events. Every finger is its own pointer; a release goes
// to the element that took that finger's press, wherever the finger is then.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class CanvasGroup;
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

    // What a press searches, kept from press to press and built again only when the objects' stamps
    // say it may have changed (GameObject::hitTreeChangedAt): per root canvas, its graphics that take
    // touches, topmost drawn first, each with the canvas groups above it. Whatever can change from frame
    // to frame without a stamp (enabled flags, a group's blocksRaycasts, sorting orders, priorities,
    // places and sizes) is read at each press, so a press finds what a walk of every element would.
    struct GroupNode {
        CanvasGroup* group;
        int32_t parent;  // the nearest group above it, or -1
    };
    struct Target {
        Graphic* graphic;
        int32_t group;  // the nearest group above it (or on its object), or -1
    };
    struct HitList {
        Canvas* canvas = nullptr;
        uint64_t builtAt = 0;  // 0: never built
        std::vector<Target> targets;
        std::vector<GroupNode> groups;
    };
    void RefreshRoots(SceneManager& scenes) const;
    void Refresh(HitList& list) const;
    void Collect(GameObject& o, int32_t group, HitList& list) const;
    // Every root canvas of the loaded scenes in scene order, shown or not.
    mutable std::vector<HitList> lists_;
    mutable uint64_t rootsAt_ = 0;
    mutable bool rootsBuilt_ = false;
    // Working lists of a press, kept from press to press for the same reason.
    mutable std::vector<HitList*> order_;
    mutable std::vector<char> blocked_;
};

}  // namespace engine
