#include "art/CupArt.h"

#include "art/Palette.h"
#include "engine/render/Painter.h"

namespace art {

using engine::Paint;
using engine::Painter;
using engine::Vec2;

engine::Sprite Trophy(int size) {
    Painter p(size, size);
    const float u = static_cast<float>(size) / 100.f;
    const Color gold = palette::Gold, dark = Shade(palette::Gold, -0.35f), light = Shade(palette::Gold, 0.5f);
    const Color line = Shade(palette::Gold, -0.6f);
    // Handles: rings either side of the bowl, drawn first so the bowl covers their inner halves.
    for (float side : {-1.f, 1.f}) {
        const Vec2 c{50 * u + side * 30 * u, 30 * u};
        p.FillRing(c, 15 * u, 7 * u, line);
        p.FillRing(c, 13 * u, 9 * u, gold);
    }
    // The bowl: a wide cup narrowing to the stem, outlined, with a gradient face.
    p.FillRoundRect({20 * u, 8 * u, 60 * u, 10 * u}, 4 * u, line);
    p.FillEllipse({50 * u, 30 * u}, {30 * u, 28 * u}, line);
    p.FillRect({20 * u, 12 * u, 60 * u, 18 * u}, line);
    p.FillEllipse({50 * u, 30 * u}, {27.5f * u, 25.5f * u}, Paint::Vertical(light, dark, 10 * u, 56 * u));
    p.FillRect({22.5f * u, 11 * u, 55 * u, 19 * u}, Paint::Vertical(light, gold, 10 * u, 30 * u));
    p.FillRoundRect({20 * u, 7 * u, 60 * u, 7 * u}, 3.5f * u, Paint::Vertical(light, gold, 7 * u, 14 * u));
    // A shine along the left of the bowl, and a star in the middle.
    p.FillRoundRect({30 * u, 16 * u, 5 * u, 22 * u}, 2.5f * u, WithAlpha(palette::White, 0.55f));
    auto star = engine::Shapes::Star({50 * u, 30 * u}, 11 * u, 4.5f * u, 5);
    p.FillPolygon(star, palette::White);
    // Stem, knot and a two-step base.
    p.FillRect({45 * u, 54 * u, 10 * u, 16 * u}, Paint::Vertical(gold, dark, 54 * u, 70 * u));
    p.FillRoundRect({38 * u, 66 * u, 24 * u, 7 * u}, 3 * u, dark);
    p.FillRoundRect({28 * u, 73 * u, 44 * u, 10 * u}, 3 * u, line);
    p.FillRoundRect({29.5f * u, 74.5f * u, 41 * u, 7 * u}, 2.5f * u,
                    Paint::Vertical(gold, dark, 74 * u, 82 * u));
    p.FillRoundRect({22 * u, 82 * u, 56 * u, 12 * u}, 4 * u, Shade(palette::Navy, 0.1f));
    p.FillRoundRect({24 * u, 83.5f * u, 52 * u, 8 * u}, 3 * u, Shade(palette::Navy, 0.3f));
    return p.ToSprite("Trophy");
}

}  // namespace art
