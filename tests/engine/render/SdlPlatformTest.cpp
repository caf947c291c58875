// The SDL window platform under SDL's dummy video driver: the letterbox, and input through SDL's queue.
#include "engine/platform/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::InputEvent;
using engine::Rect;
using engine::SimulatedInput;
using engine::Vec2;
using K = SimulatedInput::Kind;
using T = InputEvent::Type;

// The picture keeps the largest 9:16 box that fits, and the spare space is split evenly between
// the two sides. At 1000 x 960 the height is the limit: the width is 960 * 9 / 16 = 540 and the
// left bar is (1000 - 540) / 2 = 230. At 1920 x 1080 the width 607.5 becomes 607 and the offset
// 656.5 becomes 656. An empty window must give an empty box.
TEST(LetterboxTest, PictureStaysNineBySixteenCentredInTheWindow) {
    struct Case {
        Vec2 window;
        Rect box;
    } cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       // exactly 9:16
        {{1000, 960}, {230, 0, 540, 960}},    // wide: bars left and right
        {{540, 1200}, {0, 120, 540, 960}},    // tall: bars above and below
        {{1920, 1080}, {656, 0, 607, 1080}},  // whole pixels, rounded down
        {{0, 0}, {0, 0, 0, 0}},               // minimised
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::LetterboxRect(c.window), c.box) << c.window.x << "x" << c.window.y;
}

// The mapping subtracts the box's corner, so x 500 becomes 500 - 230 = 270. It does not clamp: x
// 100 becomes -130, which lets a caller tell a touch in the bar from one at the picture's edge.
TEST(LetterboxTest, WindowPointsMapIntoTheLetterbox) {
    const Rect box{230, 0, 540, 960};
    EXPECT_EQ(engine::WindowToScreen({230, 0}, box), (Vec2{0, 0}));
    EXPECT_EQ(engine::WindowToScreen({500, 480}, box), (Vec2{270, 480}));
    EXPECT_LT(engine::WindowToScreen({100, 480}, box).x, 0) << "a touch in the bar is off the screen";
}

TEST(LetterboxTest, DefaultWindowFitsTheDesktop) {
    // Nine tenths of 1400 is 1260, so the full 540 x 960 fits and is used as it is.
    EXPECT_EQ(engine::DefaultWindowSize({2560, 1400}), (Vec2{540, 960}));
    // Nine tenths of 728 is 655.2, less than 960, so the window has to shrink.
    Vec2 small = engine::DefaultWindowSize({1366, 728});
    EXPECT_LE(small.y, 728 * 0.9f);
    // Cross-multiplied so that the 9:16 ratio is checked exactly, without a division: 360 x 640,
    // for example, gives 5760 on both sides.
    EXPECT_EQ(small.x * 16, small.y * 9);
    // A desktop size of zero counts as unknown and gives the default size, not an empty window.
    EXPECT_EQ(engine::DefaultWindowSize({}), (Vec2{540, 960}));
}

// The language code must match as a whole, up to the end or a separator such as '_' or '.'. A
// plain prefix test would take "jam" for "ja". The full name "Japanese" is accepted too, and an
// empty name falls back to English.
TEST(LanguageTest, LocaleNamesMapToTheGameLanguages) {
    EXPECT_EQ(engine::LanguageName("ja"), "Japanese");
    EXPECT_EQ(engine::LanguageName("ja_JP"), "Japanese");
    EXPECT_EQ(engine::LanguageName("ja_JP.UTF-8"), "Japanese");
    EXPECT_EQ(engine::LanguageName("ja.eucJP"), "Japanese");
    EXPECT_EQ(engine::LanguageName("jam_JM.UTF-8"), "English");
    EXPECT_EQ(engine::LanguageName("Japanese"), "Japanese");
    EXPECT_EQ(engine::LanguageName("en"), "English");
    EXPECT_EQ(engine::LanguageName("jam"), "English");
    EXPECT_EQ(engine::LanguageName(""), "English");
}

