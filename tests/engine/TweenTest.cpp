#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Script.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace {

struct TweenTest : ::testing::Test {
    EngineFixture f;
    engine::GameObject* obj = nullptr;
    void SetUp() override {
        f.Load("S", [this](engine::Scene& s) { obj = &s.CreateObject("O"); });
    }
};

TEST_F(TweenTest, ReadsStartValueWhenItFirstRunsAndEndsExactlyOnTarget) {
    auto& tw = engine::Tween::LocalMove(*obj, {100, 0, 0}, 0.2f);
    obj->transform().SetLocalPosition({50, 0, 0});  // moved after creation, before the tween's first step
    bool done = false;
    tw.OnComplete([&] { done = true; });
    f.Frames(1);
    float x1 = obj->transform().localPosition().x;
    EXPECT_GT(x1, 50.f);
    EXPECT_LT(x1, 100.f);
    // Out-quad: the first sixth of the time covers more than a sixth of the way.
    EXPECT_GT(x1 - 50.f, 50.f / 6.f);
    f.Frames(4);
    EXPECT_FALSE(done);
    f.Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 100.f);
}

TEST_F(TweenTest, StandsStillAtTimeScaleZeroAndDiesWithItsTarget) {
    auto& img = obj->AddComponent<engine::Image>();
    engine::Tween::Fade(img, 0.f, 0.5f);
    f.eng().time.timeScale = 0;
    f.Frames(30);
    EXPECT_FLOAT_EQ(img.color.a, 1.f);
    f.eng().time.timeScale = 1;
    f.Frames(3);
    EXPECT_LT(img.color.a, 1.f);
    engine::Destroy(*obj);
    f.Frames(1);
    EXPECT_EQ(f.eng().tweens.Count(), 0u);
}

TEST_F(TweenTest, SequenceRunsStepsInTurnWithEachStepsOwnStart) {
    auto& img = obj->AddComponent<engine::Image>();
    auto& seq = engine::Tween::CreateSequence(obj);
    seq.Append(engine::Tween::Fade(img, 0.f, 0.1f));
    seq.Append(engine::Tween::Fade(img, 1.f, 0.2f));
    int called = 0;
    seq.AppendCallback([&] { ++called; });
    f.Frames(3);  // 0.1 s: the first step is done
    EXPECT_FLOAT_EQ(img.color.a, 0.f);
    f.Frames(3);
    EXPECT_GT(img.color.a, 0.f);
    EXPECT_LT(img.color.a, 1.f);
    f.Frames(3);
    EXPECT_FLOAT_EQ(img.color.a, 1.f);
    EXPECT_EQ(called, 1);
}

}  // namespace
