#pragma once
// A picture placed in the world (through the camera), sized in world units.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    Sprite sprite;  // none: a plain rectangle in `color`
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  // world units, centred on the object
    int sortingOrder = 0;
    Material material;
};

}  // namespace engine