// Each TEST_F gets a new platform with its own window, so held keys, the quit flag and the
// window's size do not carry over. The platform is a fixture member and therefore outlives the App
// and the renderer that tests make as locals on top of it.
struct SdlPlatformTest : ::testing::Test {
    std::unique_ptr<engine::SdlPlatform> platform;
    void SetUp() override {
        // Must come before the platform is built, because SDL picks its video driver when video
        // starts. The last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::SdlPlatformOptions o;
        o.windowWidth = 1000;  // letterbox 540 x 960 at x 230
        o.windowHeight = 960;
        o.dataDir = "/tmp/tp-data/";
        o.language = "ja";
        platform = std::make_unique<engine::SdlPlatform>(o);
    }
    // Polling takes events off the queue, so each call returns only what came since the last one.
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        platform->PollEvents(out);
        return out;
    }
    // Loads a scene whose one canvas image fills the screen with `colour`.
    static void LoadScreenFilledWith(engine::App& app, engine::Color colour) {
        // The builder is kept under the scene's name, so it captures the colour by value and stays
        // valid after this function returns.
        app.engine().scenes.Register("S", [colour](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            auto& full = s.CreateObject("Full", &canvas);
            full.AddComponent<engine::RectTransform>().Stretch();
            full.AddComponent<engine::Image>().color = colour;
        });
        app.engine().scenes.LoadSceneNow("S");
    }
    // This polls too, and drops every event that is not a pointer's. A test that also needs key or
    // window events must call Poll instead, since they cannot be read again afterwards.
    std::vector<InputEvent> Pointers() {
        std::vector<InputEvent> out;
        for (const InputEvent& e : Poll())
            if (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp)
                out.push_back(e);
        return out;
    }
};

// The safe area is in screen coordinates, so it starts at 0,0 and not at the letterbox's x of 230.
// The data path loses the trailing slash it was given, and the language "ja" comes back as the
// game's name for it.
TEST_F(SdlPlatformTest, ScreenIsTheLetterboxAndOptionsOverrideTheSystem) {
    EXPECT_EQ(platform->ScreenSize(), (Vec2{540, 960}));
    EXPECT_EQ(platform->Letterbox(), (Rect{230, 0, 540, 960}));
    EXPECT_EQ(platform->SafeArea(), (Rect{0, 0, 540, 960}));
    EXPECT_EQ(platform->PersistentDataPath(), "/tmp/tp-data");
    EXPECT_EQ(platform->SystemLanguage(), "Japanese");
    EXPECT_EQ(platform->Kind(), engine::PlatformKind::Desktop);
    EXPECT_FALSE(platform->Headless());
}

TEST_F(SdlPlatformTest, FingersArePointersOfTheirOwnInLetterboxPixels) {
    Poll();  // window events of the opening
    // Finger positions are fractions of the window, not of the letterbox: 0.5 * 1000 - 230 = 270
    // across and 0.5 * 960 = 480 down. The second finger lands at 250 - 230 = 20 and 96.
    ASSERT_TRUE(platform->Simulate({K::FingerDown, 7, {0.5f, 0.5f}}));
    ASSERT_TRUE(platform->Simulate({K::FingerDown, 8, {0.25f, 0.1f}}));
    ASSERT_TRUE(platform->Simulate({K::FingerMotion, 7, {0.6f, 0.5f}}));
    ASSERT_TRUE(platform->Simulate({K::FingerUp, 8, {0.25f, 0.1f}}));
    auto ev = Pointers();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].type, T::PointerDown);
    EXPECT_EQ(ev[0].position, (Vec2{270, 480}));  // the window's middle is the screen's middle
    EXPECT_EQ(ev[1].position, (Vec2{20, 96}));
    // Ids are only compared with each other, so the platform is free to choose their values. What
    // matters is that a finger keeps its id from down to up and shares it with no other.
    EXPECT_NE(ev[0].pointerId, ev[1].pointerId);
    EXPECT_EQ(ev[2].type, T::PointerMove);
    EXPECT_EQ(ev[2].pointerId, ev[0].pointerId);
    EXPECT_EQ(ev[2].position, (Vec2{370, 480}));
    EXPECT_EQ(ev[3].type, T::PointerUp);
    EXPECT_EQ(ev[3].pointerId, ev[1].pointerId);
}

TEST_F(SdlPlatformTest, MouseIsOneMorePointerAndTouchMadeMouseEventsAreIgnored) {
    Poll();
    // Finger 0 is used on purpose: its number equals the mouse's id field here, so ids passed on
    // unchanged would collide.
    platform->Simulate({K::FingerDown, 0, {0.5f, 0.5f}});
    // SDL can make mouse events out of touches. Passing this one on would report the same touch
    // twice, as a finger and as the mouse.
    SimulatedInput fake{K::MouseDown, 0, {500, 480}};
    fake.fromTouch = true;
    platform->Simulate(fake);
    platform->Simulate({K::MouseDown, 0, {240, 10}});
    platform->Simulate({K::MouseMotion, 0, {250, 20}});
    platform->Simulate({K::MouseUp, 0, {260, 30}});
    platform->Simulate({K::MouseMotion, 0, {270, 40}});  // no button held: not a pointer move
    auto ev = Pointers();
    // Six inputs went in and four come out: the touch-made press and the move after the release
    // are dropped. Mouse positions are window points, so 240 becomes 10 and 260 becomes 30.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[1].type, T::PointerDown);
    EXPECT_NE(ev[1].pointerId, ev[0].pointerId) << "finger 0 and the mouse are different pointers";
    EXPECT_EQ(ev[1].position, (Vec2{10, 10}));
    EXPECT_EQ(ev[2].type, T::PointerMove);
    EXPECT_EQ(ev[3].type, T::PointerUp);
    EXPECT_EQ(ev[3].position, (Vec2{30, 30}));
}

