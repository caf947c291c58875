/*
 * Paints the pictures of the Race game: the table with its track, the cars, the effect pieces and
 * the how-to-play card. The table painters take their places from race_track and race_layout in
 * world units and turn them into picture pixels with Px and Len, so the picture follows the
 * layout. The other pictures use fixed pixel coordinates. Pixel y grows downwards, and later
 * shapes cover earlier ones, so the order of the calls matters throughout. Finished sprites are
 * kept under a name, which has to be different for each picture.
 */
#include "games/race/RaceArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/CommonArt.h"
#include "engine/render/Painter.h"
#include "games/race/RaceLayout.h"
#include "games/race/RaceTrack.h"
#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"
#include "match/hold_steering/PieceNumberArt.h"
#include "match/hold_steering/TableArt.h"

namespace race_art {

namespace mp = match_palette;
using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Rect;
using engine::Vec2;
using match_art::Cached;
using table_art::FeltTable;
using table_art::Len;
using table_art::Px;

namespace {

constexpr Color kAsphaltTop = Color::Hex(0x4B5475);
constexpr Color kAsphaltBottom = Color::Hex(0x3B4362);
constexpr Color kGrassLight = Color::Hex(0x5CC26A);
constexpr Color kGrass = Color::Hex(0x3F9E4E);
constexpr Color kBoost = Color::Hex(0xFF9F2E);
constexpr Color kSpin = Color::Hex(0x9B63E0);

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A stadium (a round rectangle whose ends are half circles) of half width `r` around the track centre.
Rect Stadium(float r, float grow = 0) {
    // `r` is in world units and `grow` in pixels, added on every side. If the curve centres lay at
    // 0.5, r = 1 would give a shape 2 wide and 3 tall with its corner at (-1, 1.5). Callers must
    // pass Len(r) + grow as the corner radius, or the ends stop being half circles.
    const Vec2 topLeft = Px({-r, race_track::kCurveCentreY + r});
    return {topLeft.x - grow, topLeft.y - grow, Len(2 * r) + 2 * grow,
            Len(2 * (race_track::kCurveCentreY + r)) + 2 * grow};
}

void PaintTrack(Painter& p) {
    using namespace race_track;
    // The outer wall, the asphalt and the infield with its kerb.
    const Rect outer = Stadium(kOuterRadius);
    // From the outside in, each fill covering the middle of the last: shadow, a 3 pixel outline
    // (12 down to 9), a 9 pixel wall, then asphalt over the whole inside. The infield later covers
    // the centre and leaves the lane.
    p.GlowRoundRect(Stadium(kOuterRadius, 12), Len(kOuterRadius) + 12, 14, Color{0, 0, 0, 0.35f});
    p.FillRoundRect(Stadium(kOuterRadius, 12), Len(kOuterRadius) + 12, mp::kNeutralOutline);
    p.FillRoundRect(Stadium(kOuterRadius, 9), Len(kOuterRadius) + 9,
                    Paint::Vertical(mp::kWhite, mp::kNeutral, outer.y, outer.y + outer.height));
    p.FillRoundRect(outer, Len(kOuterRadius),
                    Paint::Vertical(kAsphaltTop, kAsphaltBottom, outer.y, outer.y + outer.height));

    // Dashes down the middle of the lane.
    const Loop mid(kMidRadius);
    // Distances along the loop in world units: dashes of 0.16 with gaps of 0.2.
    for (float s = 0.1f; s < mid.Length(); s += 0.36f)
        p.Line(Px(mid.PointAt(s)), Px(mid.PointAt(s + 0.16f)), 3, Color{1, 1, 1, 0.16f});

    const Rect infield = Stadium(kInnerRadius);
    // Same layering as the wall: a 3 pixel outline, a 6 pixel white kerb, then the grass.
    p.FillRoundRect(Stadium(kInnerRadius, 9), Len(kInnerRadius) + 9, mp::kNeutralOutline);
    p.FillRoundRect(Stadium(kInnerRadius, 6), Len(kInnerRadius) + 6, mp::kWhite);
    p.FillRoundRect(infield, Len(kInnerRadius),
                    Paint::Vertical(kGrassLight, kGrass, infield.y, infield.y + infield.height));
    // A negative grow shrinks the shape, so this darker patch leaves a lighter border of grass 16
    // pixels wide.
    p.FillRoundRect(Stadium(kInnerRadius, -16), Len(kInnerRadius) - 16, WithAlpha(kGrass, 0.45f));

    // A big arrow on the grass shows which way round the cars go.
    const Loop arrow(0.62f);
    std::vector<Vec2> pts;
    // The shaft starts 0.2 along the loop and stops 0.9 before its end. The head reaches 0.34
    // further, which leaves 0.2 + 0.9 - 0.34 = 0.76 open between tip and tail, so the arrow
    // doesn't close into a ring.
    const float from = 0.2f, to = arrow.Length() - 0.9f;
    for (float s = from; s <= to; s += 0.08f) pts.push_back(Px(arrow.PointAt(s)));
    p.Polyline(pts, 14, false, Color{1, 1, 1, 0.22f});
    const Vec2 tip = Px(arrow.PointAt(to + 0.34f));
    const Vec2 base = Px(arrow.PointAt(to));
    // The head is built from its own direction and the normal to it, so it stays a symmetric
    // triangle, 44 pixels across the base, wherever on the loop it ends.
    const Vec2 d = (tip - base).Normalized();
    const Vec2 n{-d.y, d.x};
    const std::vector<Vec2> head{tip, base + n * 22, base - n * 22};
    p.FillPolygon(head, Color{1, 1, 1, 0.22f});
}

void PaintFinishLine(Painter& p) {
    using namespace race_layout;
    // Only the inner end's y is used, so the gate has to be level, with its outer end to the right
    // of the inner one for a positive square width.
    const Vec2 a = Px(kGoalGate.inner), b = Px(kGoalGate.outer);
    // Two rows of 8 pixels centred on the gate: for a gate at y = 200 they cover 192 to 208.
    const float y = a.y - 8;
    const int cols = 11;
    const float w = (b.x - a.x) / cols;
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < cols; ++c)
            p.FillRect({a.x + w * static_cast<float>(c), y + 8.f * static_cast<float>(row), w, 8},
                       (c + row) % 2 ? Color::Hex(0x20243A) : mp::kWhite);
}

// Draws a bracket behind each start slot, open towards the top of the picture, where the noses
// point.
void PaintGrid(Painter& p) {
    for (const race_layout::StartSlot& slot : race_layout::kStartSlots) {
        const Vec2 c = Px(slot.position);
        // Sized around kCarSize: a car centred on the slot reaches 0.12 sideways and 0.195 back,
        // so the bracket clears it by 0.03 and 0.045. A larger car needs larger values here.
        const float hw = Len(0.15f), back = Len(0.24f), side = Len(0.14f);
        const std::vector<Vec2> bracket{{c.x - hw, c.y + back - side},
                                        {c.x - hw, c.y + back},
                                        {c.x + hw, c.y + back},
                                        {c.x + hw, c.y + back - side}};
        p.Polyline(bracket, 3, false, Color{1, 1, 1, 0.55f});
    }
}

void PaintBoostPad(Painter& p) {
    using namespace race_layout;
    const Vec2 c = Px(kBoostCentre);
    const Rect r{c.x - Len(kBoostSize.x) / 2, c.y - Len(kBoostSize.y) / 2, Len(kBoostSize.x),
                 Len(kBoostSize.y)};
    // Glow, dark rim, then a lighter face inset by 3 pixels, so the rim stays visible all round;
    // the spin pad is built the same way.
    p.GlowRoundRect(r, 10, 8, WithAlpha(kBoost, 0.6f));
    p.FillRoundRect(r, 10, art::Shade(kBoost, -0.3f));
    p.FillRoundRect({r.x + 3, r.y + 3, r.width - 6, r.height - 6}, 8,
                    Paint::Vertical(art::Shade(kBoost, 0.25f), kBoost, r.y, r.y + r.height));
    // Chevrons point the way the cars go there (down the left straight).
    for (int k = 0; k < 2; ++k) {
        // The centres lie at c.y - 8 and c.y + 10, which keeps the pair almost in the middle of
        // the pad.
        auto chevron = engine::Shapes::Chevron({c.x, c.y - 8 + 18.f * static_cast<float>(k)}, 28, 14, 6, 180);
        p.FillPolygon(chevron, mp::kWhite);
    }
}

void PaintSpinPad(Painter& p) {
    using namespace race_layout;
    const Vec2 c = Px(kSpinCentre);
    const float r = Len(kSpinRadius);
    p.GlowCircle(c, r, 8, WithAlpha(kSpin, 0.6f));
    p.FillCircle(c, r, art::Shade(kSpin, -0.3f));
    p.FillCircle(c, r - 3, Paint::Vertical(art::Shade(kSpin, 0.25f), kSpin, c.y - r, c.y + r));
    std::vector<Vec2> swirl;
    // A spiral of 1.3 turns (2.6 times pi). Its radius grows evenly with the angle from 2 to r -
    // 4, so it ends just inside the pad's edge; r has to be well above 6 for it to open outwards.
    for (float t = 0; t <= 2.6f * 3.14159f; t += 0.15f) {
        const float rr = 2 + (r - 6) * t / (2.6f * 3.14159f);
        swirl.push_back({c.x + rr * std::cos(t), c.y + rr * std::sin(t)});
    }
    p.Polyline(swirl, 3, false, mp::kWhite);
}

}  // namespace

