// The event system's record of held presses, kept as a flat list by finger: presses and releases in
// any order of fingers, a finger pressed again without coming up, and letting go of everything.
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

// Logs "<element>.<down|up|cancel>:<finger>".
class Logger : public engine::PointerHandler {
  public:
    // Must be set before the first press, as the callbacks use it without a check.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const engine::PointerEvent& e) override {
        log->push_back(gameObject().name + ".down:" + std::to_string(e.pointerId));
    }
    // A press that ends anywhere but over its own element is logged as a cancel; so are presses
    // ended by ReleaseAll or by the same finger pressing again.
    void OnPointerUp(const engine::PointerEvent& e, bool over) override {
        log->push_back(gameObject().name + (over ? ".up:" : ".cancel:") + std::to_string(e.pointerId));
    }
};

struct HeldPresses : ::testing::Test {
    EngineFixture f;
    std::vector<std::string> log;
    engine::GameObject* canvas = nullptr;
    std::vector<engine::GameObject*> pads;

    void SetUp() override {
        f.Load("S", [this](engine::Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            for (int i = 0; i < 3; ++i) {
                auto& o = s.CreateObject("P" + std::to_string(i), canvas);
                o.AddComponent<engine::RectTransform>().SetSizeDelta({150, 150});
                // The pads sit at -200, 0 and 200 and are 150 wide, which leaves 50 between
                // neighbours, so a point on one pad is never on another.
                o.transform().SetLocalPosition({static_cast<float>(i - 1) * 200, 0, 0});
                o.AddComponent<engine::Image>();
                o.AddComponent<Logger>().log = &log;
                pads.push_back(&o);
            }
        });
    }
    Vec2 At(int pad) {
        // The result is used unchecked, so the pad must still exist and lie on the canvas.
        return *engine::ScreenCenterOf(*pads[static_cast<size_t>(pad)], f.platform.ScreenSize());
    }
    void Down(int64_t finger, int pad) {
        f.eng().events.PointerDown(f.eng().scenes, finger, At(pad), f.platform.ScreenSize());
    }
    void Up(int64_t finger, int pad) {
        f.eng().events.PointerUp(f.eng().scenes, finger, At(pad), f.platform.ScreenSize());
    }
};

TEST_F(HeldPresses, FingersInAnyOrderEachKeepTheirOwnPress) {
    // Finger ids far apart and out of order: each release finds its own press.
    const std::vector<std::pair<int64_t, int>> presses = {{900, 0}, {5, 1}, {int64_t{1} << 41, 2}, {77, 0}};
    // Fingers 900 and 77 hold the same pad at once, so a press has to be found by finger and not
    // by pad. 1 << 41 does not fit in 32 bits, so an id must keep its full width all the way.
    for (auto [finger, pad] : presses) Down(finger, pad);
    EXPECT_EQ(f.eng().events.HeldCount(), presses.size());
    for (auto [finger, pad] : presses) EXPECT_TRUE(f.eng().events.IsHeld(finger)) << finger;
    EXPECT_FALSE(f.eng().events.IsHeld(6));
    log.clear();
    Up(5, 1);
    Up(77, 2);  // lifted over another pad: still its own press, not a click
    Up(900, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"P1.up:5", "P0.cancel:77", "P0.up:900"}));
    // Four presses less three releases: only finger 1 << 41 on P2 is left.
    EXPECT_EQ(f.eng().events.HeldCount(), 1u);
    Up(5, 1);  // no longer held: nothing
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(HeldPresses, AFingerPressedAgainEndsItsOldPressFirst) {
    Down(3, 0);
    Down(3, 2);
    // P0 hears the end of the old press before P2 hears the new one, and the finger still counts
    // once.
    EXPECT_EQ(log, (std::vector<std::string>{"P0.down:3", "P0.cancel:3", "P2.down:3"}));
    EXPECT_EQ(f.eng().events.HeldCount(), 1u);
}

TEST_F(HeldPresses, LettingGoOfEverythingCancelsInFingerOrder) {
    Down(40, 2);
    Down(7, 0);
    Down(19, 1);
    // The presses came as 40, 7, 19, so the order 7, 19, 40 expected below follows the finger ids
    // and not the order of pressing.
    log.clear();
    f.eng().events.ReleaseAll(f.eng().scenes, f.platform.ScreenSize());
    EXPECT_EQ(log, (std::vector<std::string>{"P0.cancel:7", "P1.cancel:19", "P2.cancel:40"}));
    EXPECT_EQ(f.eng().events.HeldCount(), 0u);
}

TEST_F(HeldPresses, AnObjectThatGoesTakesItsPressesWithIt) {
    Down(1, 0);
    Down(2, 1);
    // Fingers 1 and 3 share a pad, with finger 2's press between them: destroying the pad must
    // drop both and keep the one in the middle.
    Down(3, 0);
    engine::Destroy(*pads[0]);
    f.Frames(1);
    EXPECT_EQ(f.eng().events.HeldCount(), 1u);
    EXPECT_TRUE(f.eng().events.IsHeld(2));
}

}  // namespace
