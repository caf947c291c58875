#pragma once
// A line through `points`, solid from both sides (walls, tracks); `loop` closes it.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};  // in the object's frame
    bool loop = false;

    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
    bool AppendShapeInputs(std::vector<float>& out) const override {
        out.push_back(loop ? 1.f : 0.f);
        for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
        return true;
    }
};

}  // namespace engine
