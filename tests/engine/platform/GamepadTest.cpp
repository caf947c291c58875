// Game controllers: SDL's virtual controllers plugged into the controller input, and gamepad buttons
// bound to elements acting as fingers in the frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/VirtualGamepad.h"
#include "engine/scene/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::ControllerButton;
using engine::GamepadButton;
using engine::InputEvent;
using engine::VirtualGamepad;

// "down0", "up1 start", ... for the events a poll gave.
std::vector<std::string> Poll(engine::GamepadInput& in) {
    // Turns each event into a short text so that tests can compare whole lists. A face button gets
    // no suffix, so "down0" is the face finger of gamepad 0, while "up0 up" is the d-pad's up
    // direction being released.
    std::vector<InputEvent> events;
    in.Poll(events);
    std::vector<std::string> out;
    for (const InputEvent& e : events) {
        std::string s = e.type == InputEvent::Type::GamepadDown ? "down" : "up";
        s += std::to_string(e.gamepad);
        if (e.button == GamepadButton::Start) s += " start";
        if (e.button == GamepadButton::Up) s += " up";
        if (e.button == GamepadButton::Down) s += " down";
        if (e.button == GamepadButton::Left) s += " left";
        if (e.button == GamepadButton::Right) s += " right";
        out.push_back(s);
    }
    return out;
}

using Log = std::vector<std::string>;

// Feeds virtual controllers to a real GamepadInput. Controllers and buttons are noticed only when
// the input is polled, so tests poll after each change they want to see.
struct GamepadInputTest : ::testing::Test {
    engine::GamepadInput input;
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running on machines where the controller part
        // cannot start.
        if (!input.Available()) GTEST_SKIP() << "SDL's game controller part does not start here";
        // Empties whatever is already waiting, so that a test sees just its own events.
        Poll(input);
    }
    // Plugs in a controller and polls once, so it has its number before the test presses anything.
    // The caller owns the pad, and resetting the pointer unplugs it.
    std::unique_ptr<VirtualGamepad> Plug(const std::string& name = "Virtual gamepad") {
        auto pad = std::make_unique<VirtualGamepad>(name);
        EXPECT_TRUE(pad->Connected());
        Poll(input);
        return pad;
    }
};

TEST_F(GamepadInputTest, EachControllerGetsTheLowestFreeNumberAndKeepsIt) {
    auto a = Plug("A");
    auto b = Plug("B");
    auto c = Plug("C");
    // Numbers follow the order of plugging in, because Plug polls after each one.
    EXPECT_EQ(input.Numbers(), (std::vector<int>{0, 1, 2}));

    b.reset();  // unplugged: its number is free again, the others keep theirs
    EXPECT_EQ(Poll(input), Log{});
    EXPECT_EQ(input.Numbers(), (std::vector<int>{0, 2}));
    // C is now second in the list but still reports as 2, so a number is not a position among the
    // connected pads.
    c->Press(ControllerButton::A);
    EXPECT_EQ(Poll(input), Log{"down2"});

    auto d = Plug("D");  // takes the gap
    EXPECT_EQ(input.Numbers(), (std::vector<int>{0, 1, 2}));
    d->Press(ControllerButton::B);
    EXPECT_EQ(Poll(input), Log{"down1"});
    // With 0, 1 and 2 taken there is no gap left, so the next controller gets 3.
    auto e = Plug("E");
    EXPECT_EQ(input.Numbers(), (std::vector<int>{0, 1, 2, 3}));
}

// The face buttons share one finger: the first press puts it down and only the last release lifts
// it. Start is tracked apart from them.
TEST_F(GamepadInputTest, FaceButtonsAreOneFingerAndStartIsItsOwn) {
    auto pad = Plug();
    pad->Press(ControllerButton::A);
    EXPECT_EQ(Poll(input), Log{"down0"});
    pad->Press(ControllerButton::X);  // still the same finger
    EXPECT_EQ(Poll(input), Log{});
    pad->Release(ControllerButton::A);
    EXPECT_EQ(Poll(input), Log{}) << "X still holds the finger";
    pad->Release(ControllerButton::X);
    EXPECT_EQ(Poll(input), Log{"up0"});

    pad->Press(ControllerButton::Start);
    EXPECT_EQ(Poll(input), Log{"down0 start"});
    // Pressed while Start is held, Y still gives its own press, and the two are then lifted
    // independently.
    pad->Press(ControllerButton::Y);
    EXPECT_EQ(Poll(input), Log{"down0"});
    pad->Release(ControllerButton::Start);
    EXPECT_EQ(Poll(input), Log{"up0 start"});
    pad->Release(ControllerButton::Y);
    EXPECT_EQ(Poll(input), Log{"up0"});
}

