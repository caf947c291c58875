// A match played with the menu keys and a gamepad's menu buttons: Escape pauses and resumes, the pause
// and result views are walked and pressed by keys, and the seat keys and face buttons stay the seats'.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProbeGame.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/Platform.h"
#include "engine/platform/VirtualGamepad.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerHandler.h"
#include "match/MatchTestKit.h"

namespace {

using engine::ControllerButton;
using match_test::ConfirmAll;
using match_test::Dialog;
namespace Key = engine::Key;
using Names = std::vector<std::string>;

// Press and release each get a frame of their own, so the game sees the key held for one frame and
// whatever the stroke causes on release has happened on return.
void Stroke(harness::Harness& h, int key) {
    h.platform().KeyDown(key);
    h.RunFrames(1);
    h.platform().KeyUp(key);
    h.RunFrames(1);
}

// Gives an empty string when no button has the focus, so comparing with a name also fails in that
// case.
std::string Focused(harness::Harness& h) {
    engine::Button* b = h.eng().focus.Focused(h.eng().scenes, h.eng().events, h.platform().ScreenSize());
    return b ? b->gameObject().name : "";
}

// Keeps the navigator's order, so the comparisons below check the order of the walk as well as
// which buttons are in it.
Names Targets(harness::Harness& h) {
    Names out;
    for (const auto& t :
         engine::FocusNavigator::Targets(h.eng().scenes, h.eng().events, h.platform().ScreenSize()))
        out.push_back(t.button->gameObject().name);
    return out;
}

// Calls recorded on the way, such as the tutorial's end, are left in probe.Calls; a test that
// compares calls or taps clears them first.
ProbeGame& OpenPlaying(harness::Harness& h, int players) {
    ProbeGame& probe = OpenProbeMatch(h, players);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    return probe;
}

float TimeScale(harness::Harness& h) { return h.eng().time.timeScale; }

TEST(MenuKeys, EscapePausesAndResumesAndThePauseViewIsWalkedLeftToRight) {
    // Each key starts from a fresh match, so the second can't profit from a pause or a focus left
    // by the first.
    for (int back : {Key::Escape, Key::Backspace}) {
        SCOPED_TRACE(back);
        harness::Harness h;
        OpenPlaying(h, 2);
        EXPECT_EQ(Targets(h), Names{}) << "nothing to focus in play: the pads and pause are the seats'";
        Stroke(h, back);
        ASSERT_FLOAT_EQ(TimeScale(h), 0);
        EXPECT_TRUE(Dialog(h).StartBtnObj->activeInHierarchy());
        EXPECT_EQ(Targets(h), (Names{"HomeButton", "RestartButton", "ResumeButton"}));
        EXPECT_EQ(Focused(h), "HomeButton") << "the key showed the ring on the pause view";
        Stroke(h, back);
        EXPECT_FLOAT_EQ(TimeScale(h), 1);
        EXPECT_FALSE(Dialog(h).gameObject().activeSelf());
    }
}

TEST(MenuKeys, EnterPressesTheFocusedButtonOfThePauseView) {
    harness::Harness h;
    ProbeGame& probe = OpenPlaying(h, 2);
    Stroke(h, Key::Escape);
    // Escape has already put the ring on HomeButton, so a single Left is enough to wrap.
    Stroke(h, Key::Left);  // wraps to the last: resume
    EXPECT_EQ(Focused(h), "ResumeButton");
    Stroke(h, Key::Enter);
    EXPECT_FLOAT_EQ(TimeScale(h), 1);
    probe.Calls.clear();
    Stroke(h, 'q');  // the seat key is still player 1's finger
    EXPECT_EQ(probe.Taps(), (Names{"down1", "up1"}));
}

TEST(MenuKeys, EscapeDoesNothingDuringTheHowToPlayOrOnTheResult) {
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, 2);
    EXPECT_EQ(Targets(h), Names{}) << "the READY? buttons are the seats', not the menu's";
    Stroke(h, Key::Escape);
    EXPECT_FLOAT_EQ(TimeScale(h), 1) << "the overlay covers the pause button, as for a touch";
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    probe.GameOver(BlueTeam);
    // The result's buttons become targets only some time after the game is over, so the test waits
    // before listing them.
    h.RunSeconds(2.2);
    EXPECT_EQ(Targets(h), (Names{"HomeButton", "RestartButton"}));
    probe.Calls.clear();
    Stroke(h, Key::Escape);
    // A second of play gives a delayed reaction to the key time to show up in the calls.
    h.RunSeconds(1);
    EXPECT_EQ(probe.Calls, Names{}) << "leaving is the home button's alone";
    EXPECT_TRUE(Dialog(h).HomeBtnObj->activeInHierarchy());
}

