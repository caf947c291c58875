#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Script.h"

namespace {

class Waiter : public engine::Script {
  public:
    int stage = 0;
    int wokeAtFrame = -1;
    engine::Routine WaitHalfSecond() {
        stage = 1;
        co_await engine::WaitForSeconds(0.5f);
        stage = 2;
        wokeAtFrame = static_cast<int>(engine::Engine::Get().time.frameCount());
    }
    engine::Routine Child(int& out) {
        co_await engine::WaitForSeconds(0.1f);
        out = 5;
    }
    engine::Routine Parent(int& out, int& after) {
        co_await Child(out);
        after = out + 1;
    }
    // Hides its own object while it runs: it stops itself.
    engine::Routine HideSelfAfter(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        gameObject().SetActive(false);
        stage = 99;  // still runs to its next wait
        co_await engine::NextFrame();
        stage = 100;
    }
};

struct RoutineTest : ::testing::Test {
    EngineFixture f;
    Waiter* w = nullptr;
    void SetUp() override {
        f.Load("S", [this](engine::Scene& s) { w = &s.CreateObject("W").AddComponent<Waiter>(); });
    }
};

TEST_F(RoutineTest, HalfSecondWaitWakesOnItsFifteenthFrameExactly) {
    int start = static_cast<int>(f.eng().time.frameCount());
    w->StartCoroutine(w->WaitHalfSecond());
    EXPECT_EQ(w->stage, 1);  // runs at once up to its first wait
    f.Frames(14);
    EXPECT_EQ(w->stage, 1);
    f.Frames(1);
    EXPECT_EQ(w->stage, 2);
    EXPECT_EQ(w->wokeAtFrame, start + 15);
}

TEST_F(RoutineTest, WaitsStandStillAtTimeScaleZero) {
    w->StartCoroutine(w->WaitHalfSecond());
    f.eng().time.timeScale = 0;
    f.Frames(100);
    EXPECT_EQ(w->stage, 1);
    f.eng().time.timeScale = 1;
    f.Frames(15);
    EXPECT_EQ(w->stage, 2);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsTheRoutineForGood) {
    auto h = w->StartCoroutine(w->WaitHalfSecond());
    w->gameObject().SetActive(false);
    EXPECT_FALSE(h.Running());
    w->gameObject().SetActive(true);
    f.Frames(30);
    EXPECT_EQ(w->stage, 1);
}

TEST_F(RoutineTest, StopCoroutineByHandleAndDestroyingOwnerCancel) {
    auto h = w->StartCoroutine(w->WaitHalfSecond());
    w->StopCoroutine(h);
    f.Frames(20);
    EXPECT_EQ(w->stage, 1);
    w->StartCoroutine(w->WaitHalfSecond());
    engine::Destroy(w->gameObject());
    f.Frames(20);  // the routine's frame is gone with its owner: nothing touches freed memory
    EXPECT_EQ(f.eng().routines.Count(), 0u);
}

TEST_F(RoutineTest, ParentWaitsForChildAndGoesOnInTheSameFrame) {
    int out = 0, after = 0;
    w->StartCoroutine(w->Parent(out, after));
    f.Frames(2);
    EXPECT_EQ(after, 0);
    f.Frames(1);  // 0.1 s = 3 frames
    EXPECT_EQ(out, 5);
    EXPECT_EQ(after, 6);
}

// Routines are kept by owner and swept only when one ended or was stopped: with several owners, ending,
// stopping and destroying one owner's routines leaves exactly the others running.
TEST_F(RoutineTest, EachOwnersRoutinesEndAloneAndEndedOnesGo) {
    Waiter* other = nullptr;
    Waiter* idle = nullptr;  // owns none
    engine::Scene& s = f.scene();
    other = &s.CreateObject("Other").AddComponent<Waiter>();
    idle = &s.CreateObject("Idle").AddComponent<Waiter>();
    int out = 0, after = 0;
    w->StartCoroutine(w->WaitHalfSecond());
    other->StartCoroutine(other->Parent(out, after));  // a parent and its child, both other's
    other->StartCoroutine(other->HideSelfAfter(20));
    EXPECT_EQ(f.eng().routines.Count(), 4u);

    engine::Destroy(idle->gameObject());
    f.Frames(1);
    EXPECT_EQ(f.eng().routines.Count(), 4u) << "an owner without routines takes none with it";
    f.Frames(2);
    EXPECT_EQ(after, 6);
    EXPECT_EQ(f.eng().routines.Count(), 2u) << "the parent and its child ended and went";
    f.Frames(12);
    EXPECT_EQ(w->stage, 2);
    EXPECT_EQ(f.eng().routines.Count(), 1u);
    f.Frames(10);
    EXPECT_EQ(other->stage, 99) << "stopped by hiding its own object";
    EXPECT_EQ(f.eng().routines.Count(), 0u);
    other->gameObject().SetActive(true);
    f.Frames(5);
    EXPECT_EQ(other->stage, 99);
}

}  // namespace