TEST_F(GamepadInputTest, OtherButtonsDoNothing) {
    auto pad = Plug();
    for (ControllerButton b :
         {ControllerButton::Back, ControllerButton::LeftShoulder, ControllerButton::RightShoulder}) {
        // Both the press and the release must stay silent, since a lone release would reach the
        // frame loop as a finger nobody put down.
        pad->Press(b);
        EXPECT_EQ(Poll(input), Log{});
        pad->Release(b);
        EXPECT_EQ(Poll(input), Log{});
    }
}

TEST_F(GamepadInputTest, TheDpadGivesOneEventPerDirectionAndTheFaceFingerSaysWhichButtonPressedIt) {
    auto pad = Plug();
    const std::vector<std::pair<ControllerButton, std::string>> dirs = {
        {ControllerButton::DpadUp, "up"},
        {ControllerButton::DpadDown, "down"},
        {ControllerButton::DpadLeft, "left"},
        {ControllerButton::DpadRight, "right"}};
    for (const auto& [b, name] : dirs) {
        pad->Press(b);
        EXPECT_EQ(Poll(input), Log{"down0 " + name});
        pad->Release(b);
        EXPECT_EQ(Poll(input), Log{"up0 " + name});
    }
    for (ControllerButton b : {ControllerButton::A, ControllerButton::B, ControllerButton::X}) {
        pad->Press(b);
        // The raw events are read here because the text from the Poll helper leaves out
        // faceButton.
        std::vector<InputEvent> events;
        input.Poll(events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].faceButton, b);
        pad->Release(b);
        // Takes the release out of the queue, so the next round finds exactly one event.
        Poll(input);
    }
    pad->Press(ControllerButton::DpadLeft);
    Poll(input);
    pad.reset();  // unplugged with the d-pad held: it lets go
    EXPECT_EQ(Poll(input), Log{"up0 left"});
}

TEST_F(GamepadInputTest, UnpluggedWhileHeldLetsGoOnce) {
    auto pad = Plug();
    pad->Press(ControllerButton::A);
    pad->Press(ControllerButton::B);
    pad->Press(ControllerButton::Start);
    // Three buttons are held but only two fingers, because A and B share the face finger.
    EXPECT_EQ(Poll(input), (Log{"down0", "down0 start"}));
    pad.reset();
    Log after = Poll(input);
    // The order in which the fingers are lifted is not part of the rule, so the list is sorted
    // before comparing.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (Log{"up0", "up0 start"}));
    // Unplugging also gives the number back.
    EXPECT_TRUE(input.Numbers().empty());
}

TEST_F(GamepadInputTest, ForgottenButtonsPressAgainAfterTheyAreLifted) {
    auto pad = Plug();
    pad->Press(ControllerButton::A);
    EXPECT_EQ(Poll(input), Log{"down0"});
    // Forgetting sends no release events itself. It only clears what the input thinks is held, so
    // the later real release has nothing to lift and the next press counts as new.
    input.ForgetHeld();  // the window lost the focus; the frame loop let go of every finger
    pad->Release(ControllerButton::A);
    EXPECT_EQ(Poll(input), Log{}) << "nothing to lift";
    pad->Press(ControllerButton::A);
    EXPECT_EQ(Poll(input), Log{"down0"});
}

