/*
 * Draws the menu pictures in code and hands them out as shared sprites. Most painters work in a
 * fixed design frame; Cached scales that frame to the requested pixel size and keeps the result by
 * name and size, so asking again returns the same sprite. The panel, the game icons and the trophy
 * have one size and are held in function statics instead. The background goes its own way: one
 * task paints it in bands, PrefetchArt starts that task and BackgroundSprite takes its result. The
 * map in Cached has no lock, so sized pictures are to be requested from one thread.
 */
#include "menus/art/MenuArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/CupArt.h"
#include "engine/core/BackgroundTask.h"
#include "engine/render/Painter.h"

namespace menus {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr Color Grey(float v, float a = 1) { return {v, v, v, a}; }

// A point `r` away from `c` at `deg` degrees clockwise from up (picture y grows downwards).
Vec2 Polar(Vec2 c, float r, float deg) {
    // At 0 degrees the result is (c.x, c.y - r), straight up; at 90 degrees it is (c.x + r, c.y),
    // to the right.
    float rad = deg * engine::kDegToRad;
    return {c.x + r * std::sin(rad), c.y - r * std::cos(rad)};
}

// Returns steps + 1 points because both ends are included: the default gives 17 points, which for
// 45 to 135 degrees lie 5.625 degrees apart. `steps` divides, so it must be above zero.
std::vector<Vec2> Arc(Vec2 c, float r, float fromDeg, float toDeg, int steps = 16) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) pts.push_back(Polar(c, r, fromDeg + (toDeg - fromDeg) * i / steps));
    return pts;
}

// The closed outline goes on after the fill; the other way round, the fill would cover the part of
// the line that lies inside the shape.
void Outlined(Painter& p, std::span<const Vec2> pts, const Paint& fill, float line, Color lineColor) {
    p.FillPolygon(pts, fill);
    p.Polyline(pts, line, true, lineColor);
}

constexpr int kBackgroundWidth = 640, kBackgroundHeight = 1136;

// Rows y0 to y1 of the menus' background, the very pixels of those rows of the whole picture: the
// shapes are placed as on the whole picture, moved up by y0 rows (whole pixels, so every pixel sees
// the same coordinates).
std::vector<uint32_t> PaintBackgroundRows(int y0, int y1) {
    constexpr int w = kBackgroundWidth, h = kBackgroundHeight;
    Painter p(w, y1 - y0);
    p.SetTransform(engine::Affine::Translate(0, static_cast<float>(-y0)));
    // The gradient spans the whole picture, 0 to h, and not the band being painted; a gradient
    // fitted to each band would start afresh at every seam.
    p.FillRect({0, 0, w, h}, Paint::Vertical(Color::Hex(0x1E2748), Color::Hex(0x161C36), 0, h));
    p.GlowCircle({w * 0.5f, h * 0.45f}, 140, 420, Color::Hex(0x2B3766, 0.55f));
    const Color grid = Grey(1, 0.035f);
    // Lines are 2 wide and centred on each 40th column, so those at x = 0 and x = 640 show just
    // their inner half.
    for (int x = 0; x <= w; x += 40) p.FillRect({x - 1.f, 0, 2, h}, grid);
    // Starting at 8 makes the last line fall at 8 + 28 * 40 = 1128, which leaves the same 8 rows
    // below it as above the first.
    for (int y = 8; y <= h; y += 40) p.FillRect({0, y - 1.f, w, 2}, grid);
    return p.TakePixels();
}

std::vector<uint32_t> PaintBackgroundPixels() {
    // The title's first frame waits for this picture: it is painted in bands at once, the first here,
    // the others on threads of their own.
    constexpr int kBands = 4;
    constexpr int band = kBackgroundHeight / kBands;
    // 1136 / 4 gives bands of 284 rows with nothing left over. With a height that does not divide
    // evenly the last rows would go unpainted, so the build stops instead.
    static_assert(band * kBands == kBackgroundHeight);
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(kBackgroundWidth) * kBackgroundHeight);
    // Each finished band is appended at the end of `pixels`, so the picture is right only when the
    // bands are handed over in order from the top: rows 0 to 283, 284 to 567, 568 to 851, then 852
    // to 1135.
    engine::MakeInParts<std::vector<uint32_t>>(
        kBands, [](int i) { return PaintBackgroundRows(i * band, (i + 1) * band); },
        [&](const std::vector<uint32_t>& rows) { pixels.insert(pixels.end(), rows.begin(), rows.end()); });
    return pixels;
}

