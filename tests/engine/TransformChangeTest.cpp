// A transform keeps its world matrix and stamps its changes; both must follow every edit anywhere above
// it, including the layout of the rectangles its place is anchored in.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Affine;
using engine::GameObject;

bool SameBits(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Root > Panel (a rectangle) > Item (a rectangle anchored in it) > Leaf.
struct Chain {
    GameObject *root, *panel, *item, *leaf;
};

Chain MakeChain(engine::Scene& s) {
    Chain c{};
    c.root = &s.CreateObject("Root");
    c.root->transform().SetLocalPosition({5, -7, 0});
    c.panel = &s.CreateObject("Panel", c.root);
    c.panel->AddComponent<engine::RectTransform>().SetSizeDelta({300, 120});
    c.panel->transform().SetLocalRotation(10);
    c.item = &s.CreateObject("Item", c.panel);
    auto& rect = c.item->AddComponent<engine::RectTransform>();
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
        EngineFixture f;
        Chain kept{}, fresh{};
        f.Load("Chain", [&](engine::Scene& s) {
            kept = MakeChain(s);
            fresh = MakeChain(s);
        });
        const Affine before = kept.leaf->transform().WorldMatrix();  // kept from here on
        const uint64_t tick = engine::Transform::Now();
        k.edit(kept);
        k.edit(fresh);
        EXPECT_TRUE(kept.leaf->transform().ChangedSince(tick));
        const Affine now = kept.leaf->transform().WorldMatrix();
        EXPECT_FALSE(SameBits(now, before)) << "the edit moves the leaf";
        // The twin never worked its matrix out before the edit: the kept one must have the same bits.
        EXPECT_TRUE(SameBits(now, fresh.leaf->transform().WorldMatrix()));
    }
}

TEST(TransformChange, WritingWhatIsThereIsNoChange) {
    EngineFixture f;
    Chain c{};
    f.Load("Chain", [&](engine::Scene& s) { c = MakeChain(s); });
    const uint64_t tick = engine::Transform::Now();
    engine::Transform& panel = c.panel->transform();
    panel.SetLocalPosition(panel.localPosition());
    panel.SetLocalRotation(panel.localRotation());
    panel.SetLocalScale(panel.localScale());
    c.panel->rectTransform()->SetSizeDelta(c.panel->rectTransform()->sizeDelta());
    EXPECT_FALSE(c.leaf->transform().ChangedSince(tick));
    // -0 and 0 place an object alike but are different numbers: the matrices' bits may differ.
    panel.SetLocalPosition({-0.f, panel.localPosition().y, 0});
    EXPECT_TRUE(c.leaf->transform().ChangedSince(tick));
    EXPECT_LE(c.root->transform().changedAt(), tick) << "a child's change is not its parent's";
}

}  // namespace
