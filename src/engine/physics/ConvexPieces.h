#pragma once
// Cuts a simple polygon outline into convex, counter-clockwise pieces of at most maxPoints corners.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Either winding is accepted; repeated and collinear corners are dropped. A degenerate outline (fewer
// than three distinct corners, no area) gives no pieces. Self-intersecting outlines give what could be
// cut before the crossing.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, int maxPoints);

}  // namespace engine
