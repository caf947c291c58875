#pragma once
// A picture placed in the world (through the camera), sized in world units.
#include <cstddef>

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

// How many objects, in any scene, carry a SpriteRenderer (kept as they get one and as they go): while
// none does, drawing need not walk the scenes for them.
size_t ObjectsWithSpriteRenderers();

}  // namespace engine
