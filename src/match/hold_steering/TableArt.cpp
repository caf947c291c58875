/*
 * Converts world units to picture pixels and paints the felt under a game's board. FeltTable hands
 * the painting to the cache under the given name, so different boards need different names. Boards
 * should place their shapes with Px and Len to stay in line with the world.
 */
#include "match/hold_steering/TableArt.h"

#include "match/art/MatchArt.h"
#include "match/art/MatchPalette.h"

namespace table_art {

using engine::Color;
using engine::Vec2;

// The y axis flips: the origin lands on pixel (320, 396) and the top left corner (-3.2, 3.96) on
// (0, 0).
Vec2 Px(Vec2 w) {
    return {(w.x + kTableSize.x / 2) * kTablePixelsPerUnit, (kTableSize.y / 2 - w.y) * kTablePixelsPerUnit};
}

float Len(float units) { return units * kTablePixelsPerUnit; }

namespace {

void PaintFelt(engine::Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRect({0, 0, w, h}, match_palette::kPlayArea);
    for (float x = 20; x < w; x += 40) p.FillRect({x, 0, 1, h}, Color{1, 1, 1, 0.035f});
    for (float y = 16; y < h; y += 40) p.FillRect({0, y, w, 1}, Color{1, 1, 1, 0.035f});
}

}  // namespace

engine::Sprite FeltTable(const std::string& name, const std::function<void(engine::Painter&)>& paintBoard) {
    return match_art::Cached(name, [&] {
        engine::Painter p(static_cast<int>(kTableSize.x * kTablePixelsPerUnit),
                          static_cast<int>(kTableSize.y * kTablePixelsPerUnit));
        // The felt fills the whole picture, so it has to come before the board.
        PaintFelt(p);
        paintBoard(p);
        return p.ToSprite(name);
    });
}

}  // namespace table_art
