/*
 * Feeds the collider's outline to the physics world as convex polygons in the body's frame,
 * cutting it again only when outlineVersion has changed.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/physics/ConvexPieces.h"

namespace engine {

void PolygonCollider2D::BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const {
    if (cutFrom_ != outlineVersion()) {
        cutFrom_ = outlineVersion();
        pieces_ = ConvexPieces(points_, ColliderShape::kMaxPoints);
    }
    // A negative determinant, as from scale (-1, 1), flips the winding of each piece; reversing
    // the points restores the order ConvexPieces gave.
    const bool mirrored = toBody.a * toBody.d - toBody.b * toBody.c < 0;
    for (const auto& piece : pieces_) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Polygon;
        s.count = static_cast<int>(piece.size());
        for (int i = 0; i < s.count; ++i) s.points[i] = toBody.Apply(piece[i] + offset);
        if (mirrored) std::reverse(s.points.begin(), s.points.begin() + s.count);
        out.push_back(s);
    }
}

}  // namespace engine
