#pragma once
// Whether rectangles of a picture are fully opaque, so that they can be drawn with blending off: for
// each row, the first and last column that is not.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class OpacityMap {
  public:
    void Build(const uint32_t* pixels, int w, int h, int pitchPixels);
    bool Opaque(Rect src) const;
    bool AllOpaque() const { return allOpaque_; }

  private:
    struct SeeThrough {
        int first, last;  // columns of the row's first and last pixel that is not fully opaque
    };
    int w_ = 0, h_ = 0;
    bool allOpaque_ = false;
    std::vector<SeeThrough> rows_;  // per row; first > last: the row is opaque
};

}  // namespace engine