Sprite PaintBackground() {
    // Painted again when wanted: drawn from its resized copy alone, it need not be held twice.
    return std::make_shared<engine::SpriteImage>("menu_background", kBackgroundWidth, kBackgroundHeight,
                                                 PaintBackgroundPixels(), PaintBackgroundPixels);
}

constexpr int kPanelSize = 96;

// The darker lip covers rows 8 to 96 and is painted first; the face then covers rows 0 to 88, so
// the lip shows as a strip 8 high along the bottom.
void PaintPanel(Painter& p) {
    constexpr int s = kPanelSize;
    constexpr float r = 26, lip = 8;
    p.FillRoundRect({0, lip, s, s - lip}, r, Grey(0.58f));
    p.FillRoundRect({0, 0, s, s - lip}, r, Paint::Vertical(Grey(1), Grey(0.88f), 0, s - lip));
    p.StrokeRoundRect({0, 0, s, s - lip}, r, 2.5f, Grey(0.7f));
    p.FillRoundRect({10, 5, s - 20, 10}, 5, Grey(1, 0.45f));
}

void PaintTapIcon(Painter& p) {
    constexpr int cols = 5, rows = 4;
    constexpr float tile = 22, gap = 5;
    // Centres the grid in the 150 by 120 picture: 5 * 22 + 4 * 5 = 130 leaves 10 on the left, and
    // 4 * 22 + 3 * 5 = 103 leaves 8.5 at the top.
    const float x0 = (150 - (cols * tile + (cols - 1) * gap)) * 0.5f;
    const float y0 = (120 - (rows * tile + (rows - 1) * gap)) * 0.5f;
    const std::array<Color, rows> rowColor = {palette::Blue, palette::Neutral, palette::Red, palette::Red};
    for (int rI = 0; rI < rows; ++rI)
        for (int c = 0; c < cols; ++c) {
            Rect t{x0 + c * (tile + gap), y0 + rI * (tile + gap), tile, tile};
            p.FillRoundRect({t.x, t.y + 2, t.width, t.height}, 6, Grey(0, 0.25f));
            p.FillRoundRect(t, 6, rowColor[rI]);
        }
    // Covers the middle tile of the upper red row with a lighter red. It has to follow the loop,
    // which would otherwise paint the plain tile over it.
    p.FillRoundRect({x0 + 2 * (tile + gap), y0 + 2 * (tile + gap), tile, tile}, 6, palette::RedLight);
}

void PaintQuickIcon(Painter& p) {
    const Color line = palette::TextOutline;
    // A gold star dropping into the middle...
    auto star = engine::Shapes::Star({104, 40}, 28, 12, 5);
    Outlined(p, star, palette::Gold, 3, line);
    // ...a bomb to avoid...
    p.Line({40, 22}, {50, 10}, 3, line);
    p.GlowCircle({52, 8}, 3, 5, Color::Hex(0xFFB300));
    p.FillCircle({34, 36}, 17, line);
    p.FillCircle({29, 31}, 5, Grey(1, 0.5f));
    // ...and a mitt grabbing for it.
    const Color mitt = palette::Red, dark = palette::RedDark;
    p.FillRoundRect({40, 98, 44, 18}, 6, palette::White);
    p.StrokeRoundRect({40, 98, 44, 18}, 6, 2.5f, line);
    for (int i = 0; i < 3; ++i) {
        float x = 46 + i * 14.f;
        p.Line({x, 82}, {x + 6, 56}, 15, dark);
        p.Line({x, 82}, {x + 6, 56}, 11, mitt);
    }
    p.Line({40, 90}, {24, 70}, 15, dark);
    p.Line({40, 90}, {24, 70}, 11, mitt);
    p.FillRoundRect({36, 66, 52, 36}, 16, mitt);
    p.StrokeRoundRect({36, 66, 52, 36}, 16, 2.5f, dark);
}

