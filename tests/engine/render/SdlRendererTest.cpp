/*
 * Draws small scenes with a headless renderer and reads single pixels back, so that geometry,
 * blending, text and caching are checked on the finished frame. A test loads a scene holding one
 * canvas, adds elements to it, draws, and then compares pixels or the renderer's counters with
 * values worked out by hand. Changes to an element show only after the next draw, and the counters
 * build up in one renderer, so the order of draws within a test matters. The last tests need no
 * scene: they call the text layout functions directly or make the renderer fail on its fonts.
 */
#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelBlitter.h"
#include "engine/render/PngFile.h"
#include "engine/render/Resample.h"
#include "engine/render/ResizedCopies.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Pixels are 32-bit words with alpha in the top byte, then red, green and blue: 0xFFFF0000 gives R
// 255, G 0, B 0.
int R(uint32_t px) { return static_cast<int>((px >> 16) & 255); }
int G(uint32_t px) { return static_cast<int>((px >> 8) & 255); }
int B(uint32_t px) { return static_cast<int>(px & 255); }
// Leaves room for rounding in tint and resampling, yet refuses a red blended with anything
// noticeable: half red over black has R 128 and fails.
bool IsRed(uint32_t px) { return R(px) > 240 && G(px) < 15 && B(px) < 15; }

// Shared by the drawing tests. Members are destroyed in reverse order, so the renderer goes before
// the engine fixture whose scenes it draws. The canvas pointer is borrowed from the scene and is
// set only once SetUp has loaded it.
struct RenderTest : ::testing::Test {
    EngineFixture f;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::CreateHeadless({640, 1136});
    GameObject* canvas = nullptr;

    void SetUp() override {
        f.Load("S", [this](engine::Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
        });
    }
    // An element at `pos` (canvas units from the centre, y up) of `size`.
    GameObject& Element(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        // Without a parent the element hangs on the canvas. The position is local, so under
        // another parent it counts from that parent and not from the middle of the screen.
        auto& o = f.scene().CreateObject(name, parent ? parent : canvas);
        o.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        o.transform().SetLocalPosition({pos.x, pos.y, 0});
        return o;
    }
    // Has no sprite, so it draws as a plain filled rectangle until a test assigns one; the colour
    // then acts as a tint.
    engine::Image& ImageAt(Vec2 pos, Vec2 size, Color c, GameObject* parent = nullptr) {
        auto& img = Element("Image", pos, size, parent).AddComponent<engine::Image>();
        img.color = c;
        return img;
    }
    // Reads the screen size from the platform on every call, so a test that changes it there sees
    // the change in its next draw. It runs no engine frame: scripts and pending removals need
    // f.Frames.
    void Draw() { renderer->RenderFrame(f.eng().scenes, f.platform.ScreenSize()); }
    uint32_t Px(int x, int y) const { return renderer->PixelAt(x, y); }
};

