// Many fingers on one screen: a six-player Tap Battle frame with n fingers spread over the six pads,
// half on each team's. The teams press alike, so the fronts stay locked and the match goes on
// (`results` 0).
//
//   Fingers/<n>/draw:0|1   every finger taps at a quick human pace, down for two frames in every eight
//                          (3.75 taps a second), the fingers' turns spread over the eight frames: about
//                          n/8 presses and n/8 releases a frame
//   Burst/<n>/draw:0|1     every finger goes down in one frame and up in the next (15 taps a second, as
//                          bench_tap's six do): n presses in every other frame, 2n tap effects
//
// One frame's CPU time, without drawing and with the software drawing at 640 x 1136; Fingers/0 is the
// floor, the same match with nobody touching. Each figure's ratio to the floor of the same run is
// printed at the end.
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
    // Frame `frame` of a pattern of taps that repeats every `period` frames, each finger down for the
    // first `hold` of them; `spread` gives the fingers' turns different frames (a Red and a Blue finger
    // always share one).
    void Frame(int frame, int period, int hold, bool spread) {
        for (size_t f = 0; f < at.size(); ++f) {
            const int phase = (frame + (spread ? static_cast<int>(f / 2) : 0)) % period;
            if (phase == 0) rt.headless()->TouchDown(static_cast<int64_t>(f + 1), at[f]);
            if (phase == hold) rt.headless()->TouchUp(static_cast<int64_t>(f + 1), at[f]);
        }
        Frames(1);
    }
};

struct Pattern {
    const char* name;
    int period;
    int hold;
    bool spread;
};
constexpr Pattern kHumanPace{"Fingers", 8, 2, true};
constexpr Pattern kBurst{"Burst", 2, 1, false};

void BM_Fingers(benchmark::State& state, Pattern pattern, int fingers, bool draw) {
    FingerRun run(fingers, draw);
    if (!MatchStats::Get().tutorialEndSeconds) {
        state.SkipWithError("the match did not get past its how-to-play overlay");
        return;
    }
    int frame = 0;
    // To the steady state: tap effects live 1.5 s.
    for (; frame < 60; ++frame) run.Frame(frame, pattern.period, pattern.hold, pattern.spread);
    for (auto _ : state) run.Frame(frame++, pattern.period, pattern.hold, pattern.spread);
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
    struct Case {
        Pattern pattern;
        int fingers;
    };
    const Case cases[] = {{kHumanPace, 0},   {kHumanPace, 6}, {kHumanPace, 50},
                          {kHumanPace, 200}, {kBurst, 50},    {kBurst, 200}};
    auto name = [](const Case& c, bool draw) {
        return std::string(c.pattern.name) + "/" + std::to_string(c.fingers) + "/draw:" + (draw ? "1" : "0");
    };
    for (bool draw : {false, true})
        for (const Case& c : cases)
            benchmark::RegisterBenchmark(
                name(c, draw).c_str(),
                [c, draw](benchmark::State& s) { BM_Fingers(s, c.pattern, c.fingers, draw); })
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(draw ? 64 : 640);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nFrame CPU ms and ratio to the floor (Fingers/0, nobody touching) of the same run:\n");
    for (bool draw : {false, true}) {
        auto floor = Figures().find(name(cases[0], draw));
        if (floor == Figures().end() || floor->second <= 0) continue;
        for (const Case& c : cases) {
            auto it = Figures().find(name(c, draw));
            if (it == Figures().end()) continue;
            std::printf("  %-22s %9.3f ms  %9.1fx\n", it->first.c_str(), it->second,
                        it->second / floor->second);
        }
    }
    return 0;
}