engine::Sprite Table() {
    return FeltTable("race_table", [](Painter& p) {
        // The track goes first because its fills would cover everything else. The finish line
        // follows the grid, so it stays whole where a bracket touches it.
        PaintTrack(p);
        PaintGrid(p);
        PaintFinishLine(p);
        PaintBoostPad(p);
        PaintSpinPad(p);
    });
}

engine::Sprite Car(int team, int number) {
    // Team and number both belong in the name; without either, different cars would share one
    // cached picture.
    const std::string name = "race_car_" + std::to_string(team) + "_" + std::to_string(number);
    return Cached(name, [&] {
        Painter p(60, 96);
        const Color dark = mp::TeamDark(team);
        // The shadow sits slightly right of and below the centre. Its lower edge, 52 + 44 = 96,
        // just fits the picture, so a larger offset would be cut off.
        p.FillEllipse({31, 52}, {27, 44}, Color{0, 0, 0, 0.22f});
        // Wheels come before the body, which hides their inner part: the left ones span x 3 to 14
        // and the body starts at 8, so 5 pixels show on each side.
        for (float y : {16.f, 64.f}) {
            p.FillRoundRect({3, y, 11, 18}, 4, Color::Hex(0x1C2033));
            p.FillRoundRect({46, y, 11, 18}, 4, Color::Hex(0x1C2033));
        }
        p.FillRoundRect({8, 3, 44, 90}, 17, dark);
        p.FillRoundRect({11, 6, 38, 84}, 14,
                        Paint::Vertical(mp::TeamLight(team), mp::TeamColor(team), 6, 90));
        // The nose is the top of the picture: a bright bumper and the windscreen behind it.
        p.FillRoundRect({16, 8, 28, 6}, 3, Color{1, 1, 1, 0.45f});
        p.FillRoundRect({15, 20, 30, 14}, 5, Color::Hex(0x1B2340));
        p.FillRoundRect({18, 22, 12, 4}, 2, Color{1, 1, 1, 0.35f});
        // The number is painted twice in the same box, dark at 9 and then white at 5, so the dark
        // shows as an edge around the white. In the other order the dark would cover it.
        PaintPieceNumber(p, number, {19, 41, 22, 32}, 9, dark);
        PaintPieceNumber(p, number, {19, 41, 22, 32}, 5, mp::kWhite);
        art::PaintTeamMark(p, team, {30, 83}, 11, mp::kWhite);
        return p.ToSprite(name);
    });
}