// The 100 x 50 element around (220, 368) covers columns 170 to 269 and rows 343 to 392. The checks
// sit on both sides of each edge, so a shift of a single pixel fails.
TEST_F(RenderTest, ImageFillsExactlyItsCanvasRectangleAndTheSavedPngMatches) {
    // Centre (-100, 200) in canvas units is (220, 368) on a 640 x 1136 screen.
    ImageAt({-100, 200}, {100, 50}, Color{1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(IsRed(Px(220, 368)));
    EXPECT_TRUE(IsRed(Px(170, 343)));  // first row and column inside
    EXPECT_TRUE(IsRed(Px(269, 392)));  // last row and column inside
    EXPECT_FALSE(IsRed(Px(169, 368)));
    EXPECT_FALSE(IsRed(Px(270, 368)));
    EXPECT_FALSE(IsRed(Px(220, 342)));
    EXPECT_FALSE(IsRed(Px(220, 393)));
    EXPECT_EQ(Px(10, 10), 0xFF000000u) << "no camera: black";

    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("tp_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string(), error;
    ASSERT_TRUE(renderer->SavePng(path, error)) << error;
    engine::Sprite png = engine::LoadPng(path, error);
    ASSERT_TRUE(png) << error;
    ASSERT_EQ(png->width, 640);
    ASSERT_EQ(png->height, 1136);
    // The loaded picture is a flat array of rows, top row first, so pixel (x, y) is at y * 640 +
    // x. The same points are checked as on the screen, which would show swapped channels or a
    // flipped image.
    const engine::PixelData& read = *png->Pixels();
    EXPECT_TRUE(IsRed(read[368 * 640 + 220]));
    EXPECT_FALSE(IsRed(read[368 * 640 + 169]));
    EXPECT_EQ(read[10 * 640 + 10], 0xFF000000u);
    std::filesystem::remove_all(dir);

    // A failed save has to return false and name the path in the error, since the caller has
    // nothing else to report.
    EXPECT_FALSE(renderer->SavePng("/nonexistent-dir/x.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

TEST_F(RenderTest, AFrameStartsBlackUnlessItsFirstFillCoversTheWholeScreen) {
    // An opaque fill over everything needs no black under it; the same fill blended, or one covering
    // less, is drawn over black and not over the frame before.
    auto& img = ImageAt({0, 0}, {640, 1136}, Color{1, 0, 0, 1});
    Draw();
    EXPECT_EQ(Px(10, 10), 0xFFFF0000u);
    EXPECT_EQ(Px(639, 1135), 0xFFFF0000u);
    img.color = Color{1, 0, 0, 0.5f};
    Draw();
    // 0.5 * 255 is 127.5, which rounds to 128. Had the red of the frame before been left
    // underneath, this would read 255.
    EXPECT_EQ(R(Px(10, 10)), 128) << "half red over black";
    EXPECT_EQ(G(Px(10, 10)), 0);
    // Fills the whole screen with red once more, so that the smaller fill below is drawn after a
    // frame whose leftovers would be seen.
    img.color = Color{1, 0, 0, 1};
    Draw();
    // 1000 rows around the centre are rows 68 to 1067, which leaves rows 10 and 1130 to the
    // background.
    img.gameObject().rectTransform()->SetSizeDelta({640, 1000});
    Draw();
    EXPECT_EQ(Px(320, 568), 0xFFFF0000u);
    EXPECT_EQ(Px(320, 10), 0xFF000000u) << "above the smaller fill: black again";
    EXPECT_EQ(Px(320, 1130), 0xFF000000u);
}

TEST_F(RenderTest, OpaqueImagesOverOneAnotherShowWhereEachIsLeftUncovered) {
    // Red over everything, green over all of it but the first column and a band at the bottom, a
    // half-clear blue square on the green, and a white one on the red band: the fills under later
    // ones are left out, and what shows of each must be as if all were drawn.
    ImageAt({0, 0}, {640, 1136}, Color{1, 0, 0, 1});
    // The centre is at (320.5, 468), so green covers columns 1 to 639 and rows 0 to 935. The half
    // unit in x puts the odd width on whole pixels.
    ImageAt({0.5f, 100}, {639, 936}, Color{0, 1, 0, 1});
    ImageAt({0, 0}, {100, 100}, Color{0, 0, 1, 0.5f});
    // Centred on (20, 1068), it covers columns 10 to 29 and rows 1058 to 1077. That is within the
    // red band, so red must still be drawn there although most of it is hidden.
    ImageAt({-300, -500}, {20, 20}, Color{1, 1, 1, 1});
    Draw();
    EXPECT_EQ(Px(0, 10), 0xFFFF0000u) << "the column the green leaves";
    EXPECT_EQ(Px(1, 10), 0xFF00FF00u);
    EXPECT_EQ(Px(639, 935), 0xFF00FF00u);
    EXPECT_EQ(Px(639, 936), 0xFFFF0000u) << "the band below the green";
    // Blue at half alpha gives 128 (0x80) and leaves 127 (0x7F) of the green. If the green had
    // been skipped as hidden, red or black would show through instead.
    EXPECT_EQ(Px(320, 568), 0xFF007F80u) << "half blue over green";
    EXPECT_EQ(Px(15, 1065), 0xFFFFFFFFu);
    EXPECT_EQ(Px(40, 1065), 0xFFFF0000u);
}

TEST_F(RenderTest, ScreenSmallerThanTheDesignScalesTheCanvas) {
    // The new size goes to the platform, which Draw reads, and to the canvas, whose scale is
    // worked out in Layout. At half the design size the element's centre falls on (110, 184) and
    // its size becomes 50 x 25, so it spans columns 85 to 134.
    f.platform.SetScreenSize({320, 568});
    canvas->GetComponent<engine::Canvas>()->Layout(320, 568);
    ImageAt({-100, 200}, {100, 50}, Color{1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(IsRed(Px(110, 184)));
    EXPECT_TRUE(IsRed(Px(86, 172)));
    EXPECT_FALSE(IsRed(Px(83, 184)));
    EXPECT_FALSE(IsRed(Px(136, 184)));
}

TEST_F(RenderTest, ShrunkPicturesAverageInsteadOfDroppingPixels) {
    // One-pixel columns of red and blue: halved, each screen pixel shows both.
    engine::Painter p(64, 64);
    // Each column is filled on its own: even columns red, odd ones blue. Picking one source pixel
    // for each screen pixel would give pure red or pure blue, whereas the average of a pair is
    // about 128 in both channels.
    for (int x = 0; x < 64; ++x)
        p.FillRect({float(x), 0, 1, 64}, x % 2 ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1});
    auto& img = ImageAt({0, 0}, {32, 32}, Color{1, 1, 1, 1});
    img.sprite = p.ToSprite("stripes");
    Draw();
    // The picture covers columns 304 to 335. A step of 7 visits both even and odd columns, so an
    // error that depends on the column's parity shows as well.
    for (int x = 305; x < 335; x += 7) {
        uint32_t px = Px(x, 568);
        EXPECT_NEAR(R(px), 128, 3) << x;
        EXPECT_NEAR(B(px), 128, 3) << x;
    }
}

// A new size each frame means that no resized copy from an earlier frame fits, so the edge has to
// follow the size at once. The alpha of 0.9 keeps the draw blended and gives a red of about 230,
// hence the limit of 200.
TEST_F(RenderTest, PictureChangingSizeEveryFrameStillDrawsItsSize) {
    engine::Painter p(50, 50);
    p.FillRect({0, 0, 50, 50}, Color{1, 0, 0, 1});
    auto& img = ImageAt({0, 0}, {50, 50}, Color{1, 1, 1, 0.9f});
    img.sprite = p.ToSprite("grow");
    for (int i = 0; i < 20; ++i) {
        const float size = 40 + 3.f * i;
        img.gameObject().rectTransform()->SetSizeDelta({size, size});
        Draw();
        // Size 43 gives a half of 21 and a true right edge at 341.5. Looking two pixels to either
        // side, at 339 and 343, keeps the rounding of odd sizes and soft edges out of the check.
        const int half = static_cast<int>(size / 2);
        EXPECT_GT(R(Px(320 + half - 2, 568)), 200) << "size " << size;
        EXPECT_LT(R(Px(320 + half + 2, 568)), 10) << "size " << size;
    }
}

// Positive angles turn counter-clockwise on the screen. At 45 degrees the point 50 right and 50 up
// lies on the strip's axis, about 71 pixels out of its 100 pixel half length.
TEST_F(RenderTest, TurnedImagesCoverTheirTurnedRectangle) {
    struct Case {
        float rotation;
        Vec2 inside, outside;
    } cases[] = {
        {90, {320, 568 - 90}, {320 + 90, 568}},   // a tall strip now
        {180, {320 + 90, 568}, {320, 568 - 90}},  // wide again
        {45, {320 + 50, 568 - 50}, {320 + 90, 568 - 15}},
        {-30, {320 + 70, 568 + 40}, {320 + 70, 568 - 40}},
    };
    for (const Case& c : cases) {
        auto& img = ImageAt({0, 0}, {200, 20}, Color{1, 0, 0, 1});
        img.transform().SetLocalRotation(c.rotation);
        Draw();
        EXPECT_TRUE(IsRed(Px(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)))) << c.rotation;
        EXPECT_FALSE(IsRed(Px(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)))) << c.rotation;
        // The old strip must be gone before the next case is drawn, so a frame is run after
        // Destroy. The strip turned by 90 covers (320, 478), which is the very point that must be
        // empty in the 180 case.
        engine::Destroy(img.gameObject());
        f.Frames(1);
    }
}

// Bounding box and count of the inked pixels. It starts inside out, so the first pixel taken in by
// min and max sets all four sides; with no ink it stays so, with x1 below x0.
struct InkBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, ink = 0;
};

// The two halves differ in colour, which tells a turn by 180 degrees from no turn and a mirror
// image from either. A plain rectangle would look the same in all of these.
TEST_F(RenderTest, TurnedAndMirroredPicturesKeepTheirSides) {
    // Left half red, right half green, 100 x 20.
    engine::Painter p(100, 20);
    p.FillRect({0, 0, 50, 20}, Color{1, 0, 0, 1});
    p.FillRect({50, 0, 50, 20}, Color{0, 1, 0, 1});
    auto& img = ImageAt({0, 0}, {100, 20}, Color{1, 1, 1, 1});
    img.sprite = p.ToSprite("halves");
    struct Case {
        float rotation, mirror;
        Vec2 red, green;  // screen points expected to show each half
    } cases[] = {
        {0, 1, {290, 568}, {350, 568}},    {180, 1, {350, 568}, {290, 568}},
        {90, 1, {320, 598}, {320, 538}},   {30, 1, {285, 588}, {355, 548}},  // the red end is down-left
        {30, -1, {355, 548}, {285, 588}},  // mirrored first: the red end is up-right
        {-135, 1, {342, 546}, {298, 590}},
    };
    for (const Case& c : cases) {
        img.transform().SetLocalRotation(c.rotation);
        // A negative x scale mirrors the picture about its own centre, and the rotation is applied
        // after that. With 30 degrees, the red end goes from the left to the right first and is
        // then lifted, ending near (355, 548).
        img.transform().SetLocalScale({c.mirror, 1, 1});
        Draw();
        uint32_t red = Px(int(c.red.x), int(c.red.y)), green = Px(int(c.green.x), int(c.green.y));
        EXPECT_TRUE(IsRed(red)) << c.rotation << " " << c.mirror << std::hex << " got " << red;
        // Full green and no red is demanded exactly: a picture with hard halves must not bleed
        // across its middle, at 30 degrees either.
        EXPECT_EQ(G(green), 255) << c.rotation << " " << c.mirror;
        EXPECT_EQ(R(green), 0) << c.rotation << " " << c.mirror;
    }
}

// A white picture makes the result equal to tint times alpha over black. For {0, 0.5, 1} at alpha
// 0.25, green is 0.5 * 0.25 * 255, about 32, and blue about 64. Upright, half-turned and leaning
// pictures are all covered, and they must agree on the colour within 5.
TEST_F(RenderTest, TintAndAlphaOfPicturesMatchWhatWasAskedFor) {
    engine::Painter p(40, 40);
    p.FillRect({0, 0, 40, 40}, Color{1, 1, 1, 1});
    engine::Sprite white = p.ToSprite("white");
    struct Case {
        Color color;
        float rotation;
        int r, g, b;
    } cases[] = {
        {{1, 0, 0, 1}, 0, 255, 0, 0},          {{1, 1, 1, 0.5f}, 0, 128, 128, 128},
        {{0, 0.5f, 1, 0.25f}, 180, 0, 32, 64}, {{1, 0.5f, 0, 1}, 20, 255, 128, 0},
        {{1, 1, 1, 0.5f}, 20, 128, 128, 128},
    };
    for (const Case& c : cases) {
        auto& img = ImageAt({0, 0}, {40, 40}, c.color);
        img.sprite = white;
        img.transform().SetLocalRotation(c.rotation);
        Draw();
        uint32_t px = Px(320, 568);
        EXPECT_NEAR(R(px), c.r, 5) << c.rotation;
        EXPECT_NEAR(G(px), c.g, 5) << c.rotation;
        EXPECT_NEAR(B(px), c.b, 5) << c.rotation;
        engine::Destroy(img.gameObject());
        f.Frames(1);
    }
}

TEST_F(RenderTest, LabelTurned180DrawsUpsideDown) {
    auto& label = Element("Label", {0, 0}, {300, 80}).AddComponent<engine::Text>();
    label.text = "Blue";
    label.fontSize = 48;
    const int bx0 = 120, by0 = 468, bx1 = 520, by1 = 668;  // well around the element
    // Scans the fixed window around the label and fills the mask with one flag per pixel, indexed
    // from the window's corner. Only red above 128 counts as ink, so faint edge pixels do not sway
    // the box. The mask is reset on each call.
    auto ink = [&](std::vector<bool>& mask) {
        InkBox b;
        mask.assign((bx1 - bx0) * (by1 - by0), false);
        for (int y = by0; y < by1; ++y)
            for (int x = bx0; x < bx1; ++x) {
                if (R(Px(x, y)) <= 128) continue;
                mask[(y - by0) * (bx1 - bx0) + (x - bx0)] = true;
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y), b.ink + 1};
            }
        return b;
    };
    std::vector<bool> upright, turned;
    Draw();
    InkBox u = ink(upright);
    label.transform().SetLocalRotation(180);
    Draw();
    InkBox t = ink(turned);
    // Guards the comparisons below: with no ink at all the two counts would agree and prove
    // nothing.
    ASSERT_GT(u.ink, 200);
    EXPECT_EQ(t.ink, u.ink);
    // Both boxes sit around the element's centre (320, 568), mirrored through it.
    EXPECT_NEAR(t.x0, 639 - u.x1, 2);
    // A half turn about the centre takes column x to 639 - x and row y to 1135 - y, so the upright
    // right edge becomes the turned left edge. Two pixels of slack allow for where the text lands
    // on the pixel grid.
    EXPECT_NEAR(t.y0, 1135 - u.y1, 2);
    int mirrored = 0, same = 0;
    for (int y = t.y0; y <= t.y1; ++y)
        for (int x = t.x0; x <= t.x1; ++x) {
            if (!turned[(y - by0) * (bx1 - bx0) + (x - bx0)]) continue;
            // Pairs the pixels by their distance from the box edges and not by the screen centre:
            // the turned right edge matches the upright left edge. This way the small shift
            // allowed above does not spoil an exact match of shapes.
            int mx = u.x0 + (t.x1 - x), my = u.y0 + (t.y1 - y);
            mirrored += upright[(my - by0) * (bx1 - bx0) + (mx - bx0)];
            // Counts ink at the same place in both pictures. A label drawn upright despite its
            // rotation would score the full count here.
            same += upright[(y - by0) * (bx1 - bx0) + (x - bx0)];
        }
    EXPECT_EQ(mirrored, u.ink) << "every inked pixel is the upright one turned about the centre";
    EXPECT_LT(same, u.ink * 80 / 100) << "the word should not look the same upright and upside down";
}

TEST_F(RenderTest, NineSlicedSpriteKeepsItsBorderWidth) {
    // A 30 x 30 picture: a 10-pixel red frame around a green middle.
    engine::Painter p(30, 30);
    p.FillRect({0, 0, 30, 30}, Color{1, 0, 0, 1});
    p.FillRect({10, 10, 10, 10}, Color{0, 1, 0, 1});
    auto& img = ImageAt({0, 0}, {200, 100}, Color{1, 1, 1, 1});
    // The four tens are the widths kept unstretched at the sides. Only the middle of the picture
    // grows to fill the element.
    img.sprite = p.ToSprite("frame", {10, 10, 10, 10});
    Draw();
    // The element spans x 220..420, y 518..618.
    EXPECT_TRUE(IsRed(Px(225, 568)));
    EXPECT_TRUE(IsRed(Px(320, 522)));
    EXPECT_EQ(G(Px(235, 568)), 255);  // the middle starts 10 pixels in, whatever the size
    // This point is 15 pixels from the right and 18 from the bottom, so it is past the frame on
    // both sides. The point checked next, 6 from each, lies in the corner and stays red.
    EXPECT_EQ(G(Px(405, 600)), 255);
    EXPECT_TRUE(IsRed(Px(414, 612)));

    img.sprite = p.ToSprite("stretched");  // no border: the whole picture stretches
    Draw();
    // Stretched as a whole, the 10-pixel frame becomes 10 * 200 / 30, about 67 pixels wide, so a
    // point 15 pixels in is now red where it was green before.
    EXPECT_TRUE(IsRed(Px(235, 568)));
    EXPECT_EQ(G(Px(320, 568)), 255);
}

// Three squares side by side, centred on columns 120, 320 and 520, each take their colour a
// different way: alpha inherited from a group, a material's tint, and a material's glow. Only the
// first is a child of the group, so the other two must keep their full alpha.
TEST_F(RenderTest, ColourGroupAlphaAndMaterialCombine) {
    auto& group = Element("Group", {0, 0}, {640, 1136});
    group.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    ImageAt({-200, 0}, {100, 100}, Color{1, 1, 1, 1}, &group);
    auto& tinted = ImageAt({0, 0}, {100, 100}, Color{1, 1, 1, 1});
    auto tint = std::make_shared<engine::MaterialData>();
    // With the green and blue factors at zero the white square comes out red, which shows that the
    // material multiplies the element's own colour.
    tint->tint[1] = 0;
    tint->tint[2] = 0;
    tinted.material = tint;
    auto& glowing = ImageAt({200, 0}, {100, 100}, Color{0.4f, 0.2f, 0, 1});
    auto glow = std::make_shared<engine::MaterialData>();
    glow->glow = 1;
    glowing.material = glow;
    Draw();
    EXPECT_NEAR(R(Px(120, 568)), 128, 2);  // white at half alpha over black
    EXPECT_TRUE(IsRed(Px(320, 568)));
    EXPECT_NEAR(R(Px(520, 568)), 204, 3);  // 0.4 drawn, then 0.4 added
    // 0.2 * 255 is 51, drawn once and added once, which makes 102. The glow thus adds the
    // element's own colour and not white.
    EXPECT_NEAR(G(Px(520, 568)), 102, 3);
}

// World sprites are seen through the camera, not laid out by the canvas. The lower sorting order
// is drawn first, and hierarchy order decides between equals.
TEST_F(RenderTest, CameraClearsItsViewportAndSpritesSortByOrderThenHierarchy) {
    auto& camObj = f.scene().CreateObject("Camera");
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.background = Color::Hex(0x1B2340);
    // The sprites get no picture, so each is a plain square one unit wide: 100 pixels around (320,
    // 568), or columns 270 to 369.
    auto world = [&](const char* name, Color c, int order) -> engine::SpriteRenderer& {
        auto& o = f.scene().CreateObject(name);
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        sr.color = c;
        sr.sortingOrder = order;
        return sr;
    };
    world("Front", Color{0, 1, 0, 1}, 1);
    world("Back", Color{1, 0, 0, 1}, 0);               // later in the hierarchy, but behind
    auto& late = world("Late", Color{0, 0, 1, 1}, 1);  // same order as Front, later: on top of it
    // Half a unit to the right moves Late to columns 320 to 419. It overlaps Front at column 345
    // and stands alone at 400, while at 300 Front still covers Back.
    late.gameObject().transform().SetLocalPosition({0.5f, 0, 0});
    Draw();
    // 5.68 world units of half height: 100 pixels a unit, the origin at the screen centre.
    EXPECT_EQ(Px(300, 568), 0xFF00FF00u);
    EXPECT_EQ(Px(345, 568), 0xFF0000FFu);
    EXPECT_EQ(Px(400, 568), 0xFF0000FFu);
    EXPECT_EQ(Px(320, 500), 0xFF1B2340u);
    EXPECT_EQ(Px(10, 10), 0xFF1B2340u);

    // Viewport fractions count from the bottom of the screen, so a y of 0.5 starts halfway up.
    // Below it the camera clears nothing and the frame's black remains.
    cam.viewport = {0, 0.5f, 1, 0.5f};  // the upper half of the screen
    Draw();
    EXPECT_EQ(Px(10, 10), 0xFF1B2340u);
    EXPECT_EQ(Px(10, 1000), 0xFF000000u);
}

TEST_F(RenderTest, TextIsRenderedOnceAndAgainOnlyWhenItChanges) {
    auto& label = Element("Label", {0, 0}, {400, 100}).AddComponent<engine::Text>();
    label.text = "SCORE 10";
    Draw();
    // The count runs on over the renderer's life, so each check below includes the renderings
    // before it.
    const auto renders = [&] { return renderer->stats().textRenders; };
    EXPECT_EQ(renders(), 1);
    Draw();
    label.color = Color{1, 0, 0, 1};  // white glyphs are tinted: no new rendering
    Draw();
    EXPECT_EQ(renders(), 1);
    int redInk = 0, otherInk = 0;
    for (int y = 518; y < 618; ++y)
        for (int x = 120; x < 520; ++x) {
            uint32_t px = Px(x, y);
            // The glyphs are kept white and coloured while drawing. White pixels from the first
            // frames would have a high green value and so be counted as other ink.
            redInk += R(px) > 200 && G(px) < 40;
            otherInk += G(px) > 40;
        }
    EXPECT_GT(redInk, 100);
    EXPECT_EQ(otherInk, 0);

    label.text = "SCORE 11";
    Draw();
    EXPECT_EQ(renders(), 2);
    // Text, size and outline each belong to what identifies a rendering, so changing any one of
    // them costs exactly one more.
    label.fontSize = 60;
    Draw();
    EXPECT_EQ(renders(), 3);
    label.outline = 3;
    Draw();
    EXPECT_EQ(renders(), 4);
    label.text = "SCORE 10";
    // All three settings must return to those of the first draw to hit the cached rendering. One
    // that differs would bring the count to 5.
    label.fontSize = 40;
    label.outline = 0;
    Draw();
    EXPECT_EQ(renders(), 4) << "still cached from the first frames";

    engine::Destroy(label.gameObject());
    f.Frames(1);
    Draw();
    // Needed after the label is destroyed and a frame without it is drawn: by then nothing uses
    // the cached texts, and all of them may go.
    renderer->ReleaseUnused();
    EXPECT_EQ(renderer->stats().cachedTexts, 0u);
}

// Rendering glyphs is costly, so a label that cannot leave a mark must be skipped before that
// step. One label goes through all the cases, so the count of 0 covers every frame drawn so far.
TEST_F(RenderTest, ALabelThatShowsNothingIsNotRendered) {
    auto& label = Element("Label", {0, 0}, {400, 100}).AddComponent<engine::Text>();
    label.text = "GO";
    label.fontSize = 90;
    const auto renders = [&] { return renderer->stats().textRenders; };
    const auto ink = [&] {
        int n = 0;
        for (int y = 518; y < 618; ++y)
            for (int x = 120; x < 520; ++x) n += R(Px(x, y)) > 200;
        return n;
    };
    struct Case {
        const char* what;
        engine::Vec3 scale;
        float alpha;
    };
    for (const Case& c : {Case{"scaled to nothing", {0, 0, 1}, 1}, Case{"flat across", {0, 1, 1}, 1},
                          Case{"flat down", {1, 0, 1}, 1}, Case{"faded out", {1, 1, 1}, 0.001f}}) {
        label.transform().SetLocalScale(c.scale);
        // At 0.001 the alpha is about 0.26 of 255, too faint to alter any pixel, and it counts as
        // invisible although it is not zero.
        label.color.a = c.alpha;
        Draw();
        EXPECT_EQ(renders(), 0) << c.what;
        EXPECT_EQ(ink(), 0) << c.what;
    }
    // Shown again, it is rendered at its size as any label is.
    label.transform().SetLocalScale({1, 1, 1});
    label.color.a = 1;
    Draw();
    EXPECT_EQ(renders(), 1);
    EXPECT_GT(ink(), 100);
}

TEST_F(RenderTest, SizesOfAPoppingLabelGoSoonAfterThePopWhileItsPlainSizeStays) {
    auto& label = Element("Label", {0, 0}, {400, 200}).AddComponent<engine::Text>();
    label.text = "3";
    label.fontSize = 120;
    auto& rt = *label.gameObject().rectTransform();
    // With a font size of 120 the scales ask for widely separate pixel sizes, from about 192 down
    // to 120, so that none can share a rendering with the next.
    for (float scale : {1.6f, 1.4f, 1.2f, 1.f}) {
        label.transform().SetLocalScale({scale, scale, 1});
        rt.SetSizeDelta({400, 200});
        Draw();
        // At most two: the size just drawn and the one from the frame before, which may still be
        // held.
        EXPECT_LE(renderer->stats().cachedTexts, 2u)
            << "a size of the pop not drawn in the last frame is gone";
    }
    EXPECT_EQ(renderer->stats().textRenders, 4) << "one rendering per size of the pop";
    // The label is unchanged in these frames, so they only give the cache time to let the unused
    // sizes go.
    for (int i = 0; i < 25; ++i) Draw();
    EXPECT_EQ(renderer->stats().cachedTexts, 1u) << "the pop's sizes let go, the plain one kept";
    // One more draw must render nothing. This proves that the one entry left is the size in use
    // and not a leftover of the pop.
    const int64_t renders = renderer->stats().textRenders;
    Draw();
    EXPECT_EQ(renderer->stats().textRenders, renders);
}

// Sums the screen's pixels on a grid: equal frames give equal sums.
uint64_t ScreenSum(const engine::SdlRenderer& r) {
    // Multiplying by 31 before each addition makes the sum depend on where a pixel is and not only
    // on its value; overflow of the unsigned sum simply wraps. Only every third row and column is
    // read, so a difference between those goes unseen. The renderer must be 640 x 1136 or larger.
    uint64_t sum = 0;
    for (int y = 0; y < 1136; y += 3)
        for (int x = 0; x < 640; x += 3) sum = sum * 31 + r.PixelAt(x, y);
    return sum;
}

// A font object keeps its last size and outline, so a renderer that failed to set both again
// before rendering would let earlier labels influence later ones.
TEST_F(RenderTest, LabelLooksTheSameWhateverSizeAndOutlineWereRenderedBefore) {
    auto& label = Element("Label", {0, 0}, {600, 200}).AddComponent<engine::Text>();
    label.text = "Wg 42";
    label.fontSize = 40;
    Draw();
    const uint64_t fresh = ScreenSum(*renderer);

    // Another renderer, whose font has been set to other sizes and outlines first.
    auto other = engine::SdlRenderer::CreateHeadless({640, 1136});
    label.fontSize = 90;
    label.outline = 4;
    other->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
    label.fontSize = 25;
    label.outline = 0;
    other->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
    label.fontSize = 40;
    other->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
    // The label is now back at size 40 with no outline, as in the first renderer. Any trace of the
    // sizes 90 and 25 or of the outline of 4 would change the sum.
    EXPECT_EQ(ScreenSum(*other), fresh);
}

// Draws the same labels with two renderers, one allowed to keep label pixels as indexed colours
// and one told not to, and demands equal frames pixel by pixel. The saving in memory must never be
// visible.
TEST_F(RenderTest, LabelsKeptAsIndexedColoursDrawExactlyAsTheirWholePixels) {
    struct LabelCase {
        const char* text;
        float fontSize, outline;
        engine::TextAlign align;
        Color color;
        float degrees, scale;
    };
    using engine::TextAlign;
    const Color white{1, 1, 1, 1};
    const LabelCase cases[] = {
        {"Plain white", 40, 0, TextAlign::Center, white, 0, 1},
        {"Tinted 123", 44, 0, TextAlign::Center, {1, 0.3f, 0.2f, 1}, 0, 1},
        {"Faded Wg", 40, 0, TextAlign::Left, {0.2f, 0.8f, 1, 0.45f}, 0, 1},
        {"Outlined", 48, 3, TextAlign::Center, {1, 0.9f, 0.2f, 1}, 0, 1},
        {"Outlined faded", 36, 2, TextAlign::Right, {0.4f, 1, 0.4f, 0.6f}, 0, 1},
        {"Two lines\nof text, left", 30, 0, TextAlign::Left, white, 0, 1},
        {"Two lines\nof text, right", 30, 0, TextAlign::Right, {0.9f, 0.5f, 1, 0.8f}, 0, 1},
        {"Two lines\nin the middle", 30, 0, TextAlign::Center, white, 0, 1},
        {"Popping 3", 60, 0, TextAlign::Center, {1, 1, 0.5f, 1}, 0, 1.37f},
        {"Shrunk label", 40, 0, TextAlign::Center, white, 0, 0.63f},
        {"Popping outline", 40, 2, TextAlign::Center, white, 0, 1.21f},
        // Scaled too little to be rendered again: drawn resized.
        {"A little larger", 40, 2, TextAlign::Center, {1, 0.8f, 0.3f, 1}, 0, 1.015f},
        {"A little smaller", 44, 0, TextAlign::Right, {0.7f, 0.9f, 1, 0.85f}, 0, 0.985f},
        {"Quarter", 40, 0, TextAlign::Center, {0.5f, 1, 1, 0.9f}, 90, 1},
        {"Upside down", 40, 0, TextAlign::Left, white, 180, 1},
        {"Leaning", 40, 0, TextAlign::Center, {1, 0.6f, 0.6f, 0.7f}, 27, 1.1f},
        {"スタート", 44, 0, TextAlign::Center, white, 0, 1},
    };
    // Over pictures and each other, so that blending shows what is under it.
    ImageAt({0, 0}, {640, 1136}, Color{0.1f, 0.3f, 0.5f, 1});
    ImageAt({0, 100}, {300, 600}, Color{0.9f, 0.4f, 0.1f, 0.7f});
    // The rows run down from y 520 in steps of 64 while the elements are 110 high, and the x
    // offset swings between 40 and -40. Neighbours therefore overlap, and the 17th label still
    // fits at y -504.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const LabelCase& c = cases[i];
        auto& label =
            Element(c.text, {i % 2 ? 40.f : -40.f, 520 - 64.f * i}, {500, 110}).AddComponent<engine::Text>();
        label.text = c.text;
        label.fontSize = c.fontSize;
        label.outline = c.outline;
        label.align = c.align;
        label.color = c.color;
        label.transform().SetLocalRotation(c.degrees);
        label.transform().SetLocalScale({c.scale, c.scale, 1});
    }
    // The pixel path is set through a free function and not per renderer, so the one in use is
    // remembered and put back after the loop for the tests that follow.
    const engine::PixelPath before = engine::ActivePixelPath();
    for (engine::PixelPath path : engine::AvailablePixelPaths()) {
        // Every path available on this machine is tried, each with two new renderers, so no cached
        // text or copy made under another path can hide a difference.
        ASSERT_TRUE(engine::UsePixelPath(path));
        const std::string name(engine::PixelPathName(path));
        auto indexed = engine::SdlRenderer::CreateHeadless({640, 1136});
        auto whole = engine::SdlRenderer::CreateHeadless({640, 1136});
        whole->KeepLabelsIndexed(false);
        // The first frames sample the resized labels; once their sizes hold they are drawn from copies.
        for (int frame = 1; frame <= 20; ++frame) {
            indexed->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
            whole->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
            // Only frames 1, 2 and 20 are compared. Those between are drawn just to let the sizes
            // hold long enough for the copies to be made.
            if (frame > 2 && frame < 20) continue;
            for (int y = 0; y < 1136; ++y)
                for (int x = 0; x < 640; ++x)
                    ASSERT_EQ(indexed->PixelAt(x, y), whole->PixelAt(x, y))
                        << name << " frame " << frame << " at " << x << "," << y;
        }
        EXPECT_GT(indexed->stats().copyBytes, 0u) << "resized labels are drawn from their copies";
        // The texts all differ, so there must be one entry for each label, with none missing and
        // none rendered twice.
        EXPECT_EQ(indexed->stats().cachedTexts, std::size(cases));
        // The sizes of pops are kept as rendered, the others indexed.
        EXPECT_LT(indexed->stats().textBytes, whole->stats().textBytes * 3 / 4) << "labels kept indexed";
    }
    engine::UsePixelPath(before);
}

// A 256 x 256 disc with a see-through patch: resizing it shows whether pixels were averaged.
engine::Sprite Disc(const std::string& name) {
    // The tests show it at 120 to 244 pixels, so it is shrunk each time. Its soft rim and
    // half-clear patch bring partial alpha into the resizing.
    engine::Painter p(256, 256);
    p.FillCircle({128, 128}, 120, Color{1, 1, 1, 1});
    p.FillRect({40, 100, 30, 50}, Color{0.2f, 0.6f, 1, 0.5f});
    return p.ToSprite(name);
}

TEST_F(RenderTest, ALargeCopyOfFewColoursIsKeptIndexedAndDrawsTheSamePixels) {
    // Two opaque 600 x 600 pictures shrunk to 560 x 560, under a small square that moves every frame, so
    // that frames are drawn in part as a window's are: a gradient of a few hundred colours, whose copy is
    // kept at two bytes a pixel once drawn in a few frames, and noise, whose copy of over 65536 colours
    // stays whole. Drawn only whole for five seconds, as a match is, the gradient's copy is plain again.
    renderer->skipUnchanged = true;
    // Both cases go through the same steps; only the number of colours decides whether the copy
    // may be packed.
    struct Case {
        const char* what;
        bool fewColours;
    };
    for (const Case c : {Case{"few colours", true}, Case{"noise", false}}) {
        std::vector<uint32_t> pixels(600 * 600);
        // A fixed seed, set anew for each case, makes the noise the same on every run. The
        // unsigned arithmetic wraps, as the generator needs.
        uint32_t seed = 7;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // The gradient has red from 0 to 199 and blue from 0 to 14, at most 3000 pairs.
                // Averaging stays within those ranges, so the shrunk copy also fits a table of
                // 65536 colours. The noise fills all 24 colour bits instead.
                pixels[static_cast<size_t>(y) * 600 + x] =
                    c.fewColours
                        ? 0xFF000000u | static_cast<uint32_t>(y / 3) << 16 | static_cast<uint32_t>(x / 40)
                        : 0xFF000000u | (seed >> 8);
            }
        // The wanted pixels come from the area resampling function itself, called directly. That
        // allows an exact comparison with what the renderer shows, as the picture is opaque and
        // its tint white.
        std::vector<uint32_t> expected(560 * 560);
        engine::ResampleArea(pixels.data(), 600, 600, 600, expected.data(), 560, 560);
        auto& img = ImageAt({0, 0}, {560, 560}, Color{1, 1, 1, 1});  // x 40 to 600, y 288 to 848
        img.sprite = std::make_shared<engine::SpriteImage>("big", 600, 600, pixels);
        auto& mover = ImageAt({0, 500}, {20, 20}, Color{0, 1, 0, 1});  // above the picture
        auto frame = [&](int i) {
            // Consecutive values of i always differ modulo 7, so the square moves in every frame
            // and none is skipped as unchanged. At rows 58 to 77 it keeps clear of the picture,
            // which starts at row 288.
            mover.transform().SetLocalPosition({static_cast<float>(i % 7) * 30, 500, 0});
            Draw();
        };
        const int64_t partsBefore = renderer->stats().partialFrames;
        for (int i = 0; i <= engine::ResizedCopies::kIndexedAfterFrames + 1; ++i) frame(i);
        ASSERT_GT(renderer->stats().partialFrames, partsBefore) << "frames drawn in part";
        // The plain copy takes 560 * 560 * 4 = 1254400 bytes. Packed it is half of that, 627200,
        // plus at most 262144 for a full colour table, which is clearly less.
        const size_t whole = size_t{560} * 560 * 4;
        if (c.fewColours) {
            EXPECT_LE(renderer->stats().copyBytes, whole / 2 + 65536 * 4) << c.what;
        } else {
            EXPECT_EQ(renderer->stats().copyBytes, whole) << c.what;
        }
        // Every pixel of the picture as its resized copy, drawn again whole from what is kept.
        renderer->skipUnchanged = false;
        auto wrongPixels = [&] {
            int wrong = 0;
            for (int y = 0; y < 560; ++y)
                for (int x = 0; x < 560; ++x)
                    wrong += Px(40 + x, 288 + y) != expected[static_cast<size_t>(y) * 560 + x];
            return wrong;
        };
        Draw();
        EXPECT_EQ(wrongPixels(), 0) << c.what;
        for (int i = 0; i < engine::ResizedCopies::kPlainAfterWholeFrames; ++i) Draw();
        // The same size is expected in both cases: the gradient's copy has been unpacked, and the
        // noise never was packed.
        EXPECT_EQ(renderer->stats().copyBytes, whole) << c.what << ": plain again, drawn whole";
        EXPECT_EQ(wrongPixels(), 0) << c.what;
        renderer->skipUnchanged = true;
        engine::Destroy(img.gameObject());
        engine::Destroy(mover.gameObject());
        f.Frames(1);
        // Clears the way for the next case: the objects go, a frame is drawn without them, and the
        // copies are released. The exact size checked for the noise would fail if the gradient's
        // copy were still counted.
        Draw();
        renderer->ReleaseUnused();
    }
}

