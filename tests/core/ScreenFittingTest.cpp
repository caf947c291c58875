/*
 * Checks the screen-fitting arithmetic without a running scene, by calling the static functions of
 * the fitting classes with plain screen sizes. One parameterized test runs each screen through the
 * viewport, canvas match, view scale and edge shift; a second test covers a safe area smaller than
 * the screen.
 */
#include <gtest/gtest.h>

#include "core/fitting/AnimeViewAutoScale.h"
#include "core/fitting/AspectUtility.h"
#include "core/fitting/CanvasScreenAutoFix.h"
#include "core/fitting/SafeAreaBounds.h"

namespace {

struct FitCase {
    float w, h;
    engine::Rect viewport;
    float match;       // 0 width, 1 height
    float animeScale;  // 1: unchanged
    float edgeShift;   // units a left-anchored rectangle moves right
};

class ScreenFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitting, ViewportMatchScaleAndEdgeShift) {
    const FitCase& c = GetParam();
    engine::Rect v = AspectUtility::calcAspect(9, 16, c.w, c.h);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-5);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-5);
    EXPECT_NEAR(v.width, c.viewport.width, 1e-5);
    EXPECT_NEAR(v.height, c.viewport.height, 1e-5);
    EXPECT_EQ(CanvasScreenAutoFix::MatchFor(c.w, c.h), c.match);
    EXPECT_NEAR(AnimeViewAutoScale::ScaleFor(c.w, c.h), c.animeScale, 1e-6);

    // The safe area is the whole screen here, so any movement of `pos` comes from the column shift
    // alone.
    engine::Rect whole{0, 0, c.w, c.h};
    for (float side : {0.f, 1.f}) {
        engine::RectTransform rt;
        rt.SetAnchors({side, 0.5f}, {side, 0.5f});
        engine::Vec3 pos{10, 20, 0};
        SafeAreaBounds::Fit(rt, pos, c.w, c.h, whole);
        // Both edges move inwards by the same amount, so the sign flips for the right-hand anchor.
        EXPECT_NEAR(pos.x, side == 0 ? 10 + c.edgeShift : 10 - c.edgeShift, 0.01) << "anchor x " << side;
        EXPECT_EQ(pos.y, 20);
        // A device without a notch: the anchor clamp changes nothing.
        EXPECT_EQ(rt.anchorMin(), (engine::Vec2{side, 0.5f}));
    }
}

// The 1536 x 2048 row: a 9:16 picture is 1152 wide, 0.75 of the screen, with 0.125 left each side.
// At 1136 units high the canvas is 852 wide, so the 640 column starts (852 - 640) / 2 = 106 units
// in. For 1080 x 2340 the view scale is 1080 * 1136 / 640 / 2340 = 0.8192308.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitting,
                         ::testing::Values(FitCase{1080, 1920, {0, 0, 1, 1}, 1, 1, 0},
                                           FitCase{
                                               1080, 2340, {0, 0.0897436f, 1, 0.8205128f}, 0, 0.8192308f, 0},
                                           FitCase{1536, 2048, {0.125f, 0, 0.75f, 1}, 1, 1, 106},
                                           FitCase{750, 1334, {0, 0.00025f, 1, 0.9995f}, 0, 0.9979385f, 0}));

TEST(SafeArea, StretchedRectangleBecomesTheSafeAreaAndEdgeAnchorsMoveToItsEdge) {
    // Measured from the bottom, the area runs from 100 to 2240, which leaves 100 pixels free at
    // each end.
    engine::Rect safe{0, 100, 1080, 2140};  // a notch at the top and a bar at the bottom
    engine::RectTransform full;
    full.SetAnchorMin({0, 0});
    full.SetAnchorMax({1, 1});
    engine::Vec3 pos{};
    SafeAreaBounds::Fit(full, pos, 1080, 2340, safe);
    EXPECT_NEAR(full.anchorMin().y, 100.f / 2340, 1e-6);
    EXPECT_NEAR(full.anchorMax().y, 2240.f / 2340, 1e-6);
    EXPECT_EQ(full.anchorMin().x, 0);
    EXPECT_EQ(full.anchorMax().x, 1);
    engine::RectTransform top;
    top.SetAnchors({0.5f, 1}, {0.5f, 1});
    SafeAreaBounds::Fit(top, pos, 1080, 2340, safe);
    EXPECT_NEAR(top.anchorMax().y, 2240.f / 2340, 1e-6);
}

}  // namespace
