// The row searches by alpha, four pixels at a time, against a search pixel by pixel; and what is built
// with them (a picture's clear stretches and its see-through columns) against their plain definitions.
#include "engine/render/AlphaScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/OpacityMap.h"
#include "engine/render/PixelSpans.h"

namespace {

namespace scan = engine::alpha_scan;

// Rows of every length up to 37 with alphas that sit at and next to the ones searched for, placed at
// random so that every position in a group of four is met.
std::vector<std::vector<uint32_t>> Rows() {
    uint32_t seed = 99;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const uint32_t alphas[] = {0, 1, 128, 254, 255};
    std::vector<std::vector<uint32_t>> rows;
    for (int w = 0; w <= 37; ++w)
        for (int k = 0; k < 12; ++k) {
            std::vector<uint32_t> row(static_cast<size_t>(w));
            // Mostly one alpha, as pictures are: long stretches for the four-at-a-time steps.
            const uint32_t common = alphas[next() % 5];
            for (uint32_t& p : row)
                p = (next() % 6 == 0 ? alphas[next() % 5] : common) << 24 | (next() & 0xFFFFFF);
            rows.push_back(row);
        }
    return rows;
}

uint32_t A(uint32_t p) { return p >> 24; }

TEST(AlphaScanTest, EverySearchFindsWhatAPixelByPixelSearchFinds) {
    for (const std::vector<uint32_t>& row : Rows()) {
        const int w = static_cast<int>(row.size());
        for (int x = 0; x <= w; ++x) {
            for (uint32_t alpha : {0u, 255u}) {
                int skip = x;
                while (skip < w && A(row[static_cast<size_t>(skip)]) == alpha) ++skip;
                EXPECT_EQ(scan::SkipAlpha(row.data(), x, w, alpha), skip) << "w " << w << " x " << x;
                int last = w - 1;
                while (last >= x && A(row[static_cast<size_t>(last)]) == alpha) --last;
                EXPECT_EQ(scan::LastNotAlpha(row.data(), x, w, alpha), last) << "w " << w << " from " << x;
            }
            int clear = x;
            while (clear < w && A(row[static_cast<size_t>(clear)]) != 0) ++clear;
            EXPECT_EQ(scan::FindClear(row.data(), x, w), clear) << "w " << w << " x " << x;
        }
    }
}

TEST(AlphaScanTest, SpansAndOpacityOfAPictureFollowTheirDefinitions) {
    // The rows of 37 pixels, as one picture with a pitch wider than its width.
    std::vector<std::vector<uint32_t>> rows;
    for (const std::vector<uint32_t>& r : Rows())
        if (r.size() == 37) rows.push_back(r);
    const int w = 37, h = static_cast<int>(rows.size()), pitch = 40;
    std::vector<uint32_t> pic(static_cast<size_t>(pitch) * h, 0xFFFFFFFFu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic[static_cast<size_t>(y) * pitch + x] = rows[static_cast<size_t>(y)][x];
    auto at = [&](int x, int y) { return A(pic[static_cast<size_t>(y) * pitch + x]); };

    engine::PixelSpans spans;
    spans.Build(pic.data(), w, h, pitch, 1);
    for (int y = 0; y < h; ++y) {
        std::vector<bool> inRun(w, false);
        for (const auto* r = spans.begin(y); r != spans.end(y); ++r) {
            ASSERT_LT(r->begin, r->end);
            EXPECT_NE(at(r->begin, y), 0u) << "a run starts at a pixel that is not clear";
            EXPECT_NE(at(r->end - 1, y), 0u) << "and ends at one";
            for (int x = r->begin; x < r->end; ++x) inRun[static_cast<size_t>(x)] = true;
            if (r->end < w) {
                EXPECT_EQ(at(r->end, y), 0u) << "a run goes on while pixels are not clear";
            }
        }
        for (int x = 0; x < w; ++x) EXPECT_EQ(inRun[static_cast<size_t>(x)], at(x, y) != 0) << x << ", " << y;
    }

    // The map keeps, per row, the first and last column that is not opaque: a rectangle that reaches
    // between them counts as see-through, which is never wrong and cheap to ask.
    engine::OpacityMap opacity;
    opacity.Build(pic.data(), w, h, pitch);
    for (int y0 = 0; y0 < h; y0 += 3)
        for (int x0 = 0; x0 < w; ++x0)
            for (int x1 = x0 + 1; x1 <= w; x1 += 2) {
                bool opaque = true, reached = false;
                for (int y = y0; y < y0 + 2 && y < h; ++y) {
                    int first = w, last = -1;
                    for (int x = 0; x < w; ++x)
                        if (at(x, y) != 255) first = std::min(first, x), last = x;
                    reached = reached || (first < x1 && last >= x0);
                    for (int x = x0; x < x1; ++x) opaque = opaque && at(x, y) == 255;
                }
                const engine::Rect r{static_cast<float>(x0), static_cast<float>(y0),
                                     static_cast<float>(x1 - x0), static_cast<float>(y0 + 2 <= h ? 2 : 1)};
                EXPECT_EQ(opacity.Opaque(r), !reached) << x0 << ".." << x1 << " rows " << y0;
                EXPECT_TRUE(!opacity.Opaque(r) || opaque) << "counted opaque, yet see-through";
            }
}

}  // namespace
