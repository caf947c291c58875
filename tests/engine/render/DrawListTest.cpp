// What a frame's canvases show is gathered as the walk reaches each element: the items come in the
// walk's drawing order, faded by the groups above them, placed by their world matrices, and without
// what is hidden, switched off or too faint to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Scenes are built in a fixture, gathered into a DrawList, and the resulting items or sprites are
// compared with what the scene should show. The canvas test finds each expected item's graphic
// through its own walk of the canvas, then checks kind, alpha, matrix and rectangle against it.
// The sprite test gathers into one list again and again while objects come and go. Matrices are
// compared member by member with no tolerance.
bool SameBits(const engine::Affine& x, const engine::Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

TEST(DrawList, CanvasItemsFollowTheWalkWithTheirGroupsFadesAndPlaces) {
    EngineFixture f;
    // Set by the callback given to Load and dereferenced after it, so the callback must have run
    // by the time Load returns.
    engine::Canvas* canvas = nullptr;
    f.Load("S", [&](engine::Scene& s) {
        GameObject& root = s.CreateObject("Canvas");
        root.AddComponent<engine::RectTransform>();
        canvas = &root.AddComponent<engine::Canvas>();
        auto ui = [&](const std::string& name, GameObject* parent, Vec2 at) -> GameObject& {
            GameObject& o = s.CreateObject(name, parent);
            o.AddComponent<engine::RectTransform>().SetSizeDelta({40, 30});
            o.transform().SetLocalPosition({at.x, at.y, 0});
            return o;
        };
        auto image = [](GameObject& o, float alpha) -> engine::Image& {
            auto& img = o.AddComponent<engine::Image>();
            img.color.a = alpha;
            return img;
        };
        GameObject& group = ui("Group", &root, {10, 20});
        group.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
        // The turn makes the children's world matrices differ from their local ones, so an item
        // placed without its parent's matrix fails the comparison below.
        group.transform().SetLocalRotation(90);
        image(ui("A", &group, {5, 0}), 1);
        GameObject& hidden = ui("Hidden", &group, {0, 0});
        image(ui("UnderHidden", &hidden, {0, 0}), 1);
        // UnderHidden's own switch is left on; it drops out only through its inactive parent.
        hidden.SetActive(false);
        GameObject& both = ui("Both", &group, {-30, 7});
        image(both, 0.8f);
        // One object with two graphics gives two items, image first: the image fades to 0.8 * 0.5
        // = 0.4, the text to 0.5.
        both.AddComponent<engine::Text>().text = "HI";
        image(ui("Off", &group, {0, 0}), 1).enabled = false;
        // With the group's fade this comes to 0.0005, far below one step of an eight-bit alpha
        // (1/255, about 0.004).
        image(ui("Faint", &group, {0, 0}), 0.001f);
        GameObject& inner = ui("Inner", &group, {3, 3});
        inner.transform().SetLocalScale({2, 2, 1});
        // Nested groups multiply: C gets 0.5 * 0.5 = 0.25.
        inner.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
        image(ui("C", &inner, {1, 2}), 1);
        // A child of the root, outside Group, so it keeps alpha 1 and comes after everything
        // inside Group.
        image(ui("Last", &root, {-100, 0}), 1);
    });
    const Vec2 screen{640, 1136};
    engine::DrawList list;
    list.Gather(f.eng().scenes, screen);

    struct Expected {
        const char* object;
        bool isText;
        float alpha;
    };
    const Expected expected[] = {
        {"A", false, 0.5f},  {"Both", false, 0.4f}, {"Both", true, 0.5f},
        {"C", false, 0.25f}, {"Last", false, 1},
    };
    // The walk the gather follows, to find each element's object.
    std::vector<engine::CanvasElement> walk;
    engine::CollectCanvasElements(*canvas, walk);
    // The loop below indexes the items by the expected count, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(list.canvasItemCount(), std::size(expected));
    // This must use the size given to Gather, or the matrices would not match.
    const engine::Affine toScreen = canvas->CanvasToScreen(screen.x, screen.y);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        const engine::CanvasItem& item = list.canvasItems()[i];
        SCOPED_TRACE(std::string(e.object) + (e.isText ? " (text)" : ""));
        const engine::Graphic* g = nullptr;
        // Name and kind are matched together because Both appears twice under one name.
        for (const engine::CanvasElement& el : walk)
            if (el.graphic->gameObject().name == e.object &&
                (dynamic_cast<const engine::Text*>(el.graphic) != nullptr) == e.isText)
                g = el.graphic;
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(item.isText, e.isText);
        EXPECT_FLOAT_EQ(item.color.a, e.alpha);
        // The world matrix applies first, then the canvas's. Exact equality holds only if the
        // gather multiplies the same matrices in the same order.
        EXPECT_TRUE(SameBits(item.toScreen, toScreen * g->gameObject().transform().WorldMatrix()));
        const engine::Rect r = g->gameObject().rectTransform()->LocalRect();
        EXPECT_TRUE(item.local == r);
    }
}

// Drawing walks the scenes for the world's sprites only while some object carries one: each that
// gets one, however late, is gathered, and the walk stops when the last goes.
TEST(DrawList, WorldSpritesAreGatheredFromWheneverAnObjectCarriesOne) {
    EngineFixture f;
    // The camera is there throughout, so a zero count below cannot be put down to a missing one.
    f.Load("S", [&](engine::Scene& s) { s.CreateObject("Camera").AddComponent<engine::Camera>(); });
    const Vec2 screen{640, 1136};
    engine::DrawList list;
    // The list is reused, so each Gather has to replace the earlier sprites: adding to them would
    // break the counts.
    auto gathered = [&] {
        list.Gather(f.eng().scenes, screen);
        return list.worldSprites().size();
    };
    EXPECT_EQ(gathered(), 0u);
    GameObject& ball = f.scene().CreateObject("Ball");
    EXPECT_EQ(gathered(), 0u);
    ball.AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(gathered(), 1u);
    // Being Ball's child, it goes when Ball is destroyed, which brings the count from two to zero.
    GameObject& later = f.scene().CreateObject("Later", &ball);
    auto& first = later.AddComponent<engine::SpriteRenderer>();
    // Ball's sprite was made first, so only the lower order can bring this one to index 0, where
    // its width of 5 identifies it.
    first.sortingOrder = -1;
    first.size = {5, 5};
    ASSERT_EQ(gathered(), 2u);
    EXPECT_EQ(list.worldSprites()[0].size.x, 5.f) << "drawn first by its order";
    engine::Destroy(ball);
    // A frame runs before the count, so the test does not require Destroy to take effect at once.
    f.Frames(1);
    EXPECT_EQ(gathered(), 0u);
    f.scene().CreateObject("Again").AddComponent<engine::SpriteRenderer>().size = {3, 4};
    ASSERT_EQ(gathered(), 1u);
    EXPECT_EQ(list.worldSprites()[0].size.y, 4.f);
}

}  // namespace