// Controllers plugged into the harness, delivered each frame as a window's platform delivers them.
struct Gamepads {
    engine::GamepadInput input;
    std::unique_ptr<engine::VirtualGamepad> pad;
    bool Attach(harness::Harness& h) {
        // The hook keeps a pointer to this struct and runs at each frame, so the struct must
        // outlive the harness. Tests declare it first, since locals are destroyed in reverse
        // order.
        h.app().frameStartHooks.push_back([this, &h] {
            std::vector<engine::InputEvent> events;
            input.Poll(events);
            for (const auto& e : events) h.platform().Inject(e);
        });
        // Without SDL's controller part no virtual pad is made, and the false result makes the
        // test skip instead of fail. The frame run after plugging in lets the hook poll once.
        if (!input.Available()) return false;
        pad = std::make_unique<engine::VirtualGamepad>();
        h.RunFrames(1);
        return pad->Connected();
    }
    // The hook polls only when a frame runs, so both the press and the release need one to be
    // delivered.
    void Push(harness::Harness& h, ControllerButton b) {
        pad->Press(b);
        h.RunFrames(1);
        pad->Release(b);
        h.RunFrames(1);
    }
};

TEST(MenuKeys, AGamepadsFaceButtonsAreTheSeatsInPlayAndTheMenusInThePauseView) {
    Gamepads pads;
    harness::Harness h;
    if (!pads.Attach(h)) GTEST_SKIP() << "SDL's game controller part does not start here";
    ProbeGame& probe = OpenPlaying(h, 2);
    probe.Calls.clear();
    pads.Push(h, ControllerButton::B);
    EXPECT_EQ(probe.Taps(), (Names{"down1", "up1"})) << "B on a reachable pad is the seat's finger";
    EXPECT_FLOAT_EQ(TimeScale(h), 1);

    pads.Push(h, ControllerButton::Start);
    ASSERT_FLOAT_EQ(TimeScale(h), 0);
    pads.Push(h, ControllerButton::DpadRight);  // shows the ring on the first
    EXPECT_EQ(Focused(h), "HomeButton");
    // Start did not show the ring, so the first push right only revealed it on HomeButton. These
    // two move it past RestartButton to ResumeButton.
    pads.Push(h, ControllerButton::DpadRight);
    pads.Push(h, ControllerButton::DpadRight);
    EXPECT_EQ(Focused(h), "ResumeButton");
    probe.Calls.clear();
    pads.Push(h, ControllerButton::A);
    EXPECT_FLOAT_EQ(TimeScale(h), 1) << "A pressed the focused resume";
    // Play is running again by the end of the push, yet neither the press nor the release of A may
    // reach player 1's pad.
    EXPECT_EQ(probe.Taps(), Names{});

    pads.Push(h, ControllerButton::Start);
    ASSERT_FLOAT_EQ(TimeScale(h), 0);
    pads.Push(h, ControllerButton::B);
    EXPECT_FLOAT_EQ(TimeScale(h), 1) << "B in the pause view resumes";
    pads.Push(h, ControllerButton::A);
    // The calls were last cleared before A resumed the match, so this also proves that the second
    // Start and the B that resumed left no taps behind.
    EXPECT_EQ(probe.Taps(), (Names{"down1", "up1"})) << "and A is the seat's finger again";
}

}  // namespace
