#pragma once
// Things a canvas draws: images and text labels, with a colour and an optional hit-test role.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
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
