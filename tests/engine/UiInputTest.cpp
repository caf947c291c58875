/*
 * Feeds touches to the fixture's platform and checks which element's handler receives them.
 * Touches wait until a frame runs, so the tests inject them, run a frame and then read the log or
 * a click count. The positions are worked out from the laid-out elements, in screen pixels, and
 * the layout must therefore exist before a touch is aimed. A press ties a finger to its element,
 * and the release goes there wherever the finger has moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace {

using engine::Vec2;

struct UiTest : ::testing::Test {
    EngineFixture f;
    std::vector<std::string> log;
    engine::GameObject* canvas = nullptr;

    // The position counts from the element's anchor, and a null parent means the shared canvas.
    // Later siblings lie over earlier ones, so the order of calls matters where elements overlap.
    engine::GameObject& Element(const std::string& name, Vec2 pos, Vec2 size,
                                engine::GameObject* parent = nullptr) {
        auto& o = f.scene().CreateObject(name, parent ? parent : canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta(size);
        o.transform().SetLocalPosition({pos.x, pos.y, 0});
        o.AddComponent<engine::Image>();
        auto& ev = o.AddComponent<engine::PointerEvents>();
        // Takes the name by value: the handler runs in a later frame, when the caller's temporary
        // string is gone.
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
    // The result is dereferenced directly, so o must have a centre on the screen, as an element
    // under a canvas does.
    Vec2 At(const engine::GameObject& o) { return *engine::ScreenCenterOf(o, f.platform.ScreenSize()); }
};

TEST_F(UiTest, TwoFingersReleasedInCrossedOrderEachReleaseTheirOwnElement) {
    auto& a = Element("A", {-200, 0}, {150, 150});
    auto& b = Element("B", {200, 0}, {150, 150});
    f.platform.TouchDown(1, At(a));
    f.platform.TouchDown(2, At(b));
    f.Frames(1);
    // Finger 1 comes up over B and finger 2 over A: each release still goes to its own press.
    f.platform.TouchUp(2, At(a));
    // Finger 2 was lifted first, so B.up comes first. Going by position instead would log A.up and
    // then B.up.
    f.platform.TouchUp(1, At(b));
    f.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "B.down", "B.up", "A.up"}));
}

TEST_F(UiTest, InvisibleFullScreenLayerTakesTheTouch) {
    auto& pad = Element("Pad", {0, 0}, {200, 200});
    auto& layer = f.scene().CreateObject("Layer", canvas);
    layer.AddComponent<engine::RectTransform>().Stretch();
    // Alpha 0 hides the layer but does not take it out of the hit test. It has no handler, yet the
    // touch ends there and does not fall through to Pad.
    layer.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    f.platform.TouchDown(1, At(pad));
    f.platform.TouchUp(1, At(pad));
    f.Frames(1);
    EXPECT_TRUE(log.empty());
    layer.SetActive(false);
    f.platform.TouchDown(1, At(pad));
    f.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Pad.down"}));
}

TEST_F(UiTest, HigherPriorityCanvasWinsAndHiddenElementsTakeNothing) {
    auto& low = Element("Low", {0, 0}, {200, 200});
    auto& top = f.scene().CreateObject("TopCanvas");
    top.AddComponent<engine::RectTransform>();
    top.AddComponent<engine::Canvas>().raycastPriority = 5;
    Element("High", {0, 0}, {200, 200}, &top);
    f.platform.TouchDown(1, At(low));
    f.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"High.down"}));
    top.SetActive(false);
    // Another finger, because the first is still down from its press on High.
    f.platform.TouchDown(2, At(low));
    f.Frames(1);
    // Looks at the last entry only, which leaves open what hiding the canvas logs for the first
    // finger.
    EXPECT_EQ(log.back(), "Low.down");
}

TEST_F(UiTest, FocusLossReleasesHeldFingersAndRepeatedDownReleasesFirst) {
    auto& pad = Element("Pad", {0, 0}, {200, 200});
    f.platform.TouchDown(1, At(pad));
    f.platform.TouchDown(1, At(pad));  // the same finger again, with no release in between
    f.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Pad.down", "Pad.up", "Pad.down"}));
    // Names no finger: whatever is held has to be let go, since a release made while the app is
    // out of focus may never arrive.
    f.platform.Inject({engine::InputEvent::Type::FocusLost});
    f.Frames(1);
    EXPECT_EQ(log.back(), "Pad.up");
    EXPECT_EQ(f.eng().events.HeldCount(), 0u);
}

TEST_F(UiTest, AnchorsPlaceElementsAgainstTheParentEdges) {
    auto& o = f.scene().CreateObject("BottomLeft", canvas);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({100, 50});
    Vec2 c = At(
        o);  // 640 x 1136 screen, canvas 1:1: the element's centre is 50 px right, 25 px up from the corner
    EXPECT_NEAR(c.x, 50, 0.01);
    // Layout y runs up but screen y runs down, so 25 above the bottom edge is 1111.
    EXPECT_NEAR(c.y, 1136 - 25, 0.01);
}

}  // namespace

namespace {

class StartFlag : public engine::Script {
  public:
    bool started = false;
    void Start() override { started = true; }
};

TEST(UiInputOrder, ATouchInTheFirstFrameReachesScriptsThatHaveStarted) {
    EngineFixture f;
    StartFlag* flag = nullptr;
    engine::GameObject* button = nullptr;
    f.Load("S", [&](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        button = &s.CreateObject("Button", &canvas);
        button->AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
        button->AddComponent<engine::Image>();
        flag = &button->AddComponent<StartFlag>();
    });
    bool startedWhenPressed = false;
    auto& ev = button->AddComponent<engine::PointerEvents>();
    // Reads the flag during delivery. After the frame Start has run in either order, so a later
    // look at it would prove nothing.
    ev.onDown = [&] { startedWhenPressed = flag->started; };
    f.platform.TouchDown(1, *engine::ScreenCenterOf(*button, f.platform.ScreenSize()));
    f.Frames(1);
    EXPECT_TRUE(startedWhenPressed);
}

// A held button is drawn smaller but keeps taking touches at its rest size, so a second finger near
// its edge still clicks it.
TEST_F(UiTest, AHeldButtonTakesASecondFingerNearItsEdge) {
    auto& o = f.scene().CreateObject("Button", canvas);
    o.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    const Vec2 centre = At(o);
    // At rest the button reaches 100 x 50 from its centre, so 98 and 48 are just inside that and
    // just outside the held look.
    const Vec2 edge{centre.x + 98, centre.y - 48};  // outside the held look (95 x 47.5 from the centre)
    f.platform.TouchDown(1, centre);
    f.Frames(1);
    // Without a hold the button would still have its full size, and the second finger would hit it
    // without proving anything.
    ASSERT_TRUE(button.held());
    f.platform.TouchDown(2, edge);
    f.Frames(1);
    f.platform.TouchUp(2, edge);
    f.Frames(1);
    EXPECT_EQ(clicks, 1) << "the second finger's tap";
    EXPECT_TRUE(button.held()) << "the first finger still holds it";
    f.platform.TouchUp(1, centre);
    f.Frames(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.held());
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.f);
    // At rest again, just outside is outside.
    f.platform.TouchDown(3, {centre.x + 102, centre.y});
    // Press and release reach the same frame, 2 px past the half width of 100, so a hit area left
    // too large would count a third click.
    f.platform.TouchUp(3, {centre.x + 102, centre.y});
    f.Frames(1);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
