/*
 * Paints the icon back to front with one Painter: the table, the two team pads, then the gold tap
 * mark over the gap between them. Positions and sizes are fractions of the side, so one drawing
 * serves every size; only the outline has a floor in pixels.
 */
#include "art/AppIcon.h"

#include <algorithm>

#include "art/CommonArt.h"
#include "art/Palette.h"
#include "engine/render/Painter.h"

namespace art {

using engine::Paint;
using engine::Rect;
using engine::Vec2;

engine::Sprite AppIcon(int size) {
    engine::Painter p(size, size);
    const float s = static_cast<float>(size);
    // Small sizes (a title bar's 16 or 32 pixels) keep the outline at least a pixel wide.
    const float line = std::max(1.f, s * 0.025f);

    const Rect table{0, 0, s, s};
    p.FillRoundRect(table, s * 0.2f, Shade(palette::Navy, -0.35f));
    const Rect inner{line, line, s - 2 * line, s - 2 * line};
    p.FillRoundRect(inner, s * 0.2f - line, Paint::Vertical(palette::PlayArea, palette::Navy, 0, s));

    auto pad = [&](int team, float top) {
        const Rect r{s * 0.14f, top, s * 0.72f, s * 0.27f};
        const float radius = s * 0.07f;
        p.FillRoundRect(r, radius, TeamDark(team));
        // Taking another 0.02 of the side off the height leaves a dark lip below the face.
        const Rect face{r.x + line, r.y + line, r.width - 2 * line, r.height - 2 * line - s * 0.02f};
        p.FillRoundRect(face, radius - line,
                        Paint::Vertical(TeamLight(team), TeamColor(team), face.y, face.y + face.height));
        PaintTeamMark(p, team, {s * 0.5f, face.y + face.height * 0.5f}, s * 0.16f, palette::White);
    };
    pad(kBlueTeam, s * 0.1f);
    pad(kRedTeam, s * 0.63f);

    // The tap: a gold ring with a dot, the moment a finger lands.
    const Vec2 centre{s * 0.5f, s * 0.5f};
    p.GlowCircle(centre, s * 0.07f, s * 0.08f, WithAlpha(palette::Gold, 0.35f));
    // The pads cover 0.10 to 0.37 and 0.63 to 0.90 of the height, so the ring, from 0.385 to
    // 0.615, fits between them.
    p.FillRing(centre, s * 0.115f, s * 0.075f, palette::Gold);
    p.FillCircle(centre, s * 0.04f, palette::Gold);
    return p.ToSprite("AppIcon");
}

}  // namespace art