void PaintDartsIcon(Painter& p) {
    const Vec2 c{70, 62};
    const std::array<Color, 3> seg = {palette::Red, palette::Neutral, palette::Blue};
    // Twelve steps of 30 degrees, each segment cut by 1.5 at both ends, leave gaps of 3 degrees:
    // the first runs from 1.5 to 28.5, the second from 31.5 to 58.5. The three colours go evenly
    // into twelve, so two equal ones do not meet where the ring closes.
    for (int i = 0; i < 12; ++i) {
        auto band = engine::Shapes::RingSegment(c, 54, 36, i * 30.f + 1.5f, (i + 1) * 30.f - 1.5f, 8);
        p.FillPolygon(band, seg[i % 3]);
    }
    p.FillCircle(c, 26, palette::White);
    p.FillRing(c, 26, 23, palette::NeutralLine);
    p.FillCircle(c, 15, palette::Red);
    p.FillCircle(c, 6, palette::White);
    // A dart on its way in.
    const Vec2 tip{c.x + 10, c.y - 8}, tail{c.x + 66, c.y - 52};
    p.Line(tip, tail, 5, palette::TextOutline);
    std::array<Vec2, 3> flight = {Vec2{tail.x - 6, tail.y + 8}, Vec2{tail.x + 12, tail.y - 10},
                                  Vec2{tail.x - 14, tail.y - 2}};
    p.FillPolygon(flight, palette::Gold);
}

void PaintRaceIcon(Painter& p) {
    const Color line = palette::TextOutline;
    // Checkered finish line.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 2; ++c)
            p.FillRect({8.f + c * 9, 14.f + r * 9, 9, 9}, (r + c) % 2 ? palette::White : line);
    // A top-down car heading right.
    for (float x : {48.f, 102.f})
        for (float y : {26.f, 84.f}) p.FillRoundRect({x, y, 24, 12}, 4, line);
    // The wheels are already there, and the body hides their inner parts: the upper ones span y 26
    // to 38 and the body starts at 34, so about 8 of each stays in view. The lower ones, 84 to 96
    // against a body ending at 88, match.
    p.FillRoundRect({36, 34, 104, 54}, 20, Paint::Vertical(palette::RedLight, palette::Red, 34, 60));
    p.StrokeRoundRect({36, 34, 104, 54}, 20, 3, palette::RedDark);
    p.FillRoundRect({92, 42, 22, 38}, 8, Color::Hex(0xB3E5FC));
    p.FillRoundRect({44, 56, 42, 10}, 5, palette::White);
}

void PaintDomeIcon(Painter& p) {
    const Color line = palette::TextOutline;
    // A flipper: a tapered bar turning about its round end.
    const Vec2 pivot{38, 88}, tip{122, 62};
    const float r0 = 17, r1 = 8;
    // `dir` points along the bar and `n` at a right angle to it. Moving each end both ways along
    // `n` by that end's radius gives the four corners of the taper, and a circle at each end
    // rounds it off.
    Vec2 dir = (tip - pivot).Normalized();
    Vec2 n{-dir.y, dir.x};
    // The first pass draws the whole flipper 3 larger in dark red, the second at its true size in
    // red, so a rim of 3 is left around it. Swapping the two values would hide the red one.
    for (float grow : {3.f, 0.f}) {
        Color c = grow > 0 ? palette::RedDark : palette::Red;
        std::array<Vec2, 4> b = {pivot + n * (r0 + grow), tip + n * (r1 + grow), tip - n * (r1 + grow),
                                 pivot - n * (r0 + grow)};
        p.FillPolygon(b, c);
        p.FillCircle(pivot, r0 + grow, c);
        p.FillCircle(tip, r1 + grow, c);
    }
    p.FillCircle(pivot, 6, palette::White);
    // A silver ball bouncing off it.
    p.FillCircle({98, 28}, 17, line);
    p.FillCircle({98, 28}, 15, Paint::Vertical(Grey(0.98f), Grey(0.62f), 13, 43));
    p.FillCircle({93, 22}, 5, Grey(1, 0.9f));
    p.Line({72, 46}, {64, 54}, 3, Grey(1, 0.6f));
    p.Line({80, 54}, {76, 60}, 3, Grey(1, 0.6f));
}

