/*
 * Paints the Soccer pictures in code: the pitch with its goals, the numbered pieces, the ball, the
 * effect shapes and the how-to-play card. The table painter works in world units and turns them
 * into picture pixels through Px and Len, so the markings follow the sizes in soccer_field; the
 * smaller pictures are laid out directly in pixels. Each picture is built from back to front, so
 * the order of the paint calls decides what covers what. Finished pictures go through Cached or
 * FeltTable under a name, which therefore has to be different for each picture.
 */
#include "games/soccer/SoccerArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/CommonArt.h"
#include "engine/render/Painter.h"
#include "games/soccer/SoccerField.h"
#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"
#include "match/hold_steering/PieceNumberArt.h"
#include "match/hold_steering/TableArt.h"

namespace soccer_art {

namespace mp = match_palette;
using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using match_art::Cached;
using table_art::FeltTable;
using table_art::Len;
using table_art::Px;

namespace {

constexpr Color kGrassLight = Color::Hex(0x4FB85D);
constexpr Color kGrassDark = Color::Hex(0x43A552);
constexpr Color kWall = Color::Hex(0x56628C);
constexpr Color kLine{1, 1, 1, 0.85f};

// The pitch outline grown outwards by `grow` units (the cut corners stay at 45 degrees).
std::vector<Vec2> Outline(float grow) {
    using namespace soccer_field;
    // A negative grow shrinks the outline instead; the white boundary line uses -0.06 to lie just
    // inside the grass.
    const float w = kHalfWidth + grow, h = kHalfLength + grow;
    // Pushing both sides out by grow moves the corner cut by grow * 1.414 when c stays put, which
    // is too far. With grow 0.1, c gains about 0.059, and the cut then lies exactly 0.1 outside
    // the old one.
    const float c = kCorner + grow * (2 - 1.41421356f);  // keeps each cut parallel, grow units out
    const std::vector<Vec2> world{{-w + c, -h}, {w - c, -h}, {w, -h + c}, {w, h - c},
                                  {w - c, h},   {-w + c, h}, {-w, h - c}, {-w, -h + c}};
    std::vector<Vec2> px;
    for (Vec2 p : world) px.push_back(Px(p));
    return px;
}

// The part of a convex outline between two heights (picture pixels).
std::vector<Vec2> Band(const std::vector<Vec2>& outline, float y0, float y1) {
    // Cuts the polygon along one horizontal line. Walking its edges in order, it keeps each corner
    // on the wanted side and adds a point where an edge crosses the line, so the result is again a
    // closed outline in the same order. Picture y grows downwards, so keepBelow keeps the larger y
    // values.
    auto clip = [](const std::vector<Vec2>& in, float y, bool keepBelow) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < in.size(); ++i) {
            const Vec2 a = in[i], b = in[(i + 1) % in.size()];
            const bool ina = keepBelow ? a.y >= y : a.y <= y;
            const bool inb = keepBelow ? b.y >= y : b.y <= y;
            if (ina) out.push_back(a);
            if (ina != inb) {
                // The ends lie on different sides here, so a.y and b.y differ and the division
                // cannot be by zero. An edge from y 10 to y 30 cut at 15 gives t = 0.25, a quarter
                // of the way along.
                const float t = (y - a.y) / (b.y - a.y);
                out.push_back({a.x + (b.x - a.x) * t, y});
            }
        }
        return out;
    };
    // The first cut drops what is above y0, the second what is below y1. An outline wholly outside
    // the band comes back empty.
    return clip(clip(outline, y0, true), y1, false);
}

// Paints one goal: end is 1 for the top of the picture and -1 for the bottom, and its sign carries
// the net outwards from the goal line.
void PaintGoal(Painter& p, int end) {
    using namespace soccer_field;
    const int team = end > 0 ? 1 : 0;  // each goal in the colour of the team that keeps it
    const float line = GoalLineY(end), back = line + static_cast<float>(end) * kGoalDepth;
    // The larger world y is the higher one in the picture, so max and min give the top left and
    // bottom right corners at either end, and the net's width and height stay positive.
    const Vec2 a = Px({-kGoalHalfWidth, std::max(line, back)});
    const Vec2 b = Px({kGoalHalfWidth, std::min(line, back)});
    const engine::Rect net{a.x, a.y, b.x - a.x, b.y - a.y};
    p.FillRect(net, Color::Hex(0x1A2240));
    for (float x = net.x + 8; x < net.x + net.width; x += 10)
        p.FillRect({x, net.y, 1.5f, net.height}, Color{1, 1, 1, 0.25f});
    for (float y = net.y + 6; y < net.y + net.height; y += 10)
        p.FillRect({net.x, y, net.width, 1.5f}, Color{1, 1, 1, 0.25f});
    const Vec2 l0 = Px({-kGoalHalfWidth, line}), l1 = Px({-kGoalHalfWidth, back});
    const Vec2 r0 = Px({kGoalHalfWidth, line}), r1 = Px({kGoalHalfWidth, back});
    // Runs from post to post by way of the back and is left open, so no bar is drawn across the
    // goal mouth. The 4 pixel light stroke over the 8 pixel dark one leaves a 2 pixel dark edge on
    // each side.
    const std::vector<Vec2> frame{l0, l1, r1, r0};
    p.Polyline(frame, 8, false, mp::TeamDark(team));
    p.Polyline(frame, 4, false, mp::TeamLight(team));
}

