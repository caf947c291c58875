/*
 * Holds back at most one fill and draws just the parts of it that the next one leaves visible, so
 * covered pixels are not written twice.
 */
#include "engine/render/PendingFill.h"

namespace engine {

void PendingFill::Put(const PixelTarget& picture, PixelRect r, uint32_t colour, PixelBlitter& blitter) {
    const PixelRect was = rect_, over = Intersect(was, r);
    if (!was.Empty() && over.Empty()) {
        Draw(picture, blitter);
    } else if (!was.Empty()) {
        // What waits less the new fill: the bands above and below it, and the parts beside it.
        const int overBottom = over.y + over.h, wasBottom = was.y + was.h;
        // With 10x10 at (0, 0) waiting and `r` 4x5 at (2, 3), these are 10x3, 10x2, 2x5 and 4x5:
        // 80 pixels, 100 less the 20 covered.
        const PixelRect left[] = {{was.x, was.y, was.w, over.y - was.y},
                                  {was.x, overBottom, was.w, wasBottom - overBottom},
                                  {was.x, over.y, over.x - was.x, over.h},
                                  {over.x + over.w, over.y, was.x + was.w - over.x - over.w, over.h}};
        for (const PixelRect& part : left)
            if (!part.Empty()) blitter.Fill(picture, part, colour_, PixelBlend::Copy);
    }
    rect_ = r;
    colour_ = colour;
}

void PendingFill::Cover(const PixelTarget& picture, PixelRect r, PixelBlitter& blitter) {
    // `r` goes in only to cut the old fill and is dropped at once, so its colour is never drawn.
    Put(picture, r, colour_, blitter);
    rect_ = {};
}

void PendingFill::Draw(const PixelTarget& picture, PixelBlitter& blitter) {
    if (rect_.Empty()) return;
    const PixelRect r = rect_;
    rect_ = {};
    blitter.Fill(picture, r, colour_, PixelBlend::Copy);
}

}  // namespace engine
