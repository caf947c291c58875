/*
 * Paints small shapes on fresh Painters and checks chosen pixels against values worked out by
 * hand. A pixel is packed as alpha, red, green and blue from the top byte down, and four helpers
 * take it apart. Where a few pixels can't prove a shape, TotalCoverage adds up the alpha to
 * compare with the area geometry gives. The last two tests share PaintTestScene, since they
 * compare whole pictures and not single pixels.
 */
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;

int Alpha(const Painter& p, int x, int y) { return static_cast<int>(p.PixelAt(x, y) >> 24); }
int Red(uint32_t px) { return static_cast<int>((px >> 16) & 255); }
int Green(uint32_t px) { return static_cast<int>((px >> 8) & 255); }
int Blue(uint32_t px) { return static_cast<int>(px & 255); }

// Reads alpha as the covered part of a pixel, so the sum is an area in pixels: one at alpha 128
// adds about a half. This holds only for opaque paint on an empty picture.
double TotalCoverage(const Painter& p) {
    double sum = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) sum += Alpha(p, x, y) / 255.0;
    return sum;
}

TEST(PainterTest, CircleCoversItsAreaWithSolidInsideAndEmptyOutside) {
    for (float r : {3.5f, 10.f, 27.3f}) {
        Painter p(64, 64);
        p.FillCircle({32, 32}, r, Color{1, 1, 1, 1});
        // One percent for the curve plus one pixel for small circles: radius 3.5 has an area of
        // 38.5 and may be off by about 1.4.
        EXPECT_NEAR(TotalCoverage(p), M_PI * r * r, M_PI * r * r * 0.01 + 1) << "radius " << r;
        EXPECT_EQ(Alpha(p, 32, 32), 255);
        EXPECT_EQ(Alpha(p, 0, 0), 0);
        // Just inside and just outside the edge along a row through the centre.
        EXPECT_EQ(Alpha(p, static_cast<int>(32 + r - 1.5f), 32), 255) << "radius " << r;
        // Rounding up picks a column that starts at least half a pixel past the edge. With radius
        // 3.5 the edge is at 35.5 and column 36 is read.
        EXPECT_EQ(Alpha(p, static_cast<int>(std::ceil(32 + r + 0.5f)), 32), 0) << "radius " << r;
    }
}

TEST(PainterTest, StraightEdgeGivesThePixelItsCoveredFraction) {
    // A rectangle whose left edge falls inside pixel column 10 at several offsets.
    struct Case {
        float edge;
        // 255 times the part of column 10 right of the edge: at 10.25 that is 0.75 * 255, about
        // 191.
        int alpha;
    } cases[] = {{10.f, 255}, {10.25f, 191}, {10.5f, 128}, {10.75f, 64}, {11.f, 0}};
    for (const Case& c : cases) {
        Painter p(32, 8);
        p.FillRect({c.edge, 0, 20, 8}, Color{1, 0, 0, 1});
        EXPECT_NEAR(Alpha(p, 10, 4), c.alpha, 1) << "edge at " << c.edge;
        EXPECT_EQ(Alpha(p, 9, 4), 0);
        EXPECT_EQ(Alpha(p, 12, 4), 255);
        // With the edge at 11 the column is untouched, so its red stays 0 too.
        EXPECT_EQ(Red(p.PixelAt(10, 4)), c.alpha > 0 ? 255 : 0) << "colour stays full under partial coverage";
    }
}

TEST(PainterTest, OverlappingPaintsBlendAndStayStraightAlpha) {
    Painter p(4, 4);
    p.FillRect({0, 0, 4, 4}, Color{1, 0, 0, 0.5f});
    uint32_t half = p.PixelAt(1, 1);
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 1);
    // Colour is not multiplied by alpha; if it were, red would read about 128 here.
    EXPECT_EQ(Red(half), 255);
    p.FillRect({0, 0, 4, 4}, Color{0, 0, 1, 0.5f});
    uint32_t mixed = p.PixelAt(1, 1);
    // The second coat covers half of what the first left open: 0.5 + 0.5 * 0.5 = 0.75, about 191
    // of 255.
    EXPECT_NEAR(static_cast<int>(mixed >> 24), 191, 1);
    EXPECT_NEAR(Red(mixed), 85, 2);  // a quarter red and half blue over three quarters of alpha
    EXPECT_NEAR(Blue(mixed), 170, 2);
}

TEST(PainterTest, RingHasAHoleAndABand) {
    Painter p(64, 64);
    p.FillRing({32, 32}, 30, 20, Color{1, 1, 1, 1});
    EXPECT_EQ(Alpha(p, 32, 32), 0);
    EXPECT_EQ(Alpha(p, 32 + 25, 32), 255);
    EXPECT_EQ(Alpha(p, 32, 32 - 25), 255);
    EXPECT_NEAR(TotalCoverage(p), M_PI * (900 - 400), M_PI * 500 * 0.01);
}