TEST_F(RenderTest, ResizedCopiesOverTheBudgetAreMadeAgainTheSame) {
    // Two pictures at twelve sizes each, tinted: 24 resized copies of about 200 KB, past the budget.
    std::vector<GameObject*> shown;
    for (int k = 0; k < 2; ++k) {
        engine::Sprite sprite = Disc("disc" + std::to_string(k));
        for (int i = 0; i < 12; ++i) {
            // Sizes run from 200 to 244 in steps of 4, so no two images of one disc can share a
            // copy, while the tints vary to show that they play no part in it.
            const float size = 200 + 4.f * i;
            auto& img = ImageAt({-160.f + 26 * i, -300.f + 300 * k}, {size, size},
                                Color{1, 0.06f * i, 1 - 0.06f * i, 0.9f});
            img.sprite = sprite;
            shown.push_back(&img.gameObject());
        }
    }
    Draw();
    const uint64_t first = ScreenSum(*renderer);
    const size_t allCopies = renderer->stats().copyBytes;
    // The smallest copy is 200 * 200 * 4 = 160000 bytes, so 24 of them take at least 3.84 million.
    EXPECT_GE(allCopies, size_t{24} * 200 * 200 * 4) << "one copy per size, whatever the tint";
    Draw();
    // The budget gives way to what the last frame needed. Dropping such copies would mean making
    // them again in every frame.
    EXPECT_EQ(renderer->stats().copyBytes, allCopies) << "copies drawn in the last frame stay";

    // Hides every other size of both discs, which is a little under half of the bytes. The copies
    // of the hidden ones are then the only ones that may be dropped, and the limit of three
    // quarters leaves a margin.
    for (size_t i = 0; i < shown.size(); i += 2) shown[i]->SetActive(false);
    Draw();
    EXPECT_LT(renderer->stats().copyBytes, allCopies * 3 / 4) << "copies not drawn let go past the budget";

    for (size_t i = 0; i < shown.size(); i += 2) shown[i]->SetActive(true);
    Draw();
    // Compares the picture and not the counters: a copy rebuilt after being dropped must give the
    // very same pixels in the first frame it is needed.
    EXPECT_EQ(ScreenSum(*renderer), first) << "made again at once, the same";

    for (GameObject* o : shown) engine::Destroy(*o);
    f.Frames(1);
    Draw();
    renderer->ReleaseUnused();
    EXPECT_EQ(renderer->stats().copyBytes, 0u);
}

