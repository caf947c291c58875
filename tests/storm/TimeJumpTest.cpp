// Time jumps: a frame that took seconds of real time (the app was in the background, a debugger held
// it) counts as a third of a second at most, so the physics takes no giant step and the timers fire
// one after another in their order over the following frames instead of all at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "driver/GameCatalog.h"
#include "engine/EngineFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Script.h"
#include "engine/tween/Tween.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"
#include "storm/StormRun.h"

namespace {

using match_test::ConfirmAll;
using match_test::FindAny;

constexpr int64_t kStall = 5 * engine::GameTime::kTicksPerSecond;

TEST(TimeJump, AFrameOfFiveSecondsCountsAsAThirdOfASecond) {
    harness::Harness h;
    h.OpenMatch(TapBattle, 2);
    h.RunFrames(1);
    engine::GameTime& time = h.eng().time;
    const double before = time.time();
    h.app().RunFrame(kStall);
    EXPECT_NEAR(time.time() - before, 1.0 / 3, 1e-9);
    EXPECT_NEAR(time.deltaTime(), 1.0 / 3, 1e-6);
    EXPECT_NEAR(time.unscaledDeltaTime(), 1.0 / 3, 1e-6);
}

// Tap Battle alone against the computer, every frame after the tutorial a stall of five seconds: the
// countdown still counts 3, 2, 1, go before the computer's first press, which still comes 4 s of game
// time after the tutorial, and then one press a second, not a burst.
TEST(TimeJump, StalledFramesKeepTheCountdownAndTheComputersPressesInOrder) {
    harness::Harness h;
    h.OpenMatch(TapBattle, 1);
    h.RunFrames(1);
    auto& game = *FindAny<TapBattleScript>(h.scene());
    ConfirmAll(h);
    h.ClearSounds();
    ASSERT_TRUE(MatchStats::Get().tutorialEndSeconds);
    const double start = *MatchStats::Get().tutorialEndSeconds;  // no pause: game time runs with real time
    std::vector<std::pair<double, int16_t>> blueGains;           // game time since the tutorial, Blue's front
    int16_t front = game.BlueTileNum;
    for (int i = 0; i < 29; ++i) {  // 9.7 s of game time after the tutorial in 145 s of real time
        h.app().RunFrame(kStall);
        if (game.BlueTileNum != front) {
            front = game.BlueTileNum;
            blueGains.emplace_back(h.eng().time.unscaledTime() - start, front);
        }
    }
    std::vector<std::string> sounds;
    for (const std::string& s : h.SoundsStarted())
        if (s == kSeNames[SE_COUNT] || s == kSeNames[SE_COUNT_START] || s == kSeNames[SE_COLOR_B])
            sounds.push_back(s);
    const std::vector<std::string> countdown{kSeNames[SE_COUNT], kSeNames[SE_COUNT], kSeNames[SE_COUNT],
                                             kSeNames[SE_COUNT_START]};
    ASSERT_GE(sounds.size(), countdown.size());
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 4), countdown);

    ASSERT_FALSE(blueGains.empty());
    EXPECT_GE(blueGains.front().first, 4.0 - 1e-6) << "the computer's first press waits 4 s of game time";
    EXPECT_LE(blueGains.front().first, 4.0 + 1.0 / 3 + 1e-6);
    for (size_t i = 1; i < blueGains.size(); ++i) {
        EXPECT_EQ(blueGains[i].second, blueGains[i - 1].second - 1)
            << "one row per press, one press at a time";
        EXPECT_NEAR(blueGains[i].first - blueGains[i - 1].first, 1.0, 1.0 / 3 + 1e-6);
    }
    EXPECT_EQ(blueGains.size(), 6u) << "presses at 4, 5, ..., 9 s of the 9.7 s";
}

// A stall in the middle of play leaves every body of a physics game on its table, no faster than the
// game makes them by itself.
class PhysicsJump : public ::testing::TestWithParam<EN_GAME_MODE> {};

struct BodySpan {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, maxSpeed = 0;
    void Add(const engine::Rigidbody2D& rb) {
        const engine::Vec2 p = rb.position(), v = rb.velocity();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        maxSpeed = std::max(maxSpeed, std::hypot(v.x, v.y));
    }
    bool Holds(const engine::Rigidbody2D& rb, float margin) const {
        const engine::Vec2 p = rb.position();
        return p.x >= minX - margin && p.x <= maxX + margin && p.y >= minY - margin && p.y <= maxY + margin;
    }
};