TEST(PainterTest, RoundRectCornersAreCutAndStrokeIsHollow) {
    Painter p(100, 60);
    p.FillRoundRect({0, 0, 100, 60}, 20, Color{1, 1, 1, 1});
    EXPECT_EQ(Alpha(p, 0, 0), 0);
    EXPECT_EQ(Alpha(p, 50, 0), 255);
    EXPECT_EQ(Alpha(p, 0, 30), 255);
    EXPECT_EQ(Alpha(p, 8, 8), 255);  // inside the corner's arc (distance to its centre about 17)

    Painter s(100, 60);
    s.StrokeRoundRect({0, 0, 100, 60}, 20, 4, Color{1, 1, 1, 1});
    EXPECT_EQ(Alpha(s, 50, 1), 255);
    // Row 5 lies past a stroke 4 wide even if all of that width is inside the rectangle.
    EXPECT_EQ(Alpha(s, 50, 5), 0);
    EXPECT_EQ(Alpha(s, 50, 30), 0);
}

TEST(PainterTest, VerticalGradientRunsFromTopColourToBottomColour) {
    // The odd height puts the centre of row 50 at 50.5, exactly halfway down, where both colours
    // are at half.
    Painter p(4, 101);
    p.FillRect({0, 0, 4, 101}, Paint::Vertical(Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, 0, 101));
    EXPECT_GE(Red(p.PixelAt(2, 0)), 250);
    EXPECT_LE(Blue(p.PixelAt(2, 0)), 5);
    EXPECT_GE(Blue(p.PixelAt(2, 100)), 250);
    EXPECT_NEAR(Red(p.PixelAt(2, 50)), 127, 3);
    EXPECT_NEAR(Blue(p.PixelAt(2, 50)), 127, 3);
}

TEST(PainterTest, PolygonHelpersPointUpAndFillEvenOdd) {
    Painter tri(64, 64);
    tri.FillPolygon(engine::Shapes::Triangle({32, 32}, 30), Color{1, 1, 1, 1});
    EXPECT_EQ(Alpha(tri, 32, 6), 255);   // near the apex at the top
    EXPECT_EQ(Alpha(tri, 5, 6), 0);      // top corners empty
    EXPECT_EQ(Alpha(tri, 50, 42), 255);  // wide base at the bottom

    Painter star(64, 64);
    star.FillPolygon(engine::Shapes::Star({32, 32}, 30, 12, 5), Color{1, 1, 1, 1});
    // Under an even-odd rule a five-pointed star drawn with crossing lines would be hollow here,
    // so a full centre needs an outline that does not cross itself.
    EXPECT_EQ(Alpha(star, 32, 32), 255);
    EXPECT_EQ(Alpha(star, 32, 8), 255);  // the top point
    // Between the top point and the next, at 36 degrees, past the inner radius: empty.
    float a = 36 * engine::kDegToRad;
    // 24 lies between the inner radius 12 and the outer 30; the pixel read is (46, 12).
    EXPECT_EQ(Alpha(star, static_cast<int>(32 + 24 * std::sin(a)), static_cast<int>(32 - 24 * std::cos(a))),
              0);

    Painter chevron(64, 64);
    chevron.FillPolygon(engine::Shapes::Chevron({32, 32}, 40, 30, 8), Color{1, 1, 1, 1});
    EXPECT_EQ(Alpha(chevron, 32, 20), 255);  // the tip at the top
    EXPECT_EQ(Alpha(chevron, 32, 40), 0);    // the notch under it
}

TEST(PainterTest, LineHasItsThicknessAndRoundCaps) {
    Painter p(40, 20);
    p.Line({10, 10}, {30, 10}, 4, Color{1, 1, 1, 1});
    // Thickness 4 about y = 10 spans 8 to 12, which is rows 8 to 11.
    EXPECT_EQ(Alpha(p, 20, 8), 255);
    EXPECT_EQ(Alpha(p, 20, 11), 255);
    EXPECT_EQ(Alpha(p, 20, 6), 0);
    EXPECT_EQ(Alpha(p, 20, 13), 0);
    EXPECT_EQ(Alpha(p, 30, 10), 255);  // the cap goes past the end point
    EXPECT_EQ(Alpha(p, 34, 10), 0);
}

TEST(PainterTest, EraseCutsAndTransformTurnsShapes) {
    Painter p(40, 40);
    p.FillRect({0, 0, 40, 40}, Color{1, 1, 1, 1});
    // The blend is state on the painter, not an argument, so it must change after the white fill
    // and before the circle.
    p.blend = Painter::Blend::Erase;
    p.FillCircle({20, 20}, 8, Color{1, 1, 1, 1});
    EXPECT_EQ(Alpha(p, 20, 20), 0);
    EXPECT_EQ(Alpha(p, 2, 2), 255);

    // A square turned 45 degrees about its centre reaches further along the axes than its half side.
    Painter r(60, 60);
    // The turn acts first, while the square is still centred on the origin. The other order would
    // swing its centre away from (30, 30).
    r.SetTransform(engine::Affine::Translate(30, 30) * engine::Affine::Rotate(45));
    r.FillRect({-10, -10, 20, 20}, Color{1, 1, 1, 1});
    // The half diagonal is 10 * 1.414, about 14, so 12 is inside; unturned, the square would stop
    // at 10.
    EXPECT_EQ(Alpha(r, 30 + 12, 30), 255);
    EXPECT_EQ(Alpha(r, 30 + 9, 30 + 9), 0);  // where the unturned corner was
}

