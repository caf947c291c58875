#pragma once
// The few rectangles a frame drawn in part draws again. Changes far apart (game select's pulsing
// button at the bottom and its bouncing arrow at the top) stay apart instead of one box around both,
// which is nearly the whole screen; rectangles that touch become one.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/render/PixelBlitter.h"

namespace engine {

class PartAreas {
  public:
    static constexpr size_t kMax = 4;

    // Takes in `r` (empty: nothing): joined with every rectangle it touches, and, with all kMax in
    // use, with the one it grows least.
    void Add(PixelRect r);
    void Add(const PartAreas& other);
    // One box around them all when that draws hardly more than they do apart (fewer passes).
    void JoinWhenClose();

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const PixelRect& operator[](size_t i) const { return rects_[i]; }
    const PixelRect* begin() const { return rects_.data(); }
    const PixelRect* end() const { return rects_.data() + count_; }

  private:
    void RemoveAt(size_t i);

    std::array<PixelRect, kMax> rects_{};
    size_t count_ = 0;
};

}  // namespace engine
