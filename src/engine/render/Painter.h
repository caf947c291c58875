#pragma once
// Anti-aliased vector shapes rasterized into a picture at start-up: every sprite of the game is painted
// with this. Coordinates are pixels of the picture, origin top-left, y down; pixel centres are at .5.
// Each shape is a signed distance evaluated per pixel, so edges get exact coverage at any size and
// any rotation set with SetTransform.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A fill: one colour, or a vertical gradient from `top` at row y0 to `bottom` at row y1 (painter
// coordinates, before the transform).
struct Paint {
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
    float y0 = 0, y1 = 0;

    Paint() = default;
    Paint(Color c) : top(c), bottom(c) {}  // NOLINT(google-explicit-constructor): a colour is a paint
    static Paint Vertical(Color topColor, Color bottomColor, float topY, float bottomY);
    Color At(float y) const;
};

class Painter {
  public:
    enum class Blend { Over, Erase };

    Painter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Over paints on top; Erase removes coverage × paint alpha from what is there (cut-outs).
    Blend blend = Blend::Over;
    // Shapes are given in their own frame and placed by this transform (rotation, translation and a
    // uniform scale); identity by default.
    void SetTransform(const Affine& t);
    void ResetTransform() { SetTransform({}); }

    void Clear(Color c = {0, 0, 0, 0});
    void FillRect(Rect r, const Paint& p);
    void FillRoundRect(Rect r, float radius, const Paint& p);
    // An outline of `thickness` lying inside the rounded rectangle's edge.
    void StrokeRoundRect(Rect r, float radius, float thickness, const Paint& p);
    void FillCircle(Vec2 centre, float radius, const Paint& p);
    void FillEllipse(Vec2 centre, Vec2 radii, const Paint& p);
    void FillRing(Vec2 centre, float outerRadius, float innerRadius, const Paint& p);
    // Even-odd filled polygon (stars, triangles, chevrons: see the shape helpers below).
    void FillPolygon(std::span<const Vec2> points, const Paint& p);
    // A line with round caps.
    void Line(Vec2 a, Vec2 b, float thickness, const Paint& p);
    // Connected lines with round joins; `closed` joins the last point to the first.
    void Polyline(std::span<const Vec2> points, float thickness, bool closed, const Paint& p);
    // Soft light around a shape: full strength inside, fading to nothing `spread` pixels outside.
    void GlowCircle(Vec2 centre, float radius, float spread, Color c);
    void GlowRoundRect(Rect r, float radius, float spread, Color c);
    // Light along the inside of a rounded rectangle's edge, fading towards the middle over `spread`.
    void InnerGlowRoundRect(Rect r, float radius, float spread, Color c);

    // The pixel at (x, y) as 0xAARRGGBB, straight alpha.
    uint32_t PixelAt(int x, int y) const;
    // Straight-alpha copy of the picture; `border` is the nine-slice border (left, bottom, right, top).
    Sprite ToSprite(std::string name, std::array<int, 4> border = {0, 0, 0, 0}) const;
    // The picture's pixels as ToSprite gives them (straight alpha, row by row), taken out of the
    // painter, which is left empty: a large picture is not held twice for a moment.
    std::vector<uint32_t> TakePixels();

  private:
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    PixelBox BoxOf(Rect localBounds) const;
    // Visits every pixel that a shape inside `localBounds` may touch, blending the paint by
    // `coverage(localPoint)`.
    template <class CoverageFn>
    void Raster(Rect localBounds, const Paint& p, CoverageFn&& coverage);
    // The same for a shape given by its signed distance (shape units, negative inside): whole blocks
    // of pixels far inside or outside the edge are filled or skipped without asking per pixel.
    template <class DistanceFn>
    void RasterDistance(Rect localBounds, const Paint& p, DistanceFn&& distance);
    // A paint colour made ready for blending many pixels.
    struct Ink {
        float r, g, b, a;
        uint32_t solid;  // the premultiplied pixel at full coverage
    };
    static Ink MakeInk(Color c);
    void Put(size_t pixel, float coverage, const Ink& ink);

    int width_, height_;
    std::vector<uint32_t> premul_;  // 0xAARRGGBB with the colour multiplied by alpha
    Affine transform_{};
    Affine inverse_{};
    float pixelsPerUnit_ = 1;
};

// A w x h picture painted by `paint` on a clear painter, which paints it again, the same, whenever its
// pixels are wanted after they were let go (see Sprite.h); `border` as for ToSprite.
Sprite PaintSprite(std::string name, int w, int h, std::function<void(Painter&)> paint,
                   std::array<int, 4> border = {0, 0, 0, 0});

// Outline points of common shapes, for FillPolygon and Polyline.
namespace Shapes {
// A regular polygon; the first corner points up (towards smaller y) before `rotationDeg`.
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float rotationDeg = 0);
std::vector<Vec2> Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDeg = 0);
// A triangle pointing up (towards smaller y), inscribed in a circle of `radius`.
std::vector<Vec2> Triangle(Vec2 centre, float radius, float rotationDeg = 0);
// A chevron (">" shape turned to point up), `width` wide, `height` tall, arms `thickness` thick.
std::vector<Vec2> Chevron(Vec2 centre, float width, float height, float thickness, float rotationDeg = 0);
// A band of a ring between two angles (degrees, clockwise from up), as a polygon.
std::vector<Vec2> RingSegment(Vec2 centre, float outerRadius, float innerRadius, float startDeg, float endDeg,
                              int steps = 24);
}  // namespace Shapes

}  // namespace engine
