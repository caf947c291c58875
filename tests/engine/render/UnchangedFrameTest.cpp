// A frame that would show what the last one shown did is left out: through the frame loop, with a
// still scene, then each kind of visible change on its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

engine::Sprite Square(Color c, int size = 40) {
    engine::Painter p(size, size);
    p.FillRect({0, 0, static_cast<float>(size), static_cast<float>(size)}, c);
    return p.ToSprite("square");
}

// Builds one scene with a world sprite, an image and a label, and shows it through a headless
// renderer that may skip frames. The raw pointers lead to components of the loaded scene and are
// set in SetUp, so a test changes what is visible through them and then runs frames.
struct UnchangedFrameTest : ::testing::Test {
    EngineFixture f;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::CreateHeadless({640, 1136});
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* ball = nullptr;
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    engine::CanvasGroup* group = nullptr;

    void SetUp() override {
        f.app.SetRenderer(renderer.get());
        // The renderer has to be asked for every frame, so that skipping is its own decision and
        // drawn and skipped frames add up to the frames run.
        f.app.drawEveryFrame = true;
        renderer->skipUnchanged = true;
        f.Load("S", [this](engine::Scene& s) {
            camera = &s.CreateObject("Camera").AddComponent<engine::Camera>();
            ball = &s.CreateObject("Ball").AddComponent<engine::SpriteRenderer>();
            ball->color = Color{0, 1, 0, 1};
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            auto& panel = s.CreateObject("Panel", &canvas);
            panel.AddComponent<engine::RectTransform>().SetSizeDelta({300, 300});
            group = &panel.AddComponent<engine::CanvasGroup>();
            auto& pic = s.CreateObject("Picture", &panel);
            pic.AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
            // The canvas centre is at pixel (320, 568) and y points up, so the picture's middle
            // lands on row 568 - 300 = 268, the row the pixel checks read.
            pic.transform().SetLocalPosition({0, 300, 0});
            image = &pic.AddComponent<engine::Image>();
            image->sprite = Square(Color{1, 0, 0, 1});
            auto& text = s.CreateObject("Label", &panel);
            text.AddComponent<engine::RectTransform>().SetSizeDelta({400, 100});
            text.transform().SetLocalPosition({0, -300, 0});
            label = &text.AddComponent<engine::Text>();
            label->text = "READY";
        });
    }
    // Counts from the renderer's creation on, so a test that makes several changes compares it
    // with an earlier reading.
    int64_t Drawn() const { return renderer->stats().frames; }
    int64_t Skipped() const { return renderer->stats().skippedFrames; }
    uint32_t Px(int x, int y) const { return renderer->PixelAt(x, y); }
};

TEST_F(UnchangedFrameTest, StillSceneIsDrawnOnceThenSkipped) {
    f.Frames(1);
    ASSERT_EQ(Drawn(), 1);
    f.Frames(30);
    EXPECT_EQ(Drawn(), 1);
    EXPECT_EQ(Skipped(), 30);
    EXPECT_EQ(Px(320, 268), 0xFFFF0000u) << "the picture shown stays";
}