void PaintPitch(Painter& p) {
    using namespace soccer_field;
    const std::vector<Vec2> wall = Outline(0.1f);
    // The shadow reaches 0.04 units beyond the wall and must be painted first, so that just this
    // rim shows.
    p.FillPolygon(Outline(0.14f), Color{0, 0, 0, 0.3f});
    p.FillPolygon(wall, kWall);
    const std::vector<Vec2> pitch = Outline(0);
    p.FillPolygon(pitch, kGrassLight);
    // Mown stripes across the pitch.
    const float top = Px({0, kHalfLength}).y, stripe = Len(2 * kHalfLength) / 10;
    // The pitch is divided into ten stripes and the odd ones are darkened over the light grass.
    // Cutting them from the outline, rather than filling rectangles, keeps the first and last
    // stripes inside the slanted corners.
    for (int k = 1; k < 10; k += 2) {
        const std::vector<Vec2> band =
            Band(pitch, top + stripe * static_cast<float>(k), top + stripe * static_cast<float>(k + 1));
        if (band.size() >= 3) p.FillPolygon(band, kGrassDark);
    }
    PaintGoal(p, 1);
    PaintGoal(p, -1);

    // The markings.
    p.Polyline(Outline(-0.06f), 3, true, kLine);
    p.Line(Px({-kHalfWidth + 0.06f, 0}), Px({kHalfWidth - 0.06f, 0}), 3, kLine);
    // Outer and inner radius lie 1.5 pixels either side of 0.62 units, which matches the 3 pixel
    // lines.
    p.FillRing(Px({0, 0}), Len(0.62f) + 1.5f, Len(0.62f) - 1.5f, kLine);
    p.FillCircle(Px({0, 0}), 5, kLine);
    for (int end : {1, -1}) {
        // Both offsets carry the sign of end, so subtracting depth leads into the pitch from
        // either goal. The spot lies 0.75 * 0.75 = 0.5625 units in front of the box's outer line.
        const float line = GoalLineY(end) - static_cast<float>(end) * 0.06f;
        const float depth = static_cast<float>(end) * 0.75f;
        const std::vector<Vec2> box{Px({-1.3f, line}), Px({-1.3f, line - depth}), Px({1.3f, line - depth}),
                                    Px({1.3f, line})};
        p.Polyline(box, 3, false, kLine);
        p.FillCircle(Px({0, line - depth * 0.75f}), 4, kLine);
    }
}

}  // namespace

engine::Sprite Table() { return FeltTable("soccer_table", PaintPitch); }

engine::Sprite Piece(int team, int number) {
    // Team and number both go into the name, or pieces that differ in one of them would share a
    // picture.
    const std::string name = "soccer_piece_" + std::to_string(team) + "_" + std::to_string(number);
    return Cached(name, [&] {
        Painter p(96, 96);
        const Vec2 c{48, 48};
        p.FillCircle({49, 51}, 44, Color{0, 0, 0, 0.25f});
        p.FillCircle(c, 45, mp::TeamDark(team));
        // The gradient runs from y 8 to 88, the top and bottom of this disc of radius 40, and 5
        // pixels of the dark disc remain as a rim.
        p.FillCircle(c, 40, Paint::Vertical(mp::TeamLight(team), mp::TeamColor(team), 8, 88));
        p.FillEllipse({48, 26}, {22, 9}, Color{1, 1, 1, 0.22f});
        // The arrow at the front shows where a dash goes.
        const std::vector<Vec2> arrow{{48, 1}, {65, 21}, {31, 21}};
        p.FillPolygon(arrow, mp::TeamDark(team));
        const std::vector<Vec2> arrowFace{{48, 6}, {60, 19}, {36, 19}};
        p.FillPolygon(arrowFace, mp::kWhite);
        // The same digits go into the same box twice, dark and heavier first, so that an edge
        // stays visible around the white ones.
        PaintPieceNumber(p, number, {37, 30, 22, 32}, 10, mp::TeamDark(team));
        PaintPieceNumber(p, number, {37, 30, 22, 32}, 6, mp::kWhite);
        art::PaintTeamMark(p, team, {48, 76}, 14, mp::kWhite);
        return p.ToSprite(name);
    });
}

