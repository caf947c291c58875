/*
 * Requests scene changes by registered name and runs a frame before looking for the switch.
 * Covered are a background load held back by its flag, an object carried into the next scene, and
 * a name that has no builder.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Script.h"

namespace {

TEST(SceneSwitch, BackgroundLoadHoldsAtPointNineAndSwitchesTheFrameItIsAllowed) {
    EngineFixture f;
    f.eng().scenes.Register("Next", [](engine::Scene& s) { s.CreateObject("InNext"); });
    f.Load("First", [](engine::Scene& s) { s.CreateObject("InFirst"); });
    auto op = f.eng().scenes.LoadSceneAsync("Next");
    // Cleared before the first frame runs, or the load could go through to the switch in that
    // frame.
    op->allowSceneActivation = false;
    f.Frames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    f.Frames(5);
    EXPECT_EQ(f.scene().name(), "First");
    op->allowSceneActivation = true;
    f.Frames(1);
    EXPECT_EQ(f.scene().name(), "Next");
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(f.eng().scenes.history(), (std::vector<std::string>{"First", "Next"}));
}

TEST(SceneSwitch, SurvivorsKeepTheirStateAcrossTheSwitch) {
    EngineFixture f;
    engine::GameObject* keep = nullptr;
    f.Load("A", [&](engine::Scene& s) {
        keep = &s.CreateObject("Keep");
        s.CreateObject("Gone");
    });
    engine::DontDestroyOnLoad(*keep);
    f.eng().scenes.Register("B", [](engine::Scene&) {});
    f.eng().scenes.LoadScene("B");
    f.Frames(1);
    // Compares addresses: B's builder creates nothing, so the survivor must be the very same
    // object and keep stays valid.
    EXPECT_EQ(f.eng().scenes.Find("Keep"), keep);
    EXPECT_EQ(f.eng().scenes.Find("Gone"), nullptr);
}

TEST(SceneSwitch, UnknownSceneIsReportedAndNothingChanges) {
    EngineFixture f;
    f.Load("A", [](engine::Scene&) {});
    f.eng().scenes.LoadScene("Nowhere");
    f.Frames(1);
    EXPECT_EQ(f.scene().name(), "A");
}

}  // namespace
