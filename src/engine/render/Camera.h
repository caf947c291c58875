#pragma once
// An orthographic camera: world units around its object's position, drawn into a viewport.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
  public:
    float orthographicSize = 5.68f;  // half the viewport's height in world units
    Rect viewport{0, 0, 1, 1};       // fractions of the screen, origin lower-left
    Color background = Color::Hex(0x1B2340);
    bool clear = true;

    // World units to screen pixels (origin top-left) for a screen of the given size.
    Affine WorldToScreen(Vec2 screenSize) const;
};

}  // namespace engine
