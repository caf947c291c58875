// Heap allocations on two paths that run many times a second in play, counted by this program's own
// operator new (counter "allocs" per operation; both should read 0):
//   PlayEffect/device     a sound effect started through the sound service on a real audio device
//                         (SDL's dummy driver, mixing on its own thread as a sound card would)
//   PlayEffect/headless   the same on the headless device the driver and tests use
//   PressReachesPad/<game> a press and release at a player's pad in a match scene, from the event
//                         system to the pad's handlers (what the pad then does for the game is counted
//                         apart, as "pad_allocs")
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "core/services/Services.h"
#include "core/sound/SoundManager.h"
#include "engine/App.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiGeometry.h"
#include "match/controller/ControllerScript.h"
#include "support/MatchRun.h"

// ---- the counting allocator ----

namespace {
// Only the thread being measured counts: the audio thread mixes on meanwhile.
thread_local bool tCounting = false;
std::atomic<int64_t> gAllocations{0};

void* Allocate(std::size_t n) {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t align) {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// Counts the allocations made on this thread while it lives.
class Counting {
  public:
    Counting() : start_(gAllocations.load()) { tCounting = true; }
    ~Counting() { tCounting = false; }
    int64_t Count() const { return gAllocations.load() - start_; }

  private:
    int64_t start_;
};

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// An engine run with the run-long services in place and the given audio device.
struct SoundRun {
    explicit SoundRun(bool realDevice) : app(std::make_unique<engine::App>(platform)) {
        device = realDevice ? engine::AudioDevice::Create(*app) : engine::AudioDevice::CreateHeadless(*app);
        engine::Scene& keep = app->engine().scenes.persistent();
        keep.BeginBatch();
        PlaceServices(keep);
        keep.EndBatch();
        for (int i = 0; i < 3; ++i) app->RunFrame(engine::App::kHeadlessFrameTicks);
    }
    ~SoundRun() {
        app.reset();  // the sources detach from the device as the scenes go
        device.reset();
    }
    engine::HeadlessPlatform platform{{640, 1136}, "/tmp/tapparty-bench-alloc"};
    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::AudioDevice> device;
};

void PlayEffect(benchmark::State& state, bool realDevice) {
    if (realDevice) setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto run = std::make_unique<SoundRun>(realDevice);
    SoundManager* sound = SoundManager::Instance();
    if (!sound) {
        state.SkipWithError("no sound service");
        return;
    }
    int64_t allocations = 0;
    int effect = 0;
    // The frames here follow each other far faster than a sound card takes the commands in, so the list
    // of clips waiting for the mixer to let go of them grows past the room it starts with (256) once;
    // a warm-up takes that step before counting. At 30 frames a second it never gets near.
    for (int i = 0; i < 1000; ++i) {
        for (engine::AudioSource* s : sound->SEsources) s->Stop();
        run->app->RunFrame(engine::App::kHeadlessFrameTicks);
        sound->PlaySE(static_cast<EN_SE_SYSTEM>(i % kSeCount), false);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A free source every time, as between effects in play; the headless log starts afresh now
        // and then, as a test would clear it.
        for (engine::AudioSource* s : sound->SEsources) s->Stop();
        run->app->RunFrame(engine::App::kHeadlessFrameTicks);  // as between effects in play
        if (!realDevice && run->device->startLog().size() > 512) run->device->ClearStartLog();
        const auto se = static_cast<EN_SE_SYSTEM>(effect++ % kSeCount);
        state.ResumeTiming();
        Counting counting;
        sound->PlaySE(se, false);
        allocations += counting.Count();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["output"] = run->device->hasOutput() ? 1 : 0;
}

void PressReachesPad(benchmark::State& state, bench::MatchGame game) {
    bench::MatchRun run(game);
    run.ToSteadyPlay();
    engine::Engine& eng = run.runtime().eng();
    const engine::Vec2 screen = run.runtime().platform().ScreenSize();
    constexpr int64_t kFinger = 7777;  // none of the bots' fingers
    // The pad's own work for the game is counted apart from the delivery.
    int64_t padAllocations = 0;
    const auto counted = [&padAllocations](std::function<void()> inner) {
        return [&padAllocations, inner = std::move(inner)] {
            const int64_t before = gAllocations.load();
            if (inner) inner();
            padAllocations += gAllocations.load() - before;
        };
    };
    // Player 1's pad of the match now loaded, its handlers wrapped; again after every restart.
    int wrappedIn = -1;  // the restart whose pad is wrapped (a new scene may reuse the old one's memory)
    engine::Vec2 at{};
    const auto wrapPad = [&]() -> bool {
        if (wrappedIn == run.restarts()) return true;
        auto* ctl = run.scene().FindObjectOfType<ControllerScript>();
        engine::GameObject* pad = ctl ? ctl->PlayerObj[0] : nullptr;
        auto* events = pad ? pad->GetComponent<engine::PointerEvents>() : nullptr;
        if (!events) return false;
        events->onDown = counted(events->onDown);
        events->onUp = counted(events->onUp);
        at = engine::ScreenCenterOf(*pad, screen).value_or(engine::Vec2{});
        wrappedIn = run.restarts();
        return true;
    };
    if (!wrapPad()) {
        state.SkipWithError("no pad 1 with press bindings");
        return;
    }
    // Warm up, so that whatever is made once and kept (scratch space) is made.
    for (int i = 0; i < 3; ++i) {
        eng.events.PointerDown(eng.scenes, kFinger, at, screen);
        eng.events.PointerUp(eng.scenes, kFinger, at, screen);
        run.Frame();
    }
    int64_t allocations = 0;
    for (auto _ : state) {
        {
            const int64_t padBefore = padAllocations;
            Counting counting;
            eng.events.PointerDown(eng.scenes, kFinger, at, screen);
            eng.events.PointerUp(eng.scenes, kFinger, at, screen);
            allocations += counting.Count() - (padAllocations - padBefore);
        }
        state.PauseTiming();
        run.Frame();  // the frame lets the pad's effects play out and go
        if (!run.InSteadyPlay()) run.ToSteadyPlay();
        if (!wrapPad()) state.SkipWithError("no pad 1 after a restart");
        state.ResumeTiming();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["pad_allocs"] =
        benchmark::Counter(static_cast<double>(padAllocations), benchmark::Counter::kAvgIterations);
    state.counters["restarts"] = run.restarts();
}

void RegisterAll() {
    for (bool device : {true, false})
        benchmark::RegisterBenchmark(device ? "PlayEffect/device" : "PlayEffect/headless", PlayEffect, device)
            ->Iterations(2000)
            ->Unit(benchmark::kMicrosecond);
    for (const auto& [game, available] : bench::AllGames()) {
        if (!available) continue;
        benchmark::RegisterBenchmark(("PressReachesPad/" + game.name).c_str(), PressReachesPad, game)
            ->Iterations(300)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