TEST_F(SdlPlatformTest, KeysComeOncePerPressAndFocusLossForgetsThem) {
    Poll();
    platform->Simulate({K::KeyDown, 0, {}, 'q'});
    SimulatedInput repeat{K::KeyDown, 0, {}, 'q'};
    repeat.repeat = true;
    platform->Simulate(repeat);
    platform->Simulate({K::KeyDown, 0, {}, 'p'});
    platform->Simulate({K::KeyUp, 0, {}, 'q'});
    std::vector<InputEvent> ev = Poll();
    // Four inputs give three events, as the repeated 'q' is swallowed.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, T::KeyDown);
    EXPECT_EQ(ev[0].key, 'q');
    EXPECT_EQ(ev[1].key, 'p');
    EXPECT_EQ(ev[2].type, T::KeyUp);
    EXPECT_TRUE(platform->IsKeyHeld('p'));
    EXPECT_FALSE(platform->IsKeyHeld('q'));

    platform->Simulate({K::FocusLost});
    ev = Poll();
    // Losing the focus may bring other events along, so only the last one is checked.
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.back().type, T::FocusLost);
    EXPECT_FALSE(platform->IsKeyHeld('p'));
    // The key was already forgotten, so its late release must not appear as a KeyUp without a
    // press.
    platform->Simulate({K::KeyUp, 0, {}, 'p'});  // its release after the focus came back
    EXPECT_TRUE(Poll().empty());
}

// Closing is reported twice over: once as an event in the queue, and as a flag that can still be
// read after the poll.
TEST_F(SdlPlatformTest, ClosingTheWindowQuits) {
    Poll();
    EXPECT_FALSE(platform->QuitRequested());
    platform->Simulate({K::Quit});
    auto ev = Poll();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, T::Quit);
    EXPECT_TRUE(platform->QuitRequested());
}

