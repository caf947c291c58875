/*
 * Draws antialiased shapes in software into a premultiplied 0xAARRGGBB buffer. Each shape is a
 * function of a point in local units, giving a signed distance or a coverage; Raster and
 * RasterDistance map pixel centres back through the inverse transform, evaluate it there, and
 * blend through Put or, for solid opaque runs, fill directly. The transform and blend mode in
 * force when a shape is drawn apply to it, so set them first. Pixels become straight alpha again
 * on the way out, and TakePixels ends the painter's use. Shapes builds outlines to pass to
 * FillPolygon or Polyline.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Coverage of a pixel by a shape whose edge is `d` pixels away (negative inside): a one-pixel ramp
// centred on the edge, which is the exact area for a straight edge crossing the pixel square's middle.
float EdgeCoverage(float d) { return Clamp(0.5f - d, 0.f, 1.f); }

// Folds the point into one quadrant around the centre and measures from the corner circle's
// centre; the second term gives the negative depth inside. The radius is capped at half the
// shorter side. For a 10 x 6 rectangle at the origin with radius 2, the point (10, 3) gives 2 + 0
// - 2 = 0, on the edge, and the centre gives 0 - 1 - 2 = -3.
float RoundRectDistance(Vec2 p, Rect r, float radius) {
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    radius = std::min(radius, std::min(hx, hy));
    float qx = std::fabs(p.x - (r.x + hx)) - (hx - radius);
    float qy = std::fabs(p.y - (r.y + hy)) - (hy - radius);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

// Clamping t to 0..1 measures to the nearer end when the point lies beyond the segment. A segment
// of no length would divide by zero, so it counts as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = Dot(ab, ab);
    float t = len2 > 0 ? Clamp(Dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
    return (ap - ab * t).Length();
}

Rect BoundsOf(std::span<const Vec2> pts, float pad) {
    if (pts.empty()) return {};
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec2 q : pts) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

Rect Grow(Rect r, float pad) { return {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad}; }

uint32_t ToByte(float v) { return static_cast<uint32_t>(Clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

Paint Paint::Vertical(Color topColor, Color bottomColor, float topY, float bottomY) {
    Paint p;
    p.top = topColor;
    p.bottom = bottomColor;
    p.y0 = topY;
    p.y1 = bottomY;
    return p;
}

// Outside y0..y1 the nearer end colour holds. Equal ends mean one flat colour, which also keeps
// the division from a zero divisor; y0 may be larger than y1.
Color Paint::At(float y) const {
    if (y1 == y0) return top;
    float t = Clamp((y - y0) / (y1 - y0), 0.f, 1.f);
    return {Lerp(top.r, bottom.r, t), Lerp(top.g, bottom.g, t), Lerp(top.b, bottom.b, t),
            Lerp(top.a, bottom.a, t)};
}

// A size below one is raised to one, and the canvas starts fully transparent.
Painter::Painter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      premul_(static_cast<size_t>(width_) * height_, 0) {}

void Painter::SetTransform(const Affine& t) {
    transform_ = t;
    inverse_ = t.Inverse();
    // The determinant is the area scale, so its root is a mean length scale: 2 across by 8 down
    // gives 4. Shape distances are multiplied by it to get pixels for the edge ramp.
    pixelsPerUnit_ = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    // A collapsed transform has no scale, and callers divide by this value.
    if (pixelsPerUnit_ <= 0) pixelsPerUnit_ = 1;
}

namespace {
uint32_t Premultiplied(Color c) {
    const float a = Clamp(c.a, 0.f, 1.f);
    return ToByte(a) << 24 | ToByte(c.r * a) << 16 | ToByte(c.g * a) << 8 | ToByte(c.b * a);
}
}  // namespace

// Replaces the whole canvas, whatever the transform and blend mode.
void Painter::Clear(Color c) { std::fill(premul_.begin(), premul_.end(), Premultiplied(c)); }

// Keeps the packed premultiplied form beside the clamped channels, so a flat colour or a row's
// colour is converted once rather than at each pixel.
Painter::Ink Painter::MakeInk(Color c) {
    const float a = Clamp(c.a, 0.f, 1.f);
    return {Clamp(c.r, 0.f, 1.f), Clamp(c.g, 0.f, 1.f), Clamp(c.b, 0.f, 1.f), a, Premultiplied(c)};
}

namespace {
// x * y / 255, rounded, for bytes.
inline uint32_t MulByte(uint32_t x, uint32_t y) {
    // Exact rounding without a division: 128 * 128 gives t = 16512, then (16512 + 64) >> 8 = 64,
    // and 255 * 255 gives 255, so full coverage loses nothing.
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}
}  // namespace

// Blends one pixel, with i already known to be inside the buffer and coverage not negative.
// Coverage is cut to a byte first, so anything under half a step leaves the pixel alone.
void Painter::Put(size_t i, float coverage, const Ink& ink) {
    const auto c8 = static_cast<uint32_t>(std::min(coverage, 1.f) * 255.f + 0.5f);
    if (c8 == 0 || ink.a <= 0) return;
    uint32_t& px = premul_[i];
    const uint32_t s = ink.solid;
    if (c8 == 255 && (s >> 24) == 255 && blend == Blend::Over) {
        px = s;
        return;
    }
    // Premultiplied "over": the covered share of the source plus what the source leaves of the pixel.
    // No channel can pass 255 since each source channel is at most the source alpha.
    const uint32_t keep = 255 - MulByte(s >> 24, c8);
    // Opaque white at half coverage over opaque black: c8 is 128 and keep 127, so alpha is 127 +
    // 128 = 255 and each colour channel 0 + 128 = 128. Erase adds nothing and just scales the
    // pixel by keep, so the ink's alpha matters there but not its colour.
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t d = MulByte((px >> shift) & 255, keep);
        const uint32_t add = blend == Blend::Erase ? 0 : MulByte((s >> shift) & 255, c8);
        out |= (d + add) << shift;
    }
    px = out;
}

// Pixel box, half open and clipped to the canvas, around a local rectangle. Under a turn any
// corner may be outermost, so the four are compared after the transform. The extra pixel on each
// side leaves room for the edge ramp. A rectangle off the canvas gives an end at or before its
// start, and the loops over it do nothing.
Painter::PixelBox Painter::BoxOf(Rect lb) const {
    const Vec2 corners[4] = {
        {lb.x, lb.y}, {lb.x + lb.width, lb.y}, {lb.x, lb.y + lb.height}, {lb.x + lb.width, lb.y + lb.height}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : corners) {
        Vec2 q = transform_.Apply(c);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return {std::max(0, static_cast<int>(std::floor(x0 - 1))),
            std::max(0, static_cast<int>(std::floor(y0 - 1))),
            std::min(width_, static_cast<int>(std::ceil(x1 + 1))),
            std::min(height_, static_cast<int>(std::ceil(y1 + 1)))};
}

// Evaluates the coverage at each pixel of the box. The glows and the ellipse come here because
// their functions are not true distances, so the block test in RasterDistance would not hold for
// them.
template <class CoverageFn>
void Painter::Raster(Rect localBounds, const Paint& p, CoverageFn&& coverage) {
    const PixelBox box = BoxOf(localBounds);
    const bool solid = p.y0 == p.y1;
    const Ink ink = MakeInk(p.top);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            Vec2 local = inverse_.Apply({x + 0.5f, y + 0.5f});
            float cov = coverage(local);
            if (cov <= 0) continue;
            Put(static_cast<size_t>(y) * width_ + x, cov, solid ? ink : MakeInk(p.At(local.y)));
        }
    }
}

// Takes a distance in local units, negative inside, that changes no faster than the point moves; a
// function that changes faster would make the block test drop or fill pixels wrongly.
template <class DistanceFn>
void Painter::RasterDistance(Rect localBounds, const Paint& p, DistanceFn&& distance) {
    constexpr int kBlock = 8;
    const PixelBox box = BoxOf(localBounds);
    const bool solid = p.y0 == p.y1;
    // Unturned, a gradient's colour is the same along a pixel row.
    const bool rowColour = solid || inverse_.b == 0;
    const float ppu = pixelsPerUnit_;
    const Ink solidInk = MakeInk(p.top);
    // Stays empty for a flat colour and for a gradient that changes along a row. The row loop
    // below reads that as "use solidInk", and the second case then works out its ink pixel by
    // pixel.
    std::vector<Ink> rowInks;
    if (!solid && rowColour)
        for (int y = box.y0; y < box.y1; ++y)
            rowInks.push_back(MakeInk(p.At(inverse_.Apply({0.5f, y + 0.5f}).y)));
    for (int by = box.y0; by < box.y1; by += kBlock) {
        const int bh = std::min(kBlock, box.y1 - by);
        for (int bx = box.x0; bx < box.x1; bx += kBlock) {
            const int bw = std::min(kBlock, box.x1 - bx);
            // A signed distance changes by at most the distance moved, so the block's centre tells
            // whether every pixel of the block is wholly inside or outside (a pixel of margin covers a
            // transform's rounding).
            const float reach = 0.5f * std::sqrt(float(bw * bw + bh * bh)) + 1.5f;
            // A full 8 x 8 block has a reach of about 5.66 + 1.5 = 7.16 pixels. A centre 8 pixels
            // outside skips its 64 evaluations, one 8 pixels inside needs no further distances,
            // and anything nearer the edge is tested pixel by pixel.
            const float d = distance(inverse_.Apply({bx + bw * 0.5f, by + bh * 0.5f})) * ppu;
            if (d >= reach) continue;
            const bool inside = d <= -reach;
            for (int y = by; y < by + bh; ++y) {
                const size_t row = static_cast<size_t>(y) * width_;
                const Ink& rowInk = rowInks.empty() ? solidInk : rowInks[static_cast<size_t>(y - box.y0)];
                if (inside && rowColour) {
                    // An opaque ink at full coverage replaces what is under it, so the run is
                    // written without blending. Translucent ink and Erase depend on the old pixel
                    // and go through Put.
                    if (rowInk.a >= 1 && blend == Blend::Over) {
                        std::fill_n(premul_.begin() + static_cast<std::ptrdiff_t>(row + bx), bw,
                                    rowInk.solid);
                    } else {
                        for (int x = bx; x < bx + bw; ++x) Put(row + x, 1.f, rowInk);
                    }
                    continue;
                }
                for (int x = bx; x < bx + bw; ++x) {
                    const Vec2 local = inverse_.Apply({x + 0.5f, y + 0.5f});
                    const float cov = inside ? 1.f : EdgeCoverage(distance(local) * ppu);
                    if (cov <= 0) continue;
                    Put(row + x, cov, rowColour ? rowInk : MakeInk(p.At(local.y)));
                }
            }
        }
    }
}

void Painter::FillRect(Rect r, const Paint& p) { FillRoundRect(r, 0, p); }

void Painter::FillRoundRect(Rect r, float radius, const Paint& p) {
    const float ppu = pixelsPerUnit_;
    // Grown by one pixel, expressed in local units, so the outer half of the edge ramp falls
    // inside the bounds.
    RasterDistance(Grow(r, 1 / ppu), p, [&](Vec2 q) { return RoundRectDistance(q, r, radius); });
}

void Painter::StrokeRoundRect(Rect r, float radius, float thickness, const Paint& p) {
    const float ppu = pixelsPerUnit_;
    RasterDistance(Grow(r, 1 / ppu), p, [&](Vec2 q) {
        float d = RoundRectDistance(q, r, radius);
        // Keeps the band from the edge to `thickness` inside it, so the stroke never widens the
        // rectangle. With thickness 4, d = -2 gives -2, mid-stroke, while d = -6 gives 2, in the
        // hollow.
        return std::max(d, -thickness - d);
    });
}

void Painter::FillCircle(Vec2 c, float radius, const Paint& p) { FillRing(c, radius, 0, p); }

void Painter::FillEllipse(Vec2 c, Vec2 radii, const Paint& p) {
    const float ppu = pixelsPerUnit_;
    if (radii.x <= 0 || radii.y <= 0) return;
    Raster(Rect{c.x - radii.x - 1, c.y - radii.y - 1, 2 * radii.x + 2, 2 * radii.y + 2}, p, [&](Vec2 q) {
        // First-order distance to an ellipse: the implicit value over its gradient's length.
        float nx = (q.x - c.x) / radii.x, ny = (q.y - c.y) / radii.y;
        float k0 = std::sqrt(nx * nx + ny * ny);
        float gx = nx / radii.x, gy = ny / radii.y;
        float k1 = std::sqrt(gx * gx + gy * gy);
        // On an axis this is exact: radii 4 and 2 with a point 5 to the right give k0 = 1.25, k1 =
        // 0.3125 and d = 1. At the centre both lengths are zero, so a depth of the smaller radius
        // stands in for 0 / 0.
        float d = k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
        return EdgeCoverage(d * ppu);
    });
}

void Painter::FillRing(Vec2 c, float outer, float inner, const Paint& p) {
    RasterDistance(Rect{c.x - outer, c.y - outer, 2 * outer, 2 * outer}, p, [&](Vec2 q) {
        float dist = (q - c).Length();
        // The inner edge is left out for a plain disc: with inner = 0 the distance at the centre
        // would be 0, leaving a half-covered dot there.
        return inner > 0 ? std::max(dist - outer, inner - dist) : dist - outer;
    });
}

// The size comes from the nearest edge and the sign from counting the edges crossed by a ray to
// the right. An odd count is inside, so the winding direction does not matter and an area the
// outline encloses twice is a hole. The last point joins the first by itself.
void Painter::FillPolygon(std::span<const Vec2> pts, const Paint& p) {
    if (pts.size() < 3) return;
    const size_t n = pts.size();
    RasterDistance(BoundsOf(pts, 1), p, [&](Vec2 q) {
        float best = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec2 a = pts[j], b = pts[i];
            best = std::min(best, SegmentDistance(q, a, b));
            // The strict comparison on both ends counts a shared corner once and passes over level
            // edges, which would divide by zero.
            if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -best : best;
    });
}

void Painter::Line(Vec2 a, Vec2 b, float thickness, const Paint& p) {
    const Vec2 pts[2] = {a, b};
    Polyline(pts, thickness, false, p);
}

// One distance to the nearest segment serves the whole line, so ends and joins come out round and
// translucent paint does not darken where segments meet or cross. A single point draws a dot.
void Painter::Polyline(std::span<const Vec2> pts, float thickness, bool closed, const Paint& p) {
    if (pts.empty()) return;
    const float half = thickness * 0.5f;
    const size_t n = pts.size();
    RasterDistance(BoundsOf(pts, half + 1), p, [&](Vec2 q) {
        float best = (q - pts[0]).Length();
        for (size_t i = 1; i < n; ++i) best = std::min(best, SegmentDistance(q, pts[i - 1], pts[i]));
        // With two points the closing segment would be the one already measured.
        if (closed && n > 2) best = std::min(best, SegmentDistance(q, pts[n - 1], pts[0]));
        return best - half;
    });
}

// Full strength within the radius, then a squared fall to nothing at `spread` beyond it: radius 10
// and spread 4 give t = 0.5 and coverage 0.25 at distance 12. The minimum spread keeps the
// division finite.
void Painter::GlowCircle(Vec2 c, float radius, float spread, Color col) {
    spread = std::max(spread, 1e-3f);
    Raster(Rect{c.x - radius - spread, c.y - radius - spread, 2 * (radius + spread), 2 * (radius + spread)},
           Paint(col), [&](Vec2 q) {
               float t = Clamp(1 - std::max((q - c).Length() - radius, 0.f) / spread, 0.f, 1.f);
               return t * t;
           });
}

// The same falloff as GlowCircle, measured from the rounded edge; the inside is filled at full
// strength.
void Painter::GlowRoundRect(Rect r, float radius, float spread, Color col) {
    spread = std::max(spread, 1e-3f);
    Raster(Grow(r, spread), Paint(col), [&](Vec2 q) {
        float d = std::max(RoundRectDistance(q, r, radius), 0.f) / spread;
        float t = Clamp(1 - d, 0.f, 1.f);
        return t * t;
    });
}

// Strongest at the edge and gone `spread` inside it: with spread 8, a depth of 4 gives 0.25.
// Outside, t stays at 1, so the edge coverage is what cuts the glow off.
void Painter::InnerGlowRoundRect(Rect r, float radius, float spread, Color col) {
    const float ppu = pixelsPerUnit_;
    spread = std::max(spread, 1e-3f);
    Raster(r, Paint(col), [&](Vec2 q) {
        float d = RoundRectDistance(q, r, radius);
        float t = Clamp(1 + d / spread, 0.f, 1.f);
        return std::min(t * t, EdgeCoverage(d * ppu));
    });
}

namespace {
// Divides the alpha back out, rounding to nearest: a channel of 128 under alpha 128 returns to
// 255. Zero alpha has no colour to recover and would divide by zero, so it gives 0. The cap holds
// a channel larger than its alpha to a byte.
uint32_t Unpremultiplied(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a ? p : 0;
    auto channel = [&](int shift) { return std::min(255u, (((p >> shift) & 255) * 255 + a / 2) / a); };
    return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}
}  // namespace

// Gives straight alpha, and 0 outside the canvas, which after TakePixels is everywhere.
uint32_t Painter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Unpremultiplied(premul_[static_cast<size_t>(y) * width_ + x]);
}

// Converts into a new buffer, so the painter keeps its own and can go on drawing.
Sprite Painter::ToSprite(std::string name, std::array<int, 4> border) const {
    PixelData pixels(premul_.size());
    std::transform(premul_.begin(), premul_.end(), pixels.begin(), Unpremultiplied);
    auto img = std::make_shared<SpriteImage>(std::move(name), width_, height_, std::move(pixels));
    for (int i = 0; i < 4; ++i) img->border[i] = border[i];
    return img;
}

// Converts in place and hands the buffer over, which avoids a second one. The size drops to zero
// with it, so later shapes get an empty pixel box instead of writing into a buffer that is gone.
std::vector<uint32_t> Painter::TakePixels() {
    std::transform(premul_.begin(), premul_.end(), premul_.begin(), Unpremultiplied);
    std::vector<uint32_t> pixels = std::move(premul_);
    premul_.clear();
    width_ = height_ = 0;
    return pixels;
}

// Paints once for the pixels and also gives the image the closure that made them. That closure
// holds `paint`, so anything `paint` refers to must last as long as the closure may be run.
Sprite PaintSprite(std::string name, int w, int h, std::function<void(Painter&)> paint,
                   std::array<int, 4> border) {
    auto painted = [w, h, paint = std::move(paint)] {
        Painter p(w, h);
        paint(p);
        return p.TakePixels();
    };
    PixelData pixels = painted();
    auto img = std::make_shared<SpriteImage>(std::move(name), w, h, std::move(pixels), std::move(painted));
    for (int i = 0; i < 4; ++i) img->border[i] = border[i];
    return img;
}

namespace Shapes {

namespace {
// Zero degrees points up and angles run clockwise, with y down: 90 degrees gives (c.x + r, c.y).
Vec2 Polar(Vec2 c, float r, float deg) {
    float a = deg * kDegToRad;
    return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}
Vec2 Rotated(Vec2 c, Vec2 offset, float deg) {
    float a = deg * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    // Clockwise on the picture (y down), as the polar angles are.
    return {c.x + offset.x * cs - offset.y * sn, c.y + offset.x * sn + offset.y * cs};
}
}  // namespace

// The first corner lies in the direction of rotationDeg, so four sides at 0 make a diamond and at
// 45 an upright square. No sides gives an empty outline.
std::vector<Vec2> RegularPolygon(Vec2 c, float radius, int sides, float rotationDeg) {
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(std::max(sides, 0)));
    for (int i = 0; i < sides; ++i) out.push_back(Polar(c, radius, rotationDeg + 360.f * i / sides));
    return out;
}

// Outer and inner corners alternate, starting with an outer one: 5 points make 10 corners 36
// degrees apart.
std::vector<Vec2> Star(Vec2 c, float outerRadius, float innerRadius, int points, float rotationDeg) {
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(std::max(points * 2, 0)));
    for (int i = 0; i < points * 2; ++i)
        out.push_back(Polar(c, i % 2 ? innerRadius : outerRadius, rotationDeg + 180.f * i / points));
    return out;
}

std::vector<Vec2> Triangle(Vec2 c, float radius, float rotationDeg) {
    return RegularPolygon(c, radius, 3, rotationDeg);
}

// Points up before turning, with the thickness measured vertically. Width 20, height 10 and
// thickness 4 put the tip at (0, -5), the notch at (0, -1) and the right arm's end from (10, 1) to
// (10, 5).
std::vector<Vec2> Chevron(Vec2 c, float width, float height, float thickness, float rotationDeg) {
    float hw = width * 0.5f, hh = height * 0.5f;
    const Vec2 local[6] = {{0, -hh},  {hw, hh - thickness}, {hw, hh}, {0, -hh + thickness},
                           {-hw, hh}, {-hw, hh - thickness}};
    std::vector<Vec2> out;
    for (Vec2 v : local) out.push_back(Rotated(c, v, rotationDeg));
    return out;
}

// Follows the outer arc forwards and the inner one back, so the outline closes without crossing
// itself. Each arc has steps + 1 points, both ends included, and at least one step keeps the
// division valid.
std::vector<Vec2> RingSegment(Vec2 c, float outerRadius, float innerRadius, float startDeg, float endDeg,
                              int steps) {
    steps = std::max(steps, 1);
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i)
        out.push_back(Polar(c, outerRadius, Lerp(startDeg, endDeg, float(i) / steps)));
    for (int i = steps; i >= 0; --i)
        out.push_back(Polar(c, innerRadius, Lerp(startDeg, endDeg, float(i) / steps)));
    return out;
}

}  // namespace Shapes

}  // namespace engine