TEST(GamepadWindowTest, ControllersPluggedInBeforeTheStartArriveOnceTheFirstFrameIsPast) {
    // The dummy video driver opens a window without a display. The variables are set before the
    // platform is made so that SDL finds them when it starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    VirtualGamepad pad;  // plugged in before the window opens
    ASSERT_TRUE(pad.Connected());
    engine::SdlPlatformOptions o;
    o.windowWidth = 540;
    o.windowHeight = 960;
    o.dataDir = "/tmp/tp-data";
    engine::SdlPlatform platform(o);
    std::vector<InputEvent> events;
    EXPECT_EQ(platform.gamepads(), nullptr) << "not started before the first frame";
    platform.PollEvents(events);
    EXPECT_EQ(platform.gamepads(), nullptr) << "the first frame's poll does not wait for it";
    // The second poll is the one that starts the controllers, and the pad that was already plugged
    // in gets number 0.
    platform.PollEvents(events);
    if (!platform.gamepads()) GTEST_SKIP() << "SDL's game controller part does not start here";
    EXPECT_EQ(platform.gamepads()->Numbers(), std::vector<int>{0});
    // The vector is shared by all the polls, so it is emptied for the count below to cover only
    // the press.
    events.clear();
    pad.Press(ControllerButton::A);
    platform.PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::GamepadDown);
}

TEST(GamepadWindowTest, TheWindowsPlatformDeliversControllersWithItsOtherInput) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL keeps controllers' buttons from a window without the focus, and the dummy driver's window
    // never has it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    engine::SdlPlatformOptions o;
    o.windowWidth = 540;
    o.windowHeight = 960;
    o.dataDir = "/tmp/tp-data";
    engine::SdlPlatform platform(o);
    // Starts the controllers at once, without waiting for the first frame to pass.
    platform.StartGamepads();
    if (!platform.gamepads()) GTEST_SKIP() << "SDL's game controller part does not start here";
    std::vector<InputEvent> events;
    platform.PollEvents(events);
    VirtualGamepad pad;
    ASSERT_TRUE(pad.Connected());
    // The pad was plugged in after the previous poll, so this one is needed for it to get its
    // number before any button is pressed.
    platform.PollEvents(events);
    EXPECT_EQ(platform.gamepads()->Numbers(), std::vector<int>{0});

    // Returns the types of everything the platform delivers in one poll, so an unexpected event of
    // another kind fails the comparison too.
    auto poll = [&] {
        events.clear();
        platform.PollEvents(events);
        std::vector<InputEvent::Type> types;
        for (const InputEvent& e : events) types.push_back(e.type);
        return types;
    };
    using Types = std::vector<InputEvent::Type>;
    pad.Press(ControllerButton::Y);
    EXPECT_EQ(poll(), Types{InputEvent::Type::GamepadDown});
    pad.Release(ControllerButton::Y);
    EXPECT_EQ(poll(), Types{InputEvent::Type::GamepadUp});

    // Held while the window loses the focus: the frame loop lets go of the finger, and the late release
    // is no second one.
    pad.Press(ControllerButton::A);
    EXPECT_EQ(poll(), Types{InputEvent::Type::GamepadDown});
    // The loss of focus arrives alone, with no GamepadUp beside it. Whoever handles FocusLost must
    // lift the fingers.
    ASSERT_TRUE(platform.Simulate({engine::SimulatedInput::Kind::FocusLost}));
    EXPECT_EQ(poll(), Types{InputEvent::Type::FocusLost});
    pad.Release(ControllerButton::A);
    EXPECT_EQ(poll(), Types{});
    // The environment belongs to the whole process, so the setting is taken out again for the
    // tests that follow.
    unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
}

// Bindings in the frame loop, with gamepad events injected as the platform delivers them.
struct GamepadFingerTest : ::testing::Test {
    EngineFixture f;
    Log log;
    // Filled by SetUp when the scene loads. Element uses it as the parent, so elements can be made
    // only after that.
    engine::GameObject* canvas = nullptr;

    // Makes a 150 by 150 element that writes its name with ".down" or ".up" to the log when a
    // finger presses or leaves it.
    engine::GameObject& Element(const std::string& name, engine::Vec2 pos) {
        auto& o = f.scene().CreateObject(name, canvas);
        o.AddComponent<engine::RectTransform>().SetSizeDelta({150, 150});
        o.transform().SetLocalPosition({pos.x, pos.y, 0});
        o.AddComponent<engine::Image>();
        auto& ev = o.AddComponent<engine::PointerEvents>();
        // The name is captured by value because these handlers outlive the call that the reference
        // belongs to.
        ev.onDown = [this, name] { log.push_back(name + ".down"); };
        ev.onUp = [this, name] { log.push_back(name + ".up"); };
        return o;
    }
    void SetUp() override {
        f.Load("S", [this](engine::Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
        });
    }
    // Injects one button event and runs a frame, so its effect can be checked as soon as this
    // returns. Two calls are therefore two separate frames.
    void Send(bool down, int gamepad, GamepadButton b = GamepadButton::Face) {
        InputEvent e;
        e.type = down ? InputEvent::Type::GamepadDown : InputEvent::Type::GamepadUp;
        e.gamepad = gamepad;
        e.button = b;
        f.platform.Inject(e);
        f.Frames(1);
    }
};

