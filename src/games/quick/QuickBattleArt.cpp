/*
 * Paints the Quick Battle pictures from simple vector shapes. Each public function hands Cached a
 * name and a painting lambda, which draws on a Painter of the picture's size and turns it into a
 * sprite. The name identifies the picture, so anything that changes the drawing, such as team or
 * lean, has to be part of it. The mitt, star and bomb painters are shared by the single sprites
 * and the how-to-play picture. Y grows downwards, and later shapes cover earlier ones, so the
 * order of the calls matters: outlines come first, shine and marks last.
 */
#include "games/quick/QuickBattleArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/CommonArt.h"
#include "art/Palette.h"
#include "engine/render/Painter.h"
#include "match/art/MatchArt.h"

namespace quick_art {

namespace pal = art::palette;
using engine::Affine;
using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using match_art::Cached;

namespace {

constexpr Color kBombBody = Color::Hex(0x2A2E3D);
constexpr Color kBombOutline = Color::Hex(0x0E1020);
constexpr Color kFlame = Color::Hex(0xFF8A3D);
constexpr Color kStarOutline = Color::Hex(0xC98A12);

// Shapes given upright about `centre` are turned clockwise on the picture by `degrees` and scaled.
void TurnAbout(Painter& p, Vec2 centre, float degrees, float scale) {
    // Read from right to left: the centre moves to the origin, the shape is scaled and turned
    // there, and then it moves back. The centre itself therefore stays where it was.
    p.SetTransform(Affine::Translate(centre.x, centre.y) * Affine::Rotate(degrees) *
                   Affine::Scale(scale, scale) * Affine::Translate(-centre.x, -centre.y));
}

// The mitt in a 150 x 150 frame, fingers up, palm centred at (75, 75). `grow` widens every shape, for
// the outline drawn underneath.
void MittShapes(Painter& p, float grow, const Paint& palm, const Paint& thumb, const Paint& cuff) {
    // Each rectangle moves out by `grow` on all sides, and its corner radius grows as much, which
    // keeps the rim even. With 4, the 64 x 26 cuff at (40, 120) becomes 72 x 34 at (36, 116).
    p.FillRoundRect({72 - 32 - grow, 120 - grow, 64 + 2 * grow, 26 + 2 * grow}, 9 + grow, cuff);
    // The thumb sticks out to the left, a little turned.
    std::vector<Vec2> thumbShape;
    // An ellipse of 24 points, turned by -30 degrees and moved to (40, 86). For example, with no
    // growth, k = 18 gives (0, -25), which lands near (27.5, 64), so the tip leans left.
    for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) / 24.f * 6.2831853f;
        const float rx = 15 + grow, ry = 25 + grow;
        const float x = std::cos(a) * rx, y = std::sin(a) * ry;
        const float t = -30 * engine::kDegToRad;
        thumbShape.push_back(
            {40 + x * std::cos(t) - y * std::sin(t), 86 + x * std::sin(t) + y * std::cos(t)});
    }
    p.FillPolygon(thumbShape, thumb);
    // The palm comes last to cover the inner side of the thumb and the top 6 pixels of the cuff.
    p.FillRoundRect({40 - grow, 22 - grow, 70 + 2 * grow, 104 + 2 * grow}, 34 + grow, palm);
}

void PaintMitt(Painter& p, int team) {
    const Color base = art::TeamColor(team);
    const Color dark = art::TeamDark(team);
    const Color light = art::TeamLight(team);
    // The whole mitt is painted twice, first grown by 4 in the dark colours and then at its own
    // size on top, which leaves a 4 pixel outline.
    MittShapes(p, 4, dark, dark, pal::NeutralLine);
    // The gradient runs over the palm's own height, 22 to 126, and the cuff's below runs from 120
    // to 146. Move these numbers together with the shapes in MittShapes.
    const Paint body = Paint::Vertical(light, base, 22, 126);
    MittShapes(p, 0, body, body, Paint::Vertical(pal::White, pal::Neutral, 120, 146));
    // Finger grooves and a soft shine across the knuckles.
    p.Line({62, 26}, {62, 50}, 3, art::WithAlpha(dark, 0.7f));
    p.Line({76, 24}, {76, 50}, 3, art::WithAlpha(dark, 0.7f));
    p.Line({90, 26}, {90, 50}, 3, art::WithAlpha(dark, 0.7f));
    p.FillEllipse({70, 40}, {20, 9}, Color{1, 1, 1, 0.28f});
    // (72, 133) is the middle of the cuff, 40 + 32 and 120 + 13.
    art::PaintTeamMark(p, team, {72, 133}, 18, art::TeamDark(team));
}

