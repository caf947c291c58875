#include "games/sumo/SumoArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/CommonArt.h"
#include "engine/render/Painter.h"
#include "games/sumo/SumoRing.h"
#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"
#include "match/hold_steering/PieceNumberArt.h"
#include "match/hold_steering/TableArt.h"

namespace sumo_art {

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

constexpr Color kClay = Color::Hex(0xB9875A);
constexpr Color kClayDark = Color::Hex(0x8C6140);
constexpr Color kSandLight = Color::Hex(0xF1DDB0);
constexpr Color kSand = Color::Hex(0xE2C48C);
constexpr Color kRope = Color::Hex(0xD9C27A);
constexpr Color kRopeDark = Color::Hex(0x9C8445);

void PaintRing(Painter& p) {
    using namespace sumo_ring;
    const Vec2 c = Px({0, 0});
    const float r = Len(kRingRadius);
    // The raised clay platform under the ring, with its shadow.
    const float half = r + Len(0.22f);
    p.FillRoundRect({c.x - half + 6, c.y - half + 10, 2 * half, 2 * half}, 36, Color{0, 0, 0, 0.3f});
    p.FillRoundRect({c.x - half, c.y - half, 2 * half, 2 * half}, 36,
                    Paint::Vertical(kClay, kClayDark, c.y - half, c.y + half));
    p.StrokeRoundRect({c.x - half, c.y - half, 2 * half, 2 * half}, 36, 3, Color{0, 0, 0, 0.25f});
    // The sand, lighter in the middle.
    p.FillCircle(c, r, Paint::Vertical(kSandLight, kSand, c.y - r, c.y + r));
    p.GlowCircle(c, r * 0.35f, r * 0.5f, Color{1, 1, 1, 0.18f});
    // Raked rings in the sand.
    for (float k : {0.35f, 0.62f, 0.86f})
        p.FillRing(c, r * k + 1, r * k - 1, Color{0.55f, 0.4f, 0.2f, 0.12f});
    // Each team's half: a faint line in its colour where its discs start.
    for (int team : {0, 1}) {
        const float mid = team == 0 ? 180.f : 0.f;  // clockwise from up: Red below, Blue above
        const float span = kStartSpread * 1.6f;
        const float sr = Len(kStartRadius);
        p.FillPolygon(engine::Shapes::RingSegment(c, sr + 3, sr - 3, mid - span, mid + span),
                      Color{mp::TeamColor(team).r, mp::TeamColor(team).g, mp::TeamColor(team).b, 0.35f});
    }
    // The straw rope round the edge: the line a disc's centre must not cross.
    p.FillRing(c, r + 9, r - 9, kRopeDark);
    p.FillRing(c, r + 7, r - 7, kRope);
    for (int k = 0; k < 72; ++k) {
        const float a = static_cast<float>(k) * 5.f * engine::kDegToRad;
        const Vec2 d{std::cos(a), std::sin(a)};
        p.Line(c + d * (r - 6), c + d * (r + 6), 1.5f, Color{0.45f, 0.36f, 0.15f, 0.5f});
    }
    p.FillCircle(c, 5, Color{0.55f, 0.4f, 0.2f, 0.35f});
}

}  // namespace

engine::Sprite Table() { return FeltTable("sumo_table", PaintRing); }

engine::Sprite Disc(int team, int number) {
    const std::string name = "sumo_disc_" + std::to_string(team) + "_" + std::to_string(number);
    return Cached(name, [&] {
        // The body fills 96 of the picture's 116 pixels (kDiscRadius of kDiscSize / 2); the arrow
        // sticks out in front.
        Painter p(116, 116);
        const Vec2 c{58, 58};
        p.FillCircle({60, 62}, 48, Color{0, 0, 0, 0.28f});
        p.FillCircle(c, 48, mp::TeamDark(team));
        p.FillCircle(c, 43, Paint::Vertical(mp::TeamLight(team), mp::TeamColor(team), 15, 101));
        p.FillRing(c, 35, 31, Color{1, 1, 1, 0.35f});
        p.FillEllipse({58, 34}, {22, 9}, Color{1, 1, 1, 0.22f});
        // The arrow at the front shows where a dash goes.
        const std::vector<Vec2> arrow{{58, 0}, {76, 20}, {40, 20}};
        p.FillPolygon(arrow, mp::TeamDark(team));
        const std::vector<Vec2> arrowFace{{58, 5}, {70, 18}, {46, 18}};
        p.FillPolygon(arrowFace, mp::kWhite);
        PaintPieceNumber(p, number, {47, 40, 22, 32}, 10, mp::TeamDark(team));
        PaintPieceNumber(p, number, {47, 40, 22, 32}, 6, mp::kWhite);
        art::PaintTeamMark(p, team, {58, 84}, 13, mp::kWhite);
        return p.ToSprite(name);
    });
}

engine::Sprite Ring() {
    return Cached("sumo_ring_fx", [] { return art::RingEffect(96, 8); });
}

engine::Sprite Glow() {
    return Cached("sumo_glow", [] { return art::SoftGlow(128); });
}

engine::Sprite HowToPlay() {
    return Cached("sumo_howto", [] {
        Painter p(280, 280);
        p.FillRoundRect({0, 0, 280, 280}, 30, Color::Hex(0x141A33));
        const Vec2 c{140, 140};
        p.FillRoundRect({22, 22, 236, 236}, 24, kClay);
        p.FillCircle(c, 108, Paint::Vertical(kSandLight, kSand, 32, 248));
        p.FillRing(c, 112, 104, kRope);
        // Red's disc turning (the curved arrow), then dashing (the straight one) at Blue's, which is
        // knocked towards the rope.
        const Vec2 red{110, 196};
        p.FillCircle(red, 22, mp::kRedDark);
        p.FillCircle(red, 19, Paint::Vertical(mp::kRedLight, mp::kRed, 177, 215));
        const std::vector<Vec2> tip{{118, 172}, {128, 186}, {108, 184}};
        p.FillPolygon(tip, mp::kWhite);
        std::vector<Vec2> turn;
        for (float a = 0.5f; a <= 2.5f; a += 0.1f)
            turn.push_back({red.x + 36 * std::cos(a), red.y + 36 * std::sin(a)});
        p.Polyline(turn, 5, false, mp::kWhite);
        p.Line({124, 166}, {146, 120}, 6, mp::kGold);
        const std::vector<Vec2> head{{153, 104}, {158, 127}, {136, 118}};
        p.FillPolygon(head, mp::kGold);
        const Vec2 blue{176, 82};
        p.FillCircle(blue, 22, mp::kBlueDark);
        p.FillCircle(blue, 19, Paint::Vertical(mp::kBlueLight, mp::kBlue, 63, 101));
        for (float k : {0.f, 1.f, 2.f})
            p.Line({200 + 8 * k, 60 - 8 * k}, {212 + 8 * k, 48 - 8 * k}, 4, Color{1, 1, 1, 0.7f});
        return p.ToSprite("sumo_howto");
    });
}

}  // namespace sumo_art
