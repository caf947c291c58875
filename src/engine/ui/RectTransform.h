#pragma once
// The rectangle of a UI element: anchors in its parent's rectangle, a pivot and a size.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
  public:
    // The layout feeds the transform's LocalMatrix (its own and its children's), so every change goes
    // through a setter that tells the transform.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
    void SetPivot(Vec2 v) { Set(pivot_, v); }
    void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }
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
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void Stretch() {
        SetAnchors({0, 0}, {1, 1});
        SetSizeDelta({0, 0});
    }

    // Set by a root canvas: its size in canvas units.
    bool isCanvasRoot() const { return isCanvasRoot_; }
    Vec2 rootSize() const { return rootSize_; }
    void SetCanvasRoot(bool root);
    void SetRootSize(Vec2 size) { Set(rootSize_, size); }

  private:
    void Set(Vec2& field, Vec2 v);
    void Reshaped();

    // The last Size and the tick of the transforms' clock it was worked out at (0: none yet): it holds
    // while no layout here or above changes.
    mutable Vec2 size_{};
    mutable uint64_t sizeAt_ = 0;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    bool isCanvasRoot_ = false;
    Vec2 rootSize_{640, 1136};
};

}  // namespace engine