void PaintStar(Painter& p, Vec2 c, float r) {
    p.GlowCircle(c, r * 0.55f, r * 0.45f, art::WithAlpha(pal::Gold, 0.55f));
    p.FillPolygon(engine::Shapes::Star(c, r, r * 0.5f, 5), kStarOutline);
    // The face is 6 pixels smaller than the outline star whatever the size, so `r` has to stay
    // well above 6. At 44 the face's radii are 38 and 19.
    p.FillPolygon(engine::Shapes::Star({c.x, c.y + 1}, r - 6, (r - 6) * 0.5f, 5),
                  Paint::Vertical(Color::Hex(0xFFE48A), pal::Gold, c.y - r, c.y + r));
    p.FillEllipse({c.x - r * 0.12f, c.y - r * 0.22f}, {r * 0.18f, r * 0.1f}, Color{1, 1, 1, 0.55f});
}

void PaintBomb(Painter& p, Vec2 c, float r) {
    // Body low in the frame, fuse and spark above it to the right.
    const Vec2 body{c.x - r * 0.08f, c.y + r * 0.14f};
    // The body scales with `r`, but its rim, the cap, the fuse and the spark keep fixed pixel
    // sizes, so they look heavier on a small bomb. At r = 46 the body's radius is 32.2, at r = 30
    // it is 21.
    const float br = r * 0.7f;
    p.GlowCircle(body, br, r * 0.25f, Color{1.f, 0.35f, 0.25f, 0.45f});
    p.FillCircle(body, br, kBombOutline);
    p.FillCircle(body, br - 4, Paint::Vertical(Color::Hex(0x4A5068), kBombBody, body.y - br, body.y + br));
    p.FillEllipse({body.x - br * 0.35f, body.y - br * 0.4f}, {br * 0.28f, br * 0.16f}, Color{1, 1, 1, 0.45f});
    // About 0.83 of the body's radius from its centre, so the cap straddles the edge and the fuse
    // starts outside the dark body.
    const Vec2 cap{body.x + br * 0.55f, body.y - br * 0.62f};
    p.FillRoundRect({cap.x - 9, cap.y - 8, 18, 16}, 4, kBombOutline);
    const std::vector<Vec2> fuse{cap, {cap.x + 8, cap.y - 10}, {cap.x + 16, cap.y - 12}};
    p.Polyline(fuse, 4, false, Color::Hex(0xD9C29A));
    const Vec2 spark{cap.x + 18, cap.y - 14};
    p.GlowCircle(spark, 4, 10, art::WithAlpha(kFlame, 0.9f));
    p.FillPolygon(engine::Shapes::Star(spark, 10, 4, 6), kFlame);
    p.FillCircle(spark, 3.5f, Color::Hex(0xFFF3B0));
}

}  // namespace

engine::Sprite Hand(int team, float leanDegrees) {
    // The lean enters the name in whole degrees: 12.2 and 12.4 both end in "12" and share one
    // picture. Leans that need their own pictures must round to different degrees.
    const std::string name = std::string("quick_hand_") + (team == art::kBlueTeam ? "blue_" : "red_") +
                             std::to_string(static_cast<int>(std::lround(leanDegrees)));
    return Cached(name, [&] {
        Painter p(kHandImage, kHandImage);
        // A little smaller than the frame, so the cuff of a leaning mitt stays inside it.
        TurnAbout(p, {75, 75}, leanDegrees, 0.92f);
        // Unturned and unscaled, the outlined cuff would end at y = 150, right on the frame's
        // edge; at 0.92 it ends at 75 + 75 * 0.92 = 144.
        PaintMitt(p, team);
        return p.ToSprite(name);
    });
}

engine::Sprite Star() {
    return Cached("quick_star", [] {
        Painter p(kItemImage, kItemImage);
        // A radius of 44 about (48, 50) keeps the points between 4 and 94, inside the 96 pixel
        // frame.
        PaintStar(p, {48, 50}, 44);
        return p.ToSprite("quick_star");
    });
}

engine::Sprite Bomb() {
    return Cached("quick_bomb", [] {
        Painter p(kItemImage, kItemImage);
        PaintBomb(p, {48, 48}, 46);
        return p.ToSprite("quick_bomb");
    });
}

