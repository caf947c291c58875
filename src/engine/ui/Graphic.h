#pragma once
// Things a canvas draws: images and text labels, with a colour and an optional hit-test role.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Whether a graphic takes touches: reads and writes as a bool. Hit testing keeps lists of the graphics
// that do, so a change is noted on the graphic's tree.
class RaycastTarget {
  public:
    RaycastTarget(Component& owner, bool on) : owner_(&owner), on_(on) {}
    RaycastTarget(const RaycastTarget&) = delete;
    RaycastTarget& operator=(const RaycastTarget& other) { return *this = static_cast<bool>(other); }
    RaycastTarget& operator=(bool on) {
        if (on == on_) return *this;
        on_ = on;
        if (owner_->attached()) owner_->gameObject().NoteHitChange();
        return *this;
    }
    operator bool() const { return on_; }

  private:
    Component* owner_;
    bool on_;
};

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    RaycastTarget raycastTarget{*this, true};
    // Drawn rotated by a multiple of 180 degrees only when the picture allows; the renderer takes care.
};

class Image : public Graphic {
  public:
    Sprite sprite;      // none: a plain rectangle in `color`
    Material material;  // none: the default look
    bool preserveAspect = false;
};

enum class TextAlign { Center, Left, Right };

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40;  // canvas units
    TextAlign align = TextAlign::Center;
    Color outlineColor{0.08f, 0.1f, 0.2f, 1};
    float outline = 0;  // canvas units; 0 for none
};

// Fades a subtree as one and can keep it from taking touches.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine
