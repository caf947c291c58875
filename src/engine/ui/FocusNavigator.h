#pragma once
// Keyboard and gamepad play of the on-screen buttons: a focus that arrow keys or a d-pad move between
// the buttons a touch could reach now, in reading order, a press of the focused button through the
// same pointer path a finger takes, and a "back" press of whatever element the active scene names.
// The ring that marks the focus is drawn only after such a key has been used, until the next touch.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Button;
class EventSystem;
class GameObject;
class SceneManager;

enum class FocusMove { Left, Right, Up, Down };

class FocusNavigator {
  public:
    // One button a touch could press now and where it shows, in screen pixels (origin top-left).
    struct Target {
        Button* button;
        Rect screen;
    };
    // Every enabled, interactable button whose centre takes a touch itself (not covered by another
    // element, a dialog or a group that blocks touches), in reading order: rows from the top of the
    // screen down, each row left to right. The order is by where buttons show on the screen, whichever
    // way an element is turned: a window stands upright in front of whoever holds the keyboard.
    static std::vector<Target> Targets(SceneManager& scenes, const EventSystem& events, Vec2 screenSize);

    // An arrow key or d-pad press. The first one only shows the ring, on the first button; later ones
    // move it: left and right through the reading order (wrapping), up and down to the nearest button
    // of the row above or below (wrapping).
    void Move(SceneManager& scenes, EventSystem& events, Vec2 screenSize, FocusMove move);
    // Enter, Space or a gamepad's A: held as a finger on the focused button from down to up, so the
    // release clicks it as a tap would. With the ring hidden the press only shows it.
    void PressDown(SceneManager& scenes, EventSystem& events, Vec2 screenSize, int64_t pointerId);
    // Escape, Backspace or a gamepad's B: a finger held on the active scene's back element
    // (Scene::backTarget), if it names one that is shown now.
    void BackDown(SceneManager& scenes, EventSystem& events, Vec2 screenSize, int64_t pointerId);
    // The key or button of a PressDown or BackDown comes up.
    void Up(SceneManager& scenes, EventSystem& events, Vec2 screenSize, int64_t pointerId);

    // A touch or a click: the ring goes until a key or pad is used again.
    void HideRing() { ringShown_ = false; }
    bool ringShown() const { return ringShown_; }
    // The focused button, or none when the ring is hidden or its button is gone.
    Button* Focused(SceneManager& scenes, const EventSystem& events, Vec2 screenSize) const;

    // After a frame's updates: places the ring around the focused button (made on first use, in the
    // persistent scene so it outlives scene changes) or hides it.
    void UpdateRing(SceneManager& scenes, const EventSystem& events, Vec2 screenSize);
    // The ring's picture, nine-sliced and stretched around the focused button; the game sets it.
    Sprite ringSprite;
    // For a button in a square rectangle (this game's round buttons): the picture for a ring of that
    // side in canvas units, painted once per side; none: the nine-sliced ring there too.
    std::function<Sprite(int side)> squareRing;
    // How far the ring stands out of the button's rectangle on each side, in canvas units.
    float ringMargin = 10;
    GameObject* ringObject() const { return ring_; }

  private:
    // The focused target's index in `targets` after making sure it is one (the first when it is gone).
    size_t Settle(const std::vector<Target>& targets);
    void Hold(SceneManager& scenes, EventSystem& events, Vec2 screenSize, int64_t pointerId, GameObject& obj);

    bool ringShown_ = false;
    // Compared with the current targets only, never followed: it may be gone.
    const Button* focused_ = nullptr;
    // The fingers PressDown and BackDown hold, with where they went down.
    std::vector<std::pair<int64_t, Vec2>> held_;
    GameObject* ringCanvas_ = nullptr;
    GameObject* ring_ = nullptr;
    std::map<int, Sprite> squareRings_;
};

}  // namespace engine
