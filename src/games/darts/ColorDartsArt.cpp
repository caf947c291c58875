/*
 * Paints the pictures of a darts game in code: ring tiles, marks, darts, trails, launchers, the
 * centre target, hit effects and a help card. The sprite functions hand Cached a name and a
 * function that paints, with the name built from the arguments where there are any. Shapes are
 * laid down back to front, so the order of the fills decides what shows, and y grows downwards.
 * The help card reuses the tile colours and the dart painter at a smaller scale.
 */
#include "games/darts/ColorDartsArt.h"

#include <cmath>
#include <string>

#include "art/CommonArt.h"
#include "art/Palette.h"
#include "engine/render/Painter.h"
#include "games/darts/ColorDartsLayout.h"
#include "match/art/MatchArt.h"

namespace darts_art {

using art::Shade;
using art::WithAlpha;
using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using match_art::Cached;
namespace pal = art::palette;
namespace cd = color_darts;

namespace {

struct TileColors {
    Color outline, top, bottom;
};

// Any negative owner means a tile nobody holds; other values are passed on as team numbers.
TileColors ColorsOf(int owner) {
    if (owner < 0) return {pal::NeutralLine, pal::White, pal::Neutral};
    return {art::TeamDark(owner), art::TeamLight(owner), art::TeamColor(owner)};
}

// One tile as a band of a ring around `centre`, `halfDeg` either side of straight up, between the two
// radii; its face a gradient from the outer edge in.
void TileShape(Painter& p, Vec2 centre, float outer, float inner, float halfDeg, int owner) {
    const TileColors c = ColorsOf(owner);
    // Taken off both sides, so neighbouring tiles stand 0.7 degrees apart.
    const float gapDeg = 0.35f;
    const auto rim =
        engine::Shapes::RingSegment(centre, outer, inner, -halfDeg + gapDeg, halfDeg - gapDeg, 8);
    p.FillPolygon(rim, c.outline);
    const float in = 3;
    // Turns the 3 pixel inset into degrees at the band's middle radius (57.2958 degrees to a
    // radian), so the outline is about as wide at the sides as along the arcs. At a middle radius
    // of 172 it is about 1 degree.
    const float inDeg = in / ((outer + inner) * 0.5f) * 57.2958f;
    const auto face = engine::Shapes::RingSegment(centre, outer - in, inner + in, -halfDeg + gapDeg + inDeg,
                                                  halfDeg - gapDeg - inDeg, 8);
    // The band sits straight above the centre, so these two heights are its outer and inner edges
    // at the middle.
    p.FillPolygon(face, Paint::Vertical(c.top, c.bottom, centre.y - outer, centre.y - inner));
    // A strip 10 pixels deep, starting 2 pixels inside the face and drawn in twice as far at the
    // sides, so it stays clear of the outline.
    const auto shine =
        engine::Shapes::RingSegment(centre, outer - in - 2, outer - in - 12, -halfDeg + gapDeg + 2 * inDeg,
                                    halfDeg - gapDeg - 2 * inDeg, 8);
    p.FillPolygon(shine, Color{1, 1, 1, owner < 0 ? 0.5f : 0.28f});
}

// Draws a dart pointing up around `c`. It reaches 1.45 r above and 1.42 r below that point, which
// DartSize has to leave room for.
void PaintDart(Painter& p, Vec2 c, float r, int team) {
    const Color base = art::TeamColor(team), dark = art::TeamDark(team), light = art::TeamLight(team);
    const float body = r * 0.78f;
    // Fins behind the body, the tip ahead of it.
    const std::array<Vec2, 3> finL{Vec2{c.x - body * 0.35f, c.y + body * 0.4f},
                                   Vec2{c.x - body * 1.05f, c.y + r * 1.42f},
                                   Vec2{c.x - body * 0.1f, c.y + r * 1.1f}};
    const std::array<Vec2, 3> finR{Vec2{c.x + body * 0.35f, c.y + body * 0.4f},
                                   Vec2{c.x + body * 1.05f, c.y + r * 1.42f},
                                   Vec2{c.x + body * 0.1f, c.y + r * 1.1f}};
    p.FillPolygon(finL, dark);
    p.FillPolygon(finR, dark);
    // The base corners lie about 0.8 of the body's radius from its centre, so the body circle
    // painted later covers the joint.
    const std::array<Vec2, 3> tipOutline{Vec2{c.x, c.y - r * 1.45f},
                                         Vec2{c.x - body * 0.62f, c.y - body * 0.5f},
                                         Vec2{c.x + body * 0.62f, c.y - body * 0.5f}};
    p.FillPolygon(tipOutline, pal::NeutralLine);
    // Narrows the inner tip so that the outline shows along both slanted sides.
    const float k = 0.8f;
    const std::array<Vec2, 3> tip{Vec2{c.x, c.y - r * 1.45f + 3},
                                  Vec2{c.x - body * 0.62f * k, c.y - body * 0.52f},
                                  Vec2{c.x + body * 0.62f * k, c.y - body * 0.52f}};
    p.FillPolygon(tip, Paint::Vertical(pal::White, pal::Neutral, c.y - r * 1.45f, c.y - body * 0.5f));
    // At least 2 pixels, so small darts keep a visible rim: r 14 would give 1.1, while r 40 gives
    // 3.2.
    const float ow = std::max(2.f, r * 0.08f);
    p.FillCircle(c, body, dark);
    p.FillCircle(c, body - ow, Paint::Vertical(light, base, c.y - body, c.y + body));
    p.FillEllipse({c.x, c.y - body * 0.45f}, {body * 0.55f, body * 0.25f}, Color{1, 1, 1, 0.3f});
    art::PaintTeamMark(p, team, {c.x, c.y + body * 0.08f}, body * 0.95f, pal::White);
}

}  // namespace

engine::Sprite Tile(int owner) {
    // The owner is negative or one of the two team numbers: anything else than 1 that isn't
    // negative gets the red name.
    const std::string name = owner < 0 ? "darts_tile" : (owner == 1 ? "darts_tile_blue" : "darts_tile_red");
    return Cached(name, [&] {
        Painter p(kTileImageW, kTileImageH);
        // The ring's centre is put below the picture's middle by the ring's middle radius, which
        // brings the band itself to the middle of the picture.
        const Vec2 centre{kTileImageW * 0.5f, kTileImageH * 0.5f + cd::kRingMidRadius};
        TileShape(p, centre, cd::kRingOuterRadius - 1, cd::kRingInnerRadius + 1, cd::kTileDegrees * 0.5f,
                  owner);
        return p.ToSprite(name);
    });
}

engine::Sprite TileMark(int team) {
    const std::string name = team == 1 ? "darts_mark_blue" : "darts_mark_red";
    return Cached(name, [&] {
        const float s = kTileMarkSize;
        Painter p(kTileMarkSize, kTileMarkSize);
        const Vec2 c{s * 0.5f, s * 0.5f};
        p.GlowCircle(c, s * 0.18f, s * 0.3f, WithAlpha(pal::White, 0.55f));
        // The larger dark mark goes under the white one and shows around it as an outline.
        art::PaintTeamMark(p, team, c, s * 0.62f, art::TeamDark(team));
        art::PaintTeamMark(p, team, c, s * 0.46f, pal::White);
        return p.ToSprite(name);
    });
}

// Leaves room for the fins and tip of PaintDart: radius 20 gives 46 by 60, and the tip needs 29 of
// the 30 pixels above the middle. Both sides are rounded, so the casts to int in Dart cut nothing
// off.
engine::Vec2 DartSize(float radius) { return {std::round(radius * 2.3f), std::round(radius * 3.0f)}; }

engine::Sprite Dart(int team, float radius) {
    const std::string name = std::string("darts_dart_") + (team == 1 ? "blue_" : "red_") +
                             std::to_string(static_cast<int>(radius));
    return Cached(name, [&] {
        const Vec2 size = DartSize(radius);
        Painter p(static_cast<int>(size.x), static_cast<int>(size.y));
        PaintDart(p, {size.x * 0.5f, size.y * 0.5f}, radius, team);
        return p.ToSprite(name);
    });
}

engine::Sprite Trail(int team) {
    const std::string name = team == 1 ? "darts_trail_blue" : "darts_trail_red";
    return Cached(name, [&] {
        Painter p(32, 96);
        const Color light = art::TeamLight(team);
        // Strongest at the top and clear at the bottom, to trail behind a dart that points up. The
        // white core shares the middle line at x 16 and fades out sooner, at 74 instead of 94.
        p.FillRoundRect({6, 2, 20, 92}, 10,
                        Paint::Vertical(WithAlpha(light, 0.85f), WithAlpha(light, 0), 2, 94));
        p.FillRoundRect({12, 4, 8, 70}, 4,
                        Paint::Vertical(WithAlpha(pal::White, 0.9f), WithAlpha(pal::White, 0), 4, 74));
        return p.ToSprite(name);
    });
}

engine::Sprite LauncherBase(int team) {
    const std::string name = team == 1 ? "darts_base_blue" : "darts_base_red";
    return Cached(name, [&] {
        Painter p(128, 128);
        const Vec2 c{64, 64};
        p.GlowCircle(c, 50, 10, WithAlpha(art::TeamColor(team), 0.35f));
        // The dark disc that follows is 6 pixels smaller, which leaves this one showing as a rim
        // in the team's colour.
        p.FillCircle(c, 56, art::TeamDark(team));
        p.FillCircle(c, 50, Color::Hex(0x141A33));
        p.FillRing(c, 44, 38, WithAlpha(art::TeamLight(team), 0.5f));
        return p.ToSprite(name);
    });
}

engine::Sprite CenterTarget() {
    return Cached("darts_center", [] {
        const float s = kCenterImage;
        Painter p(kCenterImage, kCenterImage);
        const Vec2 c{s * 0.5f, s * 0.5f};
        // Stops 1 pixel short of the picture's edge; the lighter disc on top leaves 5 pixels of it
        // as a border.
        p.FillCircle(c, s * 0.5f - 1, Color::Hex(0x141A33));
        p.FillCircle(c, s * 0.5f - 6, Color::Hex(0x2E3A66));
        p.FillRing(c, s * 0.4f, s * 0.4f - 8, WithAlpha(pal::Neutral, 0.55f));
        p.FillRing(c, s * 0.27f, s * 0.27f - 8, WithAlpha(pal::Neutral, 0.55f));
        // The target the launchers fly at.
        p.GlowCircle(c, s * 0.12f, 14, WithAlpha(pal::Gold, 0.5f));
        // The brighter disc above it is 4 pixels smaller, so this shade remains as the bullseye's
        // rim.
        p.FillCircle(c, s * 0.13f, Shade(pal::Gold, -0.35f));
        p.FillCircle(c, s * 0.13f - 4,
                     Paint::Vertical(Shade(pal::Gold, 0.35f), pal::Gold, c.y - s * 0.13f, c.y + s * 0.13f));
        p.FillCircle(c, s * 0.045f, pal::White);
        return p.ToSprite("darts_center");
    });
}

engine::Sprite HitFlash() {
    return Cached("darts_hit_flash", [] {
        Painter p(160, 160);
        p.GlowCircle({80, 80}, 16, 60, pal::White);
        auto star = engine::Shapes::Star({80, 80}, 40, 12, 4);
        p.FillPolygon(star, pal::White);
        return p.ToSprite("darts_hit_flash");
    });
}

engine::Sprite HitRing() {
    return Cached("darts_hit_ring", [] { return art::RingEffect(200, 10); });
}

engine::Sprite HowToPlay() {
    return Cached("darts_howto", [] {
        Painter p(280, 280);
        p.FillRoundRect({0, 0, 280, 280}, 30, Color::Hex(0x141A33));
        const Vec2 c{140, 140};
        // A small ring: a Red band at the bottom, a Blue band at the top, the rest still open.
        for (int i = 0; i < cd::kTileCount; ++i) {
            const float deg = static_cast<float>(i) * cd::kTileDegrees;  // clockwise from up
            int owner = -1;
            if (i >= 12 && i <= 17) owner = art::kRedTeam;
            // Tile 0 is straight up, so the band at the top runs across the end of the numbering
            // and needs both conditions.
            if (i <= 2 || i >= 27) owner = art::kBlueTeam;
            const TileColors col = ColorsOf(owner);
            // Each tile gives up 0.6 degrees on either side, leaving gaps of 1.2 between
            // neighbours.
            const float half = cd::kTileDegrees * 0.5f - 0.6f;
            p.FillPolygon(engine::Shapes::RingSegment(c, 100, 66, deg - half, deg + half, 6), col.outline);
            // Inset by 3 pixels along the arcs and 1.2 degrees at the sides, which is about 1.7
            // pixels at the middle radius of 83.
            p.FillPolygon(engine::Shapes::RingSegment(c, 97, 69, deg - half + 1.2f, deg + half - 1.2f, 6),
                          col.bottom);
        }
        p.FillCircle(c, 22, Shade(pal::Gold, -0.35f));
        p.FillCircle(c, 18, pal::Gold);
        // Red's dart flying in from its edge, with its trail.
        p.FillRoundRect(
            {132, 206, 16, 56}, 8,
            Paint::Vertical(WithAlpha(pal::RedLight, 0.8f), WithAlpha(pal::RedLight, 0), 206, 262));
        // Painted after the trail, whose top edge lies at the dart's centre, so the body hides
        // that edge.
        PaintDart(p, {140, 206}, 17, art::kRedTeam);
        // Blue's launcher waiting at the top.
        p.SetTransform(engine::Affine::Translate(140, 30) * engine::Affine::Rotate(180) *
                       engine::Affine::Translate(-140, -30));
        PaintDart(p, {140, 30}, 14, art::kBlueTeam);
        // Without this the ring below would be turned too, from (236, 246) to (44, -186), outside
        // the picture.
        p.ResetTransform();
        // The tap that fires it.
        p.FillRing({236, 246}, 16, 10, pal::Gold);
        return p.ToSprite("darts_howto");
    });
}

}  // namespace darts_art