void PaintSoccerIcon(Painter& p) {
    const Vec2 c{75, 60};
    constexpr float r = 50;
    const Color line = palette::TextOutline;
    p.FillEllipse({c.x, c.y + r - 2}, {40, 6}, Grey(0, 0.25f));
    p.FillCircle(c, r, Paint::Vertical(palette::White, Grey(0.86f), c.y - r, c.y + r));
    auto centre = engine::Shapes::RegularPolygon(c, 16, 5);
    p.FillPolygon(centre, line);
    for (int i = 0; i < 5; ++i) {
        // Spokes 72 degrees apart run from the centre patch, radius 16, out to 36. Each outer
        // patch is centred at 46 with radius 13, so it can reach 59, past the ball's edge at 50;
        // that is why the ring from 50 to 80 is erased afterwards.
        float deg = i * 72.f;
        p.Line(Polar(c, 16, deg), Polar(c, 36, deg), 3, line);
        auto edge = engine::Shapes::RegularPolygon(Polar(c, 46, deg), 13, 5, deg + 36);
        p.FillPolygon(edge, line);
    }
    // Keep the patches inside the ball.
    p.blend = Painter::Blend::Erase;
    p.FillRing(c, r + 30, r, Grey(1));
    // The blend mode stays in force until it is changed, so it must return to Over before the rim
    // is drawn; otherwise the rim would be erased instead of painted.
    p.blend = Painter::Blend::Over;
    p.FillRing(c, r, r - 3, line);
}

// Quick Draw: the signal star bursting out, and a pad with a finger's tap ring racing to it.
void PaintDrawIcon(Painter& p) {
    const Color line = palette::TextOutline;
    const Vec2 c{96, 44};
    // Eight rays stand 45 degrees apart, the first at 22.5. They run from 38 to 50, so they begin
    // 6 outside the star, whose points reach 32.
    for (int i = 0; i < 8; ++i) {
        const float deg = static_cast<float>(i) * 45.f + 22.5f;
        p.Line(Polar(c, 38, deg), Polar(c, 50, deg), 4, palette::Gold);
    }
    auto star = engine::Shapes::Star(c, 32, 14, 5);
    Outlined(p, star, palette::Gold, 3, line);
    p.FillRoundRect({14, 76, 66, 38}, 10, palette::RedDark);
    p.FillRoundRect({16, 76, 62, 34}, 9, palette::Red);
    p.FillRing({47, 92}, 22, 17, Grey(1, 0.8f));
    p.FillCircle({47, 92}, 7, palette::White);
}

void PaintSumoIcon(Painter& p) {
    // A ring of sand with its straw rope, a red disc charging a blue one towards the edge.
    const Vec2 c{75, 60};
    constexpr float r = 52;
    p.FillEllipse({c.x, c.y + r - 2}, {44, 7}, Grey(0, 0.25f));
    p.FillCircle(c, r, Paint::Vertical(Color::Hex(0xF1DDB0), Color::Hex(0xE2C48C), c.y - r, c.y + r));
    p.FillRing(c, r, r - 6, Color::Hex(0xD9C27A));
    p.FillRing(c, r + 1, r - 1, Color::Hex(0x9C8445));
    // The dark circle is 3 wider than the shaded one over it, which leaves the rim. The shading
    // follows the disc's own position: for a disc at y = 76 it runs from `light` at 62 to `face`
    // at 90.
    auto disc = [&](Vec2 at, Color dark, Color light, Color face) {
        p.FillCircle(at, 17, dark);
        p.FillCircle(at, 14, Paint::Vertical(light, face, at.y - 14, at.y + 14));
    };
    disc({58, 76}, palette::RedDark, palette::RedLight, palette::Red);
    const std::array<Vec2, 3> tip = {Vec2{70, 54}, Vec2{77, 66}, Vec2{64, 64}};
    p.FillPolygon(tip, palette::White);
    disc({100, 40}, palette::BlueDark, palette::BlueLight, palette::Blue);
    p.Line({76, 58}, {84, 50}, 4, palette::Gold);
    for (float k : {0.f, 1.f}) p.Line({118 + 6 * k, 24 - 6 * k}, {126 + 6 * k, 16 - 6 * k}, 3, Grey(1, 0.8f));
}

}  // namespace

