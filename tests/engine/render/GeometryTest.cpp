// Nine-slice layout and axis-aligned turns of pictures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/NineSlice.h"
#include "engine/render/Orientation.h"
#include "engine/render/Resample.h"

namespace {

using engine::Affine;
using engine::Rect;

TEST(NineSliceTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    const int border[4] = {10, 10, 10, 10};
    std::array<engine::SlicePiece, 9> pieces;
    ASSERT_EQ(engine::NineSlice({0, 0, 100, 60}, 30, 30, border, 1.f, pieces), 9);
    // Row by row from the bottom of the frame; the bottom row takes the picture's last rows.
    EXPECT_EQ(pieces[0].local, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(pieces[0].source, (Rect{0, 20, 10, 10}));
    EXPECT_EQ(pieces[4].local, (Rect{10, 10, 80, 40}));
    EXPECT_EQ(pieces[4].source, (Rect{10, 10, 10, 10}));
    EXPECT_EQ(pieces[8].local, (Rect{90, 50, 10, 10}));
    EXPECT_EQ(pieces[8].source, (Rect{20, 0, 10, 10}));
}

TEST(NineSliceTest, UnevenBordersMapToTheirOwnSides) {
    const int border[4] = {2, 4, 6, 8};  // left, bottom, right, top
    std::array<engine::SlicePiece, 9> pieces;
    ASSERT_EQ(engine::NineSlice({-50, -50, 100, 100}, 20, 20, border, 1.f, pieces), 9);
    EXPECT_EQ(pieces[0].local, (Rect{-50, -50, 2, 4}));  // bottom-left
    EXPECT_EQ(pieces[0].source, (Rect{0, 16, 2, 4}));
    EXPECT_EQ(pieces[8].local, (Rect{44, 42, 6, 8}));  // top-right
    EXPECT_EQ(pieces[8].source, (Rect{14, 0, 6, 8}));
}

TEST(NineSliceTest, BordersWiderThanTheRectangleShrinkAndEmptySlicesAreLeftOut) {
    std::array<engine::SlicePiece, 9> pieces;
    const int big[4] = {10, 10, 10, 10};
    ASSERT_EQ(engine::NineSlice({0, 0, 10, 10}, 30, 30, big, 1.f, pieces), 4);
    EXPECT_EQ(pieces[0].local, (Rect{0, 0, 5, 5}));
    EXPECT_EQ(pieces[0].source, (Rect{0, 20, 10, 10}));

    const int sidesOnly[4] = {0, 10, 0, 10};
    EXPECT_EQ(engine::NineSlice({0, 0, 50, 50}, 30, 30, sidesOnly, 1.f, pieces), 3);
    EXPECT_EQ(pieces[1].local, (Rect{0, 10, 50, 30}));
}

// For every axis-aligned turn and mirror: each picture pixel must land where the matrix puts its centre.
TEST(OrientationTest, TurnedCopiesPutEveryPixelWhereTheMatrixSendsIt) {
    const int w = 3, h = 2;
    std::vector<uint32_t> src(w * h);
    for (int i = 0; i < w * h; ++i) src[i] = static_cast<uint32_t>(i + 1);
    for (float rot : {0.f, 90.f, 180.f, 270.f}) {
        for (float mirror : {1.f, -1.f}) {
            // Canvas to screen flips y, as Canvas::CanvasToScreen does.
            Affine m = Affine::Scale(2, -2) * Affine::Rotate(rot) * Affine::Scale(mirror, 1);
            auto o = engine::AxisOrientation(m);
            ASSERT_TRUE(o) << rot;
            const int ow = engine::OrientedWidth(w, h, *o), oh = engine::OrientedHeight(w, h, *o);
            std::vector<uint32_t> dst(ow * oh);
            engine::OrientPixels(src.data(), w, h, w, *o, dst.data());
            // The frame spans [0,w] x [0,h] with the top row at y = h.
            float minX = 1e9f, minY = 1e9f;
            for (engine::Vec2 c : {engine::Vec2{0, 0}, engine::Vec2{float(w), 0}, engine::Vec2{0, float(h)},
                                   engine::Vec2{float(w), float(h)}}) {
                minX = std::min(minX, m.Apply(c).x);
                minY = std::min(minY, m.Apply(c).y);
            }
            for (int v = 0; v < h; ++v) {
                for (int u = 0; u < w; ++u) {
                    engine::Vec2 s = m.Apply({u + 0.5f, h - (v + 0.5f)});
                    int x = static_cast<int>((s.x - minX) / 2), y = static_cast<int>((s.y - minY) / 2);
                    EXPECT_EQ(dst[y * ow + x], src[v * w + u]) << "rot " << rot << " mirror " << mirror;
                    Rect one = engine::OrientRect({float(u), float(v), 1, 1}, w, h, *o);
                    EXPECT_EQ(one, (Rect{float(x), float(y), 1, 1})) << "rot " << rot << " mirror " << mirror;
                }
            }
        }
    }
}

TEST(OrientationTest, FreeRotationHasNoAxisOrientation) {
    EXPECT_FALSE(engine::AxisOrientation(Affine::Scale(1, -1) * Affine::Rotate(30)));
    EXPECT_FALSE(engine::AxisOrientation(Affine::Scale(0, 0)));
    auto upright = engine::AxisOrientation(Affine::Scale(1.5f, -1.5f));
    ASSERT_TRUE(upright);
    EXPECT_TRUE(upright->Identity());
}

TEST(ResampleTest, HalvingAveragesAndSeeThroughPixelsLendNoColour) {
    // Columns alternate red and blue; the last row is see-through black next to opaque red.
    const uint32_t src[4 * 2] = {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF,
                                 0xFFFF0000, 0x00000000, 0xFFFF0000, 0x00000000};
    uint32_t dst[2] = {};
    engine::ResampleArea(src, 4, 2, 4, dst, 2, 1);
    // Three opaque pixels (two red, one blue) and one empty under each result pixel.
    EXPECT_NEAR(static_cast<int>(dst[0] >> 24), 191, 1);
    EXPECT_NEAR(static_cast<int>((dst[0] >> 16) & 255), 170, 1);
    EXPECT_EQ((dst[0] >> 8) & 255, 0u);
    EXPECT_NEAR(static_cast<int>(dst[0] & 255), 85, 1);
    EXPECT_EQ(dst[0], dst[1]);
}

TEST(ResampleTest, SameSizeAndEnlargingKeepColours) {
    const uint32_t src[2] = {0xFF112233, 0x80FFFFFF};
    uint32_t same[2] = {};
    engine::ResampleArea(src, 2, 1, 2, same, 2, 1);
    EXPECT_EQ(same[0], src[0]);
    EXPECT_EQ(same[1], src[1]);
    uint32_t big[6] = {};
    engine::ResampleArea(src, 2, 1, 2, big, 3, 2);
    EXPECT_EQ(big[0], src[0]);
    EXPECT_EQ(big[2], src[1]);
    EXPECT_EQ(big[3], big[0]);
}

}  // namespace
