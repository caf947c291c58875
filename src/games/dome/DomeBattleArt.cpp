/*
 * Paints the table, paddles, balls and effects of the dome game and returns each as a sprite
 * through Cached, under a name that must differ for each variant. Most shapes start as dome_table
 * measures in world units with y up, and Px or kPixelsPerUnit turns them into pixels with y down.
 * Each end of the table is described as Red's and then turned for Blue. Later strokes cover
 * earlier ones, so the order of the painting calls decides which outlines, shadows and highlights
 * stay visible.
 */
#include "games/dome/DomeBattleArt.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "games/dome/DomeTable.h"
#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"

namespace dome_art {

namespace mp = match_palette;
using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using match_art::Cached;

namespace {

constexpr Color kFelt = Color::Hex(0x1E2A58);
constexpr Color kFeltEdge = Color::Hex(0x17204A);
constexpr Color kMouth = Color::Hex(0x0B0F22);
constexpr Color kRimDark = Color::Hex(0x141A33);
constexpr Color kSilverDark = Color::Hex(0x8E97AB);
constexpr Color kGoldLight = Color::Hex(0xFFF0A8);
constexpr Color kGoldDark = Color::Hex(0xE39B12);
constexpr Color kGoldLine = Color::Hex(0x7A4E00);

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Blends alpha along with the colour and does not clamp t: 0 gives a, 1 gives b, and 0.45 goes a
// little under halfway.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// World units to the table picture's pixels: the picture is centred on the table, y down.
Vec2 Px(Vec2 w) { return {320.f + w.x * kPixelsPerUnit, 396.f - w.y * kPixelsPerUnit}; }
// Keeps the order of the points, but the flip of y reverses the direction in which an outline
// winds.
std::vector<Vec2> Px(const std::vector<Vec2>& pts) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(Px(p));
    return out;
}

// The teams differ in shape as well as colour: a circle for team 1, a triangle for the other. At
// size 14 the circle's radius is 5.88 pixels.
void TeamMark(Painter& p, int team, Vec2 c, float size, Color color) {
    if (team == 1) {
        p.FillCircle(c, size * 0.42f, color);
    } else {
        auto tri = engine::Shapes::Triangle(c, size * 0.55f);
        p.FillPolygon(tri, color);
    }
}

// The mouth behind one end's paddles, from the goal line to the rounded end wall (Red's end given).
std::vector<Vec2> MouthOutline() {
    using namespace dome_table;
    const float w = kInnerHalfWidth, l = kInnerHalfLength, r = kEndCornerRadius;
    std::vector<Vec2> out;
    constexpr int kSteps = 12;
    // Samples a corner at 13 points, 7.5 degrees apart, and drops those above the goal line, so
    // the arc alone would stop a little short of the line.
    auto arc = [&](Vec2 centre, float from, float to) {
        for (int i = 0; i <= kSteps; ++i) {
            const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * engine::kDegToRad;
            const Vec2 q{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
            if (q.y <= kGoalLineY) out.push_back(q);
        }
    };
    // dy is the goal line's height from the corner centres, and dx is half the chord it cuts
    // through the corner circle. Were r 1 and dy -0.6, dx would be 0.8 and the left end would lie
    // 0.2 inside the wall. The max keeps the root real if the line misses the circle.
    const float dy = kGoalLineY - (-l + r);
    const float dx = std::sqrt(std::max(0.f, r * r - dy * dy));
    // The outline runs from the left crossing down round the left corner, across to the right
    // corner and up to the right crossing. Keep this order, or the polygon crosses itself.
    out.push_back({-w + r - dx, kGoalLineY});
    arc({-w + r, -l + r}, 180, 270);
    arc({w - r, -l + r}, 270, 360);
    out.push_back({w - r + dx, kGoalLineY});
    return out;
}

// A half turn about the table's centre, not a mirror image, so the winding is kept. The points
// come in by value and the caller's list stays as it was.
std::vector<Vec2> Turned(std::vector<Vec2> pts) {
    for (Vec2& p : pts) p = {-p.x, -p.y};
    return pts;
}

// Paints one end over the finished felt: first the glow, then the mouth with its lip and marks,
// then the posts on top.
void PaintEnd(Painter& p, int team) {
    using namespace dome_table;
    auto at = [team](Vec2 redPoint) { return AtEnd(team, redPoint); };
    // A glow of the defending team's colour over its end of the felt.
    const float glowFrom = Px(at({0, -1.2f})).y, glowTo = Px(at({0, kGoalLineY})).y;
    const Color tint = mp::TeamColor(team);
    // Blue's end is at the top of the picture, where the goal line has the smaller y, so the two
    // edges have to be sorted before they can make a rectangle with a positive height.
    const float top = std::min(glowFrom, glowTo), bottom = std::max(glowFrom, glowTo);
    // Tells which way the glow strengthens. Red's runs from alpha 0 at y 516, which is world -1.2,
    // down to 0.22 at its goal line; Blue's runs the other way.
    const bool down = team == 0;
    p.FillRect({Px({-kInnerHalfWidth, 0}).x, top, kInnerHalfWidth * 2 * kPixelsPerUnit, bottom - top},
               Paint::Vertical(WithAlpha(tint, down ? 0.f : 0.22f), WithAlpha(tint, down ? 0.22f : 0.f), top,
                               bottom));
    // The mouth, its lip in the team's colour, and the team's marks where the drains let balls through.
    std::vector<Vec2> mouth = MouthOutline();
    if (team == 1) mouth = Turned(mouth);
    auto mouthPx = Px(mouth);
    p.FillPolygon(mouthPx, kMouth);
    const float lipY = Px(at({0, kGoalLineY})).y;
    p.GlowRoundRect({Px({-2.3f, 0}).x, lipY - 2, 4.6f * kPixelsPerUnit, 4}, 2, 8,
                    WithAlpha(mp::TeamLight(team), 0.6f));
    p.Line({Px({-2.38f, 0}).x, lipY}, {Px({2.38f, 0}).x, lipY}, 3, mp::TeamLight(team));
    for (float cx : kPairCentreX) {
        // Averages the goal line and the end wall, at -kInnerHalfLength, to put each mark in the
        // middle of the mouth's depth.
        const Vec2 c = Px(at({cx, (kGoalLineY - kInnerHalfLength) * 0.5f}));
        TeamMark(p, team, c, 14, WithAlpha(mp::TeamColor(team), 0.9f));
    }
    // The diamonds between the pairs.
    for (float x : kPostX) {
        std::vector<Vec2> post = PostOutline(x);
        if (team == 1) post = Turned(post);
        auto postPx = Px(post);
        // The shadow is a copy of the post 3 pixels lower, made after the change to pixels so that
        // it falls downwards in the picture at both ends.
        std::vector<Vec2> shadow = postPx;
        for (Vec2& q : shadow) q = q + Vec2{0, 3};
        p.FillPolygon(shadow, WithAlpha(kRimDark, 0.6f));
        p.Polyline(postPx, 3, true, kRimDark);
        // The shading runs between the outline's fourth and second points, so it depends on the
        // order in which PostOutline lists them.
        p.FillPolygon(postPx, Paint::Vertical(mp::kWhite, mp::kNeutralOutline, postPx[3].y, postPx[1].y));
    }
}

// Builds a tapered bar from a circle at the pivot, a smaller or larger one at the tip and a
// four-sided piece that joins them. dir is 1 to reach right and -1 to reach left. grow widens both
// radii but leaves the length between the centres alone, which is how Paddle gets an even outline.
void PaddleBody(Painter& p, Vec2 pivot, float dir, float grow, const Paint& paint) {
    const float ppu = kPixelsPerUnit;
    const float L = dome_table::kPaddleLength * ppu;
    const float rp = dome_table::kPivotRadius * ppu + grow;
    const float rt = dome_table::kTipRadius * ppu + grow;
    const Vec2 tip{pivot.x + dir * L, pivot.y};
    p.FillCircle(pivot, rp, paint);
    p.FillCircle(tip, rt, paint);
    // The corners lie straight above and below the two centres, listed round the edge so that the
    // sides do not cross.
    const std::array<Vec2, 4> hull{Vec2{pivot.x, pivot.y - rp}, Vec2{tip.x, tip.y - rt},
                                   Vec2{tip.x, tip.y + rt}, Vec2{pivot.x, pivot.y + rp}};
    p.FillPolygon(hull, paint);
}

}  // namespace

Color PlayerColor(int index) {
    // Each side's three players in three shades of its colour.
    static const std::array<Color, 6> colors{
        mp::kRed, mp::kRedLight, Color::Hex(0xC2185B), Color::Hex(0x4FC3F7), mp::kBlueLight, mp::kBlue};
    // An index outside 0 to 5 falls back to the first red. Entries 0 to 2 must stay Red's and 3 to
    // 5 Blue's, because Paddle picks the team mark by the same split.
    return colors[static_cast<size_t>(index < 0 || index > 5 ? 0 : index)];
}

engine::Sprite Table() {
    return Cached("dome_table", [] {
        using namespace dome_table;
        // The size is kTableSize at 100 pixels per unit, and its middle is the (320, 396) that Px
        // adds. Change one and the others must follow, or the picture no longer lies over the
        // physics shapes.
        Painter p(640, 792);
        p.Clear(mp::kPlayArea);
        const float rimX = kInnerHalfWidth + kRimWidth, rimY = kInnerHalfLength + kRimWidth;
        const Vec2 tl = Px({-rimX, rimY});
        const engine::Rect rim{tl.x, tl.y, 2 * rimX * kPixelsPerUnit, 2 * rimY * kPixelsPerUnit};
        const float rimRadius = (kEndCornerRadius + kRimWidth) * kPixelsPerUnit;
        // This backing reaches 4 pixels past the rim at the sides and 10 below, but starts 2
        // pixels under its top edge, so it shows mainly as a shadow beneath the table.
        p.FillRoundRect({rim.x - 4, rim.y + 2, rim.width + 8, rim.height + 8}, rimRadius + 4,
                        WithAlpha(mp::kNavy, 0.9f));
        p.FillRoundRect(rim, rimRadius, kRimDark);
        // Inset by 3 pixels, which leaves the dark shape beneath as a thin border round the rim.
        p.FillRoundRect({rim.x + 3, rim.y + 3, rim.width - 6, rim.height - 6}, rimRadius - 3,
                        Paint::Vertical(mp::kNeutral, mp::kNeutralOutline, rim.y, rim.y + rim.height));

        const auto felt = Px(WallOutline());
        // Drawn before the felt is filled, so the fill covers the inner part of the stroke and the
        // outer part remains as an edge.
        p.Polyline(felt, 4, true, kRimDark);
        p.FillPolygon(felt, Paint::Vertical(kFeltEdge, kFelt, rim.y, rim.y + rim.height * 0.5f));
        // Faint felt lines, a little brighter along the centre line where the balls appear.
        for (float x = -2.4f; x <= 2.41f; x += 0.4f)
            p.Line(Px({x, -2.9f}), Px({x, 2.9f}), 1, Color{1, 1, 1, 0.035f});
        // The bound sits 0.01 past 2.8 so that rounding in the repeated 0.4 steps cannot drop the
        // last of the 15 lines.
        for (float y = -2.8f; y <= 2.81f; y += 0.4f)
            p.Line(Px({-kInnerHalfWidth, y}), Px({kInnerHalfWidth, y}), 1, Color{1, 1, 1, 0.035f});
        // Both ends follow the felt lines so that the dark mouths cover the lines that run into
        // them.
        PaintEnd(p, 0);
        PaintEnd(p, 1);
        for (float x = -2.3f; x < 2.3f; x += 0.3f)
            p.Line(Px({x, 0}), Px({x + 0.15f, 0}), 3, Color{1, 1, 1, 0.3f});
        p.FillRing(Px({0, 0}), 0.42f * kPixelsPerUnit, 0.42f * kPixelsPerUnit - 3, Color{1, 1, 1, 0.22f});
        p.FillCircle(Px({0, 0}), 6, Color{1, 1, 1, 0.3f});
        return p.ToSprite("dome_table");
    });
}

engine::Sprite Paddle(int index, bool left) {
    const std::string name = "dome_paddle_" + std::to_string(index) + (left ? "_l" : "_r");
    // The painting function borrows its values by reference, so it has to run before this call
    // returns. The name holds both the index and the side, since either one changes the picture.
    return Cached(name, [&] {
        const float w = kPaddleSize.x * kPixelsPerUnit, h = kPaddleSize.y * kPixelsPerUnit;
        Painter p(static_cast<int>(w), static_cast<int>(h));
        // The pivot is the middle of the 132 x 24 picture, at (66, 12), so that turning the sprite
        // about its centre turns the paddle about its pivot. The half behind the pivot is mostly
        // empty for that reason.
        const Vec2 pivot{w * 0.5f, h * 0.5f};
        const float dir = left ? 1.f : -1.f;
        const Color base = PlayerColor(index);
        const Color light = Mix(base, mp::kWhite, 0.45f);
        const Color dark = Mix(base, Color{0, 0, 0, 1}, 0.5f);
        // The dark body is 1.5 pixels fatter and goes down first; what the lighter body leaves
        // uncovered becomes the outline.
        PaddleBody(p, pivot, dir, 1.5f, dark);
        PaddleBody(p, pivot, dir, 0, Paint::Vertical(light, base, pivot.y - 9, pivot.y + 9));
        p.Line({pivot.x + dir * 8, pivot.y - 4}, {pivot.x + dir * 50, pivot.y - 2.5f}, 2,
               Color{1, 1, 1, 0.45f});
        p.FillCircle(pivot, 6.5f, mp::kWhite);
        TeamMark(p, index > 2 ? 1 : 0, pivot, 8, dark);
        return p.ToSprite(name);
    });
}

engine::Sprite PaddleFlash(bool left) {
    const std::string name = left ? "dome_flash_l" : "dome_flash_r";
    // White and without a player index in its name, so one picture for each side serves all six
    // players.
    return Cached(name, [&] {
        const float w = kPaddleFlashSize.x * kPixelsPerUnit, h = kPaddleFlashSize.y * kPixelsPerUnit;
        Painter p(static_cast<int>(w), static_cast<int>(h));
        const Vec2 pivot{w * 0.5f, h * 0.5f};
        const float dir = left ? 1.f : -1.f;
        const float L = dome_table::kPaddleLength * kPixelsPerUnit;
        // The glow box starts 9 pixels behind the pivot and ends 5 past the tip's centre,
        // whichever way the paddle points. For a right paddle the tip end is the box's left edge.
        const float x0 = left ? pivot.x - 9 : pivot.x - L - 5;
        p.GlowRoundRect({x0, pivot.y - 8, L + 14, 16}, 8, 10, Color{1, 1, 1, 0.85f});
        PaddleBody(p, pivot, dir, 0, Color{1, 1, 1, 0.55f});
        return p.ToSprite(name);
    });
}

engine::Sprite Ball(bool rare) {
    const std::string name = rare ? "dome_ball_gold" : "dome_ball_silver";
    return Cached(name, [&] {
        const int size = static_cast<int>(kBallPictureSize * kPixelsPerUnit);
        Painter p(size, size);
        const float c = static_cast<float>(size) * 0.5f;
        const float r = dome_table::kBallRadius * kPixelsPerUnit;
        p.FillCircle({c + 1, c + 2}, r, Color{0, 0, 0, 0.35f});  // its shadow on the felt
        p.FillCircle({c, c}, r, rare ? kGoldLine : kRimDark);
        // Smaller by 1.5 pixels than the disc under it, which stays visible as the ball's outline.
        p.FillCircle(
            {c, c}, r - 1.5f,
            Paint::Vertical(rare ? kGoldLight : mp::kWhite, rare ? kGoldDark : kSilverDark, c - r, c + r));
        p.FillEllipse({c, c + r * 0.45f}, {r * 0.6f, r * 0.3f},
                      rare ? Color{1, 0.95f, 0.7f, 0.45f} : Color{1, 1, 1, 0.35f});
        // The bright spot is painted up and to the left of the centre, so it would circle the ball
        // if the sprite were rotated.
        p.FillEllipse({c - r * 0.3f, c - r * 0.38f}, {r * 0.38f, r * 0.24f}, Color{1, 1, 1, 0.9f});
        return p.ToSprite(name);
    });
}

engine::Sprite Star() {
    return Cached("dome_star", [] {
        Painter p(32, 32);
        p.GlowCircle({16, 16}, 3, 9, Color{1, 1, 0.85f, 0.8f});
        auto star = engine::Shapes::Star({16, 16}, 15, 3, 4);
        p.FillPolygon(star, mp::kWhite);
        return p.ToSprite("dome_star");
    });
}

engine::Sprite Spark() {
    return Cached("dome_spark", [] {
        Painter p(16, 16);
        p.GlowCircle({8, 8}, 2.5f, 5, mp::kWhite);
        return p.ToSprite("dome_spark");
    });
}

engine::Sprite GoalGlow() {
    return Cached("dome_goal_glow", [] {
        Painter p(480, 120);
        // The bar leaves 40 pixels free at each side and 44 above and below, room for the glow to
        // fade before the picture's edge.
        p.GlowRoundRect({40, 44, 400, 32}, 16, 40, Color{1, 1, 1, 0.9f});
        return p.ToSprite("dome_goal_glow");
    });
}

// This layout is written in its own pixels, with no measures taken from dome_table, so a change to
// the real table does not reach it.
engine::Sprite HowToPlay() {
    return Cached("dome_howto", [] {
        Painter p(280, 280);
        p.FillRoundRect({0, 0, 280, 280}, 30, Color::Hex(0x141A33));
        // The table, Blue's end at the top.
        p.FillRoundRect({46, 12, 188, 256}, 40, Paint::Vertical(mp::kNeutral, mp::kNeutralOutline, 12, 268));
        p.FillRoundRect({52, 18, 176, 244}, 34, kFelt);
        p.FillRoundRect({58, 24, 164, 16}, 8, kMouth);
        p.FillRoundRect({58, 240, 164, 16}, 8, kMouth);
        for (int x = 62; x < 220; x += 12)
            p.Line({float(x), 140}, {float(x + 6), 140}, 2, Color{1, 1, 1, 0.3f});
        // Three pairs at each end: Red's raised on the left, the rest at rest.
        auto pair = [&](float cx, float y, int team, bool raised) {
            const Color c = mp::TeamColor(team);
            // Makes a positive tilt point towards the team's own goal. Red's resting tips drop
            // from y 224 to 232 and its raised ones lift to 218, while Blue's resting tips go from
            // 56 to 48.
            const float s = team == 0 ? 1.f : -1.f;
            const float tilt = raised ? -6.f : 8.f;
            p.Line({cx - 24, y}, {cx - 6, y + s * tilt}, 7, c);
            p.Line({cx + 24, y}, {cx + 6, y + s * tilt}, 7, c);
            p.FillCircle({cx - 24, y}, 5, mp::kWhite);
            p.FillCircle({cx + 24, y}, 5, mp::kWhite);
        };
        for (int i = 0; i < 3; ++i) {
            // The three pairs are centred on x 84, 140 and 196, even about the picture's middle.
            const float cx = 84.f + 56.f * static_cast<float>(i);
            pair(cx, 224, 0, i == 0);
            pair(cx, 56, 1, false);
        }
        // A ball knocked up from Red's raised pair, and a gold one rolling to Red's goal.
        auto up = engine::Shapes::Triangle({84, 170}, 10);
        // The arrowhead, its shaft and the ball below share x 84, the centre of the raised pair.
        p.FillPolygon(up, mp::kGold);
        p.Line({84, 200}, {84, 176}, 4, mp::kGold);
        p.FillCircle({84, 206}, 8, Paint::Vertical(mp::kWhite, kSilverDark, 198, 214));
        p.FillCircle({160, 120}, 8, Paint::Vertical(kGoldLight, kGoldDark, 112, 128));
        auto star = engine::Shapes::Star({168, 110}, 7, 2, 4);
        p.FillPolygon(star, mp::kWhite);
        // The pad being held.
        p.FillRing({30, 240}, 16, 10, mp::kGold);
        p.FillRing({250, 40}, 16, 10, mp::kGold);
        return p.ToSprite("dome_howto");
    });
}

}  // namespace dome_art
