// One headless Tap Battle frame in a six-player match with every player pressing: each frame all six
// pads go down or come up together, so each pressing frame gains both sides a row, sends two light
// lines with their sparks, and throws twelve tap effects. The fronts stay locked in the middle, so the
// match never ends and the board stays at its busiest.
#include <benchmark/benchmark.h>

#include <array>

#include "games/tap/TapBattleScript.h"
#include "match/MatchTestKit.h"
#include "support/Harness.h"

namespace {

void BM_TapBattleFrameSixPressing(benchmark::State& state) {
    harness::Harness h;
    h.OpenMatch(TapBattle, 6);
    h.RunFrames(1);
    match_test::ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    auto& game = *match_test::FindAny<TapBattleScript>(h.scene());
    std::array<engine::Vec2, 6> at{};
    for (int p = 1; p <= 6; ++p) at[static_cast<size_t>(p - 1)] = h.ScreenPos(match_test::Pad(h, p));
    bool down = false;
    // Warm up to the steady state: effects live 1.5 s.
    for (int i = 0; i < 60; ++i) {
        down = !down;
        for (int p = 0; p < 6; ++p)
            down ? h.Press(p + 1, at[static_cast<size_t>(p)]) : h.Release(p + 1, at[static_cast<size_t>(p)]);
        h.RunFrames(1);
    }
    for (auto _ : state) {
        down = !down;
        for (int p = 0; p < 6; ++p)
            down ? h.Press(p + 1, at[static_cast<size_t>(p)]) : h.Release(p + 1, at[static_cast<size_t>(p)]);
        h.RunFrames(1);
    }
    state.counters["objects"] = static_cast<double>(h.scene().LiveObjectCount());
    state.counters["clear"] = game.ClearFlg ? 1 : 0;
}
BENCHMARK(BM_TapBattleFrameSixPressing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
