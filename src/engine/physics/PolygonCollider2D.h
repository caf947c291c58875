#pragma once
// A closed outline of any shape (convex or not, clockwise or not); it is cut into convex pieces.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vec2> points;  // the outline's corners in the object's frame, without repeating the first

    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
    bool AppendShapeInputs(std::vector<float>& out) const override {
        // The count first: outlines of different lengths never read the same.
        out.push_back(static_cast<float>(points.size()));
        for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
        return true;
    }

  private:
    // Cutting is costly and the outline rarely changes, so the pieces are kept until it does.
    mutable std::vector<Vec2> cutFrom_;
    mutable std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
