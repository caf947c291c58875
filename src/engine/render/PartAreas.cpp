/*
 * Merges rectangles as they are added, so that after each Add no two stored ones touch, not even
 * at an edge or corner, and JoinWhenClose can sum their areas without counting a pixel twice.
 */
#include "engine/render/PartAreas.h"

#include <algorithm>

#include "engine/render/ScreenQuad.h"

namespace engine {

namespace {

int64_t AreaOf(const PixelRect& r) { return r.Empty() ? 0 : static_cast<int64_t>(r.w) * r.h; }

bool Touch(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void PartAreas::RemoveAt(size_t i) {
    // The last one fills the gap, so order is lost and index i may name another rectangle
    // afterwards.
    rects_[i] = rects_[count_ - 1];
    --count_;
}

void PartAreas::Add(PixelRect r) {
    if (r.Empty()) return;
    for (;;) {
        bool joined = false;
        for (size_t i = 0; i < count_; ++i) {
            if (!Touch(rects_[i], r)) continue;
            r = Bounding(rects_[i], r);
            RemoveAt(i);
            joined = true;
            break;
        }
        // The grown box may touch rectangles passed over before, so the search starts again; each
        // round removes one, so it ends.
        if (joined) continue;
        if (count_ < kMax) break;
        size_t best = 0;
        int64_t bestGrowth = 0;
        for (size_t i = 0; i < count_; ++i) {
            const int64_t growth = AreaOf(Bounding(rects_[i], r)) - AreaOf(rects_[i]);
            if (i == 0 || growth < bestGrowth) {
                best = i;
                bestGrowth = growth;
            }
        }
        r = Bounding(rects_[best], r);
        RemoveAt(best);
    }
    rects_[count_++] = r;
}

void PartAreas::Add(const PartAreas& other) {
    for (const PixelRect& r : other) Add(r);
}

void PartAreas::JoinWhenClose() {
    if (count_ < 2) return;
    PixelRect all;
    int64_t apart = 0;
    for (size_t i = 0; i < count_; ++i) {
        all = Bounding(all, rects_[i]);
        apart += AreaOf(rects_[i]);
    }
    // Joined when the box is at most a third larger: 600 pixels apart allow a box of 800.
    if (AreaOf(all) * 3 > apart * 4) return;
    rects_[0] = all;
    count_ = 1;
}

}  // namespace engine
