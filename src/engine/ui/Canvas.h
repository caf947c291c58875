#pragma once
// The root of a UI tree: lays out its children in a reference size scaled to the screen.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
  public:
    Vec2 referenceResolution{640, 1136};
    float matchWidthOrHeight = 1;  // 0 scales by the width, 1 by the height
    int sortingOrder = 0;          // drawing order between canvases
    int raycastPriority = 0;       // hit-testing order between canvases (higher first)

    void Awake() override;
    // Screen pixels per canvas unit, and the canvas's size in its own units, for a screen of w x h.
    float ScaleFactor(float screenW, float screenH) const;
    // Refreshes the root rectangle to the current screen size.
    void Layout(float screenW, float screenH);
    // Canvas units (origin at the screen centre, y up) to screen pixels (origin top-left, y down).
    Affine CanvasToScreen(float screenW, float screenH) const;
};

}  // namespace engine
