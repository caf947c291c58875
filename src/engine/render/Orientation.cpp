#include "engine/render/Orientation.h"

#include <cmath>

namespace engine {

std::optional<Orientation> AxisOrientation(const Affine& m) {
    // Picture x runs along the frame's +x, i.e. (a, b) on screen; picture y (down the rows) along the
    // frame's -y, i.e. (-c, -d).
    const float scale = std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d);
    const float eps = scale * 1e-4f;
    if (scale <= 0) return std::nullopt;
    Orientation o;
    if (std::fabs(m.b) <= eps && std::fabs(m.c) <= eps) {
        o.flipX = m.a < 0;
        o.flipY = -m.d < 0;
        return o;
    }
    if (std::fabs(m.a) <= eps && std::fabs(m.d) <= eps) {
        o.swap = true;
        o.flipX = -m.c < 0;  // picture rows advance along screen x
        o.flipY = m.b < 0;   // picture columns advance along screen y
        return o;
    }
    return std::nullopt;
}

Rect OrientRect(Rect src, int w, int h, Orientation o) {
    float u0 = src.x, u1 = src.x + src.width, v0 = src.y, v1 = src.y + src.height;
    if (!o.swap) {
        float x0 = o.flipX ? w - u1 : u0, y0 = o.flipY ? h - v1 : v0;
        return {x0, y0, src.width, src.height};
    }
    float x0 = o.flipX ? h - v1 : v0, y0 = o.flipY ? w - u1 : u0;
    return {x0, y0, src.height, src.width};
}

void OrientPixels(const uint32_t* src, int w, int h, int srcPitch, Orientation o, uint32_t* dst) {
    const int ow = OrientedWidth(w, h, o), oh = OrientedHeight(w, h, o);
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            int u, v;
            if (!o.swap) {
                u = o.flipX ? w - 1 - x : x;
                v = o.flipY ? h - 1 - y : y;
            } else {
                v = o.flipX ? h - 1 - x : x;
                u = o.flipY ? w - 1 - y : y;
            }
            dst[static_cast<size_t>(y) * ow + x] = src[static_cast<size_t>(v) * srcPitch + u];
        }
    }
}

}  // namespace engine