// The cases are a local file, a script, an address with no host and one with a line break inside.
// All are refusals, so running the test starts no browser.
TEST_F(SdlPlatformTest, OnlyWebAddressesAreOpened) {
    EXPECT_FALSE(platform->OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(platform->OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(platform->OpenURL("https://"));
    EXPECT_FALSE(platform->OpenURL("https://example.com/\nrm"));
}

TEST_F(SdlPlatformTest, WindowRendererDrawsInsideTheLetterboxWithBlackBars) {
    engine::App app(*platform);
    auto renderer = engine::SdlRenderer::CreateForWindow(*platform);
    LoadScreenFilledWith(app, engine::Color{1, 0, 0, 1});
    if (!renderer->Software()) GTEST_SKIP() << "the window is drawn by a graphics card: no read-back";
    renderer->RenderFrame(app.engine().scenes, platform->ScreenSize());
    // Pixels are read in window coordinates as 0xAARRGGBB. The picture covers columns 230 to 769,
    // so 231 is just inside it, while 228 and 771 lie in the bars.
    EXPECT_EQ(renderer->PixelAt(500, 480), 0xFFFF0000u);
    EXPECT_EQ(renderer->PixelAt(231, 5), 0xFFFF0000u);
    EXPECT_EQ(renderer->PixelAt(228, 480), 0xFF000000u);
    EXPECT_EQ(renderer->PixelAt(771, 480), 0xFF000000u);
    std::string error;
    // A renderer made for a window refuses to save a picture and must say why in the error text.
    EXPECT_FALSE(renderer->SavePng("/tmp/never.png", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SdlPlatformTest, AWindowResizedBeforeItsFirstFrameIsDrawnAtItsNewSize) {
    // The window's picture is made with the renderer and made ready on another thread; a resize before
    // the first frame gives the window another picture, which the first frame fills.
    engine::App app(*platform);
    auto renderer = engine::SdlRenderer::CreateForWindow(*platform);
    if (!renderer->Software()) GTEST_SKIP() << "the window is drawn by a graphics card: no read-back";
    LoadScreenFilledWith(app, engine::Color{0, 0, 1, 1});
    const engine::Vec2 before = platform->WindowSize();
    platform->ToggleFullscreen();  // the dummy driver's desktop, 1024 x 768: letterbox 432 x 768 at x 296
    // Takes in the events of the switch before the window's size and letterbox are read.
    Poll();
    const engine::Vec2 now = platform->WindowSize();
    if (now == before) GTEST_SKIP() << "this video driver keeps the window's size in fullscreen";
    renderer->RenderFrame(app.engine().scenes, platform->ScreenSize());
    const engine::Rect box = platform->Letterbox();
    // Sample points follow from the actual letterbox, so another desktop size works too. At 1024 x
    // 768 the row is 384, the blue columns are 298 and 725, and the bar is read at 1023.
    const int mid = static_cast<int>(box.y + box.height / 2);
    EXPECT_EQ(renderer->PixelAt(static_cast<int>(box.x + 2), mid), 0xFF0000FFu);
    EXPECT_EQ(renderer->PixelAt(static_cast<int>(box.x + box.width - 3), mid), 0xFF0000FFu);
    EXPECT_EQ(renderer->PixelAt(static_cast<int>(now.x) - 1, mid), 0xFF000000u) << "a bar";
}

TEST_F(SdlPlatformTest, UnchangedWindowIsDrawnAgainWhenTheWindowAsksForIt) {
    engine::App app(*platform);
    auto renderer = engine::SdlRenderer::CreateForWindow(*platform);
    renderer->skipUnchanged = true;
    app.engine().scenes.Register("S", [](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
    });
    app.engine().scenes.LoadSceneNow("S");
    auto frame = [&] { renderer->RenderFrame(app.engine().scenes, platform->ScreenSize()); };
    frame();
    // Nothing changed since the first frame, so this one is skipped and the count of drawn frames
    // stays at 1.
    frame();
    EXPECT_EQ(renderer->stats().frames, 1);
    // After each of these events the window's contents may be gone although the scene is the same.
    // The first frame must draw again and the second must be skipped, so the count rises by
    // exactly one per round.
    for (K kind : {K::WindowExposed, K::WindowRestored, K::RenderDeviceReset}) {
        ASSERT_TRUE(platform->Simulate({kind}));
        Poll();
        // Read anew in each round, since the count keeps growing over the loop.
        const int64_t drawn = renderer->stats().frames;
        frame();
        frame();
        EXPECT_EQ(renderer->stats().frames, drawn + 1) << "window event " << static_cast<int>(kind);
    }
}

TEST_F(SdlPlatformTest, WindowDrawingAskedForIsTheOneUsed) {
    using engine::WindowDrawing;
    // SDL's dummy driver has no accelerated renderer: automatic choice draws with our own loops, and a
    // graphics card asked for is an error rather than a silent fallback.
    struct Case {
        WindowDrawing asked;
        const char* used;  // none: refused
    } cases[] = {
        {WindowDrawing::Auto, "software"},
        {WindowDrawing::Software, "software"},
        {WindowDrawing::Gpu, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        // Declared inside the loop so that one renderer is destroyed before the next is made for
        // the same window.
        std::unique_ptr<engine::SdlRenderer> renderer;
        try {
            renderer = engine::SdlRenderer::CreateForWindow(*platform, c.asked);
        } catch (const std::runtime_error& e) {
            // A refusal is right only where no name is expected. The renderer is still null here,
            // so the checks below are skipped.
            EXPECT_EQ(c.used, nullptr) << e.what();
            continue;
        }
        ASSERT_NE(c.used, nullptr);
        EXPECT_STREQ(renderer->TargetName(), c.used);
        EXPECT_TRUE(renderer->Software());
    }
}

// A plain TEST, because the fixture would open a platform under the dummy driver first.
TEST(SdlPlatformNoDisplayTest, NoDisplayIsAClearErrorSuggestingHeadless) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Copied before the variables are changed, as the pointers from getenv may not survive that.
    // Later the pointers only tell whether a variable was set at all, so an unset one is not
    // restored as an empty string.
    std::string savedDisplay = display ? display : "", savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    try {
        engine::SdlPlatform p{engine::SdlPlatformOptions{}};
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << "a window opened without a display";
    } catch (const engine::NoDisplayError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("no display"), std::string::npos) << what;
        EXPECT_NE(what.find("--headless"), std::string::npos) << what;
    }
    // Puts back the driver that the fixture uses, so tests run later in this process do not
    // inherit x11.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

}  // namespace