engine::Sprite Spark() {
    return Cached("race_spark", [] {
        Painter p(32, 32);
        p.GlowCircle({16, 16}, 3, 9, Color{1, 1, 1, 0.7f});
        p.FillPolygon(engine::Shapes::Star({16, 16}, 14, 4, 4), mp::kWhite);
        return p.ToSprite("race_spark");
    });
}

engine::Sprite Ring() {
    return Cached("race_ring", [] { return art::RingEffect(64, 7); });
}

engine::Sprite Chip() {
    return Cached("race_chip", [] {
        Painter p(16, 10);
        p.FillRoundRect({0, 0, 16, 10}, 3, mp::kWhite);
        return p.ToSprite("race_chip");
    });
}

// This small track is drawn by hand and doesn't read race_track or race_layout, so changes to the
// real table have to be repeated here.
engine::Sprite HowToPlay() {
    return Cached("race_howto", [] {
        Painter p(280, 280);
        p.FillRoundRect({0, 0, 280, 280}, 30, Color::Hex(0x141A33));
        // A small track, a car on it and the two ways it turns.
        p.FillRoundRect({40, 30, 200, 220}, 100, mp::kNeutral);
        p.FillRoundRect({46, 36, 188, 208}, 94, kAsphaltTop);
        p.FillRoundRect({96, 86, 88, 108}, 44, mp::kWhite);
        p.FillRoundRect({100, 90, 80, 100}, 40, kGrass);
        // Five squares of 10 pixels cover x 184 to 234, exactly the lane between the infield's
        // white edge (96 + 88) and the end of the asphalt (46 + 188).
        for (int c = 0; c < 5; ++c)
            for (int row = 0; row < 2; ++row)
                p.FillRect(
                    {184.f + 10.f * static_cast<float>(c), 150.f + 5.f * static_cast<float>(row), 10, 5},
                    (c + row) % 2 ? Color::Hex(0x20243A) : mp::kWhite);
        // The car on the right straight, nose up; left (counter-clockwise) when let go, right when held.
        p.SetTransform(engine::Affine::Translate(209, 112) * engine::Affine::Scale(0.42f, 0.42f) *
                       engine::Affine::Translate(-30, -48));
        // Painted in the 60 by 96 coordinates of Car, with the same body and windscreen numbers,
        // so keep the two in step. The transform moves the car's centre (30, 48) to the origin,
        // scales it by 0.42 and puts it at (209, 112), the middle of the lane: the nose at y = 3
        // lands near y = 93.
        p.FillRoundRect({8, 3, 44, 90}, 17, mp::kRedDark);
        p.FillRoundRect({11, 6, 38, 84}, 14, Paint::Vertical(mp::kRedLight, mp::kRed, 6, 90));
        p.FillRoundRect({15, 20, 30, 14}, 5, Color::Hex(0x1B2340));
        // The arcs and the ring are given in plain picture pixels again, so the car's transform
        // must not carry over.
        p.ResetTransform();
        // Draws part of a circle of radius 26 around (cx, 84) with an arrowhead at its end. With y
        // downwards, negative angles lie above the centre. The step takes its sign from the
        // direction, so an arc can run either way.
        auto arc = [&](float cx, float from, float to, Color c) {
            std::vector<Vec2> pts;
            for (float a = from; (to > from) ? a <= to : a >= to; a += (to > from ? 0.1f : -0.1f))
                pts.push_back({cx + 26 * std::cos(a), 84 + 26 * std::sin(a)});
            p.Polyline(pts, 6, false, c);
            // The last two points give the direction of the head, so the angles must be far enough
            // apart for at least two steps of the loop.
            const Vec2 end = pts.back(), prev = pts[pts.size() - 2];
            const Vec2 d = (end - prev).Normalized();
            const Vec2 n{-d.y, d.x};
            const std::vector<Vec2> head{end + d * 12, end + n * 10, end - n * 10};
            p.FillPolygon(head, c);
        };
        // Both arcs start just above the car's nose: 183 + 26 cos(-0.3) is about 208 and 235 + 26
        // cos(-2.84) about 210, each at y near 76. Moving the car means moving both centres.
        arc(183, -0.3f, -2.4f, mp::kWhite);  // up and round to the left
        arc(235, -2.84f, -0.7f, mp::kGold);  // up and round to the right
        // Same gold as the right-hand arc and just above its end, near (255, 67), so the two read
        // together.
        p.FillRing({252, 44}, 12, 7, mp::kGold);
        return p.ToSprite("race_howto");
    });
}

}  // namespace race_art
