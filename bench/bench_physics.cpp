// 200 circles bouncing in a walled box: the engine's fixed step (transforms in, step, transforms out,
// callbacks) against the physics library's own step of an identical world, in the same run. The ratio
// is what the engine adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/time/GameTime.h"

namespace {

constexpr int kBalls = 200;
constexpr float kDt = engine::GameTime::kFixedDeltaTime;

// A scene laid out in UI units: a 600 x 1000 box, balls of radius 12 at up to 600 units per second.
struct BouncingBox {
    engine::Scene scene{"Bench"};
    engine::PhysicsWorld* world = nullptr;

    BouncingBox() {
        world = &scene.AddSystem<engine::PhysicsWorld>(100.f);
        engine::GameObject& walls = scene.CreateObject("Walls");
        auto& edge = walls.AddComponent<engine::EdgeCollider2D>();
        edge.SetPoints({{-300, -500}, {300, -500}, {300, 500}, {-300, 500}});
        edge.loop = true;
        edge.bounciness = 1;
        edge.friction = 0;
        engine::Random random(7);
        for (int i = 0; i < kBalls; ++i) {
            engine::GameObject& ball = scene.CreateObject("Ball" + std::to_string(i));
            ball.transform().SetLocalPosition(
                {static_cast<float>(i % 10) * 56 - 252, static_cast<float>(i / 10) * 48 - 456, 0});
            auto& rb = ball.AddComponent<engine::Rigidbody2D>();
            rb.linearDrag = 0;
            rb.angularDrag = 0;
            rb.SetVelocity({random.Range(-600.f, 600.f), random.Range(-600.f, 600.f)});
            auto& circle = ball.AddComponent<engine::CircleCollider2D>();
            circle.radius = 12;
            circle.bounciness = 1;
            circle.friction = 0;
        }
        world->FixedStep(kDt);  // makes the library's bodies
        // Let the balls spread out of their starting grid into a steady state.
        for (int i = 0; i < 100; ++i) world->FixedStep(kDt);
    }
};

// The engine needs a current run for its scenes; the worlds are stepped directly.
struct Bench {
    engine::HeadlessPlatform platform{{640, 1136}, "/tmp/tapparty-bench-physics"};
    engine::App app{platform};
};

// The library's restitution of 1 slowly feeds energy into the balls (after some thousand steps they
// reach its speed limit and every step is a storm of impacts), so each run is measured over a window of
// steps from a fresh box: every window sees the same play.
constexpr int64_t kWindow = 500;

void BM_EngineFixedStep(benchmark::State& state) {
    Bench bench;
    auto box = std::make_unique<BouncingBox>();
    int64_t n = 0;
    for (auto _ : state) {
        if (++n % kWindow == 0) {
            state.PauseTiming();
            box = std::make_unique<BouncingBox>();
            state.ResumeTiming();
        }
        box->world->FixedStep(kDt);
    }
}
BENCHMARK(BM_EngineFixedStep)->Unit(benchmark::kMicrosecond);

void BM_Box2DStep(benchmark::State& state) {
    Bench bench;
    auto box = std::make_unique<BouncingBox>();
    int64_t n = 0;
    for (auto _ : state) {
        if (++n % kWindow == 0) {
            state.PauseTiming();
            box = std::make_unique<BouncingBox>();
            state.ResumeTiming();
        }
        box->world->StepBox2DOnly(kDt);
    }
}
BENCHMARK(BM_Box2DStep)->Unit(benchmark::kMicrosecond);

// Both kinds of step taken turn about on two identical worlds, so that both see the same contacts;
// "ratio" is the engine's step time over the library's.
void BM_EngineOverhead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Bench bench;
    auto engineBox = std::make_unique<BouncingBox>();
    auto bareBox = std::make_unique<BouncingBox>();
    double engineSeconds = 0, bareSeconds = 0;
    int64_t n = 0;
    for (auto _ : state) {
        if (++n % kWindow == 0) {
            engineBox = std::make_unique<BouncingBox>();
            bareBox = std::make_unique<BouncingBox>();
        }
        const auto t0 = Clock::now();
        engineBox->world->FixedStep(kDt);
        const auto t1 = Clock::now();
        bareBox->world->StepBox2DOnly(kDt);
        const auto t2 = Clock::now();
        const double e = std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        engineSeconds += e;
        bareSeconds += b;
        state.SetIterationTime(e + b);
    }
    const auto perStep = [&](double seconds) {
        return seconds * 1e6 / static_cast<double>(state.iterations());
    };
    state.counters["engine_us"] = perStep(engineSeconds);
    state.counters["box2d_us"] = perStep(bareSeconds);
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
}
BENCHMARK(BM_EngineOverhead)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
