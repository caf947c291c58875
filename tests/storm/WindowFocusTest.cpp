// The window run's side of stuck fingers: every way SDL says the touches are gone (the window loses
// the focus, is minimised or hidden, the app goes to the background, the graphics device resets)
// reaches the game as a release of every held press. Played on SDL's dummy video driver, with the
// events pushed through SDL's own queue as a device would deliver them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "driver/Runtime.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/UiGeometry.h"
#include "match/MatchTestKit.h"
#include "match/controller/PlayerTapScript.h"

namespace {

using K = engine::SimulatedInput::Kind;

// One way of losing the touches: the event kind to inject, and a name that also becomes the test's
// suffix.
struct Loss {
    const char* name;
    K kind;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Loss& l, std::ostream* os) { *os << l.name; }

class WindowLosesTouches : public ::testing::TestWithParam<Loss> {};

TEST_P(WindowLosesTouches, AHeldPadLetsGo) {
    // Set before the Runtime exists, because SDL picks its video driver when its video subsystem
    // starts. The last argument, 1, overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    driver::RuntimeOptions o;
    // With a headless platform the dynamic_cast to SdlPlatform below would throw std::bad_cast.
    o.headless = false;
    o.audio = false;
    o.screen = {540, 960};
    o.windowSize = true;
    o.dataDir = ::testing::TempDir();
    driver::Runtime rt(o);
    rt.app().drawEveryFrame = false;  // the pictures are not what is looked at
    auto& sdl = dynamic_cast<engine::SdlPlatform&>(rt.platform());
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) rt.app().RunFrame(engine::App::kHeadlessFrameTicks);
    };
    // SDL finger events carry positions as fractions of the window, so the element's centre is
    // shifted by the letterbox's corner and divided by the pixel size. With the box at x = 0 and a
    // width of 540 pixels, p.x = 270 becomes 0.5. An element without a screen centre makes value()
    // throw.
    auto touch = [&](K kind, int64_t finger, const engine::GameObject& element) {
        const engine::Vec2 p = engine::ScreenCenterOf(element, sdl.ScreenSize()).value();
        const engine::Rect box = sdl.Letterbox();
        const engine::Vec2 px = sdl.PixelSize();
        ASSERT_TRUE(sdl.Simulate({kind, finger, {(box.x + p.x) / px.x, (box.y + p.y) / px.y}}));
    };

    rt.OpenMatch(TapBattle, 2);
    frames(1);
    TutorialScript& tut = *match_test::FindAny<TutorialScript>(rt.eng().scenes.active());
    // Pads 1 and 6, at indexes 0 and 5, are tapped on the tutorial with fingers 41 and 46, which
    // stay clear of finger 7 used later.
    for (int pnum : {1, 6}) {
        touch(K::FingerDown, 40 + pnum, *tut.PlayerObj[static_cast<size_t>(pnum - 1)]);
        touch(K::FingerUp, 40 + pnum, *tut.PlayerObj[static_cast<size_t>(pnum - 1)]);
        frames(1);
    }
    // The countdown is run out at 30 frames a second before the controller and the pad's script
    // are looked up.
    frames(static_cast<int>(match_test::kCountdownSeconds * 30));
    ControllerScript& ctrl = *match_test::FindAny<ControllerScript>(rt.eng().scenes.active());
    engine::GameObject& pad = *ctrl.PlayerObj[0];
    PlayerTapScript& tap = *pad.GetComponent<PlayerTapScript>();

    touch(K::FingerDown, 7, pad);
    frames(2);
    // Both asserts prove that the press is really held; without them the checks after the loss
    // could pass with nothing to release.
    ASSERT_TRUE(tap.BottonImage->material) << "the finger holds the pad";
    ASSERT_EQ(rt.eng().events.HeldCount(), 1u);

    // The event names no finger, so the release has to come from what the game itself knows to be
    // held.
    ASSERT_TRUE(sdl.Simulate({GetParam().kind}));
    frames(1);
    EXPECT_FALSE(tap.BottonImage->material) << "the pad looks idle again";
    EXPECT_EQ(rt.eng().events.HeldCount(), 0u);
    touch(K::FingerUp, 7, pad);  // the finger's own release, late or never
    frames(1);
    // A release for a press that has already been let go must leave the count at zero.
    EXPECT_EQ(rt.eng().events.HeldCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Events, WindowLosesTouches,
                         ::testing::Values(Loss{"FocusLost", K::FocusLost},
                                           Loss{"Minimized", K::WindowMinimized},
                                           Loss{"Hidden", K::WindowHidden},
                                           Loss{"WillEnterBackground", K::AppWillEnterBackground},
                                           Loss{"DidEnterBackground", K::AppDidEnterBackground},
                                           Loss{"RenderDeviceReset", K::RenderDeviceReset}),
                         [](const auto& p) { return std::string(p.param.name); });

// One set of arguments for TouchDeviceLost with the answer expected from it.
struct DeviceCase {
    const char* what;
    std::map<int64_t, int64_t> fingers;  // finger: its device
    std::set<int64_t> listed, everListed;
    bool lost;
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.what; }

class TouchDevices : public ::testing::TestWithParam<DeviceCase> {};

// A finger counts as lost when its device was listed once and is not listed now. With fingers on
// devices 5 and 6 and only 6 still listed, 5 is missing, so the answer is true. A device that was
// never listed gives false, which keeps pushed events from looking like a loss.
TEST_P(TouchDevices, AFingerOnADeviceSdlNoLongerListsIsLost) {
    const DeviceCase& c = GetParam();
    EXPECT_EQ(engine::TouchDeviceLost(c.fingers, c.listed, c.everListed), c.lost) << c.what;
}

// Tests are named by index because the descriptions contain spaces, which GoogleTest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchDevices,
    ::testing::Values(DeviceCase{"no finger down", {}, {}, {5}, false},
                      DeviceCase{"the device is still there", {{1, 5}}, {5}, {5}, false},
                      DeviceCase{"the device went away", {{1, 5}}, {}, {5}, true},
                      DeviceCase{"one of two devices went away", {{1, 5}, {2, 6}}, {6}, {5, 6}, true},
                      DeviceCase{"another device went away", {{2, 6}}, {6}, {5, 6}, false},
                      DeviceCase{"a device SDL never listed (pushed events)", {{1, 1}}, {}, {}, false}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

}  // namespace
