// A window on a high-density screen: the game draws in the window's real pixels, and the mouse, which
// SDL reports in screen coordinates, lands on the same pixels.
#include <gtest/gtest.h>

#include "engine/platform/SdlPlatform.h"

namespace {

using engine::Vec2;

TEST(HighDensityTest, MousePointsScaleToTheWindowsPixels) {
    struct Case {
        Vec2 point, window, pixels, expected;
    } cases[] = {
        {{270, 480}, {540, 960}, {540, 960}, {270, 480}},    // an ordinary screen: one pixel a point
        {{270, 480}, {540, 960}, {1080, 1920}, {540, 960}},  // twice as dense
        {{100, 100}, {400, 800}, {600, 1200}, {150, 150}},   // one and a half
        {{10, 20}, {0, 0}, {0, 0}, {10, 20}},                // a minimised window changes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::PointToPixel(c.point, c.window, c.pixels), c.expected)
            << c.pixels.x << "x" << c.pixels.y << " pixels in " << c.window.x << "x" << c.window.y;
}

TEST(HighDensityTest, MouseInTheMiddleOfADenseWindowIsTheMiddleOfTheGame) {
    // A 1000 x 960 window drawn at twice the density: the letterbox is measured in pixels.
    const Vec2 window{1000, 960}, pixels{2000, 1920};
    const engine::Rect box = engine::LetterboxRect(pixels);
    EXPECT_EQ(box, (engine::Rect{460, 0, 1080, 1920}));
    const Vec2 centre = engine::WindowToScreen(engine::PointToPixel({500, 480}, window, pixels), box);
    EXPECT_EQ(centre, (Vec2{540, 960}));
}

}  // namespace
