/*
 * Paints the board's pictures in code and hands them out as sprites. Each function passes Cached a
 * name and a painting lambda, so the name must differ for every variant that looks different. Tile
 * and the how-to-play picture share TileBody, which keeps the small board in step with the real
 * one. The spark, flash and shard are plain white so that the scene can tint them.
 */
#include "games/tap/TapBattleArt.h"

#include <string>

#include "engine/render/Painter.h"
#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"

namespace tap_art {

namespace mp = match_palette;
using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;

using match_art::Cached;

namespace {

// The face is inset by 3 on each side, and its corner radius drops from 12 to 9 to keep the rim
// even. Owned tiles also get a faint white gloss over the top 30 percent, about 16 pixels of a
// 54-pixel body.
void TileBody(Painter& p, float x, float y, float w, float h, int owner) {
    if (owner < 0) {
        p.FillRoundRect({x, y, w, h}, 12, mp::kNeutralOutline);
        p.FillRoundRect({x + 3, y + 3, w - 6, h - 6}, 9, Paint::Vertical(mp::kWhite, mp::kNeutral, y, y + h));
        return;
    }
    p.FillRoundRect({x, y, w, h}, 12, mp::TeamDark(owner));
    p.FillRoundRect({x + 3, y + 3, w - 6, h - 6}, 9,
                    Paint::Vertical(mp::TeamLight(owner), mp::TeamColor(owner), y, y + h));
    p.FillRoundRect({x + 8, y + 6, w - 16, h * 0.3f}, 6, Color{1, 1, 1, 0.25f});
}
}  // namespace

// The 8-pixel margin holds the glow: 76 + 16 gives the width of 92 and 54 + 16 the height of 70.
// The glow is painted first so the body covers its middle. A non-negative owner other than 1 gets
// the red picture.
engine::Sprite Tile(int owner) {
    const std::string name = owner < 0 ? "tile_none" : (owner == 1 ? "tile_blue" : "tile_red");
    return Cached(name, [&] {
        Painter p(kTileImageW, kTileImageH);
        if (owner >= 0) p.GlowRoundRect({8, 8, 76, 54}, 12, 8, art::WithAlpha(mp::TeamLight(owner), 0.75f));
        TileBody(p, 8, 8, 76, 54, owner);
        return p.ToSprite(name);
    });
}

engine::Sprite BoardFrame() {
    return Cached("board_frame", [] {
        Painter p(96, 96);
        p.FillRoundRect({0, 0, 96, 96}, 30, Color::Hex(0x56628C));
        p.FillRoundRect({4, 4, 88, 88}, 26, Color::Hex(0x141A33));
        // The 34-pixel border is wider than the 30-pixel corner radius, so the round corners stay
        // out of the stretched middle.
        return p.ToSprite("board_frame", {34, 34, 34, 34});
    });
}

engine::Sprite LightLine(int team) {
    const std::string name = team == 1 ? "light_line_blue" : "light_line_red";
    return Cached(name, [&] {
        Painter p(600, 80);
        const Color light = mp::TeamLight(team);
        // The trail fades away from the leading edge, 10 pixels in from the top (Red) or bottom (Blue).
        const float lead = team == 1 ? 70.f : 10.f;
        // For Blue the gradient runs from 70 back to 0, upwards, which puts the bright end at the
        // bottom. The glow and the white core are both centred on the lead: for Red the core spans
        // 7 to 13.
        const float tail = team == 1 ? 0.f : 80.f;
        p.FillRoundRect({10, team == 1 ? 0.f : 10.f, 580, 70}, 20,
                        Paint::Vertical(art::WithAlpha(light, 0.75f), art::WithAlpha(light, 0), lead, tail));
        p.GlowRoundRect({20, lead - 4, 560, 8}, 4, 8, art::WithAlpha(light, 0.9f));
        p.FillRoundRect({20, lead - 3, 560, 6}, 3, mp::kWhite);
        return p.ToSprite(name);
    });
}

engine::Sprite Spark() {
    return Cached("spark", [] {
        Painter p(32, 32);
        p.GlowCircle({16, 16}, 4, 10, Color{1, 1, 1, 0.8f});
        auto star = engine::Shapes::Star({16, 16}, 14, 5, 4);
        p.FillPolygon(star, mp::kWhite);
        return p.ToSprite("spark");
    });
}

engine::Sprite Flash() {
    return Cached("flash", [] {
        Painter p(128, 128);
        p.GlowCircle({64, 64}, 14, 48, mp::kWhite);
        return p.ToSprite("flash");
    });
}

// Twice as wide as high, the same shape as the 18 x 9 object that shows it.
engine::Sprite Shard() {
    return Cached("shard", [] {
        Painter p(16, 8);
        p.FillRoundRect({0, 0, 16, 8}, 2, mp::kWhite);
        return p.ToSprite("shard");
    });
}

engine::Sprite HowToPlay() {
    return Cached("tap_howto", [] {
        Painter p(280, 280);
        p.FillRoundRect({0, 0, 280, 280}, 30, Color::Hex(0x141A33));
        // A small board: Red's rows at the bottom, Blue's at the top, pushing towards the middle.
        for (int r = 0; r < 7; ++r) {
            // Row 3 starts as nobody's and is then given to Blue, so the picture has four Blue
            // rows, one free row and two Red rows.
            int owner = r < 3 ? 1 : (r > 4 ? 0 : -1);
            if (r == 3) owner = 1;
            for (int c = 0; c < 5; ++c) TileBody(p, 24.f + 48.f * c, 22.f + 34.f * r, 40, 26, owner);
        }
        // Tapping fingers at both edges.
        p.FillRing({70, 262}, 16, 10, mp::kGold);
        p.FillRing({210, 18}, 16, 10, mp::kGold);
        auto up = engine::Shapes::Triangle({248, 200}, 14);
        p.FillPolygon(up, mp::kGold);
        auto down = engine::Shapes::Triangle({32, 80}, 14, 180);
        p.FillPolygon(down, mp::kGold);
        return p.ToSprite("tap_howto");
    });
}

}  // namespace tap_art