engine::Color GameColor(EN_GAME_MODE mode) {
    switch (mode) {
        case TapBattle:
            return Color::Hex(0xF0614F);
        case QuickBattle:
            return Color::Hex(0xF29B1D);
        case ColorDartsBattle:
            return Color::Hex(0x8E5BD9);
        case RaceBattle:
            return Color::Hex(0xE2477F);
        case DomeBattle:
            return Color::Hex(0x2AA7D6);
        case SoccerBattle:
            return Color::Hex(0x2FB06A);
        case QuickDraw:
            return Color::Hex(0x5663D9);
        case SumoRing:
            return Color::Hex(0xC98A3B);
    }
    // Reached by a value that has no case above. The switch has no default label, so compilers
    // that check enum switches can warn when a new mode is left out.
    return palette::NeutralLine;
}

namespace {

using engine::Affine;
// Paints in the picture's design frame; `base` maps that frame onto the picture's pixels.
using PaintFn = std::function<void(Painter&, const Affine& base)>;

// Pictures are painted at the size they are shown, so they are drawn unscaled and stay crisp.
Sprite Cached(const std::string& name, int w, int h, float scale, const PaintFn& paint) {
    // Entries are not removed, so each new name and size asked for adds one more picture for the
    // rest of the run.
    static std::map<std::string, Sprite> cache;
    // The gear at size 48 gets the key "glyph_gear@48x48". Neither `scale` nor `paint` is part of
    // the key, so a name must stand for one painter and one design frame; a second picture under
    // the same name and size would come back as the first.
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // `scale` and `paint` are captured by value, so the painting function stays usable after this
    // call has returned.
    return cache[key] = engine::PaintSprite(key, w, h, [scale, paint](Painter& p) {
               // Set on the painter and also passed along: a painter that sets transforms of its
               // own multiplies them onto `base` and goes back to it afterwards.
               const Affine base = Affine::Scale(scale, scale);
               p.SetTransform(base);
               paint(p, base);
           });
}

// `design` is the side of the square frame the painter draws in: size 48 with a frame of 96 paints
// at scale 0.5.
Sprite Square(const std::string& name, int size, float design, const PaintFn& paint) {
    return Cached(name, size, size, static_cast<float>(size) / design, paint);
}

void PaintRoundButton(Painter& p, const Affine&) {
    // Lip and face share this radius, with the lip centred 12 lower. The face covers y 1 to 243
    // and the lip 13 to 255, so both fit the frame of 256 and the lip shows below the face.
    constexpr float r = 121;
    p.FillCircle({128, 134}, r, Grey(0.56f));
    p.FillCircle({128, 122}, r, Paint::Vertical(Grey(1), Grey(0.84f), 0, 244));
    p.FillRing({128, 122}, r, r - 4, Grey(0.7f));
    p.FillEllipse({128, 52}, {74, 24}, Grey(1, 0.4f));
}

void PaintTapMark(Painter& p, EN_TEAM t) {
    const Vec2 c{32, 32};
    Color col = t == RedTeam ? palette::Red : palette::Blue;
    Color light = t == RedTeam ? palette::RedLight : palette::BlueLight;
    p.FillRing(c, 31, 29, Color{light.r, light.g, light.b, 0.45f});
    p.FillRing(c, 24, 20, Color{light.r, light.g, light.b, 0.85f});
    p.FillCircle(c, 14, col);
    // The teams differ in shape as well as in colour, so the marks can be told apart without the
    // colour. A value other than RedTeam is drawn as blue.
    if (t == RedTeam) {
        auto tri = engine::Shapes::Triangle(c, 7);
        p.FillPolygon(tri, palette::White);
    } else {
        p.FillRing(c, 7, 4, palette::White);
    }
}

void PaintFigure(Painter& p, EN_TEAM t) {
    Color col = t == RedTeam ? palette::Red : palette::Blue;
    Color dark = t == RedTeam ? palette::RedDark : palette::BlueDark;
    // The white head and body are 2 larger on each side than the coloured ones painted over them,
    // and what stays in view is a white outline.
    p.FillCircle({16, 10}, 9.5f, palette::White);
    p.FillRoundRect({2, 19, 28, 26}, 12, palette::White);
    p.FillCircle({16, 10}, 7.5f, col);
    p.FillRoundRect({4, 21, 24, 22}, 10, Paint::Vertical(col, dark, 21, 43));
    if (t == RedTeam) {
        auto tri = engine::Shapes::Triangle({16, 32}, 6.5f);
        p.FillPolygon(tri, palette::White);
    } else {
        p.FillRing({16, 32}, 6, 3.5f, palette::White);
    }
}

// Drawn in the same 32 by 46 frame as PaintFigure, so both kinds of figure come out equally large
// for the same width. The white shapes under the head and the body again stand out by 2.
void PaintComputer(Painter& p) {
    const Color body = Color::Hex(0x8A93A8), dark = Color::Hex(0x5E6780);
    p.Line({16, 6}, {16, 1.5f}, 2, palette::White);
    p.FillCircle({16, 2.5f}, 2.5f, palette::Gold);
    p.FillRoundRect({4, 5, 24, 16}, 5, palette::White);
    p.FillRoundRect({2, 22, 28, 23}, 8, palette::White);
    p.FillRoundRect({6, 7, 20, 12}, 4, body);
    p.FillCircle({12, 13}, 2.2f, Color::Hex(0x7CFFB2));
    p.FillCircle({20, 13}, 2.2f, Color::Hex(0x7CFFB2));
    p.FillRoundRect({4, 24, 24, 19}, 6, Paint::Vertical(body, dark, 24, 43));
    p.FillRoundRect({10, 29, 12, 8}, 2, Grey(1, 0.6f));
}

void PaintDice(Painter& p, const Affine& base) {
    auto die = [&](Vec2 c, float size, float deg, Color face, Color pip, int pips) {
        // Puts the origin in the middle of the die and turns it there, so the shapes that follow
        // are placed around (0, 0). `base` has to be multiplied in because this replaces the
        // transform Cached had set.
        p.SetTransform(base * Affine::Translate(c.x, c.y) * Affine::Rotate(deg));
        float h = size * 0.5f;
        p.FillRoundRect({-h, -h + 4, size, size}, size * 0.22f, Grey(0, 0.3f));
        p.FillRoundRect({-h, -h, size, size}, size * 0.22f, face);
        p.StrokeRoundRect({-h, -h, size, size}, size * 0.22f, 2.5f, palette::TextOutline);
        // Pip spacing and size follow the die: at size 58 the outer pips sit 15.08 from the middle
        // lines and have a radius of 5.22.
        float o = size * 0.26f, pr = size * 0.09f;
        std::vector<Vec2> at;
        // Layouts exist for 5 and 3; another count leaves the list empty and the face blank.
        if (pips == 5) at = {{-o, -o}, {o, -o}, {0, 0}, {-o, o}, {o, o}};
        if (pips == 3) at = {{-o, -o}, {0, 0}, {o, o}};
        for (Vec2 q : at) p.FillCircle(q, pr, pip);
        p.SetTransform(base);
    };
    // The red die goes first, so the larger white one lies over it where the two overlap.
    die({78, 56}, 50, 14, palette::Red, palette::White, 3);
    die({44, 48}, 58, -12, palette::White, palette::TextOutline, 5);
}

void PaintArrow(Painter& p, const Affine&) {
    std::array<Vec2, 7> arrow = {Vec2{28, 6},  Vec2{56, 6}, Vec2{56, 48}, Vec2{76, 48},
                                 Vec2{42, 92}, Vec2{8, 48}, Vec2{28, 48}};
    p.Polyline(arrow, 9, true, palette::TextOutline);
    p.FillPolygon(arrow, Paint::Vertical(Color::Hex(0xFFE082), palette::Gold, 6, 92));
    p.Polyline(arrow, 3, true, Color::Hex(0xFFF3C4));
}

void PaintGear(Painter& p, const Affine& base) {
    const Vec2 c{48, 48};
    for (int i = 0; i < 8; ++i) {
        // Each tooth is the same upright rectangle turned about the gear's middle. It reaches from
        // 42 to 20 away from that point, so its inner end lies under the disc of radius 30 and no
        // gap shows.
        p.SetTransform(base * Affine::Translate(c.x, c.y) * Affine::Rotate(i * 45.f));
        p.FillRoundRect({-8, -42, 16, 22}, 4, palette::White);
    }
    // The disc and the hole are placed in the frame's own coordinates, so the last tooth's turn
    // has to be undone first.
    p.SetTransform(base);
    p.FillCircle(c, 30, palette::White);
    // Erasing makes the hub a real hole, through which the button's own colour shows.
    p.blend = Painter::Blend::Erase;
    p.FillCircle(c, 12, palette::White);
    p.blend = Painter::Blend::Over;
}

// Tiles of 30 with 8 between them span 14 to 44 and 52 to 82, which leaves a margin of 14 on all
// sides of the 96 frame.
void PaintApps(Painter& p, const Affine&) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            p.FillRoundRect({14.f + c * 38, 14.f + r * 38, 30, 30}, 8, palette::White);
}

