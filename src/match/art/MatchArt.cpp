/*
 * Paints each picture on its first request and hands out the stored sprite from then on. The
 * sprite functions go through Cached, directly or by way of RoundButton, while PadHeld keeps its
 * one material in a static. The painting code works in pixels with y growing downwards and lays
 * shapes from back to front, so the order of the calls decides what stays visible. A key has to
 * carry whatever changes the picture, such as team or size.
 */
#include "match/art/MatchArt.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "art/CommonArt.h"
#include "engine/render/Painter.h"
#include "match/art/MatchPalette.h"

namespace match_art {

namespace mp = match_palette;
using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

// `make` runs only when the key is new; a later call with the same key gets the first picture,
// whatever its own `make` would paint. The picture is made before the map entry is, so a `make`
// that throws leaves no empty sprite behind.
engine::Sprite Cached(const std::string& key, const std::function<engine::Sprite()>& make) {
    static std::map<std::string, engine::Sprite> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache[key] = make();
}

namespace {

// A raised rounded body: dark outline, a top-to-bottom gradient and a soft highlight along the top.
void Body(Painter& p, Rect r, float radius, Color light, Color base, Color outline, float outlineWidth) {
    p.FillRoundRect(r, radius, outline);
    // Inset on each side, so the outline painted first stays visible as a rim. The banner's 492 x
    // 112 body with a 6 pixel outline gets a 480 x 100 face, and its corner radius drops from 40
    // to 34 to keep the rim even around the corners.
    Rect in{r.x + outlineWidth, r.y + outlineWidth, r.width - 2 * outlineWidth, r.height - 2 * outlineWidth};
    p.FillRoundRect(in, radius - outlineWidth, Paint::Vertical(light, base, in.y, in.y + in.height));
    Rect shine{in.x + 6, in.y + 4, in.width - 12, in.height * 0.32f};
    p.FillRoundRect(shine, radius * 0.7f,
                    Paint::Vertical({1, 1, 1, 0.28f}, {1, 1, 1, 0.04f}, shine.y, shine.y + shine.height));
}

void Mark(Painter& p, int team, Vec2 c, float size, Color col) { art::PaintTeamMark(p, team, c, size, col); }

engine::Sprite RoundButton(const std::string& name, int size, Color light, Color base,
                           const std::function<void(Painter&, Vec2, float)>& glyph) {
    // Capturing by reference is fine because Cached calls the painter before it returns and does
    // not keep it.
    return Cached(name, [&] {
        Painter p(size, size);
        const float s = static_cast<float>(size);
        const Vec2 c{s * 0.5f, s * 0.5f};
        p.FillCircle(c, s * 0.5f - 1, mp::kTextOutline);
        // The face is 4 pixels smaller in radius than the disc under it, which leaves the dark
        // ring. It spans y from 5 to s - 5, the same range as the gradient.
        p.FillCircle(c, s * 0.5f - 5, Paint::Vertical(light, base, 5, s - 5));
        p.FillEllipse({c.x, s * 0.3f}, {s * 0.3f, s * 0.14f}, Color{1, 1, 1, 0.22f});
        // The glyph comes last, or the translucent highlight would lie over it.
        glyph(p, c, s);
        return p.ToSprite(name);
    });
}

}  // namespace

engine::Sprite Pad(int team) {
    return Cached(team == 1 ? "pad_blue" : "pad_red", [team] { return art::PadPicture(200, 160, team); });
}

engine::Material PadHeld() {
    static const engine::Material held = [] {
        auto m = std::make_shared<engine::MaterialData>();
        m->name = "pad_held";
        m->glow = 0.35f;
        return engine::Material(m);
    }();
    return held;
}

engine::Sprite TeamMark(int team, int size) {
    // The size is part of the key, since one team's mark is painted separately for each size asked
    // for.
    return Cached((team == 1 ? "mark_blue_" : "mark_red_") + std::to_string(size),
                  [team, size] { return art::TeamMark(team, size); });
}

engine::Sprite ComputerChip() {
    return Cached("computer_chip", [] { return art::ComputerChipPicture(48); });
}

engine::Sprite TapRing() {
    return Cached("tap_ring", [] { return art::RingEffect(160, 10); });
}

engine::Sprite TapSquare() {
    return Cached("tap_square", [] { return art::RoundedSquareEffect(160, 8); });
}

engine::Sprite PauseButton() {
    return RoundButton("btn_pause", 80, mp::kWhite, mp::kNeutral, [](Painter& p, Vec2 c, float s) {
        // At 80 pixels the bars are 9.6 wide and 32 high, and run from 15.36 to 5.76 left of the
        // centre and from 5.76 to 15.36 right of it, so the pair is centred.
        const float w = s * 0.12f, h = s * 0.4f;
        p.FillRoundRect({c.x - w * 1.6f, c.y - h * 0.5f, w, h}, w * 0.4f, mp::kNavy);
        p.FillRoundRect({c.x + w * 0.6f, c.y - h * 0.5f, w, h}, w * 0.4f, mp::kNavy);
    });
}

engine::Sprite HomeButton() {
    return RoundButton("btn_home", 120, Color::Hex(0xFFE08A), mp::kGold, [](Painter& p, Vec2 c, float s) {
        // One unit is a pixel at the size of 120 passed above; the glyph's measures are multiples
        // of it, so they follow a change of size.
        const float u = s / 120.f;
        std::array<Vec2, 3> roof{Vec2{c.x, c.y - 30 * u}, Vec2{c.x + 32 * u, c.y - 2 * u},
                                 Vec2{c.x - 32 * u, c.y - 2 * u}};
        p.FillPolygon(roof, mp::kNavy);
        // Starts 2 units above the roof's lower edge, so no gap shows between roof and walls. The
        // door below ends at the same height as the walls, 28 units under the centre.
        p.FillRect({c.x - 22 * u, c.y - 4 * u, 44 * u, 32 * u}, mp::kNavy);
        p.FillRoundRect({c.x - 7 * u, c.y + 8 * u, 14 * u, 20 * u}, 3 * u, Color::Hex(0xFFD45C));
    });
}

engine::Sprite RestartButton() {
    return RoundButton("btn_restart", 120, Color::Hex(0xFFE08A), mp::kGold, [](Painter& p, Vec2 c, float s) {
        const float u = s / 120.f;
        auto arc = engine::Shapes::RingSegment(c, 30 * u, 19 * u, 40, 320, 32);
        p.FillPolygon(arc, mp::kNavy);
        // The arrow head at the arc's open end, pointing along the turn.
        auto head = engine::Shapes::Triangle({c.x + 12 * u, c.y - 30 * u}, 13 * u, 90);
        p.FillPolygon(head, mp::kNavy);
    });
}

engine::Sprite ResumeButton() {
    return RoundButton("btn_resume", 120, Color::Hex(0xFFE08A), mp::kGold, [](Painter& p, Vec2 c, float s) {
        const float u = s / 120.f;
        auto tri = engine::Shapes::Triangle({c.x + 5 * u, c.y}, 30 * u, 90);
        p.FillPolygon(tri, mp::kNavy);
    });
}

engine::Sprite NextButton() {
    return RoundButton("btn_next", 120, Color::Hex(0xFFE08A), mp::kGold, [](Painter& p, Vec2 c, float s) {
        const float u = s / 120.f;
        for (float dx : {-12.f, 14.f}) {
            auto tri = engine::Shapes::Triangle({c.x + dx * u, c.y}, 22 * u, 90);
            p.FillPolygon(tri, mp::kNavy);
        }
    });
}

engine::Sprite Veil(float alpha) {
    // The key keeps whole hundredths and drops the rest: 0.552 and 0.558 both become "veil_55" and
    // share whichever was painted first.
    const std::string name = "veil_" + std::to_string(static_cast<int>(alpha * 100));
    return Cached(name, [&] {
        // A single flat colour looks the same at any stretch, so a few pixels are enough.
        Painter p(4, 4);
        p.Clear(art::WithAlpha(mp::kNavy, alpha));
        return p.ToSprite(name);
    });
}

engine::Sprite Panel() {
    return Cached("panel", [] { return art::SlicedPanel(); });
}

engine::Sprite Banner(int team) {
    const std::string name = team == 1 ? "banner_blue" : "banner_red";
    return Cached(name, [&] {
        Painter p(520, 140);
        // The body sits 14 pixels inside the canvas, which leaves the glow room to show; the body
        // then covers the glow's middle.
        p.GlowRoundRect({14, 14, 492, 112}, 40, 12, art::WithAlpha(mp::kGold, 0.6f));
        Body(p, {14, 14, 492, 112}, 40, mp::TeamLight(team), mp::TeamColor(team), mp::kGold, 6);
        // Close to the ends, leaving the middle to the words.
        Mark(p, team, {54, 70}, 36, mp::kWhite);
        // 466 is 520 - 54, the mirror of the first mark.
        Mark(p, team, {466, 70}, 36, mp::kWhite);
        return p.ToSprite(name);
    });
}

engine::Sprite Confetti() {
    return Cached("confetti", [] { return art::Confetti(640, 320, 7); });
}

engine::Sprite ReadyButton(int team) {
    const std::string name = team == 1 ? "ready_blue" : "ready_red";
    return Cached(name, [&] {
        Painter p(200, 160);
        // The coloured face lies 6 pixels inside this white shape, which leaves a white rim. No
        // words are painted into the picture.
        p.FillRoundRect({2, 2, 196, 156}, 30, mp::kWhite);
        p.FillRoundRect({8, 8, 184, 144}, 25,
                        Paint::Vertical(mp::TeamLight(team), mp::TeamColor(team), 8, 152));
        Mark(p, team, {34, 34}, 26, mp::kWhite);
        return p.ToSprite(name);
    });
}

engine::Sprite ReadyChecked(int team) {
    const std::string name = team == 1 ? "checked_blue" : "checked_red";
    return Cached(name, [&] {
        // Same canvas, rim, face and mark position as ReadyButton, so one can replace the other
        // without anything shifting; only the colours and the tick differ.
        Painter p(200, 160);
        p.FillRoundRect({2, 2, 196, 156}, 30, mp::kGold);
        p.FillRoundRect({8, 8, 184, 144}, 25,
                        Paint::Vertical(mp::TeamColor(team), mp::TeamDark(team), 8, 152));
        std::array<Vec2, 3> tick{Vec2{64, 82}, Vec2{90, 108}, Vec2{140, 52}};
        p.Polyline(tick, 18, false, mp::kWhite);
        Mark(p, team, {34, 34}, 26, mp::kWhite);
        return p.ToSprite(name);
    });
}

}  // namespace match_art