// A copy for a size that lasts one frame is wasted work and memory, so while the size keeps
// changing the picture is drawn straight from its source.
TEST_F(RenderTest, PictureMovingThroughSizesGetsNoCopiesUntilItHoldsStill) {
    auto& img = ImageAt({0, 0}, {120, 120}, Color{1, 1, 1, 1});
    img.sprite = Disc("ring");
    Draw();
    const size_t firstSize = renderer->stats().copyBytes;
    EXPECT_EQ(firstSize, size_t{120} * 120 * 4) << "a picture first shown gets its copy at once";
    for (int i = 1; i <= 30; ++i) {
        img.gameObject().rectTransform()->SetSizeDelta({120.f + 4 * i, 120.f + 4 * i});
        Draw();
        // The size goes from 124 to 240 in these frames. No copy may be added for any of them,
        // though the first one may be kept or let go.
        ASSERT_LE(renderer->stats().copyBytes, firstSize) << "growing, frame " << i;
    }
    const size_t moving = renderer->stats().copyBytes;
    for (int i = 0; i < 20; ++i) Draw();
    // Exactly one copy, 240 * 240 * 4 = 230400 bytes, is added once the size has held for some
    // frames.
    EXPECT_EQ(renderer->stats().copyBytes - moving, size_t{240} * 240 * 4) << "held still: copied";

    // What it then shows is what a renderer seeing it first would draw.
    const uint64_t settled = ScreenSum(*renderer);
    auto fresh = engine::SdlRenderer::CreateHeadless({640, 1136});
    fresh->RenderFrame(f.eng().scenes, f.platform.ScreenSize());
    // The new renderer makes its copy in its first frame, so both sums come from a copy at the
    // final size. The history of growing must leave no mark.
    EXPECT_EQ(ScreenSum(*fresh), settled);
}

