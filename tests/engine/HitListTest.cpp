// The hit lists that a press searches are kept from press to press; whatever happens to the scene in
// between, a press must find exactly what a walk over every element of every canvas finds: the topmost
// drawn element that takes touches, canvases by priority, groups that let touches through stopping
// them. This test scrambles a scene of a few hundred elements with the changes games and menus make,
// some in the same frame, and after each one compares the two at many points of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Starts at the object itself and climbs, so a plain label inside a button finds the button's
// handler. A disabled handler is passed over and the search goes on upwards. Null if there is
// none, or if o is null.
engine::PointerHandler* HandlerAbove(GameObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<engine::PointerHandler*>(c.get()); h && h->enabled) return h;
    return nullptr;
}

// Every element of every canvas, walked afresh, in the order a press must try them.
engine::EventSystem::Hit WalkEverything(engine::SceneManager& scenes, Vec2 screen, Vec2 screenSize) {
    std::vector<engine::Canvas*> canvases = engine::CanvasesInDrawOrder(scenes);
    // Reversed because the canvas drawn last is on top; the sort must be stable to keep that order
    // among equal priorities. If Build()'s canvases are drawn as DrawnBelowButFirst, Low, Middle,
    // SameOrder, they are tried as DrawnBelowButFirst (40), SameOrder (10), Middle (10), Low (0).
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->raycastPriority > b->raycastPriority;
    });
    for (engine::Canvas* c : canvases) {
        // The point is the same for the whole canvas, so it is brought into canvas space once and
        // into each element's space further down.
        const Vec2 p = c->CanvasToScreen(screenSize.x, screenSize.y).Inverse().Apply(screen);
        std::vector<engine::CanvasElement> elems;
        engine::CollectCanvasElements(*c, elems);
        // From the last drawn to the first, so the first element that contains the point is the
        // topmost and ends the search.
        for (auto it = elems.rbegin(); it != elems.rend(); ++it) {
            // An element skipped here does not stop the press; the point falls through to whatever
            // lies beneath.
            if (!it->hittable || !it->graphic->raycastTarget) continue;
            engine::RectTransform* rt = it->graphic->gameObject().rectTransform();
            if (!rt) continue;
            // Taking the point into the element's own space lets a rotated element be tested
            // against a plain upright rectangle.
            const Vec2 local = it->graphic->transform().RestWorldMatrix().Inverse().Apply(p);
            if (rt->LocalRect().Contains(local))
                return {it->graphic, HandlerAbove(&it->graphic->gameObject())};
        }
    }
    return {};
}

struct HitListTest : ::testing::Test {
    EngineFixture f;
    // The fixed seed makes a failing step come back on the next run. Each draw moves the generator
    // on, so adding or removing one anywhere changes all the steps after it.
    std::mt19937 rng{20261225};
    // Plain pointers that may outlive their objects; the change of canvas order or priority drops
    // the dead ones before it uses any.
    std::vector<GameObject*> canvases;
    int made = 0;

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool Chance(float p) { return Real(0, 1) < p; }

    // Live objects, canvas roots included.
    std::vector<GameObject*> Live() {
        std::vector<GameObject*> out;
        // Objects destroyed but not yet freed are still in the scene's list, so they are left out
        // here.
        for (engine::Scene* s : {&f.eng().scenes.persistent(), &f.scene()})
            for (auto& o : s->objects())
                if (!o->IsDestroyed()) out.push_back(o.get());
        return out;
    }
    GameObject& Any() {
        // At least one object must be live, or the range given to Int would be 0 to -1.
        std::vector<GameObject*> live = Live();
        return *live[static_cast<size_t>(Int(0, static_cast<int>(live.size()) - 1))];
    }
    // An object counts as below itself, which the reparent change relies on to refuse moving an
    // object under itself.
    static bool Below(const GameObject& o, const GameObject& top) {
        for (const GameObject* p = &o; p; p = p->parent())
            if (p == &top) return true;
        return false;
    }

