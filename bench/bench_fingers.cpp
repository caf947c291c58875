// Many fingers on one screen: a six-player Tap Battle frame with n fingers spread over the six pads,
// half on each team's, all going down in one frame and up in the next (as bench_tap's six do), so every
// pressing frame hit-tests n presses and throws 2n tap effects, and every other frame hit-tests n
// releases. The teams press alike, so the fronts stay locked and the match goes on (`results` 0).
//
//   Fingers/<n>/draw:0|1   one frame's CPU time, without drawing and with the software drawing at
//                          640 x 1136; n = 0 is the floor, the same match with nobody touching
//
// Each figure's ratio to the floor of the same run is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "driver/Runtime.h"
#include "engine/ui/UiGeometry.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace {

std::map<std::string, double>& Figures() {
    static std::map<std::string, double> f;
    return f;
}

struct FingerRun {
    driver::Runtime rt;
    std::vector<engine::Vec2> at;  // each finger's place, inside its pad

    FingerRun(int fingers, bool draw) : rt(Options(draw)) {
        rt.app().drawEveryFrame = draw;
        rt.OpenMatch(TapBattle, 6);
        Frames(1);
        TutorialScript& tut = *match_test::FindAny<TutorialScript>(rt.eng().scenes.active());
        for (size_t k = 0; k < 6; ++k) Tap(*tut.PlayerObj[k], static_cast<int64_t>(500 + k));
        Frames(4 * 30);  // the countdown and its cover are gone
        ControllerScript& ctrl = *match_test::FindAny<ControllerScript>(rt.eng().scenes.active());
        for (int f = 0; f < fingers; ++f) {
            // As many on Red's pads as on Blue's, pressing in turn, so the fronts stay locked.
            const int team = f % 2, onTeam = f / 2;
            const engine::GameObject& pad = *ctrl.PlayerObj[static_cast<size_t>(team * 3 + onTeam % 3)];
            // A grid of places over the pad's middle (it is 200 x 160), so fingers on a pad differ.
            const int k = onTeam / 3;
            const engine::Vec2 local{-60.f + 20.f * static_cast<float>(k % 7),
                                     -40.f + 20.f * static_cast<float>((k / 7) % 5)};
            at.push_back(*engine::ScreenPointOf(pad, local, Screen()));
        }
    }
    static driver::RuntimeOptions Options(bool draw) {
        driver::RuntimeOptions o;
        o.headless = true;
        o.dataDir = "/tmp";
        o.language = "en";
        o.draw = draw;
        return o;
    }
    engine::Vec2 Screen() { return rt.platform().ScreenSize(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.app().RunFrame(engine::App::kHeadlessFrameTicks);
    }
    void Tap(const engine::GameObject& o, int64_t finger) {
        const engine::Vec2 p = *engine::ScreenCenterOf(o, Screen());
        rt.headless()->TouchDown(finger, p);
        Frames(1);
        rt.headless()->TouchUp(finger, p);
        Frames(1);
    }
    // All fingers down, or all up.
    void Frame(bool down) {
        for (size_t f = 0; f < at.size(); ++f)
            down ? rt.headless()->TouchDown(static_cast<int64_t>(f + 1), at[f])
                 : rt.headless()->TouchUp(static_cast<int64_t>(f + 1), at[f]);
        Frames(1);
    }
};

void BM_Fingers(benchmark::State& state, int fingers, bool draw) {
    FingerRun run(fingers, draw);
    if (!MatchStats::Get().tutorialEndSeconds) {
        state.SkipWithError("the match did not get past its how-to-play overlay");
        return;
    }
    bool down = false;
    // To the steady state: tap effects live 1.5 s.
    for (int i = 0; i < 60; ++i) run.Frame(down = !down);
    for (auto _ : state) run.Frame(down = !down);
    state.counters["objects"] = static_cast<double>(run.rt.eng().scenes.active().LiveObjectCount());
    state.counters["results"] = MatchStats::Get().resultViews;
}

void Report(const std::string& name, double ms) { Figures()[name] = ms; }

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                Report(r.run_name.function_name, r.GetAdjustedCPUTime() / 1e3);  // microseconds to ms
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const int counts[] = {0, 50, 200};
    for (bool draw : {false, true})
        for (int n : counts)
            benchmark::RegisterBenchmark(
                ("Fingers/" + std::to_string(n) + "/draw:" + (draw ? "1" : "0")).c_str(),
                [n, draw](benchmark::State& s) { BM_Fingers(s, n, draw); })
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(draw ? 120 : 600);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nFrame CPU ms and ratio to the floor (no finger) of the same run:\n");
    for (bool draw : {false, true}) {
        const std::string tail = std::string("/draw:") + (draw ? "1" : "0");
        auto floor = Figures().find("Fingers/0" + tail);
        if (floor == Figures().end() || floor->second <= 0) continue;
        for (int n : counts) {
            auto it = Figures().find("Fingers/" + std::to_string(n) + tail);
            if (it == Figures().end()) continue;
            std::printf("  %3d fingers %s: %8.3f ms  %6.2fx\n", n, draw ? "drawn    " : "not drawn",
                        it->second, it->second / floor->second);
        }
    }
    return 0;
}