// The colour is half clear on purpose: if a large stretch is put together from several pieces, a
// row drawn twice or left out would differ from its neighbours.
TEST_F(RenderTest, PlainColourStretchedOverManyRowsCoversExactlyItsRectangle) {
    // A veil: one colour, 4x4, stretched over a height that is no multiple of anything.
    engine::Painter p(4, 4);
    p.Clear(Color{0.2f, 0.4f, 1, 0.5f});
    auto& veil = ImageAt({0, 0}, {301, 777}, Color{1, 1, 1, 1});
    veil.sprite = p.ToSprite("veil");
    Draw();
    // The true edges lie on half pixels, 169.5 and 179.5. The fill covers columns 170 to 470 and
    // rows 180 to 956, which keeps the full 301 x 777.
    const int left = 320 - 150, top = 568 - 388;  // 301 x 777 around the centre, rounded outwards
    const uint32_t inside = Px(320, 568);
    EXPECT_GT(B(inside), 100);
    for (int y = 0; y < 1136; ++y) {
        const bool in = y >= top && y < top + 777;
        // Each row is compared with one inside pixel or with the corner pixel, so the whole height
        // must have a single colour and a sharp end on both sides.
        ASSERT_EQ(Px(left + 5, y), in ? inside : Px(0, 0)) << "row " << y;
    }
    for (int x = 0; x < 640; ++x) {
        const bool in = x >= left && x < left + 301;
        ASSERT_EQ(Px(x, 300), in ? inside : Px(0, 0)) << "column " << x;
    }
}