TEST(PainterTest, GlowFadesOutwardsAndInnerGlowStaysInside) {
    Painter p(80, 80);
    p.GlowCircle({40, 40}, 10, 20, Color{1, 1, 0, 1});
    EXPECT_EQ(Alpha(p, 40, 40), 255);
    int near = Alpha(p, 40 + 15, 40), far = Alpha(p, 40 + 25, 40);
    EXPECT_GT(near, far);
    EXPECT_GT(far, 0);
    // Radius 10 plus a glow of 20 ends at 30.
    EXPECT_EQ(Alpha(p, 40 + 31, 40), 0);

    Painter in(60, 60);
    in.InnerGlowRoundRect({0, 0, 60, 60}, 10, 10, Color{1, 1, 1, 1});
    EXPECT_GT(Alpha(in, 30, 1), Alpha(in, 30, 6));
    EXPECT_EQ(Alpha(in, 30, 30), 0);
}

TEST(PainterTest, SpriteCarriesPixelsAndNineSliceBorder) {
    Painter p(8, 6);
    p.FillRect({0, 0, 4, 6}, Color{0, 1, 0, 1});
    engine::Sprite s = p.ToSprite("panel", {1, 2, 3, 4});
    ASSERT_EQ(s->width, 8);
    ASSERT_EQ(s->height, 6);
    EXPECT_EQ(s->name, "panel");
    const engine::HeldPixels px = s->Pixels();
    EXPECT_EQ((*px)[0], 0xFF00FF00u);
    EXPECT_EQ((*px)[7], 0u);
    EXPECT_EQ(s->border[0], 1);
    EXPECT_EQ(s->border[3], 4);
    // Another sprite from the same painted pixels still gets an id of its own.
    EXPECT_NE(p.ToSprite("again")->id, s->id);
    EXPECT_EQ(Green((*px)[3]), 255);
}

// Shapes of every kind across a band's edge: a gradient, a glow, lines thinner than a pixel block, a
// rounded rectangle and a see-through circle.
void PaintTestScene(Painter& p) {
    p.FillRect({0, 0, 40, 30},
               Paint::Vertical(Color{0.2f, 0.3f, 0.5f, 1}, Color{0.1f, 0.1f, 0.2f, 1}, 0, 30));
    p.GlowCircle({20, 15}, 6, 12, Color{0.4f, 0.5f, 0.9f, 0.55f});
    // The first and last bars hang half outside the picture, so clipping at the sides is drawn as
    // well.
    for (int x = 0; x <= 40; x += 8) p.FillRect({x - 1.f, 0, 2, 30}, Color{1, 1, 1, 0.035f});
    p.FillRoundRect({5, 9, 22, 11}, 4, Color{0.9f, 0.2f, 0.1f, 0.8f});
    p.FillCircle({30, 14}, 5.5f, Color{1, 0.5f, 0, 0.4f});
}

TEST(PainterTest, TakenPixelsAreThoseOfASpriteAndLeaveThePainterEmpty) {
    Painter p(40, 30);
    PaintTestScene(p);
    // The copy must come first, because TakePixels leaves nothing to copy.
    const engine::Sprite copy = p.ToSprite("bg");
    EXPECT_EQ(p.TakePixels(), *copy->Pixels());
    EXPECT_EQ(p.width(), 0);
    EXPECT_EQ(p.PixelAt(0, 0), 0u);
}

TEST(PainterTest, APicturePaintedInBandsMovedUpIsThePicturePaintedWhole) {
    Painter whole(40, 30);
    PaintTestScene(whole);
    const std::vector<uint32_t> expected = whole.TakePixels();
    std::vector<uint32_t> bands;
    for (auto [y0, y1] : {std::pair{0, 13}, std::pair{13, 30}}) {
        Painter band(40, y1 - y0);
        // Scene row 13 lands on row 0 of the second band; what lies above is clipped away.
        band.SetTransform(engine::Affine::Translate(0, static_cast<float>(-y0)));
        PaintTestScene(band);
        const std::vector<uint32_t> rows = band.TakePixels();
        bands.insert(bands.end(), rows.begin(), rows.end());
    }
    // No tolerance: a shift by whole rows must not change the rounding of a single pixel.
    EXPECT_EQ(bands, expected);
}

}  // namespace