// The changes pile up on one scene, so their order matters: the image is hidden before it is shown
// again, and the world sprite is moved and tinted before it is deactivated, as neither would be
// visible afterwards.
TEST_F(UnchangedFrameTest, EveryVisibleChangeIsDrawnOnceAndOnlyOnce) {
    const engine::Sprite blue = Square(Color{0, 0, 1, 1});
    struct Case {
        const char* what;
        std::function<void()> change;
        bool settles = false;  // a picture at a new size is drawn again once its resized copy is made
    } cases[] = {
        {"picture moved",
         [&] {
             image->transform().SetLocalPosition({10, 300, 0});
         }},
        {"picture resized",
         [&] {
             image->gameObject().rectTransform()->SetSizeDelta({44, 44});
         },
         true},
        {"picture replaced", [&] { image->sprite = blue; }},
        {"image tinted",
         [&] {
             image->color = Color{1, 1, 0, 1};
         }},
        {"image faded", [&] { image->color.a = 0.5f; }},
        {"group faded", [&] { group->alpha = 0.7f; }},
        {"image hidden", [&] { image->enabled = false; }},
        {"object shown again", [&] { image->enabled = true; }},
        {"label text", [&] { label->text = "GO!"; }},
        {"label colour",
         [&] {
             label->color = Color{1, 0, 0, 1};
         }},
        {"label outline", [&] { label->outline = 3; }},
        {"label size", [&] { label->fontSize = 60; }},
        {"world sprite moved",
         [&] {
             ball->transform().SetLocalPosition({1, 0, 0});
         }},
        {"world sprite tinted",
         [&] {
             ball->color = Color{0, 0, 1, 1};
         }},
        {"world sprite deactivated", [&] { ball->gameObject().SetActive(false); }},
        {"camera moved",
         [&] {
             camera->transform().SetLocalPosition({0, 1, -10});
         }},
        {"camera background",
         [&] {
             camera->background = Color{0.2f, 0.2f, 0.2f, 1};
         }},
        {"camera zoom", [&] { camera->orthographicSize = 4; }},
    };
    // Gets the first drawing out of the way, so that each case starts from a picture already on
    // show.
    f.Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t drawn = Drawn();
        c.change();
        f.Frames(1);
        EXPECT_EQ(Drawn(), drawn + 1) << "drawn";
        // A resized picture may be drawn more than once, so it gets 30 frames to come to rest and
        // its count is read after them. The other cases must stand at exactly one more.
        if (c.settles) f.Frames(30);
        const int64_t settled = Drawn();
        if (!c.settles) {
            EXPECT_EQ(settled, drawn + 1) << "drawn once";
        }
        // With nothing changed since the count was read, three more frames must not add a drawing.
        f.Frames(3);
        EXPECT_EQ(Drawn(), settled) << "then skipped";
    }
}

TEST_F(UnchangedFrameTest, PictureAtAnotherSizeKeepsBeingDrawnUntilItsCopyShowsThenSkips) {
    // Drawn at 3x its size, the picture is sampled until the size holds still; the frames that follow
    // draw its smooth copy and only then does the window keep its picture.
    engine::Painter p(40, 40);
    // Stripes one pixel wide show differences in scaling that a plain square would hide.
    for (int x = 0; x < 40; ++x)
        p.FillRect({float(x), 0, 1, 40}, x % 2 ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1});
    image->sprite = p.ToSprite("stripes");
    // Shown at its own 40 x 40 size first, so the next step is a real change of size on a picture
    // already drawn.
    f.Frames(2);
    image->gameObject().rectTransform()->SetSizeDelta({100, 100});
    f.Frames(60);
    // The two frames before the resize account for two drawings at most, so more than three means
    // at least two came after it.
    EXPECT_GT(Drawn(), 3);
    EXPECT_GT(Skipped(), 20);

    auto fresh = engine::SdlRenderer::CreateHeadless({640, 1136});
    // The second renderer draws the same scene directly, without the frame loop. It gets 60 frames
    // too, so that it also has time to reach its smooth copy before the pixels are compared.
    for (int i = 0; i < 60; ++i) fresh->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
    // The picture is 100 wide around x 320, so it covers 270 to 370 and all the samples, 280 to
    // 358, fall inside it.
    for (int x = 280; x < 360; x += 3)
        EXPECT_EQ(Px(x, 268), fresh->PixelAt(x, 268))
            << "x " << x << ": what a renderer drawing every frame shows";
}

TEST_F(UnchangedFrameTest, DrawingEveryFrameWhenNotAskedToSkip) {
    renderer->skipUnchanged = false;
    f.Frames(10);
    EXPECT_EQ(Drawn(), 10);
    EXPECT_EQ(Skipped(), 0);
}

}  // namespace