engine::Sprite Ball() {
    return Cached("soccer_ball", [] {
        Painter p(64, 64);
        const Vec2 c{32, 32};
        p.FillCircle({33, 34}, 30, Color{0, 0, 0, 0.25f});
        p.FillCircle(c, 30, Color::Hex(0x1B1F2E));
        p.FillCircle(c, 28, Paint::Vertical(mp::kWhite, Color::Hex(0xD8DCE8), 4, 60));
        const Color black = Color::Hex(0x1B1F2E);
        p.FillPolygon(engine::Shapes::RegularPolygon(c, 9, 5), black);
        for (int k = 0; k < 5; ++k) {
            // Picture y grows downwards, so -90 degrees puts the first patch straight above the
            // centre, at (32, 10). The others follow every 72 degrees, each turned by the same
            // step so that it faces the middle alike.
            const float a = (static_cast<float>(k) * 72.f - 90.f) * engine::kDegToRad;
            const Vec2 at{c.x + 22 * std::cos(a), c.y + 22 * std::sin(a)};
            p.FillPolygon(engine::Shapes::RegularPolygon(at, 7, 5, static_cast<float>(k) * 72.f + 180.f),
                          black);
            // The seam starts 9 pixels out, at the middle patch's radius, and ends at the centre
            // of the outer patch.
            p.Line(c + Vec2{std::cos(a), std::sin(a)} * 9, at, 2, black);
        }
        p.FillEllipse({24, 16}, {10, 5}, Color{1, 1, 1, 0.5f});
        return p.ToSprite("soccer_ball");
    });
}

engine::Sprite Spark() {
    return Cached("soccer_spark", [] {
        Painter p(32, 32);
        // The glow goes under the star, which would otherwise lose its sharp edges.
        p.GlowCircle({16, 16}, 3, 9, Color{1, 1, 1, 0.7f});
        p.FillPolygon(engine::Shapes::Star({16, 16}, 14, 4, 4), mp::kWhite);
        return p.ToSprite("soccer_spark");
    });
}

engine::Sprite Ring() {
    return Cached("soccer_ring", [] { return art::RingEffect(64, 7); });
}

engine::Sprite Glow() {
    return Cached("soccer_glow", [] { return art::SoftGlow(96); });
}

engine::Sprite Chip() {
    return Cached("soccer_chip", [] {
        Painter p(16, 10);
        p.FillRoundRect({0, 0, 16, 10}, 3, mp::kWhite);
        return p.ToSprite("soccer_chip");
    });
}

engine::Sprite HowToPlay() {
    return Cached("soccer_howto", [] {
        Painter p(280, 280);
        p.FillRoundRect({0, 0, 280, 280}, 30, Color::Hex(0x141A33));
        p.FillRoundRect({34, 20, 212, 240}, 16, kGrassLight);
        // The dark stripes start at y 50, 110, 170 and 230; the last ends at 260, level with the
        // bottom of the grass.
        for (int k = 0; k < 4; ++k)
            p.FillRect({34, 50.f + 60.f * static_cast<float>(k), 212, 30}, kGrassDark);
        p.StrokeRoundRect({40, 26, 200, 228}, 12, 3, kLine);
        p.Line({40, 140}, {240, 140}, 3, kLine);
        // Blue's goal is at the top and Red's at the bottom, as on the real table.
        p.FillRect({110, 12, 60, 14}, mp::kBlueLight);
        p.FillRect({110, 254, 60, 14}, mp::kRedLight);
        // A piece turning (the curved arrow) and dashing (the straight one) at the ball.
        const Vec2 piece{140, 212};
        p.FillCircle(piece, 20, mp::kRedDark);
        p.FillCircle(piece, 17, Paint::Vertical(mp::kRedLight, mp::kRed, 195, 229));
        const std::vector<Vec2> tip{{140, 190}, {149, 202}, {131, 202}};
        p.FillPolygon(tip, mp::kWhite);
        std::vector<Vec2> turn;
        // Angles in radians, from about 34 to 149 degrees; with y growing downwards this arc
        // passes beneath the piece, clear of the dash arrow above it.
        for (float a = 0.6f; a <= 2.6f; a += 0.1f)
            turn.push_back({piece.x + 34 * std::cos(a), piece.y + 34 * std::sin(a)});
        p.Polyline(turn, 5, false, mp::kWhite);
        // The shaft ends at y 120, inside the head whose base is at 124, so no gap shows between
        // them.
        p.Line({140, 182}, {140, 120}, 6, mp::kGold);
        const std::vector<Vec2> head{{140, 106}, {152, 124}, {128, 124}};
        p.FillPolygon(head, mp::kGold);
        p.FillCircle({140, 86}, 13, mp::kWhite);
        p.FillPolygon(engine::Shapes::RegularPolygon({140, 86}, 5, 5), Color::Hex(0x1B1F2E));
        return p.ToSprite("soccer_howto");
    });
}

}  // namespace soccer_art
