// A fill kept back until the next one: whatever of it a later fill covers is never drawn, and the
// picture must be the one drawing every fill in turn gives.
#include "engine/render/PendingFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::PixelBlend;
using engine::PixelRect;

constexpr int kW = 48, kH = 40;

TEST(PendingFillTest, FillsLeftOutUnderLaterOnesLeaveThePictureDrawingEveryFillGives) {
    engine::PixelBlitter blitter;
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        uint32_t s = seed;
        auto next = [&](int n) {
            s = s * 1664525u + 1013904223u;
            return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
        };
        std::vector<uint32_t> kept(size_t(kW) * kH, 0xFF102030u), every = kept;
        const engine::PixelTarget keptPicture{kept.data(), kW, {0, 0, kW, kH}};
        const engine::PixelTarget everyPicture{every.data(), kW, {0, 0, kW, kH}};
        engine::PendingFill pending;
        std::string log;
        const int steps = 1 + next(10);
        for (int i = 0; i < steps; ++i) {
            // Fills over most of the picture and small ones, often covering one another whole or
            // along a side, clipped as a target clips them; now and then an opaque picture, and a
            // blend, which must find everything under it drawn.
            const PixelRect clip =
                next(3) ? PixelRect{0, 0, kW, kH}
                        : PixelRect{next(kW / 2), next(kH / 2), kW / 2 + next(kW / 2), kH / 2 + next(kH / 2)};
            const PixelRect r = next(2)
                                    ? PixelRect{next(6) - 3, next(6) - 3, kW - 3 + next(6), kH - 3 + next(6)}
                                    : PixelRect{next(kW) - 4, next(kH) - 4, next(30), next(30)};
            const PixelRect at = engine::Intersect(r, clip);
            const uint32_t colour = 0xFF000000u | (s & 0xFFFFFFu);
            const int kind = next(6);
            if (kind == 0) {
                // A picture replacing the pixels it covers, drawn at once.
                pending.Cover(keptPicture, at, blitter);
                blitter.Fill(keptPicture, at, colour, PixelBlend::Copy);
                blitter.Fill(everyPicture, at, colour, PixelBlend::Copy);
                log += " picture";
            } else if (kind == 1) {
                pending.Draw(keptPicture, blitter);
                const uint32_t half = colour & 0x80FFFFFFu;
                blitter.Fill(keptPicture, at, half, PixelBlend::Blend);
                blitter.Fill(everyPicture, at, half, PixelBlend::Blend);
                log += " blend";
            } else {
                if (!at.Empty()) pending.Put(keptPicture, at, colour, blitter);
                blitter.Fill(everyPicture, at, colour, PixelBlend::Copy);
                log += " fill " + std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                       std::to_string(at.w) + "x" + std::to_string(at.h);
            }
        }
        pending.Draw(keptPicture, blitter);
        EXPECT_TRUE(pending.Empty());
        ASSERT_EQ(kept, every) << "seed " << seed << ":" << log;
    }
}

TEST(PendingFillTest, WhatIsDroppedIsNeverDrawn) {
    engine::PixelBlitter blitter;
    std::vector<uint32_t> px(size_t(kW) * kH, 0xFF102030u);
    const engine::PixelTarget picture{px.data(), kW, {0, 0, kW, kH}};
    engine::PendingFill pending;
    pending.Put(picture, {0, 0, kW, kH}, 0xFF000000u, blitter);
    pending.Put(picture, {4, 4, 10, 10}, 0xFFFFFFFFu, blitter);  // the black around it is drawn
    pending.Drop();
    pending.Draw(picture, blitter);
    EXPECT_EQ(px[0], 0xFF000000u);
    EXPECT_EQ(px[size_t(5) * kW + 5], 0xFF102030u) << "the white fill was dropped";
}

}  // namespace
