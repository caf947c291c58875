#pragma once
// A circle; its radius grows with the larger of the object's two scale factors.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    ColliderSetting<float> radius = 0.5f;

    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
    bool AppendShapeInputs(std::vector<float>& out) const override {
        out.push_back(radius);
        return true;
    }
};

}  // namespace engine
