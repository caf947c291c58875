#pragma once
// The rectangle of a UI element: anchors in its parent's rectangle, a pivot and a size.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    // The transform's local position is the pivot's offset from the anchor reference point
    // (the anchored position).

    // Size in local units, given the parent's rectangle (or sizeDelta alone at the root).
    Vec2 Size() const;
    // The rectangle in this element's own frame, relative to its pivot.
    Rect LocalRect() const;
    // Where, in the parent's frame (relative to the parent's pivot), the anchors put this pivot.
    Vec2 AnchorReference(const RectTransform& parentRect) const;

    // Helpers for builders.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
    }

    // Set by a root canvas: its size in canvas units.
    bool isCanvasRoot = false;
    Vec2 rootSize{640, 1136};
};

}  // namespace engine