void PaintChat(Painter& p, const Affine&) {
    std::array<Vec2, 3> tail = {Vec2{26, 60}, Vec2{44, 68}, Vec2{18, 82}};
    p.FillPolygon(tail, palette::White);
    p.FillEllipse({48, 44}, {38, 29}, palette::White);
    // The dots are cut out of the bubble, not painted, so they take the colour of whatever lies
    // behind the glyph.
    p.blend = Painter::Blend::Erase;
    for (float x : {32.f, 48.f, 64.f}) p.FillCircle({x, 44}, 5, palette::White);
    p.blend = Painter::Blend::Over;
}

void PaintBackArrow(Painter& p, const Affine&) {
    p.Line({74, 48}, {26, 48}, 13, palette::White);
    std::array<Vec2, 3> head = {Vec2{48, 24}, Vec2{24, 48}, Vec2{48, 72}};
    // Left open: closing the line would join the two wing ends and turn the arrowhead into a
    // triangle.
    p.Polyline(head, 13, false, palette::White);
}

void PaintClose(Painter& p, const Affine&) {
    p.Line({28, 28}, {68, 68}, 13, palette::White);
    p.Line({68, 28}, {28, 68}, 13, palette::White);
}

// Shared by both speaker glyphs, so the body keeps its place when one is swapped for the other at
// the same size.
void PaintSpeakerBody(Painter& p) {
    std::array<Vec2, 6> body = {Vec2{14, 36}, Vec2{30, 36}, Vec2{50, 18},
                                Vec2{50, 78}, Vec2{30, 60}, Vec2{14, 60}};
    p.FillPolygon(body, palette::White);
}

