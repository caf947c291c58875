/*
 * Emits one circle in the body's frame, or nothing when the scaled radius is not above zero.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const {
    Vec2 scale = toBody.ScaleFactors();
    float r = radius * std::max(scale.x, scale.y);
    if (r > 0) out.push_back(ColliderShape::Circle(toBody.Apply(offset), r));
}

}  // namespace engine
