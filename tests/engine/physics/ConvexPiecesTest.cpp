/*
 * Checks that an outline is cut into convex pieces that together have its area. Each case passes
 * one outline to ConvexPieces with a limit of eight corners, and two helpers judge the result: one
 * measures signed area, the other tests the turn at every corner. The outlines include both
 * windings, repeated and collinear corners, and shapes with no area.
 */
#include "engine/physics/ConvexPieces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;

float Area(const std::vector<Vec2>& p) {
    float twice = 0;
    // Shoelace sum: positive for counter-clockwise corners and negative for clockwise ones, so a
    // piece wound the wrong way would lower the total.
    for (size_t i = 0; i < p.size(); ++i)
        twice += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return twice * 0.5f;
}

bool ConvexCounterClockwise(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // A cross product of zero fails too, so three corners in a line are not accepted within a
        // piece.
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
    }
    return true;
}

std::vector<Vec2> RegularPolygon(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

struct PiecesCase {
    const char* name;
    std::vector<Vec2> outline;
    float area;     // of the outline; the pieces must cover exactly this
    size_t pieces;  // expected count, or 0 for "any"
};

class ConvexPiecesCases : public ::testing::TestWithParam<PiecesCase> {};

// Every piece is convex, counter-clockwise and within the corner limit, and together they cover the
// outline's area.
TEST_P(ConvexPiecesCases, CoverTheOutlineWithConvexPieces) {
    const PiecesCase& c = GetParam();
    const auto pieces = engine::ConvexPieces(c.outline, 8);
    if (c.pieces) {
        EXPECT_EQ(pieces.size(), c.pieces);
    }
    float total = 0;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(ConvexCounterClockwise(piece));
        total += Area(piece);
    }
    // The tolerance grows with the area but never drops below 1e-4, so outlines of zero area can
    // be checked as well; the twelve-gon's 30000 allows 3.
    EXPECT_NEAR(total, c.area, std::max(c.area, 1.f) * 1e-4f);
}

// Twelve corners exceed the limit of eight. One cut shares two corners, making 14 over two pieces,
// which fits.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexPiecesCases,
    ::testing::Values(
        PiecesCase{"Square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4, 1},
        PiecesCase{"ClockwiseSquare", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4, 1},
        PiecesCase{
            "RepeatedAndCollinearCorners", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 4, 1},
        PiecesCase{"LShape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5, 0},
        PiecesCase{"ConvexTwelveGon", RegularPolygon(12, 100), 12 * 0.5f * 100 * 100 * 0.5f, 2},
        PiecesCase{"Line", {{0, 0}, {1, 1}, {2, 2}}, 0, 0}, PiecesCase{"TwoPoints", {{0, 0}, {1, 1}}, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
