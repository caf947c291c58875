#include "games/dome/DomeTable.h"

#include <algorithm>
#include <cmath>

namespace dome_table {

namespace {

constexpr int kCornerSteps = 6;
constexpr float kWedgeTopY = -2.3f;  // where the wedge leaves the side wall above the pivot line
constexpr float kWedgeTipX = 2.3f;   // its tip, hidden under the outer pivot
constexpr float kWedgeTipY = -2.58f;
constexpr float kPostHalfWidth = 0.16f;
constexpr float kPostTop = 0.24f;
constexpr float kPostBottom = 0.18f;

void Corner(std::vector<engine::Vec2>& out, engine::Vec2 centre, float fromDeg, float toDeg) {
    for (int i = 0; i <= kCornerSteps; ++i) {
        const float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / kCornerSteps) * engine::kDegToRad;
        out.push_back({centre.x + kEndCornerRadius * std::cos(a), centre.y + kEndCornerRadius * std::sin(a)});
    }
}

}  // namespace

std::vector<engine::Vec2> WallOutline() {
    const float w = kInnerHalfWidth, l = kInnerHalfLength, r = kEndCornerRadius;
    std::vector<engine::Vec2> out;
    // Red's end: down the left side past its wedge, along the end wall, up past the right wedge.
    out.push_back({-w, kWedgeTopY});
    out.push_back({-kWedgeTipX, kWedgeTipY});
    Corner(out, {-w + r, -l + r}, 180, 270);
    Corner(out, {w - r, -l + r}, 270, 360);
    out.push_back({kWedgeTipX, kWedgeTipY});
    out.push_back({w, kWedgeTopY});
    // Blue's end is Red's turned half a turn.
    const size_t half = out.size();
    for (size_t i = 0; i < half; ++i) out.push_back({-out[i].x, -out[i].y});
    return out;
}

std::vector<engine::Vec2> PostOutline(float x) {
    const float y = kPivotLineY;
    return {{x - kPostHalfWidth, y}, {x, y - kPostBottom}, {x + kPostHalfWidth, y}, {x, y + kPostTop}};
}

std::vector<engine::Vec2> PaddleOutline(bool left) {
    const float s = left ? 1.f : -1.f;
    const float L = kPaddleLength, t = kTipRadius, p = kPivotRadius;
    std::vector<engine::Vec2> pts{{-0.07f, -0.06f},      {0, -p}, {L, -t}, {L + 0.04f, -t * 0.5f},
                                  {L + 0.04f, t * 0.5f}, {L, t},  {0, p},  {-0.07f, 0.06f}};
    for (auto& v : pts) v.x *= s;
    if (!left) std::reverse(pts.begin(), pts.end());  // keep the winding counter-clockwise
    return pts;
}

}  // namespace dome_table
