#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const {
    const size_t n = points_.size();
    if (n < 2) return;
    // Each segment is its own two-sided piece: the library's chains collide from one side only, and a
    // builder should not have to care which way round it listed a wall.
    const size_t segments = loop && n > 2 ? n : n - 1;
    for (size_t i = 0; i < segments; ++i)
        out.push_back(ColliderShape::Segment(toBody.Apply(points_[i] + offset),
                                             toBody.Apply(points_[(i + 1) % n] + offset)));
}

}  // namespace engine
