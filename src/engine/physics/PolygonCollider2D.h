#pragma once
// A closed outline of any shape (convex or not, clockwise or not); it is cut into convex pieces.
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    // The outline's corners in the object's frame, without repeating the first.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        OutlineChanged();
    }

    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
    bool AppendShapeInputs(std::vector<float>& out) const override {
        (void)out;  // the outline is counted by outlineVersion
        return true;
    }

  private:
    std::vector<Vec2> points_;
    // Cutting is costly and the outline rarely changes, so the pieces are kept until it does.
    mutable uint64_t cutFrom_ = ~uint64_t{0};  // the outlineVersion they were cut from
    mutable std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
