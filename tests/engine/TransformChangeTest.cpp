// A transform keeps its world matrix and stamps its changes; both must follow every edit anywhere above
// it, including the layout of the rectangles its place is anchored in.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Affine;
using engine::GameObject;

// Uses == with no tolerance, so both matrices must come from the same arithmetic on the same
// inputs. A rounding difference in the last place already fails, and so does a NaN.
bool SameBits(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Root > Panel (a rectangle) > Item (a rectangle anchored in it) > Leaf.
struct Chain {
    // Borrowed pointers: the objects belong to the scene and are used only while the test's
    // fixture lives.
    GameObject *root, *panel, *item, *leaf;
};

// Called twice in one scene to get twins. The names then occur twice, so the tests reach the
// objects through the returned pointers and not by name.
Chain MakeChain(engine::Scene& s) {
    Chain c{};
    c.root = &s.CreateObject("Root");
    c.root->transform().SetLocalPosition({5, -7, 0});
    c.panel = &s.CreateObject("Panel", c.root);
    c.panel->AddComponent<engine::RectTransform>().SetSizeDelta({300, 120});
    c.panel->transform().SetLocalRotation(10);
    c.item = &s.CreateObject("Item", c.panel);
    auto& rect = c.item->AddComponent<engine::RectTransform>();
    // Ties the item to the panel's lower right corner. Resizing the panel from 300 x 120 to 500 x
    // 80 therefore moves the item and its leaf, though neither was edited itself.
    rect.SetAnchors({1, 0}, {1, 0});
    c.item->transform().SetLocalPosition({-20, 15, 0});
    c.leaf = &s.CreateObject("Leaf", c.item);
    c.leaf->transform().SetLocalPosition({3, 4, 0});
    c.leaf->transform().SetLocalScale({2, 2, 1});
    return c;
}

TEST(TransformChange, TheKeptWorldMatrixAndTheStampsFollowEveryEditAbove) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> edit;
    };
    const Case cases[] = {
        {"root moved",
         [](Chain& c) {
             c.root->transform().SetLocalPosition({50, 0, 0});
         }},
        {"panel turned", [](Chain& c) { c.panel->transform().SetLocalRotation(-25); }},
        {"panel scaled",
         [](Chain& c) {
             c.panel->transform().SetLocalScale({0.5f, 3, 1});
         }},
        {"panel resized",
         [](Chain& c) {
             c.panel->rectTransform()->SetSizeDelta({500, 80});
         }},
        {"panel pivot",
         [](Chain& c) {
             // With this pivot the 300 x 120 rectangle runs right and down from the panel's
             // position, so the item's anchor corner comes to lie at (300, -120).
             c.panel->rectTransform()->SetPivot({0, 1});
         }},
        {"item anchors",
         [](Chain& c) {
             c.item->rectTransform()->SetAnchors({0, 1}, {0, 1});
         }},
        {"item re-parented", [](Chain& c) { c.item->transform().SetParent(&c.root->transform(), false); }},
        {"leaf moved",
         [](Chain& c) {
             c.leaf->transform().SetLocalPosition({-9, 1, 0});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new engine for each case, so that an edit starts from the same layout and not from
        // what an earlier case left.
        EngineFixture f;
        Chain kept{}, fresh{};
        f.Load("Chain", [&](engine::Scene& s) {
            kept = MakeChain(s);
            fresh = MakeChain(s);
        });
        // This read fills the caches down the chain. Without it the edit would have nothing stale
        // to leave behind, and the comparison with the twin would pass even if no edit dropped a
        // kept matrix.
        const Affine before = kept.leaf->transform().WorldMatrix();  // kept from here on
        // Taken after both chains are built, so their own setup lies at or before this tick and
        // only the edit can come after it.
        const uint64_t tick = engine::Transform::Now();
        k.edit(kept);
        k.edit(fresh);
        // Asked before the matrix is read again: the stamp must tell of an edit far above without
        // a recompute of the leaf to help it.
        EXPECT_TRUE(kept.leaf->transform().ChangedSince(tick));
        const Affine now = kept.leaf->transform().WorldMatrix();
        // Guards the case itself. An edit that left the leaf in place would let a stale matrix
        // match the twin's.
        EXPECT_FALSE(SameBits(now, before)) << "the edit moves the leaf";
        // The twin never worked its matrix out before the edit: the kept one must have the same bits.
        EXPECT_TRUE(SameBits(now, fresh.leaf->transform().WorldMatrix()));
    }
}

// A root rectangle (a canvas's) > Panel (stretched over it) > Item (anchored at the panel's corner) >
// Leaf: each local matrix, each anchor and each rectangle's size is kept, and each depends on the
// layout above it.
struct Layout {
    GameObject *root, *panel, *item, *leaf;
    // From the top down, in a fixed order: the comparison below pairs the twins' objects by index.
    std::vector<GameObject*> all() const { return {root, panel, item, leaf}; }
};

Layout MakeLayout(engine::Scene& s) {
    Layout c{};
    c.root = &s.CreateObject("Root");
    auto& rootRect = c.root->AddComponent<engine::RectTransform>();
    rootRect.SetCanvasRoot(true);
    rootRect.SetRootSize({640, 1136});
    c.root->transform().SetLocalPosition({320, 568, 0});
    c.panel = &s.CreateObject("Panel", c.root);
    auto& panel = c.panel->AddComponent<engine::RectTransform>();
    // The anchors lie apart, so the panel's size depends on the root: 0.8 x 640 - 40 = 472 wide
    // and 0.4 x 1136 + 10 = 464.4 high. A change of the root's size thus reaches the item anchored
    // at the panel's corner, and the leaf below it.
    panel.SetAnchors({0.1f, 0.2f}, {0.9f, 0.6f});
    panel.SetSizeDelta({-40, 10});
    panel.SetPivot({0.25f, 0.75f});
    c.item = &s.CreateObject("Item", c.panel);
    auto& item = c.item->AddComponent<engine::RectTransform>();
    item.SetAnchors({1, 0}, {1, 0});
    item.SetSizeDelta({60, 30});
    c.item->transform().SetLocalPosition({-20, 15, 0});
    c.item->transform().SetLocalRotation(30);
    c.leaf = &s.CreateObject("Leaf", c.item);
    c.leaf->transform().SetLocalPosition({3, 4, 0});
    return c;
}

// Everything kept, read (the caches fill): each object's world matrix and rectangle.
std::vector<float> ReadAll(const Layout& c) {
    std::vector<float> out;
    for (GameObject* o : c.all()) {
        const Affine m = o->transform().WorldMatrix();
        out.insert(out.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty});
        // The leaf starts without a rectangle, which gives 4 x 6 + 3 x 4 = 36 numbers. Once it is
        // given one there are 40, and the lists differ by length alone.
        if (engine::RectTransform* r = o->rectTransform()) {
            const engine::Rect lr = r->LocalRect();
            out.insert(out.end(), {lr.x, lr.y, lr.width, lr.height});
        }
    }
    return out;
}