    GameObject& MakeCanvas(const std::string& name, int order, int priority) {
        GameObject& c = f.scene().CreateObject(name);
        c.AddComponent<engine::RectTransform>();
        auto& canvas = c.AddComponent<engine::Canvas>();
        canvas.sortingOrder = order;
        canvas.raycastPriority = priority;
        canvases.push_back(&c);
        return c;
    }
    // An element of a random kind: touch-taking image, image that takes none, label, group, several
    // graphics on one object, a handler or none.
    GameObject& MakeElement(GameObject& parent) {
        GameObject& o = f.scene().CreateObject("E" + std::to_string(made++), &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta({Real(20, 400), Real(20, 400)});
        if (Chance(0.1f)) rt.Stretch();
        o.transform().SetLocalPosition({Real(-300, 300), Real(-500, 500), 0});
        // Half of the rotated elements are turned exactly upside down, the others tilted by up to
        // 40 degrees.
        if (Chance(0.15f)) o.transform().SetLocalRotation(Chance(0.5f) ? 180.f : Real(-40, 40));
        switch (Int(0, 5)) {
            case 0:
                o.AddComponent<engine::Image>();
                break;
            case 1:
                o.AddComponent<engine::Image>().raycastTarget = false;
                break;
            case 2:
                o.AddComponent<engine::Text>().text = "x";
                break;
            case 3:
                o.AddComponent<engine::CanvasGroup>().blocksRaycasts = Chance(0.5f);
                break;
            case 4:
                // The two flags are drawn separately, so a press may belong to the upper graphic,
                // the lower one or neither.
                o.AddComponent<engine::Image>().raycastTarget = Chance(0.5f);
                o.AddComponent<engine::Text>().raycastTarget = Chance(0.5f);
                break;
            // One element in six gets no graphic and no group and serves only as a parent for
            // others.
            default:
                break;
        }
        if (Chance(0.4f)) o.AddComponent<engine::PointerEvents>();
        return o;
    }

    void Build() {
        // MakeCanvas adds to f.scene(), so the scene being built must already be the active one
        // while this runs.
        f.Load("S", [this](engine::Scene&) {
            MakeCanvas("Low", 0, 0);
            MakeCanvas("Middle", 10, 10);
            MakeCanvas("SameOrder", 10, 10);  // ties: the one drawn last is on top
            MakeCanvas("DrawnBelowButFirst", -5, 40);
        });
        for (int i = 0; i < 240; ++i) {
            // Read afresh each time so that elements just made can become parents too, which gives
            // a tree of uneven depth.
            std::vector<GameObject*> live = Live();
            MakeElement(*live[static_cast<size_t>(Int(0, static_cast<int>(live.size()) - 1))]);
        }
    }

    std::vector<Vec2> Points() {
        std::vector<Vec2> out;
        // Six columns from x = 53 to 588 and ten rows from y = 57 to 1074, all within the 640 by
        // 1136 screen.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 6; ++x)
                out.push_back({53.f + 107.f * static_cast<float>(x), 57.f + 113.f * y});
        // Just inside and just outside the edges of some elements.
        for (int i = 0; i < 24; ++i) {
            GameObject& o = Any();
            // An object without a rectangle or a canvas has no place on the screen, so fewer than
            // 24 edge points may be added.
            if (!o.rectTransform() || !engine::RootCanvasOf(o)) continue;
            const engine::Rect r = o.rectTransform()->LocalRect();
            // A factor on the width: for an element 200 wide the point lies 0.2 inside or outside
            // its far edge, at half its height.
            const float side = Chance(0.5f) ? 0.999f : 1.001f;
            if (auto p = engine::ScreenPointOf(o, {r.x + r.width * side, r.y + r.height * 0.5f},
                                               f.platform.ScreenSize()))
                out.push_back(*p);
        }
        return out;
    }

    int found = 0, missed = 0;  // points where the walk finds an element, and where it finds none

    // Inside the corners and at the centre of an element and of a few of those below it: where a change
    // to it shows, if anywhere.
    void PointsOf(GameObject& o, std::vector<Vec2>& out, int& budget) {
        // The budget counts objects visited, not points, and is shared by the whole recursion.
        // Starting from 8 it allows at most 40 points, and objects without a rectangle use it up
        // too.
        if (budget-- <= 0) return;
        if (o.rectTransform() && engine::RootCanvasOf(o)) {
            const engine::Rect r = o.rectTransform()->LocalRect();
            for (Vec2 k : {Vec2{0.5f, 0.5f}, Vec2{0.05f, 0.05f}, Vec2{0.95f, 0.05f}, Vec2{0.05f, 0.95f},
                           Vec2{0.95f, 0.95f}})
                if (auto p = engine::ScreenPointOf(o, {r.x + r.width * k.x, r.y + r.height * k.y},
                                                   f.platform.ScreenSize()))
                    out.push_back(*p);
        }
        // Goes on even if the object itself gave no points, since its children may.
        for (engine::Transform* c : o.transform().children()) PointsOf(c->gameObject(), out, budget);
    }

    void ExpectSameHits(GameObject* changed, const std::string& step) {
        const Vec2 screen = f.platform.ScreenSize();
        std::vector<Vec2> points = Points();
        int budget = 8;
        if (changed) PointsOf(*changed, points, budget);
        for (Vec2 p : points) {
            const engine::EventSystem::Hit want = WalkEverything(f.eng().scenes, p, screen);
            ++(want.graphic ? found : missed);
            const engine::EventSystem::Hit got = f.eng().events.HitTest(f.eng().scenes, p, screen);
            ASSERT_EQ(got.graphic, want.graphic)
                << step << " at " << p.x << "," << p.y << ": found "
                << (got.graphic ? got.graphic->gameObject().name : "nothing") << ", every element says "
                << (want.graphic ? want.graphic->gameObject().name : "nothing");
            ASSERT_EQ(got.handler, want.handler) << step;
        }
    }
};

struct Change {
    const char* name;
    // A null result means that no single object stands for the change, so only the general points
    // are compared.
    std::function<GameObject*(HitListTest&)> apply;  // the object changed, if one was
};

engine::Graphic* SomeGraphic(HitListTest& t) {
    // Not every object has a graphic. After twenty misses the change does nothing, and OwnerOf
    // passes the null on.
    for (int tries = 0; tries < 20; ++tries)
        if (auto* g = t.Any().GetComponent<engine::Graphic>()) return g;
    return nullptr;
}

GameObject* OwnerOf(engine::Component* c) { return c ? &c->gameObject() : nullptr; }

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes{
        {"show or hide",
         [](HitListTest& t) {
             GameObject& o = t.Any();
             // Flips the object's own flag; under a hidden parent this may change nothing on the
             // screen, which must compare equal too.
             o.SetActive(!o.activeSelf());
             return &o;
         }},
        {"move",
         [](HitListTest& t) {
             GameObject& o = t.Any();
             o.transform().SetLocalPosition({t.Real(-300, 300), t.Real(-500, 500), 0});
             return &o;
         }},
        {"scale as a look",
         [](HitListTest& t) {
             GameObject& o = t.Any();
             o.transform().SetLocalScale({0.9f, 0.9f, 1});
             // Half the time the rest scale is set to 1 while the local scale stays at 0.9, so
             // that the two differ.
             if (t.Chance(0.5f)) o.transform().SetRestScale({1, 1, 1});
             return &o;
         }},
        {"reparent",
         [](HitListTest& t) {
             GameObject& o = t.Any();
             GameObject& to = t.Any();
             // Moving an object under itself or one of its descendants would close a loop in the
             // tree, so such a pair is left as it is.
             if (!HitListTest::Below(to, o)) o.transform().SetParent(&to.transform(), t.Chance(0.5f));
             return &o;
         }},
        {"to the root",
         [](HitListTest& t) {
             GameObject& o = t.Any();
             o.transform().SetParent(nullptr);
             return &o;
         }},
        {"last sibling",
         [](HitListTest& t) {
             // The first of its parent's children, so that it goes over as many as it can.
             GameObject& o = t.Any();
             GameObject* p = o.parent();
             GameObject& first = p && !p->transform().children().empty()
                                     ? p->transform().children().front()->gameObject()
                                     : o;
             first.transform().SetAsLastSibling();
             return &first;
         }},
        {"destroy",
         [](HitListTest& t) {
             GameObject& o = t.Any();
             // Canvas roots are spared nine times in ten, as losing one takes all its elements
             // along. The object is returned even when destroyed: it can still be read until the
             // frame ends.
             if (std::find(t.canvases.begin(), t.canvases.end(), &o) == t.canvases.end() || t.Chance(0.1f))
                 o.scene().Destroy(o);  // gone for touches at once, freed at the end of the frame
             return &o;
         }},
        {"new element", [](HitListTest& t) { return &t.MakeElement(t.Any()); }},
        {"graphic on or off",
         [](HitListTest& t) {
             engine::Graphic* g = SomeGraphic(t);
             if (g) g->enabled = !g->enabled;
             return OwnerOf(g);
         }},
        {"takes touches or not",
         [](HitListTest& t) {
             engine::Graphic* g = SomeGraphic(t);
             if (g) g->raycastTarget = !g->raycastTarget;
             return OwnerOf(g);
         }},
        {"group lets touches through or not",
         [](HitListTest& t) {
             auto* g = t.Any().GetComponent<engine::CanvasGroup>();
             if (g && t.Chance(0.5f))
                 g->blocksRaycasts = !g->blocksRaycasts;
             else if (g)
                 g->enabled = !g->enabled;
             return OwnerOf(g);
         }},
        {"group added",
         [](HitListTest& t) {
             GameObject& o = t.Any();
             // Adds a group only where there is none, so this change does not pile several onto
             // one object.
             if (!o.canvasGroup()) o.AddComponent<engine::CanvasGroup>().blocksRaycasts = t.Chance(0.3f);
             return &o;
         }},
        {"canvas order or priority",
         [](HitListTest& t) -> GameObject* {
             const std::vector<GameObject*> live = t.Live();
             // Compares addresses only and so may run over pointers to freed objects; it has to
             // come before a canvas is picked and used.
             std::erase_if(t.canvases, [&](GameObject* c) {
                 return std::find(live.begin(), live.end(), c) == live.end();
             });
             if (t.canvases.empty()) return nullptr;
             GameObject* c =
                 t.canvases[static_cast<size_t>(t.Int(0, static_cast<int>(t.canvases.size()) - 1))];
             auto* canvas = c->GetComponent<engine::Canvas>();
             // The chances are 40% for the order, 36% (0.6 of the remaining 60%) for the priority
             // and 24% for switching the canvas on or off.
             if (t.Chance(0.4f))
                 canvas->sortingOrder = t.Int(-5, 15);
             else if (t.Chance(0.6f))
                 canvas->raycastPriority = t.Int(-5, 45);
             else
                 canvas->enabled = !canvas->enabled;
             return nullptr;
         }},
        {"handler on or off",
         [](HitListTest& t) {
             auto* h = t.Any().GetComponent<engine::PointerHandler>();
             if (h) h->enabled = !h->enabled;
             return OwnerOf(h);
         }},
        {"new canvas",
         [](HitListTest& t) {
             GameObject& c = t.MakeCanvas("Canvas" + std::to_string(t.made++), t.Int(-5, 15), t.Int(-5, 45));
             // The elements go straight under the new canvas, so it has something to hit from its
             // first comparison.
             for (int i = 0; i < 5; ++i) t.MakeElement(c);
             return &c;
         }},
        {"end of frame",
         [](HitListTest& t) -> GameObject* {
             // Frees what was destroyed. As one of sixteen changes it comes up about every
             // sixteenth step, so many changes pile up within one frame.
             t.f.Frames(1);
             return nullptr;
         }},
    };
    return changes;
}

TEST_F(HitListTest, APressFindsWhatAWalkOfEveryElementFinds) {
    Build();
    // Compared once before any change, so a difference in the scene as built is not blamed on the
    // first step.
    ExpectSameHits(nullptr, "as built");
    for (int step = 0; step < 300; ++step) {
        const Change& c = Changes()[static_cast<size_t>(Int(0, static_cast<int>(Changes().size()) - 1))];
        GameObject* changed = c.apply(*this);
        ExpectSameHits(changed, "step " + std::to_string(step) + " (" + c.name + ")");
        // A failed ASSERT leaves only ExpectSameHits, so the test has to stop itself here;
        // otherwise later steps would bury the first difference.
        if (HasFatalFailure()) return;
    }
    // The scene stayed busy enough to tell the two apart: many points land on elements, many do not.
    EXPECT_GT(found, 5000);
    // Two empty answers also compare equal, so both outcomes need a floor. With 301 comparisons of
    // at least 60 points each, over 18,000 points are tried.
    EXPECT_GT(missed, 2000);
}

}  // namespace
