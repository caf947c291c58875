#pragma once
// A fill that replaces the pixels, kept back until the next thing is drawn: when that is such a fill
// too, only what the later one leaves uncovered is drawn (the frame's black under a background, a
// background under a full-screen panel), and the same under an opaque picture drawn over it. Anything
// else must have the waiting fill drawn first.
#include <cstdint>

#include "engine/render/PixelBlitter.h"

namespace engine {

class PendingFill {
  public:
    // `r` (inside the picture, clipped already) to be filled with `colour`: what waits is drawn where
    // `r` does not cover it, and `r` waits in its place.
    void Put(const PixelTarget& picture, PixelRect r, uint32_t colour, PixelBlitter& blitter);
    // What waits drawn where `r` (inside the picture, clipped already) does not cover it, as something
    // that replaces every pixel of `r` is drawn next.
    void Cover(const PixelTarget& picture, PixelRect r, PixelBlitter& blitter);
    // Draws what waits, if anything.
    void Draw(const PixelTarget& picture, PixelBlitter& blitter);
    // Forgets what waits, undrawn.
    void Drop() { rect_ = {}; }
    bool Empty() const { return rect_.Empty(); }

  private:
    PixelRect rect_;
    uint32_t colour_ = 0;
};

}  // namespace engine
