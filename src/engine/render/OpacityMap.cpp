/*
 * Records for each row the span between its first and last pixel that is not fully opaque, then
 * answers whether a rectangle touches such a span. Opaque pixels lying between the two ends count
 * as see-through, so a "no" can be overcautious but a "yes" is exact for the pixels tested.
 */
#include "engine/render/OpacityMap.h"

#include <algorithm>

#include "engine/render/AlphaScan.h"

namespace engine {

void OpacityMap::Build(const uint32_t* pixels, int w, int h, int pitch) {
    w_ = w;
    h_ = h;
    rows_.assign(static_cast<size_t>(std::max(0, h)), SeeThrough{w, -1});
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
        SeeThrough& r = rows_[static_cast<size_t>(y)];
        const int first = alpha_scan::SkipAlpha(row, 0, w, 255);
        if (first < w) r = {first, alpha_scan::LastNotAlpha(row, first, w, 255)};
        any = any || r.first <= r.last;
    }
    // Opaque tests this flag before it indexes rows_, which is empty once the flag is set.
    allOpaque_ = !any && w > 0 && h > 0;
    if (allOpaque_) {
        rows_.clear();
        rows_.shrink_to_fit();
    }
}

bool OpacityMap::Opaque(Rect src) const {
    if (allOpaque_) return true;
    int x0 = std::clamp(static_cast<int>(src.x), 0, w_), y0 = std::clamp(static_cast<int>(src.y), 0, h_);
    // Rounds the far edge up, so a partly covered column is tested too: 10.25 becomes 11.
    int x1 = std::clamp(static_cast<int>(src.x + src.width + 0.999f), 0, w_);
    int y1 = std::clamp(static_cast<int>(src.y + src.height + 0.999f), 0, h_);
    if (x1 <= x0 || y1 <= y0) return false;
    for (int y = y0; y < y1; ++y) {
        const SeeThrough& r = rows_[static_cast<size_t>(y)];
        if (r.first < x1 && r.last >= x0) return false;
    }
    return true;
}

}  // namespace engine
