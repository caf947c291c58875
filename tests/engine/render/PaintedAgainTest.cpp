// Pictures that can be painted again let go of their pixels while the renderer draws from what it made
// of them, and paint them again when they are wanted: the screen must not tell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A disc with a see-through patch and a gradient: resizing it shows whether pixels were averaged.
void PaintDisc(engine::Painter& p) {
    p.FillCircle({128, 128}, 120,
                 engine::Paint::Vertical(Color{1, 0.8f, 0.2f, 1}, Color{0.1f, 0.3f, 1, 1}, 0, 256));
    p.FillRect({40, 100, 30, 50}, Color{0.2f, 0.6f, 1, 0.5f});
}

// The same picture twice: one painted again on demand (`paints` counts its paintings), one that keeps
// its pixels.
struct Twins {
    std::shared_ptr<int> paints = std::make_shared<int>(0);
    engine::Sprite repainted = engine::PaintSprite("disc", 256, 256, [n = paints](engine::Painter& p) {
        ++*n;
        PaintDisc(p);
    });
    engine::Sprite kept = [] {
        engine::Painter p(256, 256);
        PaintDisc(p);
        return p.ToSprite("disc");
    }();
};

std::vector<uint32_t> Screen(const engine::SdlRenderer& r, Vec2 size) {
    std::vector<uint32_t> px;
    for (int y = 0; y < static_cast<int>(size.y); ++y)
        for (int x = 0; x < static_cast<int>(size.x); ++x) px.push_back(r.PixelAt(x, y));
    return px;
}

struct PaintedAgainTest : ::testing::Test {
    EngineFixture f;
    // One renderer draws the picture that lets go of its pixels, the other its twin that keeps them;
    // the screen is half the canvas's design, so that every picture is drawn at another size.
    static constexpr Vec2 kScreen{320, 568};
    std::unique_ptr<engine::SdlRenderer> letting, keeping;
    GameObject* canvas = nullptr;
    Twins twins;

    void SetUp() override {
        f.Load("S", [this](engine::Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
        });
        Renderers();
        ScreenSize(kScreen);
    }
    void Renderers() {
        letting = engine::SdlRenderer::CreateHeadless(kScreen);
        keeping = engine::SdlRenderer::CreateHeadless(kScreen);
    }
    void ScreenSize(Vec2 size) {
        f.platform.SetScreenSize(size);
        canvas->GetComponent<engine::Canvas>()->Layout(size.x, size.y);
    }
    engine::Image& Picture(Vec2 pos, Vec2 size) {
        auto& o = f.scene().CreateObject("Picture", canvas);
        o.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        o.transform().SetLocalPosition({pos.x, pos.y, 0});
        return o.AddComponent<engine::Image>();
    }
    // One frame by both renderers, each with its twin in `images`.
    void Frame(const std::vector<engine::Image*>& images) {
        const Vec2 size = f.platform.ScreenSize();
        for (engine::Image* i : images) i->sprite = twins.repainted;
        letting->RenderFrame(f.eng().scenes, size);
        for (engine::Image* i : images) i->sprite = twins.kept;
        keeping->RenderFrame(f.eng().scenes, size);
    }
    bool SameScreens() const {
        const Vec2 size = f.platform.ScreenSize();
        return Screen(*letting, size) == Screen(*keeping, size);
    }
};

TEST_F(PaintedAgainTest, PixelsLetGoAndPaintedAgainDrawTheSameScreen) {
    engine::Image& a = Picture({-120, 200}, {200, 200});
    engine::Image& b = Picture({120, -200}, {200, 200});
    // On the screen, at first: 100 x 100 of the 256 x 256 picture.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool letGoAfter;  // whether the pixels are out of memory once the step has held still
    };
    const Step steps[] = {
        {"shrunk: the copy made in the picture's place", [] {}, true},
        {"a second size",
         [&] {
             b.gameObject().rectTransform()->SetSizeDelta({230, 230});
         },
         true},
        {"grown, copied from the pixels painted again",
         [&] {
             a.gameObject().rectTransform()->SetSizeDelta({600, 600});
         },
         true},
        {"the window resized: everything made again",
         [&] {
             ScreenSize({400, 710});
         },
         true},
        {"drawn at its own size too: read every frame",
         [&] {
             ScreenSize(kScreen);
             b.gameObject().rectTransform()->SetSizeDelta({512, 512});
         },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // Long enough for new sizes to get their copies and for unread pixels to be let go, each time
        // the pixels are wanted back after twice as many frames.
        for (int i = 0; i < 200; ++i) {
            Frame({&a, &b});
            if (i < 30 || i % 10 == 0) {
                ASSERT_TRUE(SameScreens()) << "frame " << i;
            }
        }
        EXPECT_EQ(twins.repainted->PixelsInMemory(), !s.letGoAfter);
        EXPECT_TRUE(twins.kept->PixelsInMemory());
    }
    EXPECT_GE(*twins.paints, 3) << "painted again for the sizes and the window after its pixels went";
}

