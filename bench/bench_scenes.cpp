// Every match scene at six players with a bot on every seat, in steady play (after the overlay and the
// countdown, before any result; a match that ends is played again):
//   MatchFrame/<game>/draw:0|1   CPU time of one frame, without drawing and with the software drawing
//                                at 640 x 1136 (the time column; median, p99 and max as counters)
//   FixedStep/<game>             one engine fixed step (every script's FixedUpdate, the physics world's
//                                step with its transforms in and out and its callbacks) against the
//                                physics library's own step of the same world in the same steps
//                                (ratio), then where the rest goes (scripts_us, prepare_us, pull_us,
//                                deliver_us per step, from a further stretch of play)
//   SceneChange/<game>/in|out    from allowing the switch (team select into the match, the match out to
//                                game select) to the end of the new scene's first frame, drawn; the
//                                frames of the load before it (building, drawing ahead) as load_*
//   DomeBalls/<n>/draw:0|1       Dome battle's frame with n balls kept on the table, up to a full one
//   Floor/MemcpyPicture          one memcpy of a 640 x 1136 picture: the floor the drawn frames are
//                                measured against, in the same run
// Games whose scene or bot is not in the build are left out, with a note on stderr.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/services/MainManagerScript.h"
#include "driver/GameCatalog.h"
#include "engine/physics/PhysicsWorld.h"
#include "games/dome/DomeBattleScript.h"
#include "games/dome/DomeTable.h"
#include "games/dome/DomeTamaScript.h"
#include "support/DomeFill.h"
#include "support/MatchRun.h"

