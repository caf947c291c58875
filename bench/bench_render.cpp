// Drawing one busy headless frame with the software drawing at 640 x 1136, and painting the shared
// pictures at start-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "art/CommonArt.h"
#include "engine/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::GameObject;

// Filled once by Paint, then read by BuildMatchLikeScene, so elements showing the same picture are
// given the same sprite.
struct Pictures {
    engine::Sprite background, tile, pad, ring, square, panel;
};

Pictures Paint() {
    Pictures p;
    engine::Painter bg(640, 1136);
    bg.FillRect({0, 0, 640, 1136}, art::palette::Navy);
    // Leaves 30 pixels at the left and right and 160 at the top and bottom, since 160 + 816 = 976
    // and 1136 - 976 = 160.
    bg.FillRoundRect({30, 160, 580, 816}, 40, art::palette::PlayArea);
    // Drawn after both fills so the faint white blends over them; x runs 0, 40, ... 600, with no
    // line at the right edge.
    for (int x = 0; x < 640; x += 40)
        bg.Line({float(x), 0}, {float(x), 1136}, 1, art::WithAlpha(art::palette::White, 0.04f));
    p.background = bg.ToSprite("Background");
    art::PanelStyle tileStyle;
    tileStyle.radius = 12;
    tileStyle.lip = 4;
    // The tile, pad and effect sizes equal those of the elements that show them; changing one side
    // alone would add scaling to the frame.
    p.tile = art::Panel(80, 44, tileStyle);
    p.pad = art::PadPicture(200, 150, art::kRedTeam);
    p.ring = art::RingEffect(120);
    p.square = art::RoundedSquareEffect(120);
    p.panel = art::SlicedPanel();
    return p;
}

// x, y and rotation are local to the parent, so a label placed under a turned pad turns with it.
GameObject& Element(engine::Scene& s, GameObject& parent, float x, float y, float w, float h,
                    float rotation = 0) {
    auto& o = s.CreateObject("E", &parent);
    o.AddComponent<engine::RectTransform>().SetSizeDelta({w, h});
    o.transform().SetLocalPosition({x, y, 0});
    o.transform().SetLocalRotation(rotation);
    return o;
}

// 300 elements as a match screen has them: a baked background, 15 rows of 7 tiles, six pads (Blue's
// turned 180 degrees), fading tap effects (a few freely turned), a panel and labels on both sides.
void BuildMatchLikeScene(engine::Scene& s, const Pictures& pics) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    // Raised once per graphic by both lambdas. Before the last loop it stands at 1 + 105 + 12 +
    // 100 + 1 = 219, so that loop adds 81 labels.
    int count = 0;
    auto image = [&](GameObject& o, const engine::Sprite& sprite, Color c) {
        auto& img = o.AddComponent<engine::Image>();
        img.sprite = sprite;
        img.color = c;
        ++count;
    };
    auto label = [&](GameObject& o, const std::string& text, float size, float outline) {
        auto& t = o.AddComponent<engine::Text>();
        t.text = text;
        t.fontSize = size;
        t.outline = outline;
        ++count;
    };
    image(Element(s, canvas, 0, 0, 640, 1136), pics.background, {1, 1, 1, 1});
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 7; ++col) {
            Color c = row < 5 ? art::palette::Red : row >= 10 ? art::palette::Blue : art::palette::Neutral;
            image(Element(s, canvas, -246 + col * 82.f, -350 + row * 50.f, 80, 44), pics.tile, c);
        }
    for (int i = 0; i < 6; ++i) {
        const bool blue = i >= 3;
        // Pads 0 to 2 lie at y -480 and 3 to 5 at 480; i = 4 gives x = 0, y = 480, turned.
        auto& pad = Element(s, canvas, -210 + (i % 3) * 210.f, blue ? 480 : -480, 200, 150, blue ? 180 : 0);
        image(pad, pics.pad, blue ? Color{0.5f, 0.7f, 1, 1} : Color{1, 1, 1, 1});
        label(Element(s, pad, 0, 0, 120, 80), std::to_string(i + 1), 64, 4);
    }
    for (int i = 0; i < 100; ++i) {
        // Effect 10 turns by 170 degrees and effect 0 stays upright; those not divisible by ten
        // alternate between 0 and 180.
        const float rotation = i % 10 == 0 ? 17.f * i : (i % 2 ? 180.f : 0.f);
        // Fixed strides scatter the effects without random numbers, so each run draws the same
        // picture: i = 20 lands at (-10, -200).
        auto& fx = Element(s, canvas, -250 + (i * 37) % 500, -420 + (i * 53) % 840, 120, 120, rotation);
        image(fx, i % 2 ? pics.ring : pics.square, {1, 1, 1, 0.2f + (i % 5) * 0.15f});
    }
    auto& panel = Element(s, canvas, 0, 0, 420, 300);
    image(panel, pics.panel, {1, 1, 1, 1});
    // Ends because label raises count on each pass. The first, i = 219, is a turned "READY?" at
    // (151, 274).
    while (count < 300) {
        const int i = count;
        const bool blue = i % 2 == 1;
        auto& o = Element(s, canvas, -200 + (i * 29) % 400, (blue ? 250 : -250) + (i % 7) * 12.f, 200, 40,
                          blue ? 180 : 0);
        label(o, i % 3 ? std::to_string(i * 7 % 100) : "READY?", 28, i % 4 == 0 ? 2 : 0);
    }
}

