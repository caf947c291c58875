// The cost of one Dome battle frame (1/30 s: one or two physics steps, every script, the routines and
// tweens of the hit effects) with 50 balls, half a full table and a full one (support/DomeFill.h), made
// in the running match the way the game makes them and topped up between frames, into free places, as
// the goals swallow them. The second argument draws every frame with the software drawing at
// 640 x 1136.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Component.h"
#include "games/dome/DomeBattleScript.h"
#include "match/MatchTestKit.h"
#include "support/DomeFill.h"
#include "support/Harness.h"

namespace {

struct DeathWatch : engine::Component {
    std::shared_ptr<bool> dead = std::make_shared<bool>(false);
    void OnDestroy() override { *dead = true; }
};

class CrowdedTable {
  public:
    explicit CrowdedTable(bool draw) {
        h_.OpenMatch(DomeBattle, 2);
        h_.RunFrames(2);
        match_test::ConfirmAll(h_);
        h_.RunSeconds(match_test::kCountdownSeconds);
        game_ = match_test::FindAny<DomeBattleScript>(h_.scene());
        game_->TamaAddCt = 1e9f;  // the benchmark keeps the count itself
        if (draw) {
            renderer_ = engine::SdlRenderer::CreateHeadless({640, 1136});
            h_.app().SetRenderer(renderer_.get());
            h_.app().drawEveryFrame = true;
        }
    }

    // Back to `count` balls: new ones in free places near the middle of the table, one in five gold.
    // Returns how many are on the table.
    size_t TopUp(size_t count) {
        std::erase_if(balls_, [](const std::shared_ptr<bool>& dead) { return *dead; });
        if (balls_.size() >= count) return balls_.size();
        const int missing = static_cast<int>(count - balls_.size());
        for (engine::Vec2 at :
             bench::FreeDomePlaces(bench::DomeBallPlaces(h_.scene()), missing, {2.1f, 2.f}, random_)) {
            const bool rare = random_.Range(0, 5) == 0;
            engine::GameObject& ball =
                game_->TamaTuika(rare ? game_->TamaRareObjPre : game_->TamaNormalObjPre, at.x, at.y);
            balls_.push_back(ball.AddComponent<DeathWatch>().dead);
        }
        return balls_.size();
    }

    void Frame() { h_.RunFrames(1); }

  private:
    harness::Harness h_;
    DomeBattleScript* game_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::vector<std::shared_ptr<bool>> balls_;
    engine::Random random_{11};
};

void BM_DomeFrame(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    CrowdedTable table(state.range(1) != 0);
    // Let the first crowd spread out and the goals settle into their steady flow.
    for (int i = 0; i < 60; ++i) {
        table.TopUp(count);
        table.Frame();
    }
    double onTable = 0;
    for (auto _ : state) {
        state.PauseTiming();
        onTable += static_cast<double>(table.TopUp(count));
        state.ResumeTiming();
        table.Frame();
    }
    state.counters["balls"] = state.iterations() ? onTable / static_cast<double>(state.iterations()) : 0;
}

BENCHMARK(BM_DomeFrame)
    ->ArgsProduct({{50, bench::kDomeFullTable / 2, bench::kDomeFullTable}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
