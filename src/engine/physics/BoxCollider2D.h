#pragma once
// A rectangle of `size` centred on the offset, turned and scaled with the object.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    ColliderSetting<Vec2> size = Vec2{1, 1};

    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
    bool AppendShapeInputs(std::vector<float>& out) const override {
        out.push_back(size().x);
        out.push_back(size().y);
        return true;
    }
};

}  // namespace engine