TEST_P(PhysicsJump, StalledFramesMoveNoBodyOffTheTableNorFasterThanPlay) {
    const EN_GAME_MODE mode = GetParam();
    if (!storm::SceneRegistered(mode)) GTEST_SKIP() << driver::GameNameOf(mode) << " is not in the build yet";
    harness::Harness h;
    h.OpenMatch(mode, 1);  // the computer plays Blue's side
    h.RunFrames(1);
    ConfirmAll(h);
    // Normal play first: where the bodies go and how fast, with Red's pad pressed now and then.
    BodySpan normal;
    for (int f = 0; f < 30 * 20; ++f) {
        if (f % 20 == 0) h.Press(8, match_test::Pad(h, 1));
        if (f % 20 == 10) h.Release(8, match_test::Pad(h, 1));
        h.RunFrames(1);
        for (auto* rb : h.scene().FindObjectsOfType<engine::Rigidbody2D>())
            if (rb->bodyType == engine::RigidbodyType2D::Dynamic) normal.Add(*rb);
    }
    ASSERT_GT(normal.maxSpeed, 0) << "something moves in this game";
    const float margin = 0.25f * std::max(normal.maxX - normal.minX, normal.maxY - normal.minY);
    for (int i = 0; i < 15; ++i) {
        h.app().RunFrame(kStall);
        for (auto* rb : h.scene().FindObjectsOfType<engine::Rigidbody2D>()) {
            if (rb->bodyType != engine::RigidbodyType2D::Dynamic) continue;
            const engine::Vec2 v = rb->velocity();
            EXPECT_TRUE(normal.Holds(*rb, margin))
                << rb->gameObject().name << " at (" << rb->position().x << ", " << rb->position().y << ")";
            EXPECT_LE(std::hypot(v.x, v.y), 1.5f * normal.maxSpeed) << rb->gameObject().name;
            EXPECT_TRUE(std::isfinite(rb->rotation())) << rb->gameObject().name;
        }
        if (::testing::Test::HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, PhysicsJump,
                         ::testing::Values(ColorDartsBattle, RaceBattle, DomeBattle, SoccerBattle),
                         [](const auto& p) { return driver::GameNameOf(p.param); });

}  // namespace

namespace {

// Timers of one stalled frame: those that came due in it run in the order they came due, whatever
// the order they were started in.
class Timer : public engine::Script {
  public:
    std::vector<std::string>* fired = nullptr;
    engine::Routine After(float seconds, std::string name) {
        co_await engine::WaitForSeconds(seconds);
        fired->push_back(std::move(name));
    }
};

TEST(TimeJump, TimersDueInOneStalledFrameFireInTheOrderTheyCameDue) {
    EngineFixture f;
    std::vector<std::string> fired;
    Timer* timer = nullptr;
    f.Load("S", [&](engine::Scene& s) { timer = &s.CreateObject("T").AddComponent<Timer>(); });
    timer->fired = &fired;
    timer->StartCoroutine(timer->After(0.30f, "0.30 s"));
    timer->StartCoroutine(timer->After(0.05f, "0.05 s"));
    timer->StartCoroutine(timer->After(0.20f, "0.20 s"));
    timer->StartCoroutine(timer->After(0.10f, "0.10 s"));
    timer->StartCoroutine(timer->After(0.50f, "0.50 s"));
    f.app.RunFrame(kStall);
    EXPECT_EQ(fired, (std::vector<std::string>{"0.05 s", "0.10 s", "0.20 s", "0.30 s"}));
    f.Frames(5);
    EXPECT_EQ(fired.back(), "0.50 s") << "the rest on the frames after";
}

}  // namespace

namespace {

TEST(TimeJump, TweensEndingInOneStalledFrameReportInTheOrderTheyEnded) {
    EngineFixture f;
    std::vector<std::string> ended;
    engine::GameObject* owner = nullptr;
    f.Load("S", [&](engine::Scene& s) { owner = &s.CreateObject("T"); });
    std::vector<float> values(4, 0);
    const std::vector<float> seconds{0.30f, 0.05f, 0.20f, 0.10f};
    for (size_t i = 0; i < seconds.size(); ++i) {
        engine::Tween::To(
            owner, [&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1,
            seconds[i])
            .OnComplete([&ended, s = seconds[i]] { ended.push_back(std::to_string(s).substr(0, 4) + " s"); });
    }
    f.app.RunFrame(kStall);
    EXPECT_EQ(ended, (std::vector<std::string>{"0.05 s", "0.10 s", "0.20 s", "0.30 s"}));
    EXPECT_EQ(values, (std::vector<float>{1, 1, 1, 1}));
}

}  // namespace
