/*
 * Paints a set of game pictures in code: a star, a square decoy, a flash, pad overlays, a badge, a
 * floor mat and a how-to-play panel. Each public function passes Cached its own key and a lambda
 * that draws on a new Painter and returns the sprite. Later strokes cover earlier ones, so the
 * order of calls within a lambda is part of the picture. The star, decoy and cross helpers take a
 * centre and a size, which lets the panel reuse them in miniature.
 */
#include "games/draw/QuickDrawArt.h"

#include "art/CommonArt.h"
#include "art/Palette.h"
#include "engine/render/Painter.h"
#include "match/art/MatchArt.h"

namespace draw_art {

namespace pal = art::palette;
using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vec2;
using match_art::Cached;

namespace {

constexpr Color kGoldLight = Color::Hex(0xFFE48A);
constexpr Color kGoldOutline = Color::Hex(0xC98A12);
constexpr Color kCross = Color::Hex(0xFF5A5A);

// The outline is simply a larger star underneath. The face is 9 smaller in radius and sits 2
// lower, so r must be above 9: 118 leaves a face of 109, and the panel's 50 leaves 41.
void PaintStar(Painter& p, Vec2 c, float r) {
    p.GlowCircle(c, r * 0.55f, r * 0.4f, art::WithAlpha(pal::Gold, 0.6f));
    p.FillPolygon(engine::Shapes::Star(c, r, r * 0.48f, 5), kGoldOutline);
    p.FillPolygon(engine::Shapes::Star({c.x, c.y + 2}, r - 9, (r - 9) * 0.48f, 5),
                  Paint::Vertical(kGoldLight, pal::Gold, c.y - r, c.y + r));
    p.FillEllipse({c.x - r * 0.12f, c.y - r * 0.24f}, {r * 0.2f, r * 0.1f}, Color{1, 1, 1, 0.55f});
}

// The border is a fixed 8 wide at any size, so `half` must be above 8. A half of 86 gives a 172
// square with a 156 face; a half of 22 gives 44 with a 28 face.
void PaintDecoy(Painter& p, Vec2 c, float half) {
    const engine::Rect outer{c.x - half, c.y - half, 2 * half, 2 * half};
    p.FillRoundRect(outer, half * 0.22f, kGoldOutline);
    const float in = 8;
    p.FillRoundRect({outer.x + in, outer.y + in, outer.width - 2 * in, outer.height - 2 * in}, half * 0.18f,
                    Paint::Vertical(kGoldLight, pal::Gold, outer.y, outer.y + outer.height));
    p.FillEllipse({c.x - half * 0.3f, c.y - half * 0.5f}, {half * 0.3f, half * 0.1f}, Color{1, 1, 1, 0.5f});
}

// Both dark strokes go down before either red one; otherwise the second stroke's dark edge would
// cut across the first at the centre. The extra 8 shows as a rim of 4 on each side.
void PaintCross(Painter& p, Vec2 c, float r, float width) {
    p.Line({c.x - r, c.y - r}, {c.x + r, c.y + r}, width + 8, Color::Hex(0x3A1016));
    p.Line({c.x + r, c.y - r}, {c.x - r, c.y + r}, width + 8, Color::Hex(0x3A1016));
    p.Line({c.x - r, c.y - r}, {c.x + r, c.y + r}, width, kCross);
    p.Line({c.x + r, c.y - r}, {c.x - r, c.y + r}, width, kCross);
}

}  // namespace

engine::Sprite Star() {
    return Cached("draw_star", [] {
        Painter p(kStarImage, kStarImage);
        PaintStar(p, {130, 134}, 118);
        return p.ToSprite("draw_star");
    });
}

engine::Sprite Decoy() {
    return Cached("draw_decoy", [] {
        Painter p(kDecoyImage, kDecoyImage);
        PaintDecoy(p, {100, 100}, 86);
        return p.ToSprite("draw_decoy");
    });
}

engine::Sprite Flash() {
    return Cached("draw_flash", [] {
        Painter p(kFlashImage, kFlashImage);
        // 90 plus 190 comes to 280, the centre's distance from the left and top edges of the
        // image.
        p.GlowCircle({280, 280}, 90, 190, Color{1, 0.97f, 0.85f, 0.85f});
        return p.ToSprite("draw_flash");
    });
}

engine::Sprite LockedPad() {
    return Cached("draw_locked_pad", [] {
        Painter p(kPadWidth, kPadHeight);
        // The fill is partly transparent, so whatever lies beneath still shows through.
        p.FillRoundRect({2, 2, kPadWidth - 4.f, kPadHeight - 4.f}, 24, Color{0.22f, 0.24f, 0.3f, 0.78f});
        PaintCross(p, {100, 80}, 42, 14);
        return p.ToSprite("draw_locked_pad");
    });
}

engine::Sprite PadGlow() {
    return Cached("draw_pad_glow", [] {
        // The pad's outline sits 20 in from each edge, leaving room around it for the glow of 18.
        Painter p(kPadWidth + 40, kPadHeight + 40);
        p.GlowRoundRect({20, 20, kPadWidth, kPadHeight}, 24, 18, art::WithAlpha(pal::Gold, 0.9f));
        // Clears the middle of the glow, starting 6 inside the pad's edge. The blend must go back
        // to Over before the next calls, or they would erase as well.
        p.blend = Painter::Blend::Erase;
        p.FillRoundRect({26, 26, kPadWidth - 12.f, kPadHeight - 12.f}, 20, Color{1, 1, 1, 1});
        p.blend = Painter::Blend::Over;
        // Only a thin light inside the edge, so the pad keeps its colour and number.
        p.InnerGlowRoundRect({20, 20, kPadWidth, kPadHeight}, 24, 12, art::WithAlpha(kGoldLight, 0.55f));
        p.StrokeRoundRect({20, 20, kPadWidth, kPadHeight}, 24, 5, pal::Gold);
        return p.ToSprite("draw_pad_glow");
    });
}

engine::Sprite Badge() {
    return Cached("draw_badge", [] {
        Painter p(150, 52);
        // A corner radius of 26 is half the height of 52, which makes the ends full half circles.
        p.FillRoundRect({0, 0, 150, 52}, 26, Color::Hex(0x0E1326));
        p.StrokeRoundRect({0, 0, 150, 52}, 26, 3, pal::Gold);
        return p.ToSprite("draw_badge");
    });
}

engine::Sprite CentreMat() {
    return Cached("draw_centre_mat", [] {
        Painter p(320, 320);
        p.FillCircle({160, 160}, 156, Color::Hex(0x2E3A66));
        p.FillRing({160, 160}, 156, 149, Color::Hex(0x56628C));
        // Twenty steps of 18 degrees close the circle. Each draws 9 degrees and leaves 9 empty, so
        // the dash for k = 1 runs from 18 to 27.
        for (int k = 0; k < 20; ++k) {
            const float a0 = static_cast<float>(k) * 18.f;
            p.FillPolygon(engine::Shapes::RingSegment({160, 160}, 126, 119, a0, a0 + 9, 4),
                          Color{1, 1, 1, 0.18f});
        }
        return p.ToSprite("draw_centre_mat");
    });
}

engine::Sprite HowToPlay() {
    return Cached("draw_howto", [] {
        Painter p(280, 280);
        p.FillRoundRect({0, 0, 280, 280}, 30, Color::Hex(0x141A33));
        p.FillCircle({140, 140}, 70, Color::Hex(0x2E3A66));
        // In this picture y grows downwards: Red's pad at 222 is below the star and Blue's at 12
        // is above it.
        PaintStar(p, {140, 142}, 50);
        // Red's pad below taps at the star; Blue's pad above, pressed too early, is crossed out.
        p.FillRoundRect({80, 222, 120, 46}, 14, art::TeamColor(art::kRedTeam));
        art::PaintTeamMark(p, art::kRedTeam, {98, 245}, 14, pal::White);
        p.FillPolygon(engine::Shapes::Chevron({140, 204}, 34, 14, 7), pal::Gold);
        p.FillRoundRect({80, 12, 120, 46}, 14, art::TeamColor(art::kBlueTeam));
        art::PaintTeamMark(p, art::kBlueTeam, {182, 35}, 14, pal::White);
        // The same rectangle in a translucent grey close to LockedPad's dims the finished pad, so
        // it has to follow the team colour and mark and come before the cross.
        p.FillRoundRect({80, 12, 120, 46}, 14, Color{0.22f, 0.24f, 0.3f, 0.7f});
        PaintCross(p, {140, 35}, 16, 7);
        // A decoy square to the side: not the star.
        PaintDecoy(p, {236, 140}, 22);
        // The cross reaches 18 from the centre against the decoy's 22, so the gold square stays
        // recognisable behind it.
        PaintCross(p, {236, 140}, 18, 5);
        return p.ToSprite("draw_howto");
    });
}

}  // namespace draw_art
