/*
 * Paints the shared pictures, each on a new Painter that is turned into a named sprite at the end.
 * Depth comes from overpainting: a dark shape first, then smaller and lighter ones that leave its
 * rim showing, so the order of the fills matters. Panels and pads share PaintPanel, and the marks
 * on pads and on their own share PaintTeamMark. Nothing is kept between calls, and even the
 * confetti depends on its arguments alone.
 */
#include "art/CommonArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

using engine::Paint;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

namespace {

Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// Three layers make the panel: the outline over all of r, the lip colour inside it, and a face
// shorter by the lip. With the default style and a height of 100, the face runs from 3 to 91, the
// lip shows down to 97 and the outline fills the rest.
void PaintPanel(Painter& p, Rect r, const PanelStyle& s) {
    p.FillRoundRect(r, s.radius, s.outline);
    Rect inner = Inset(r, s.outlineWidth);
    // An outline wider than the radius would make this negative, so it stops at square corners.
    float innerRadius = std::max(s.radius - s.outlineWidth, 0.f);
    if (s.lip > 0) p.FillRoundRect(inner, innerRadius, Shade(s.bottom, -0.14f));
    Rect face{inner.x, inner.y, inner.width, inner.height - s.lip};
    p.FillRoundRect(face, innerRadius, Paint::Vertical(s.top, s.bottom, face.y, face.y + face.height));
}

// A small deterministic generator: confetti must look the same in every run and every screenshot.
struct Lcg {
    uint32_t state;
    float Next() {
        // The unsigned product wraps at 32 bits, which is the generator's modulus. Next drops the
        // low 8 bits; the remaining 24 fit a float exactly, so the result can be 0 but never
        // reaches 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

}  // namespace

engine::Sprite Panel(int w, int h, const PanelStyle& style) {
    Painter p(w, h);
    PaintPanel(p, {0, 0, static_cast<float>(w), static_cast<float>(h)}, style);
    return p.ToSprite("Panel");
}

engine::Sprite SlicedPanel(const PanelStyle& style) {
    // The borders must hold the whole corners and the lip, because only the two pixels between
    // them stretch. The default style gives side 27 and bottom 33, a sprite of 56 x 62.
    const int side = static_cast<int>(std::ceil(style.radius + style.outlineWidth));
    const int bottom = side + static_cast<int>(std::ceil(style.lip));
    const int w = 2 * side + 2, h = side + bottom + 2;
    Painter p(w, h);
    PaintPanel(p, {0, 0, static_cast<float>(w), static_cast<float>(h)}, style);
    return p.ToSprite("SlicedPanel", {side, bottom, side, side});
}

engine::Sprite RoundButton(int diameter, Color face) {
    Painter p(diameter, diameter);
    const float r = diameter * 0.5f, ow = std::max(2.f, diameter * 0.03f), lip = diameter * 0.06f;
    const Vec2 c{r, r};
    p.FillCircle(c, r, Shade(face, -0.45f));
    p.FillCircle(c, r - ow, Shade(face, -0.2f));
    // Raising the centre and shrinking the radius by the same half lip keeps the face touching the
    // outline at the top and leaves the full lip below. For a diameter of 100 the face spans 3 to
    // 91 and the lip 91 to 97.
    const Vec2 fc{r, r - lip * 0.5f};
    const float fr = r - ow - lip * 0.5f;
    p.FillCircle(fc, fr, Paint::Vertical(Shade(face, 0.1f), face, fc.y - fr, fc.y + fr));
    p.FillEllipse({r, fc.y - fr * 0.55f}, {fr * 0.55f, fr * 0.22f}, WithAlpha(palette::White, 0.22f));
    return p.ToSprite("RoundButton");
}

void PaintTeamMark(Painter& p, int team, Vec2 centre, float size, Color c) {
    if (team == kBlueTeam) {
        p.FillCircle(centre, size * 0.42f, c);
    } else {
        // The triangle's centre of mass sits low; lift it so the mark looks centred.
        p.FillPolygon(engine::Shapes::Triangle({centre.x, centre.y + size * 0.08f}, size * 0.55f), c);
    }
}

engine::Sprite TeamMark(int team, int size, Color c) {
    Painter p(size, size);
    PaintTeamMark(p, team, {size * 0.5f, size * 0.5f}, size * 0.92f, c);
    return p.ToSprite(team == kBlueTeam ? "MarkBlue" : "MarkRed");
}

engine::Sprite ComputerChipPicture(int size) {
    Painter p(size, size);
    const float s = static_cast<float>(size) / 48.f;  // drawn on a 48-pixel grid
    const Color pin{0.85f, 0.87f, 0.9f, 1};
    // Three pins on each side, drawn first so the body covers their inner ends.
    for (int i = 0; i < 3; ++i) {
        // The lines sit at 15, 24 and 33 on the grid and run right across, so each makes two
        // opposite pins. Their crossings fall within the body, which spans 9 to 39 and hides them.
        const float at = (15.f + 9.f * static_cast<float>(i)) * s;
        p.Line({at, 3 * s}, {at, 45 * s}, 5 * s, palette::TextOutline);
        p.Line({3 * s, at}, {45 * s, at}, 5 * s, palette::TextOutline);
        p.Line({at, 4 * s}, {at, 44 * s}, 2.5f * s, pin);
        p.Line({4 * s, at}, {44 * s, at}, 2.5f * s, pin);
    }
    const Rect body{9 * s, 9 * s, 30 * s, 30 * s};
    p.FillRoundRect(body, 5 * s, palette::TextOutline);
    const Rect in{body.x + 2 * s, body.y + 2 * s, body.width - 4 * s, body.height - 4 * s};
    p.FillRoundRect(
        in, 3.5f * s,
        Paint::Vertical(Color{0.42f, 0.46f, 0.52f, 1}, Color{0.2f, 0.22f, 0.27f, 1}, in.y, in.y + in.height));
    p.FillCircle({24 * s, 24 * s}, 5 * s, Color{0.45f, 0.95f, 0.6f, 1});
    return p.ToSprite("ComputerChip");
}

engine::Sprite PadPicture(int w, int h, int team, bool held) {
    Painter p(w, h);
    const Color base = held ? Shade(TeamColor(team), 0.18f) : TeamColor(team);
    const Rect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const float radius = std::min(w, h) * 0.18f;
    PanelStyle style;
    style.top = Shade(base, 0.12f);
    style.bottom = base;
    style.outline = TeamDark(team);
    style.radius = radius;
    style.outlineWidth = 4;
    // The outer size stays the same, so the smaller lip lets the held face reach 5 pixels further
    // down.
    style.lip = held ? 3 : 8;  // a held pad sits lower
    PaintPanel(p, all, style);
    if (held)
        p.InnerGlowRoundRect(Inset(all, 4), radius - 4, std::min(w, h) * 0.18f,
                             WithAlpha(palette::White, 0.55f));
    const float mark = std::min(w, h) * 0.2f;
    PaintTeamMark(p, team, {10 + mark, 10 + mark}, mark * 1.2f, WithAlpha(palette::White, 0.9f));
    return p.ToSprite(team == kBlueTeam ? "PadBlue" : "PadRed");
}

engine::Sprite RingEffect(int diameter, float thickness) {
    Painter p(diameter, diameter);
    const float r = diameter * 0.5f;
    // The pixel left free at the rim keeps the soft edge from being cut off. A thickness beyond
    // the radius gives a full disc instead of a negative hole.
    p.FillRing({r, r}, r - 1, std::max(r - 1 - thickness, 0.f), palette::White);
    return p.ToSprite("RingEffect");
}

engine::Sprite RoundedSquareEffect(int size, float thickness) {
    Painter p(size, size);
    p.StrokeRoundRect({1, 1, size - 2.f, size - 2.f}, size * 0.2f, thickness, palette::White);
    return p.ToSprite("RoundedSquareEffect");
}

engine::Sprite FocusRing() {
    // Every band's corner has to end within the 40-pixel border or it would be stretched. The
    // innermost starts at 10 with radius 28 and so ends at 38.
    constexpr int kSide = 40, kSize = 2 * kSide + 2;
    constexpr float kRadius = 30;
    Painter p(kSize, kSize);
    // A soft gold halo outside, a dark outline so it reads on light cards, the gold ring, a highlight;
    // the middle stays clear so the button shows through.
    p.StrokeRoundRect({1, 1, kSize - 2.f, kSize - 2.f}, kRadius + 6, 6, WithAlpha(palette::Gold, 0.3f));
    p.StrokeRoundRect({5, 5, kSize - 10.f, kSize - 10.f}, kRadius + 2, 13, palette::Navy);
    p.StrokeRoundRect({8, 8, kSize - 16.f, kSize - 16.f}, kRadius, 7, palette::Gold);
    p.StrokeRoundRect({10, 10, kSize - 20.f, kSize - 20.f}, kRadius - 2, 2, WithAlpha(palette::White, 0.7f));
    return p.ToSprite("FocusRing", {kSide, kSide, kSide, kSide});
}

engine::Sprite RoundFocusRing(int diameter) {
    Painter p(diameter, diameter);
    const float r = diameter * 0.5f;
    const Vec2 c{r, r};
    // The same bands as the nine-sliced ring, from the outside in.
    p.FillRing(c, r - 1, r - 7, WithAlpha(palette::Gold, 0.3f));
    // Navy reaches 3 pixels past the gold on both sides. It ends 18 pixels in, so a diameter of 36
    // or less leaves no clear middle.
    p.FillRing(c, r - 5, r - 18, palette::Navy);
    p.FillRing(c, r - 8, r - 15, palette::Gold);
    p.FillRing(c, r - 10, r - 12, WithAlpha(palette::White, 0.7f));
    return p.ToSprite("RoundFocusRing");
}

engine::Sprite SoftGlow(int diameter) {
    Painter p(diameter, diameter);
    const float r = diameter * 0.5f;
    p.GlowCircle({r, r}, 0, r - 1, palette::White);
    return p.ToSprite("SoftGlow");
}

engine::Sprite Confetti(int w, int h, uint32_t seed) {
    Painter p(w, h);
    static constexpr std::array<Color, 6> kColors = {palette::Red,      palette::Blue,      palette::Gold,
                                                     palette::RedLight, palette::BlueLight, palette::White};
    Lcg rng{seed * 2654435761u + 12345u};
    // A full 640 x 1136 screen gets 330 pieces; a 100 x 100 picture would get 4 and is raised to
    // 8.
    const int pieces = std::max(8, w * h / 2200);
    for (int i = 0; i < pieces; ++i) {
        // Braces fix the order of the two draws, x before y. The picture depends on the whole
        // sequence of draws, so adding or moving one changes the pieces that follow.
        const Vec2 at{rng.Range(6, w - 6.f), rng.Range(6, h - 6.f)};
        // A draw of 0.5 gives index 3, RedLight.
        const Color c = kColors[static_cast<size_t>(rng.Next() * kColors.size()) % kColors.size()];
        if (rng.Next() < 0.3f) {
            p.FillCircle(at, rng.Range(3, 5.5f), c);
            continue;
        }
        // The strip is drawn around the origin, turned, then moved to its place. Half a turn
        // covers every look, since a strip is the same upside down. The reset afterwards matters
        // because the next piece may be a circle placed in picture coordinates.
        p.SetTransform(engine::Affine::Translate(at.x, at.y) * engine::Affine::Rotate(rng.Range(0, 180)));
        const float len = rng.Range(8, 14), wid = rng.Range(4, 6);
        p.FillRoundRect({-len * 0.5f, -wid * 0.5f, len, wid}, 1.5f, c);
        p.ResetTransform();
    }
    return p.ToSprite("Confetti");
}

}  // namespace art