TEST(TransformChange, KeptLocalMatricesAnchorsAndSizesFollowEveryLayoutEdit) {
    struct Case {
        const char* what;
        std::function<void(Layout&)> edit;
    };
    const Case cases[] = {
        {"root size",
         [](Layout& c) {
             // The panel follows to 0.8 x 800 - 40 = 600 by 0.4 x 600 + 10 = 250, although nothing
             // on the panel was written.
             c.root->rectTransform()->SetRootSize({800, 600});
         }},
        {"root no longer the canvas's", [](Layout& c) { c.root->rectTransform()->SetCanvasRoot(false); }},
        {"panel anchors",
         [](Layout& c) {
             // The maximum stays at {0.9, 0.6}, so the panel shrinks to 0.6 x 640 - 40 = 344 wide
             // and grows to 0.6 x 1136 + 10 = 691.6 high.
             c.panel->rectTransform()->SetAnchorMin({0.3f, 0});
         }},
        {"panel size",
         [](Layout& c) {
             c.panel->rectTransform()->SetSizeDelta({12, -30});
         }},
        {"panel pivot",
         [](Layout& c) {
             c.panel->rectTransform()->SetPivot({1, 0});
         }},
        {"item pivot",
         [](Layout& c) {
             c.item->rectTransform()->SetPivot({0, 0});
         }},
        {"item moved",
         [](Layout& c) {
             c.item->transform().SetLocalPosition({7, -3, 0});
         }},
        {"item turned", [](Layout& c) { c.item->transform().SetLocalRotation(-45); }},
        {"item scaled",
         [](Layout& c) {
             c.item->transform().SetLocalScale({2, 0.5f, 1});
         }},
        {"leaf given a rectangle",
         [](Layout& c) {
             // The leaf's matrix was kept while it was a plain object. Adding the component must
             // drop it, since the place now counts from an anchor in the item.
             c.leaf->AddComponent<engine::RectTransform>().SetAnchors({0, 1}, {0, 1});
         }},
        {"leaf moved to the panel",
         [](Layout& c) { c.leaf->transform().SetParent(&c.panel->transform(), false); }},
        {"item moved to the root",
         [](Layout& c) { c.item->transform().SetParent(&c.root->transform(), false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EngineFixture f;
        Layout kept{}, fresh{};
        f.Load("Layout", [&](engine::Scene& s) {
            kept = MakeLayout(s);
            fresh = MakeLayout(s);
        });
        const std::vector<float> before = ReadAll(kept);
        k.edit(kept);
        k.edit(fresh);
        // Asks the twin and not the kept layout: the twin has no old values, so this judges only
        // the edit. Stale caches are left for the loop below to find, before anything else has
        // read them.
        EXPECT_NE(ReadAll(fresh), before) << "the edit changes a place or a rectangle";
        // The twin never worked anything out before the edit: what is kept must have the same bits.
        for (size_t i = 0; i < kept.all().size(); ++i) {
            GameObject &a = *kept.all()[i], &b = *fresh.all()[i];
            SCOPED_TRACE(a.name);
            // The local matrix is compared as well as the world matrix, so a failure points to the
            // object whose own place is stale and not just to those hanging below it.
            EXPECT_TRUE(SameBits(a.transform().LocalMatrix(), b.transform().LocalMatrix()));
            EXPECT_TRUE(SameBits(a.transform().WorldMatrix(), b.transform().WorldMatrix()));
            // Stops the test on a mismatch, because the lines below look at a's rectangle only and
            // then use both.
            ASSERT_EQ(a.rectTransform() != nullptr, b.rectTransform() != nullptr);
            if (!a.rectTransform()) continue;
            const engine::Rect ra = a.rectTransform()->LocalRect(), rb = b.rectTransform()->LocalRect();
            EXPECT_TRUE(ra.x == rb.x && ra.y == rb.y && ra.width == rb.width && ra.height == rb.height)
                << ra.x << " " << ra.y << " " << ra.width << " " << ra.height << " against " << rb.x << " "
                << rb.y << " " << rb.width << " " << rb.height;
        }
    }
}

TEST(TransformChange, WritingWhatIsThereIsNoChange) {
    EngineFixture f;
    Chain c{};
    f.Load("Chain", [&](engine::Scene& s) { c = MakeChain(s); });
    const uint64_t tick = engine::Transform::Now();
    engine::Transform& panel = c.panel->transform();
    // The getters must hand back exactly the stored numbers, or writing them again would count as
    // a change.
    panel.SetLocalPosition(panel.localPosition());
    panel.SetLocalRotation(panel.localRotation());
    panel.SetLocalScale(panel.localScale());
    c.panel->rectTransform()->SetSizeDelta(c.panel->rectTransform()->sizeDelta());
    // One question to the leaf covers all four writes, since a change of the panel would be a
    // change of the leaf too.
    EXPECT_FALSE(c.leaf->transform().ChangedSince(tick));
    // -0 and 0 place an object alike but are different numbers: the matrices' bits may differ.
    panel.SetLocalPosition({-0.f, panel.localPosition().y, 0});
    EXPECT_TRUE(c.leaf->transform().ChangedSince(tick));
    EXPECT_LE(c.root->transform().changedAt(), tick) << "a child's change is not its parent's";
}

}  // namespace
