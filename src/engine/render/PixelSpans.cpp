#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <atomic>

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
        for (int x = 0; x < w_;) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < w_ && (row[end] >> 24) != 0) ++end;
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