TEST_F(PaintedAgainTest, PicturesWantingTheirPixelsNowAndThenArePaintedAgainBoundedly) {
    struct Case {
        const char* what;
        std::function<void(engine::Image&, engine::Image&, int frame)> step;
    };
    const Case cases[] = {
        // One copy held still, the other size moving every frame: sampled from the pixels each frame.
        {"drawn at two sizes, one of them moving",
         [](engine::Image&, engine::Image& b, int frame) {
             const float s = 150.f + static_cast<float>(frame % 40);
             b.gameObject().rectTransform()->SetSizeDelta({s, s});
         }},
        // Gone long enough for its copy to be let go, then back: the copy is made again.
        {"its copy let go and made again, over and over",
         [](engine::Image& a, engine::Image&, int frame) { a.gameObject().SetActive(frame % 80 < 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twins = Twins{};
        Renderers();
        engine::Image& a = Picture({-120, 200}, {200, 200});
        engine::Image& b = Picture({120, -200}, {180, 180});
        for (int frame = 0; frame < 480; ++frame) {
            c.step(a, b, frame);
            Frame({&a, &b});
            // Every frame around the changes, where pixels are wanted back; now and then otherwise.
            if (frame % 40 < 3 || frame % 10 == 0) {
                ASSERT_TRUE(SameScreens()) << "frame " << frame;
            }
        }
        // The first painting and three more at most: each time the pixels are wanted back they are kept
        // twice as long, and after the third for good.
        EXPECT_LE(*twins.paints, 4) << "never painted every frame";
        engine::Destroy(a.gameObject());
        engine::Destroy(b.gameObject());
        f.Frames(1);
    }
}

TEST(PaintedAgainWindowTest, ADeviceResetPaintsThePictureAgainAndShowsTheSame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::SdlPlatformOptions o;
    o.windowWidth = 1000;  // letterbox 540 x 960: the canvas drawn smaller than designed
    o.windowHeight = 960;
    o.dataDir = "/tmp/tp-data/";
    engine::SdlPlatform platform(o);
    engine::App app(platform);
    auto renderer = engine::SdlRenderer::CreateForWindow(platform);
    if (!renderer->Software()) GTEST_SKIP() << "the window is drawn by a graphics card: no read-back";
    Twins twins;
    app.engine().scenes.Register("S", [&](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& full = s.CreateObject("Full", &canvas);
        full.AddComponent<engine::RectTransform>().Stretch();
        full.AddComponent<engine::Image>().sprite = twins.repainted;
    });
    app.engine().scenes.LoadSceneNow("S");
    std::vector<engine::InputEvent> events;
    platform.PollEvents(events);
    const Vec2 window{1000, 960};
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) renderer->RenderFrame(app.engine().scenes, platform.ScreenSize());
    };
    frames(40);
    const std::vector<uint32_t> before = Screen(*renderer, window);
    EXPECT_FALSE(twins.repainted->PixelsInMemory()) << "drawn from its copy alone";
    const int paints = *twins.paints;

    ASSERT_TRUE(platform.Simulate({engine::SimulatedInput::Kind::RenderDeviceReset}));
    platform.PollEvents(events);
    frames(1);
    EXPECT_EQ(*twins.paints, paints + 1) << "what was made of the pixels went with the device";
    EXPECT_EQ(Screen(*renderer, window), before);
    frames(40);
    EXPECT_EQ(Screen(*renderer, window), before);
    EXPECT_FALSE(twins.repainted->PixelsInMemory());
}

}  // namespace
