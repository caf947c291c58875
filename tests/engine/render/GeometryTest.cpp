// Nine-slice layout and axis-aligned turns of pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// The averaging written out plainly, pixel by pixel and channel by channel: the resizer's rows at a
// time, its ring of rows and its four channels at once must give these very pixels.
std::vector<uint32_t> PlainAreaAverage(const std::vector<uint32_t>& src, int sw, int sh, int dw, int dh) {
    struct Share {
        int index;
        float weight;
    };
    auto shares = [](int sn, int dn) {
        std::vector<std::vector<Share>> out(static_cast<size_t>(dn));
        const double k = static_cast<double>(sn) / dn;
        for (int i = 0; i < dn; ++i) {
            const double lo = i * k, hi = (i + 1) * k;
            for (int s = static_cast<int>(std::floor(lo)); s < static_cast<int>(std::ceil(hi)) && s < sn;
                 ++s) {
                const double overlap = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
                if (overlap > 0) out[static_cast<size_t>(i)].push_back({s, static_cast<float>(overlap / k)});
            }
        }
        return out;
    };
    const auto xs = shares(sw, dw), ys = shares(sh, dh);
    std::vector<uint32_t> dst(static_cast<size_t>(dw) * dh);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (const Share& ty : ys[static_cast<size_t>(y)]) {
                float rr = 0, rg = 0, rb = 0, ra = 0;  // the source row's sums across, then weighted down
                for (const Share& tx : xs[static_cast<size_t>(x)]) {
                    const uint32_t p = src[static_cast<size_t>(ty.index) * sw + tx.index];
                    const float pa = static_cast<float>(p >> 24) * tx.weight;
                    ra += pa;
                    rr += static_cast<float>((p >> 16) & 255) * pa;
                    rg += static_cast<float>((p >> 8) & 255) * pa;
                    rb += static_cast<float>(p & 255) * pa;
                }
                r += rr * ty.weight;
                g += rg * ty.weight;
                b += rb * ty.weight;
                a += ra * ty.weight;
            }
            uint32_t out = 0;
            if (a > 0.5f) {
                auto channel = [&](float v) { return static_cast<uint32_t>(std::min(v / a, 255.f) + 0.5f); };
                out = static_cast<uint32_t>(std::min(a, 255.f) + 0.5f) << 24 | channel(r) << 16 |
                      channel(g) << 8 | channel(b);
            }
            dst[static_cast<size_t>(y) * dw + x] = out;
        }
    return dst;
}

TEST(ResampleTest, EverySizeGivesThePixelsOfThePlainAverage) {
    struct Case {
        int sw, sh, dw, dh;
    };
    // The menus' background in a 640 x 1136 window (one column fewer, the height kept), shrinking and
    // growing either way, odd ratios, a single pixel. The last ones are large enough to be made in
    // bands at once: the whole background, a shrink in place whose bands read rows the next ones write
    // over, one that shrinks too much for bands in place, and a large enlargement.
    const Case cases[] = {{640, 96, 639, 96},     {64, 48, 17, 13},      {30, 20, 71, 45},
                          {33, 7, 33, 19},        {9, 40, 9, 3},         {1, 1, 5, 3},
                          {7, 5, 1, 1},           {100, 3, 37, 3},       {50, 41, 49, 39},
                          {640, 1136, 639, 1136}, {800, 1000, 790, 980}, {700, 900, 650, 420},
                          {300, 300, 700, 500}};
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> src(static_cast<size_t>(c.sw) * c.sh);
        for (uint32_t& p : src) {
            p = next();
            // Every fourth pixel see-through, some faint: alpha decides what colour counts.
            if ((p & 0x300) == 0) p &= 0x00FFFFFFu;
            if ((p & 0xC00) == 0) p = (p & 0x00FFFFFFu) | 0x01000000u;
        }
        std::vector<uint32_t> dst(static_cast<size_t>(c.dw) * c.dh);
        engine::ResampleArea(src.data(), c.sw, c.sh, c.sw, dst.data(), c.dw, c.dh);
        const std::vector<uint32_t> plain = PlainAreaAverage(src, c.sw, c.sh, c.dw, c.dh);
        EXPECT_EQ(dst, plain) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
        if (c.dw > c.sw || c.dh > c.sh) continue;
        // Shrunk where the picture was, as a copy made in its place is.
        std::vector<uint32_t> inPlace = src;
        engine::ResampleArea(inPlace.data(), c.sw, c.sh, c.sw, inPlace.data(), c.dw, c.dh);
        inPlace.resize(plain.size());
        EXPECT_EQ(inPlace, plain) << "in place, " << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
    }
}

TEST(ResampleTest, APieceOfALargerPictureIsReadThroughItsPitch) {
    // A 3 x 2 piece at (2, 1) of an 8 x 4 picture, resized to 2 x 2: as if the piece stood alone.
    std::vector<uint32_t> big(8 * 4), piece;
    for (size_t i = 0; i < big.size(); ++i) big[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0A0B0C);
    for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 5; ++x) piece.push_back(big[static_cast<size_t>(y) * 8 + x]);
    std::vector<uint32_t> dst(4);
    engine::ResampleArea(big.data() + 8 + 2, 3, 2, 8, dst.data(), 2, 2);
    EXPECT_EQ(dst, PlainAreaAverage(piece, 3, 2, 2, 2));
}

}  // namespace
