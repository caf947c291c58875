// One headless engine frame with 300 active objects, 50 running tweens and 50 waiting routines.
#include <benchmark/benchmark.h>

#include "engine/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Script.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

// Builds a grid of spinning images under one canvas, registers it as a scene and times whole app
// frames over it, with or without a renderer attached. The scripts supply per-frame updates and
// endless routines, while the benchmark loop starts the tweens itself. Scene, app and first frame
// are set up before the timed loop, so their cost stays out of the figure.
class Spinner : public engine::Script {
  public:
    void Update() override {
        transform().SetLocalRotation(transform().localRotation() +
                                     90 * engine::Engine::Get().time.deltaTime());
    }
    // The loop has no exit, so a started routine stays in the count for the whole run and spends
    // nearly all its time waiting.
    engine::Routine Pulse() {
        for (;;) {
            co_await engine::WaitForSeconds(0.5f);
            transform().SetLocalScale({1, 1, 1});
        }
    }
};

void BuildBusyScene(engine::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < 300; ++i) {
        auto& o = s.CreateObject("O" + std::to_string(i), &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta({40, 40});
        // Fifteen columns 40 apart and twenty rows 50 apart: object 47 is column 2, row 3, at
        // (-200, -350).
        o.transform().SetLocalPosition(
            {static_cast<float>(i % 15) * 40 - 280, static_cast<float>(i / 15) * 50 - 500});
        o.AddComponent<engine::Image>().color = engine::Color::Hex(i % 2 ? 0xE8454A : 0x2F7DE1);
        auto& sp = o.AddComponent<Spinner>();
        if (i < 50) sp.StartCoroutine(sp.Pulse());
    }
}

// state.range(0): 1 draws every frame with the software drawing at 640 x 1136, 0 does not draw.
void BM_EngineFrame(benchmark::State& state) {
    engine::HeadlessPlatform platform({640, 1136}, "/tmp");
    engine::App app(platform);
    std::unique_ptr<engine::SdlRenderer> renderer;
    if (state.range(0)) {
        renderer = engine::SdlRenderer::CreateHeadless({640, 1136});
        // The app gets a bare pointer, so `renderer` must stay alive for every frame run below.
        app.SetRenderer(renderer.get());
    }
    app.drawEveryFrame = state.range(0) != 0;
    app.engine().scenes.Register("Busy", BuildBusyScene);
    app.engine().scenes.LoadSceneNow("Busy");
    app.RunFrame(engine::App::kHeadlessFrameTicks);
    auto& objects = app.engine().scenes.active().objects();
    // The refill is timed too, so the iteration that starts the tweens pays for them.
    for (auto _ : state) {
        // Keep 50 tweens running: each lasts longer than the frames measured between refills.
        if (app.engine().tweens.Count() < 50)
            for (int i = 1; i <= 50; ++i) engine::Tween::LocalMove(*objects[i], {0, 0, 0}, 100.f);
        app.RunFrame(engine::App::kHeadlessFrameTicks);
    }
    state.counters["tweens"] = static_cast<double>(app.engine().tweens.Count());
    state.counters["routines"] = static_cast<double>(app.engine().routines.Count());
}
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
