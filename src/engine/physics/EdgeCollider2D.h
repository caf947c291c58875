#pragma once
// A line through `points`, solid from both sides (walls, tracks); `loop` closes it.
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return points_; }  // in the object's frame
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        OutlineChanged();
    }
    ColliderSetting<bool> loop = false;

    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
    bool AppendShapeInputs(std::vector<float>& out) const override {
        out.push_back(loop ? 1.f : 0.f);  // the outline is counted by outlineVersion
        return true;
    }

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