engine::Sprite MarkBadge(bool good) {
    const std::string name = good ? "quick_mark_plus" : "quick_mark_minus";
    return Cached(name, [&] {
        Painter p(kMarkImage, kMarkImage);
        const Vec2 c{50, 50};
        // Both badges lay a smaller star over one of radius 48, which leaves a rim and stays 2
        // pixels inside the 100 pixel frame.
        if (good) {
            p.GlowCircle(c, 30, 18, art::WithAlpha(pal::Gold, 0.6f));
            p.FillPolygon(engine::Shapes::Star(c, 48, 36, 12), kStarOutline);
            p.FillPolygon(engine::Shapes::Star(c, 44, 33, 12),
                          Paint::Vertical(Color::Hex(0xFFE48A), pal::Gold, 6, 94));
        } else {
            p.FillPolygon(engine::Shapes::Star(c, 48, 38, 9, 10), Color::Hex(0xFF8A80));
            p.FillPolygon(engine::Shapes::Star(c, 43, 34, 9, 10),
                          Paint::Vertical(Color::Hex(0x4A3550), kBombBody, 6, 94));
        }
        return p.ToSprite(name);
    });
}

engine::Sprite DropMat() {
    return Cached("quick_drop_mat", [] {
        Painter p(300, 300);
        p.FillCircle({150, 150}, 146, Color::Hex(0x2E3A66));
        p.FillRing({150, 150}, 146, 140, Color::Hex(0x56628C));
        // A dashed inner ring marks where the items land.
        for (int k = 0; k < 24; ++k) {
            // 24 steps of 15 degrees close the circle. Each dash takes 8 and leaves a gap of 7,
            // also between the last, ending at 353, and the first.
            const float a0 = static_cast<float>(k) * 15.f;
            p.FillPolygon(engine::Shapes::RingSegment({150, 150}, 112, 106, a0, a0 + 8, 4),
                          Color{1, 1, 1, 0.18f});
        }
        p.GlowCircle({150, 150}, 40, 70, Color{1, 1, 1, 0.06f});
        return p.ToSprite("quick_drop_mat");
    });
}

engine::Sprite DropGlow() {
    return Cached("quick_drop_glow", [] {
        Painter p(240, 240);
        p.GlowCircle({120, 120}, 50, 70, art::WithAlpha(pal::Gold, 0.5f));
        return p.ToSprite("quick_drop_glow");
    });
}

engine::Sprite HowToPlay() {
    return Cached("quick_howto", [] {
        Painter p(280, 280);
        p.FillRoundRect({0, 0, 280, 280}, 30, Color::Hex(0x141A33));
        p.FillCircle({140, 140}, 62, Color::Hex(0x2E3A66));
        PaintStar(p, {140, 142}, 34);
        // Red's mitt reaches up from the bottom, Blue's down from the top.
        p.SetTransform(Affine::Translate(118, 226) * Affine::Rotate(20) * Affine::Scale(0.6f, 0.6f) *
                       Affine::Translate(-75, -75));
        PaintMitt(p, art::kRedTeam);
        // Blue's mitt is Red's turned half a circle about the picture's centre: 280 - 118 = 162,
        // 280 - 226 = 54, and 20 + 180 = 200. Change both together to keep the symmetry.
        p.SetTransform(Affine::Translate(162, 54) * Affine::Rotate(200) * Affine::Scale(0.6f, 0.6f) *
                       Affine::Translate(-75, -75));
        PaintMitt(p, art::kBlueTeam);
        // A bomb to keep away from, crossed out.
        p.ResetTransform();
        // Needs the transform reset just before, or the bomb would be drawn through Blue's turned
        // and shrunken frame.
        PaintBomb(p, {232, 236}, 30);
        // The stroke's midpoint is (232, 236), the centre given to the bomb, so the two move
        // together.
        p.Line({208, 212}, {256, 260}, 6, Color::Hex(0xFF5A5A));
        // Arrows: a tap sends the hand in.
        p.FillPolygon(engine::Shapes::Chevron({60, 200}, 30, 16, 7), pal::Gold);
        p.FillPolygon(engine::Shapes::Chevron({60, 222}, 30, 16, 7), art::WithAlpha(pal::Gold, 0.6f));
        return p.ToSprite("quick_howto");
    });
}

}  // namespace quick_art