void PaintSpeaker(Painter& p, const Affine&) {
    PaintSpeakerBody(p);
    // Polar counts clockwise from up, so 45 to 135 is centred on 90 and the wave opens to the
    // right of the cone. The second wave, 40 to 140, has the same middle.
    p.Polyline(Arc({50, 48}, 16, 45, 135), 6, false, palette::White);
    p.Polyline(Arc({50, 48}, 30, 40, 140), 6, false, palette::White);
}

// The speaker with a cross where its sound waves would be: sound is off.
void PaintMutedSpeaker(Painter& p, const Affine&) {
    PaintSpeakerBody(p);
    p.Line({58, 34}, {84, 62}, 8, palette::White);
    p.Line({84, 34}, {58, 62}, 8, palette::White);
}

}  // namespace

namespace {
// The largest picture of the menus, wanted by the very first scene: painted in the background from
// start-up on (PrefetchArt).
engine::BackgroundTask<Sprite>& Background() {
    // Created at the first call, whichever function makes it, so PrefetchArt and BackgroundSprite
    // work on one and the same task.
    static engine::BackgroundTask<Sprite> task(PaintBackground);
    return task;
}
}  // namespace

Sprite BackgroundSprite() { return Background().Get(); }

void PrefetchArt() { Background().Start(); }

