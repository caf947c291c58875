#include <gtest/gtest.h>

#include <vector>

#include "driver/Autoplay.h"
#include "driver/CommandLine.h"
#include "support/Harness.h"

namespace {

// The seats' bots press through touches, and the touches of one frame reach the game in the order they
// are made; a game may settle a tie by that order (two hands reaching Quick Battle's middle in the same
// frame). In frames where both ends press, each end must come first about as often as the other, or
// equal bots would see one side win more ties.
TEST(AutoplaySeats, BothEndsComeFirstAsOftenInFramesWhereBothPress) {
    harness::Harness h;
    driver::CommandLine cmd;
    cmd.headless = true;
    cmd.game = "tap";
    cmd.players = 6;
    cmd.autoplay = driver::Autoplay::Play;
    h.OpenMatch(TapBattle, 6);
    driver::AutoplayDirector director(h.runtime(), cmd);

    int redFirst = 0, blueFirst = 0;
    std::vector<engine::InputEvent> touches;
    for (int frame = 0; frame < 30 * 25; ++frame) {
        director.BeforeFrame();
        touches.clear();
        h.platform().PollEvents(touches);
        // The driver's seat n touches with finger 1000 + n.
        int first = 0;
        bool red = false, blue = false;
        for (const engine::InputEvent& e : touches) {
            const int64_t seat = e.pointerId - 1000;
            if (e.type != engine::InputEvent::Type::PointerDown || seat < 1 || seat > 6) continue;
            if (first == 0) first = static_cast<int>(seat);
            (seat <= 3 ? red : blue) = true;
        }
        if (red && blue) ++(first <= 3 ? redFirst : blueFirst);
        for (const engine::InputEvent& e : touches) h.platform().Inject(e);
        h.RunFrames(1);
    }
    const int both = redFirst + blueFirst;
    ASSERT_GE(both, 40) << "too few frames with presses at both ends to tell";
    EXPECT_GE(redFirst * 3, both) << redFirst << " of " << both;
    EXPECT_GE(blueFirst * 3, both) << blueFirst << " of " << both;
}

}  // namespace