TEST_F(GamepadFingerTest, BoundButtonsHoldAFingerOnTheirElement) {
    auto& a = Element("A", {-200, 0});
    auto& b = Element("B", {200, 0});
    auto& menu = Element("Menu", {0, 300});
    // A binding is keyed by gamepad number and button together, so gamepad 1 can hold B with its
    // face buttons and the menu with Start at the same time.
    f.scene().gamepadFingers[{0, GamepadButton::Face}] = &a;
    f.scene().gamepadFingers[{1, GamepadButton::Face}] = &b;
    f.scene().gamepadFingers[{1, GamepadButton::Start}] = &menu;

    Send(true, 1);
    Send(true, 0);
    Send(true, 1, GamepadButton::Start);
    EXPECT_EQ(f.eng().events.HeldCount(), 3u);
    Send(false, 1);
    Send(false, 0);
    Send(false, 1, GamepadButton::Start);
    // The log follows the order in which the events were sent, not the gamepad numbers.
    EXPECT_EQ(log, (Log{"B.down", "A.down", "Menu.down", "B.up", "A.up", "Menu.up"}));
    EXPECT_EQ(f.eng().events.HeldCount(), 0u);

    log.clear();
    Send(true, 2);                        // no seat for this gamepad
    Send(true, 0, GamepadButton::Start);  // nor a start binding
    EXPECT_EQ(log, Log{});
}

TEST_F(GamepadFingerTest, HiddenElementIsNotPressedAndAFingerOutlivesItsBinding) {
    auto& a = Element("A", {0, 0});
    f.scene().gamepadFingers[{0, GamepadButton::Face}] = &a;
    a.SetActive(false);
    Send(true, 0);
    EXPECT_EQ(f.eng().events.HeldCount(), 0u);
    // A release without a finger is ignored. The log checked at the end holds only the later pair.
    Send(false, 0);

    a.SetActive(true);
    Send(true, 0);
    // The finger is found again by its gamepad and button, not through the binding, so it is
    // lifted from the element it was put down on.
    f.scene().gamepadFingers.clear();  // rebound while held: the release still lifts the finger
    Send(false, 0);
    EXPECT_EQ(log, (Log{"A.down", "A.up"}));
    EXPECT_EQ(f.eng().events.HeldCount(), 0u);
}

// A click needs the press and the release on the same element, and Start can give it just as the
// face buttons can.
TEST_F(GamepadFingerTest, ABoundButtonIsClickedByAPressAndRelease) {
    auto& o = f.scene().CreateObject("Button", canvas);
    o.AddComponent<engine::RectTransform>().SetSizeDelta({150, 150});
    o.AddComponent<engine::Image>();
    int clicks = 0;
    o.AddComponent<engine::Button>().onClick = [&] { ++clicks; };
    f.scene().gamepadFingers[{0, GamepadButton::Start}] = &o;
    Send(true, 0, GamepadButton::Start);
    Send(false, 0, GamepadButton::Start);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GamepadFingerTest, BindingsToDestroyedElementsGo) {
    auto& a = Element("A", {0, 0});
    f.scene().gamepadFingers[{0, GamepadButton::Face}] = &a;
    engine::Destroy(a);
    // The binding is dropped during the frame after Destroy, so no entry is left that refers to an
    // element that is gone.
    f.Frames(1);
    EXPECT_TRUE(f.scene().gamepadFingers.empty());
    // With the entry removed, the same button now behaves like one that was never bound.
    Send(true, 0);
    Send(false, 0);
    EXPECT_EQ(log, Log{});
}

}  // namespace