namespace {

using bench::MatchGame;
using bench::MatchRun;

// Steady-play frames measured per run: 100 s of play without drawing (a whole match of most games),
// 30 s with it.
constexpr int kFramesNoDraw = 3000;
constexpr int kFramesDraw = 900;
// Frames of FixedStep's breakdown, after its timed ones.
constexpr int kPartsFrames = 1500;

void SetFrameCounters(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = bench::Percentile(ms, 0.5);
    state.counters["p99_ms"] = bench::Percentile(ms, 0.99);
    state.counters["max_ms"] = bench::Percentile(ms, 1.0);
}

void MatchFrame(benchmark::State& state, MatchGame game, bool draw) {
    MatchRun run(game, {.draw = draw});
    run.ToSteadyPlay();
    std::vector<double> ms;
    ms.reserve(kFramesNoDraw);
    for (auto _ : state) {
        if (!run.InSteadyPlay()) run.ToSteadyPlay();
        const double t = run.Frame();
        state.SetIterationTime(t / 1e3);
        ms.push_back(t);
    }
    SetFrameCounters(state, ms);
    state.counters["objects"] = static_cast<double>(run.scene().LiveObjectCount());
    state.counters["restarts"] = run.restarts();
}

void FixedStep(benchmark::State& state, MatchGame game) {
    MatchRun run(game);
    run.ToSteadyPlay();
    engine::StepProfile& profile = run.runtime().eng().stepProfile;
    profile.Clear();
    profile.enabled = true;
    for (auto _ : state) {
        if (!run.InSteadyPlay()) {
            profile.enabled = false;
            run.ToSteadyPlay();
            profile.enabled = true;
        }
        const double before = profile.fixedStepMs;
        const int64_t stepsBefore = profile.steps;
        run.Frame();
        const int64_t steps = profile.steps - stepsBefore;
        // Per step: a frame holds one or two of them.
        state.SetIterationTime(steps ? (profile.fixedStepMs - before) / 1e3 / static_cast<double>(steps) : 0);
    }
    profile.enabled = false;
    const double steps = static_cast<double>(std::max<int64_t>(profile.steps, 1));
    state.counters["engine_us"] = profile.fixedStepMs * 1e3 / steps;
    state.counters["box2d_us"] = profile.libraryStepMs * 1e3 / steps;
    state.counters["ratio"] = profile.libraryStepMs > 0 ? profile.fixedStepMs / profile.libraryStepMs : 0;
    // Where the rest goes, per step: the same play a while longer, with the parts taken apart (their
    // extra clock reads are left out of the figures above).
    profile.Clear();
    profile.parts = true;
    profile.enabled = true;
    for (int i = 0; i < kPartsFrames; ++i) {
        if (!run.InSteadyPlay()) {
            profile.enabled = false;
            run.ToSteadyPlay();
            profile.enabled = true;
        }
        run.Frame();
    }
    profile.enabled = false;
    profile.parts = false;
    const double partSteps = static_cast<double>(std::max<int64_t>(profile.steps, 1));
    state.counters["scripts_us"] = profile.scriptsMs * 1e3 / partSteps;
    state.counters["prepare_us"] = profile.prepareMs * 1e3 / partSteps;
    state.counters["box2d_parts_us"] = profile.libraryStepMs * 1e3 / partSteps;
    state.counters["pull_us"] = profile.pullMs * 1e3 / partSteps;
    state.counters["deliver_us"] = profile.deliverMs * 1e3 / partSteps;
}

// Waits with the switch held back until the load reports 0.9, as the game's scene-change routine does
// (the frames of that wait, in which the new scene is built and drawn ahead, go to `loadMs`), then
// allows it and times the frame that switches and the new scene's first frame.
double TimedSwitch(MatchRun& run, const std::string& target, double& loadMs) {
    engine::Engine& eng = run.runtime().eng();
    auto op = eng.scenes.LoadSceneAsync(target);
    op->allowSceneActivation = false;
    loadMs = 0;
    for (int i = 0; i < 10 && op->progress < 0.9f; ++i) {
        run.app().RunFrame(engine::App::kHeadlessFrameTicks);
        loadMs += run.app().lastFrameMs;
    }
    op->allowSceneActivation = true;
    double ms = 0;
    for (int i = 0; i < 2; ++i) {
        run.app().RunFrame(engine::App::kHeadlessFrameTicks);
        ms += run.app().lastFrameMs;
    }
    if (eng.scenes.active().name() != target) {
        std::fprintf(stderr, "scene change to %s did not happen\n", target.c_str());
        return 0;
    }
    return ms;
}

void SceneChange(benchmark::State& state, MatchGame game, bool into) {
    MatchRun run(game, {.draw = true});
    const std::string matchScene = driver::SceneNameOf(game.mode);
    std::vector<double> ms, loads;
    for (auto _ : state) {
        double t = 0, load = 0;
        if (into) {
            run.runtime().OpenScene("TeamSelectScene");
            if (auto* mm = MainManagerScript::Instance()) {
                mm->GameMode = game.mode;
                mm->PlayerCt = 6;
            }
            for (int i = 0; i < 30; ++i) run.app().RunFrame(engine::App::kHeadlessFrameTicks);
            t = TimedSwitch(run, matchScene, load);
            run.Restart();  // the bots' seats belong to the scene they were made in
        } else {
            run.ToSteadyPlay();
            for (int i = 0; i < 30; ++i) run.Frame();
            t = TimedSwitch(run, "GameSelectScene", load);
            run.Restart();
        }
        state.SetIterationTime(t / 1e3);
        ms.push_back(t);
        loads.push_back(load);
    }
    // The first change of a run also bakes the textures of the scene it opens (the art of a match is
    // painted by then: the run has opened it once).
    state.counters["first_ms"] = ms.empty() ? 0 : ms.front();
    state.counters["median_ms"] = bench::Percentile(ms, 0.5);
    state.counters["max_ms"] = bench::Percentile(ms, 1.0);
    state.counters["load_first_ms"] = loads.empty() ? 0 : loads.front();
    state.counters["load_median_ms"] = bench::Percentile(loads, 0.5);
}

// Dome battle with `balls` balls kept on the table: the goals never end the match, and balls that
// drain are replaced between frames, in free places spread over the whole table as the game spreads
// them over its centre. The most is a full table (support/DomeFill.h); more would not fit on it.
void DomeBalls(benchmark::State& state, MatchGame game, int balls, bool draw) {
    namespace dt = dome_table;
    MatchRun run(game, {.draw = draw});
    run.ToSteadyPlay();
    auto* dome = run.scene().FindObjectOfType<DomeBattleScript>();
    if (!dome) {
        state.SkipWithError("no Dome battle script in the scene");
        return;
    }
    dome->ClearRedPoint = INT32_MAX;
    dome->ClearBluePoint = INT32_MAX;
    engine::Random& random = run.runtime().eng().random;
    const auto topUp = [&] {
        std::vector<engine::Vec2> taken = bench::DomeBallPlaces(run.scene());
        const int missing = balls - static_cast<int>(taken.size());
        if (missing <= 0) return;
        const engine::Vec2 half{dt::kInnerHalfWidth - 0.3f, 2.2f};
        for (engine::Vec2 at : bench::FreeDomePlaces(std::move(taken), missing, half, random))
            dome->TamaTuika(random.Range(0, 100) >= 80 ? dome->TamaRareObjPre : dome->TamaNormalObjPre, at.x,
                            at.y);
    };
    // Let the table settle with its full load.
    for (int i = 0; i < 60; ++i) {
        topUp();
        run.Frame();
    }
    std::vector<double> ms;
    double onTable = 0;
    engine::StepProfile& profile = run.runtime().eng().stepProfile;
    profile.Clear();
    profile.enabled = true;
    for (auto _ : state) {
        topUp();
        onTable += static_cast<double>(run.scene().FindObjectsOfType<DomeTamaScript>().size());
        const double t = run.Frame();
        state.SetIterationTime(t / 1e3);
        ms.push_back(t);
    }
    profile.enabled = false;
    SetFrameCounters(state, ms);
    const double frames = static_cast<double>(std::max<size_t>(ms.size(), 1));
    const double n = onTable / frames;
    state.counters["balls"] = n;
    state.counters["us_per_ball"] = n > 0 ? bench::Percentile(ms, 0.5) * 1e3 / n : 0;
    // Of a frame, the physics library's own steps (wall clock) and the engine's fixed steps around them.
    state.counters["box2d_ms"] = profile.libraryStepMs / frames;
    state.counters["fixed_ms"] = profile.fixedStepMs / frames;
}

bool HasPhysics(const MatchGame& game) {
    MatchRun run(game);
    return run.scene().GetSystem<engine::PhysicsWorld>() != nullptr;
}

void MemcpyPicture(benchmark::State& state) {
    std::vector<uint32_t> from(size_t{640} * 1136, 0xFF1B2340u), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("Floor/MemcpyPicture", MemcpyPicture)->Unit(benchmark::kMicrosecond);
    for (const auto& [game, available] : bench::AllGames()) {
        if (!available) {
            std::fprintf(stderr, "note: %s is not in this build (scene or bot missing); skipped\n",
                         game.name.c_str());
            continue;
        }
        for (bool draw : {false, true})
            benchmark::RegisterBenchmark(("MatchFrame/" + game.name + "/draw:" + (draw ? "1" : "0")).c_str(),
                                         MatchFrame, game, draw)
                ->UseManualTime()
                ->Iterations(draw ? kFramesDraw : kFramesNoDraw)
                ->Unit(benchmark::kMicrosecond);
        if (HasPhysics(game))
            benchmark::RegisterBenchmark(("FixedStep/" + game.name).c_str(), FixedStep, game)
                ->UseManualTime()
                ->Iterations(kFramesNoDraw)
                ->Unit(benchmark::kMicrosecond);
        for (bool into : {true, false})
            benchmark::RegisterBenchmark(("SceneChange/" + game.name + (into ? "/in" : "/out")).c_str(),
                                         SceneChange, game, into)
                ->UseManualTime()
                ->Iterations(12)
                ->Unit(benchmark::kMillisecond);
        if (game.mode == DomeBattle)
            for (int balls : {50, bench::kDomeFullTable / 2, bench::kDomeFullTable})
                for (bool draw : {false, true})
                    benchmark::RegisterBenchmark(
                        ("DomeBalls/" + std::to_string(balls) + "/draw:" + (draw ? "1" : "0")).c_str(),
                        DomeBalls, game, balls, draw)
                        ->UseManualTime()
                        ->Iterations(draw ? 300 : 900)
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