namespace {

// Every pixel of the picture, as one number.
uint64_t PictureHash(const engine::SdlRenderer& r) {
    // Each pixel is mixed in before the multiplication, so its place counts as well as its colour:
    // two pixels swapped give another number. Different pictures could in theory share a hash, but
    // that is very unlikely.
    uint64_t h = 1469598103934665603ull;
    // The bounds repeat the size given to CreateHeadless, so both have to change together.
    for (int y = 0; y < 1136; ++y)
        for (int x = 0; x < 640; ++x) h = (h ^ r.PixelAt(x, y)) * 1099511628211ull;
    return h;
}

TEST_F(UnchangedFrameTest, ImagesChangingAloneAreDrawnAgainOnlyWhereTheyAreAndLookAsIfAllWere) {
    // A world behind, a label, and images that pulse, slide, fade and change picture; a renderer
    // drawing every frame whole is the reference for every pixel of every frame.
    ball->size = {3, 3};
    engine::Sprite blue = Square(Color{0, 0, 1, 0.6f}, 32);
    GameObject& panel = image->gameObject().transform().parent()->gameObject();
    auto& slider = f.scene().CreateObject("Slider", &panel);
    slider.AddComponent<engine::RectTransform>().SetSizeDelta({50, 30});
    auto& slide = slider.AddComponent<engine::Image>();
    slide.color = Color{1, 1, 1, 0.8f};
    auto reference = engine::SdlRenderer::CreateHeadless({640, 1136});
    // The first frame has no earlier picture to build on and puts the new slider on show; the loop
    // then changes images only.
    f.Frames(1);
    // Over the 24 frames the pulse runs from 1 to 1.4 and starts over, the slider goes from x -200
    // to 191 and its alpha rises from 0.3 to 0.76, so old and new areas differ in size and place.
    for (int i = 0; i < 24; ++i) {
        const float pulse = 1 + 0.1f * static_cast<float>(i % 5);
        image->transform().SetLocalScale({pulse, pulse, 1});
        slider.transform().SetLocalPosition({-200 + 17.f * i, 100, 0});
        slide.color.a = 0.3f + 0.02f * i;
        // The picture changes on frames 0, 6, 12 and 18: red on 0 and 12, the smaller,
        // half-transparent blue on 6 and 18. A smaller picture must also uncover what lay behind
        // the larger one.
        if (i % 6 == 0) image->sprite = i % 12 ? blue : Square(Color{1, 0, 0, 1});
        f.Frames(1);
        // Drawn after the frame loop has run, so both renderers show the scene in the same state.
        reference->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
        // Stops at the first frame that differs, because a wrong area left on the screen could
        // spoil the following frames too.
        ASSERT_EQ(PictureHash(*renderer), PictureHash(*reference)) << "frame " << i;
    }
    EXPECT_GE(renderer->stats().partialFrames, 12) << "frames drawn again in part";
    label->text = "GO";  // a label changing: the whole frame again
    f.Frames(1);
    reference->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
    EXPECT_EQ(PictureHash(*renderer), PictureHash(*reference));
}

}  // namespace

namespace {

TEST_F(UnchangedFrameTest, ImagesChangingFarApartAreDrawnAgainApart) {
    // One image pulsing near the top and one sliding near the bottom: drawn again as two small areas,
    // not the box around both, and every pixel as a renderer drawing every frame whole shows it.
    GameObject& panel = image->gameObject().transform().parent()->gameObject();
    auto& low = f.scene().CreateObject("Low", &panel);
    low.AddComponent<engine::RectTransform>().SetSizeDelta({60, 30});
    // Its middle is on row 568 + 480 = 1048, some 780 rows below the other image.
    low.transform().SetLocalPosition({-200, -480, 0});
    auto& lowImage = low.AddComponent<engine::Image>();
    lowImage.color = Color{1, 1, 0, 0.7f};
    auto reference = engine::SdlRenderer::CreateHeadless({640, 1136});
    // Shows the new image once, so that each of the 12 frames that follow has only the two images
    // to update.
    f.Frames(1);
    const int64_t screen = 640 * 1136;
    for (int i = 0; i < 12; ++i) {
        const float pulse = 1 + 0.1f * static_cast<float>(i % 4);
        image->transform().SetLocalScale({pulse, pulse, 1});
        // Starts at -191, already 9 away from where it was placed. On frame 0 the pulse is 1, the
        // scale the other image already has, so this move is what makes that frame differ.
        low.transform().SetLocalPosition({-191 + 9.f * i, -480, 0});
        f.Frames(1);
        reference->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
        ASSERT_EQ(PictureHash(*renderer), PictureHash(*reference)) << "frame " << i;
        // A twentieth of the screen is 36352 pixels. One box around both images would span about
        // 800 rows and at least 130 columns, over 100000 pixels, so joining the two areas fails
        // here.
        EXPECT_LT(renderer->stats().partPixels * 20, screen)
            << "frame " << i << ": under a twentieth of the screen";
    }
    EXPECT_EQ(renderer->stats().partialFrames, 12);
}

}  // namespace