Sprite PanelSprite() {
    // All four borders are at least 32, more than the corner radius of 26, so resizing stretches
    // the middle and leaves the rounded corners as painted.
    static const Sprite s =
        engine::PaintSprite("menu_panel", kPanelSize, kPanelSize, PaintPanel, {32, 40, 32, 32});
    return s;
}

Sprite RoundButtonSprite(int diameter) { return Square("round_button", diameter, 256, PaintRoundButton); }

Sprite GameIconSprite(EN_GAME_MODE mode) {
    auto icon = [](const char* name, void (*paint)(Painter&)) {
        return engine::PaintSprite(name, 150, 120, paint);
    };
    // The mode's number is used as the index, so this order must follow the values of
    // EN_GAME_MODE. All eight icons are requested at the first call, whichever mode is wanted.
    static const std::array<Sprite, 8> icons = {
        icon("icon_tap", PaintTapIcon),     icon("icon_quick", PaintQuickIcon),
        icon("icon_darts", PaintDartsIcon), icon("icon_race", PaintRaceIcon),
        icon("icon_dome", PaintDomeIcon),   icon("icon_soccer", PaintSoccerIcon),
        icon("icon_draw", PaintDrawIcon),   icon("icon_sumo", PaintSumoIcon)};
    int i = static_cast<int>(mode);
    // A mode below 0 or above 7 gives a null sprite instead of reading outside the array.
    return i >= 0 && i < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(i)] : nullptr;
}

// The painter's frame is 120 by 100, the size of the picture itself, hence the scale of 1.
Sprite DiceIconSprite() { return Cached("dice", 120, 100, 1, PaintDice); }

Sprite TrophyIconSprite() {
    static const Sprite trophy = art::Trophy(72);
    return trophy;
}

Sprite TutorialArrowSprite(int width) {
    // The arrow's frame is 84 by 100: width 42 gives k = 0.5 and a height of 50. Heights that are
    // not whole are rounded to the nearest pixel, so width 60 gives 71.
    const float k = static_cast<float>(width) / 84;
    return Cached("tutorial_arrow", width, static_cast<int>(std::lround(100 * k)), k, PaintArrow);
}

Sprite TapMarkSprite(EN_TEAM team, int size) {
    // Cached cannot see which team the function captured, so the team has to be part of the name;
    // with one name for both, the first mark painted would serve for either team.
    return Square(team == RedTeam ? "tapmark_red" : "tapmark_blue", size, 64,
                  [team](Painter& p, const Affine&) { PaintTapMark(p, team); });
}

Sprite FigureSprite(EN_TEAM team, int width) {
    // The figure's frame is 32 by 46, so width 48 gives k = 1.5 and a height of 69.
    const float k = static_cast<float>(width) / 32;
    return Cached(team == RedTeam ? "figure_red" : "figure_blue", width,
                  static_cast<int>(std::lround(46 * k)), k,
                  [team](Painter& p, const Affine&) { PaintFigure(p, team); });
}

Sprite ComputerFigureSprite(int width) {
    const float k = static_cast<float>(width) / 32;
    return Cached("figure_computer", width, static_cast<int>(std::lround(46 * k)), k,
                  [](Painter& p, const Affine&) { PaintComputer(p); });
}

// The 96 here and in the glyphs below is the frame their painters' coordinates are written in;
// changing it without them would shrink the glyph or cut it off.
Sprite GearIconSprite(int size) { return Square("glyph_gear", size, 96, PaintGear); }
Sprite AppsIconSprite(int size) { return Square("glyph_apps", size, 96, PaintApps); }
Sprite ChatIconSprite(int size) { return Square("glyph_chat", size, 96, PaintChat); }
Sprite BackArrowIconSprite(int size) { return Square("glyph_back", size, 96, PaintBackArrow); }
Sprite CloseIconSprite(int size) { return Square("glyph_close", size, 96, PaintClose); }
Sprite SpeakerIconSprite(int size) { return Square("glyph_speaker", size, 96, PaintSpeaker); }
Sprite MutedSpeakerIconSprite(int size) { return Square("glyph_speaker_muted", size, 96, PaintMutedSpeaker); }

}  // namespace menus
