/*
 * Splits an outline into convex counter-clockwise pieces of at most maxPoints corners. The outline
 * is first turned counter-clockwise and cleaned, as the later tests read a positive cross product
 * as a convex corner. Convex outlines are then sliced as a fan, others cut into triangles. Too few
 * corners or almost no area gives an empty list.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise, 0 when
// the points are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Drops corners that repeat their neighbour or lie on the line through their neighbours.
std::vector<Vec2> Clean(std::vector<Vec2> p, float eps) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
            const float edge = (next - prev).Length();
            // The cross product is cur's distance from the line prev-next times edge, so both
            // tests compare a distance with eps.
            if ((cur - prev).Length() <= eps || std::fabs(Cross(prev, cur, next)) <= eps * edge) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                // At index 0 this wraps around and the loop's ++i brings it back to 0, so the
                // corner that moved into the gap is checked too.
                --i;
            }
        }
    }
    return p;
}

bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, int maxPoints) {
    std::vector<std::vector<Vec2>> pieces;
    if (outline.size() < 3 || maxPoints < 3) return pieces;
    float extent = 0;
    for (Vec2 v : outline) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    // Scales with the largest coordinate, as float rounding does: an extent of 500 gives 0.0005.
    const float eps = std::max(extent, 1.f) * 1e-6f;

    std::vector<Vec2> p = outline;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    p = Clean(std::move(p), eps);
    if (p.size() < 3 || SignedArea(p) <= eps * eps) return pieces;

    if (IsConvex(p)) {
        // A fan from the first corner, in slices the size limit allows.
        for (size_t start = 1; start + 1 < p.size(); start += static_cast<size_t>(maxPoints - 2)) {
            // Neighbouring slices share p[0] and one more corner. Ten corners with a limit of 8
            // give p[0] to p[7], then p[0], p[7], p[8], p[9].
            std::vector<Vec2> piece{p[0]};
            for (size_t k = start; k < p.size() && piece.size() < static_cast<size_t>(maxPoints); ++k)
                piece.push_back(p[k]);
            pieces.push_back(std::move(piece));
        }
        return pieces;
    }

    // Ear clipping: repeatedly cut off a convex corner whose triangle holds no other corner.
    std::vector<Vec2> rest = p;
    while (rest.size() > 3) {
        const size_t n = rest.size();
        bool cut = false;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                const Vec2 q = rest[k];
                // A corner at the same place as one of the triangle's own would count as inside
                // and block the cut.
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) empty = false;
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            rest.erase(rest.begin() + static_cast<long>(i));
            cut = true;
            break;
        }
        if (!cut) return pieces;  // self-intersecting: keep what was cut
    }
    if (Cross(rest[0], rest[1], rest[2]) > 0) pieces.push_back(rest);
    return pieces;
}

}  // namespace engine
