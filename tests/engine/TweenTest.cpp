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

// The running tweens are kept by target, so that a frame which destroys objects without any skips the
// pass over them all: whatever a frame destroys, exactly the tweens of what went stop.
TEST_F(TweenTest, DestroyingObjectsStopsTheirTweensAndNoOthers) {
    engine::Scene& s = f.scene();
    engine::GameObject& a = s.CreateObject("A");
    engine::GameObject& b = s.CreateObject("B");
    engine::GameObject& bare = s.CreateObject("NoTweens");
    engine::GameObject& seqOwner = s.CreateObject("SequenceOwner");
    engine::Tween::LocalMove(a, {100, 0, 0}, 1.f);
    engine::Tween::LocalMove(a, {0, 100, 0}, 1.f);
    engine::Tween::LocalMove(b, {100, 0, 0}, 1.f);
    // A sequence takes its steps out of the running list; they go with the sequence's owner.
    auto& seq = engine::Tween::CreateSequence(&seqOwner);
    seq.Append(engine::Tween::LocalMove(seqOwner, {50, 0, 0}, 1.f));
    f.Frames(1);
    EXPECT_EQ(f.eng().tweens.Count(), 4u);

    struct Step {
        engine::GameObject* destroyed;
        size_t tweensLeft;
    };
    for (const Step& step : {Step{&bare, 4}, Step{&a, 2}, Step{&seqOwner, 1}}) {
        SCOPED_TRACE(step.destroyed->name);
        engine::Destroy(*step.destroyed);
        f.Frames(1);
        EXPECT_EQ(f.eng().tweens.Count(), step.tweensLeft);
    }
    const float before = b.transform().localPosition().x;
    f.Frames(1);
    EXPECT_GT(b.transform().localPosition().x, before) << "B's tween still runs";
    engine::Destroy(b);
    f.Frames(1);
    EXPECT_EQ(f.eng().tweens.Count(), 0u);
}

// A setter or a completion callback may kill tweens, its own among them, while the others still move
// on: each goes on to the end of its step (the sanitizers catch one destroyed under it), the others
// keep their turn, and the killed ones are gone once the frame is over.
TEST_F(TweenTest, TweensKilledWhileTheTweensMoveOnFinishTheirStepAndGoAfterIt) {
    engine::Scene& s = f.scene();
    engine::GameObject& selfKiller = s.CreateObject("KillsItsOwnTween");
    engine::GameObject& victim = s.CreateObject("KilledByACallback");
    engine::GameObject& bystander = s.CreateObject("Bystander");
    engine::TweenManager& tweens = f.eng().tweens;
    float set = 0;
    int completions = 0;
    engine::Tween::LocalMove(victim, {100, 0, 0}, 1.f);
    engine::Tween::LocalMove(bystander, {0, 100, 0}, 1.f / 60).OnComplete([&] {
        ++completions;
        tweens.KillTarget(&victim);
    });
    engine::Tween::LocalMove(bystander, {0, 0, 5}, 1.f);
    // One frame long: its last step sets the value, then marks itself complete.
    engine::Tween::To(
        &selfKiller, [] { return 0.f; },
        [&](float v) {
            set = v;
            tweens.KillTarget(&selfKiller);
        },
        1.f, 1.f / 60);
    ASSERT_EQ(tweens.Count(), 4u);
    f.Frames(1);
    EXPECT_FLOAT_EQ(set, 1.f);
    EXPECT_EQ(completions, 1);
    EXPECT_GT(victim.transform().localPosition().x, 0.f) << "it moved before the callback killed it";
    EXPECT_GT(bystander.transform().localPosition().z, 0.f);
    EXPECT_EQ(tweens.Count(), 1u);
    const float x = victim.transform().localPosition().x, z = bystander.transform().localPosition().z;
    f.Frames(1);
    EXPECT_FLOAT_EQ(victim.transform().localPosition().x, x);
    EXPECT_GT(bystander.transform().localPosition().z, z);
}

}  // namespace
