/*
 * Scans a picture row by row and keeps its not fully clear stretches as runs in one flat list,
 * with rowStart_ marking where each row's runs begin. Build replaces all of it, so pointers from
 * begin and end must not be kept across another Build.
 */
#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <atomic>

#include "engine/render/AlphaScan.h"

namespace engine {

void PixelSpans::Build(const uint32_t* pixels, int w, int h, int pitch, int minGap) {
    static std::atomic<uint64_t> builds{0};
    id_ = builds.fetch_add(1, std::memory_order_relaxed) + 1;
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    minGap = std::max(1, minGap);
    rowStart_.assign(1, 0);
    rowStart_.reserve(static_cast<size_t>(h_) + 1);
    runs_.clear();
    widest_ = 0;
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
        const size_t first = runs_.size();
        for (int x = alpha_scan::SkipAlpha(row, 0, w_, 0); x < w_; x = alpha_scan::SkipAlpha(row, x, w_, 0)) {
            const int end = alpha_scan::FindClear(row, x + 1, w_);
            // The size test keeps a row from extending the previous row's last run. With minGap 16
            // and a run ending at 10, one starting at 20 is joined to it and one starting at 26
            // stays separate.
            if (runs_.size() > first && x - runs_.back().end < minGap) {
                runs_.back().end = end;
            } else {
                runs_.push_back({x, end});
            }
            x = end;
        }
        widest_ = std::max(widest_, static_cast<int>(runs_.size() - first));
        rowStart_.push_back(static_cast<int32_t>(runs_.size()));
    }
    runs_.shrink_to_fit();
}

}  // namespace engine