struct Fixture {
    engine::HeadlessPlatform platform;
    engine::App app{platform};
    std::unique_ptr<engine::SdlRenderer> renderer;
    Pictures pics = Paint();
    explicit Fixture(engine::Vec2 screen = {640, 1136})
        : platform(screen, "/tmp"), renderer(engine::SdlRenderer::CreateHeadless(screen)) {
        app.engine().logEnabled = false;
        // The builder reads pics through this, so the fixture must stay at its address; the scene
        // has to be registered before it is loaded by name.
        app.engine().scenes.Register("Busy", [this](engine::Scene& s) { BuildMatchLikeScene(s, pics); });
        app.engine().scenes.LoadSceneNow("Busy");
        // Drawing goes straight to the renderer without running an app frame, so starts are run by
        // hand before the first draw.
        app.engine().scenes.active().RunStarts();
        Draw();  // textures and labels made once, as on a scene's first frame
    }
    void Draw() { renderer->RenderFrame(app.engine().scenes, platform.ScreenSize()); }
};

void BM_RenderBusyFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.Draw();
    state.counters["draws"] = f.renderer->stats().drawCalls;
    state.counters["blended"] = f.renderer->stats().blendedDraws;
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);

// The same frame in a 540 x 960 window's letterbox: every picture is scaled on the way.
void BM_RenderBusyFrameScaled(benchmark::State& state) {
    // 540 / 640 = 0.844 is just under 960 / 1136 = 0.845, so width sets the scale and about 1.5
    // pixels of height are left over.
    Fixture f({540, 960});
    for (auto _ : state) f.Draw();
}
BENCHMARK(BM_RenderBusyFrameScaled)->Unit(benchmark::kMillisecond);

// The same frame with ten labels changing every frame, as running scores and timers do.
void BM_RenderBusyFrameChangingLabels(benchmark::State& state) {
    Fixture f;
    std::vector<engine::Text*> labels = f.app.engine().scenes.active().FindObjectsOfType<engine::Text>();
    // Taking the smaller size keeps resize from appending null pointers, which the loop would
    // dereference.
    labels.resize(std::min<size_t>(labels.size(), 10));
    int n = 0;
    for (auto _ : state) {
        // n carries on across labels and frames: 0 to 9, then 10 to 19, so each label's text
        // differs from its last frame's.
        for (engine::Text* t : labels) t->text = std::to_string(n++ % 1000);
        f.Draw();
    }
}
BENCHMARK(BM_RenderBusyFrameChangingLabels)->Unit(benchmark::kMillisecond);

// Painting the shared pictures of a match screen, as a scene does when it first opens.
void BM_PaintMatchPictures(benchmark::State& state) {
    for (auto _ : state) {
        // Paint already includes the red pad; the blue one, the second red variant and the
        // confetti are added below.
        Pictures p = Paint();
        engine::Sprite blue = art::PadPicture(200, 150, art::kBlueTeam);
        engine::Sprite held = art::PadPicture(200, 150, art::kRedTeam, true);
        engine::Sprite confetti = art::Confetti(640, 400);
        benchmark::DoNotOptimize(p.background->Pixels()->data());
        benchmark::DoNotOptimize(confetti->Pixels()->data());
    }
}
BENCHMARK(BM_PaintMatchPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