TEST_F(RenderTest, TexturesOfPicturesNobodyHoldsAreReleased) {
    engine::Painter p(16, 16);
    p.FillCircle({8, 8}, 8, Color{1, 1, 1, 1});
    auto& img = ImageAt({0, 0}, {16, 16}, Color{1, 1, 1, 1});
    img.sprite = p.ToSprite("dot");
    // A weak pointer lets the test see when the picture dies without keeping it alive itself.
    std::weak_ptr<const engine::SpriteImage> watch = img.sprite;
    Draw();
    EXPECT_EQ(renderer->stats().spriteTextures, 1u);
    renderer->ReleaseUnused();
    EXPECT_EQ(renderer->stats().spriteTextures, 1u) << "still held by the image";
    // Drops the last owner. The texture may go only now, on the next ReleaseUnused, and the
    // picture itself must already be gone.
    img.sprite.reset();
    renderer->ReleaseUnused();
    EXPECT_TRUE(watch.expired()) << "the renderer must not own the picture";
    EXPECT_EQ(renderer->stats().spriteTextures, 0u);
}

// The tint is opaque white in both draws, so only the picture's own alpha decides: the filled
// square has none to blend, while the circle leaves clear corners.
TEST_F(RenderTest, OpaquePicturesAreDrawnWithBlendingOff) {
    engine::Painter solid(32, 32);
    solid.FillRect({0, 0, 32, 32}, Color{0, 0, 1, 1});
    engine::Painter round(32, 32);
    round.FillCircle({16, 16}, 16, Color{0, 0, 1, 1});
    auto& a = ImageAt({-100, 0}, {32, 32}, Color{1, 1, 1, 1});
    a.sprite = solid.ToSprite("solid");
    Draw();
    EXPECT_EQ(renderer->stats().blendedDraws, 0);
    a.sprite = round.ToSprite("round");
    Draw();
    EXPECT_EQ(renderer->stats().blendedDraws, 1);
}

// One Japanese character anywhere in the text selects the Japanese face for all of it. The strings
// are given as UTF-8 bytes, and a sequence that breaks off early counts as no character, so it
// does not change the face.
TEST(TextLayoutTest, JapaneseTextPicksTheJapaneseFace) {
    EXPECT_EQ(engine::FaceForText("READY?"), engine::FontFace::Latin);
    EXPECT_EQ(engine::FaceForText("RED WINS! \xC3\x97"), engine::FontFace::Latin);  // a Latin-1 sign
    EXPECT_EQ(engine::FaceForText("\xE3\x81\x82"), engine::FontFace::Japanese);     // hiragana a
    EXPECT_EQ(engine::FaceForText("GO \xE6\x97\xA5"), engine::FontFace::Japanese);  // a kanji after Latin
    EXPECT_EQ(engine::FaceForText("\xEF\xBC\x81"), engine::FontFace::Japanese);     // full-width "!"
    EXPECT_EQ(engine::FaceForText("\xE3\x81"), engine::FontFace::Latin);  // cut short: not a character
}

// The result is the font size times both scales, brought to one of a few sizes so that an animated
// label does not need a new rendering for each frame: 40 * 1.01 still gives 40.
TEST(TextLayoutTest, ElementScaleSnapsToFewRenderSizes) {
    EXPECT_EQ(engine::TextRenderPixels(40, 1, 1), 40);
    EXPECT_EQ(engine::TextRenderPixels(40, 0.5f, 1), 20);
    EXPECT_EQ(engine::TextRenderPixels(40, 1, 1.01f), 40);
    // A pop from 1.0 to 1.3 passes through at most two sizes besides the plain one.
    std::set<int> sizes;
    for (float s = 1; s <= 1.3f; s += 0.01f) sizes.insert(engine::TextRenderPixels(40, 1, s));
    EXPECT_LE(sizes.size(), 3u);
    // Tiny and huge results are held to the range 4 to 400, which keeps a label from asking for an
    // unusable glyph size or an enormous picture.
    EXPECT_EQ(engine::TextRenderPixels(40, 1, 0.001f), 4);
    EXPECT_EQ(engine::TextRenderPixels(4000, 1, 1), 400);
}

TEST(SdlRendererAssetsTest, MissingFontIsAnErrorNamingTheFile) {
    auto dir = std::filesystem::temp_directory_path() / ("tp_nofonts_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const char* old = std::getenv("TP_ASSETS");
    // Copied before setenv is called, because the pointer from getenv may no longer be valid once
    // the variable changes.
    std::string saved = old ? old : "";
    setenv("TP_ASSETS", dir.c_str(), 1);
    try {
        engine::SdlRenderer::CreateHeadless({64, 64});
        // Reached only if no exception came. It records the failure without leaving the test, so
        // the variable is still restored below.
        ADD_FAILURE() << "expected an AssetError";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("DejaVuSans-Bold.ttf"), std::string::npos) << e.what();
    }
    // A variable that was not set at all is removed again and not set to an empty text, since the
    // two can mean different things to later tests.
    if (old) {
        setenv("TP_ASSETS", saved.c_str(), 1);
    } else {
        unsetenv("TP_ASSETS");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
