// The bookkeeping the frame loop keeps instead of walking every object: activeInHierarchy as a kept
// flag, the list of objects with scripts in scene order, and a background load built ahead of its
// switch. Each is checked against what walking the scene would say.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Script.h"
#include "engine/time/GameTime.h"

namespace {

using engine::GameObject;

// What activeInHierarchy means: the object and every object above it are active.
bool WalkedActive(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

void ExpectKeptFlagsRight(engine::Scene& s, const std::string& step) {
    for (const auto& o : s.objects())
        EXPECT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << o->name << " after " << step;
}

TEST(FrameLoopOrder, ActiveInHierarchyFollowsEveryChange) {
    EngineFixture f;
    f.Load("A", [](engine::Scene&) {});
    engine::Scene& s = f.scene();
    GameObject& root = s.CreateObject("Root");
    GameObject& mid = s.CreateObject("Mid", &root);
    GameObject& leaf = s.CreateObject("Leaf", &mid);
    GameObject& other = s.CreateObject("Other");
    GameObject& under = s.CreateObject("Under", &other);

    struct Step {
        std::string name;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"hiding the root", [&] { root.SetActive(false); }},
        {"a child made under a hidden parent", [&] { s.CreateObject("Born", &leaf); }},
        {"hiding a child of a hidden parent", [&] { mid.SetActive(false); }},
        {"showing the root again", [&] { root.SetActive(true); }},
        {"showing the child", [&] { mid.SetActive(true); }},
        {"hiding the other root", [&] { other.SetActive(false); }},
        {"moving a subtree under a hidden parent", [&] { mid.transform().SetParent(&under.transform()); }},
        {"showing the parent it moved under", [&] { other.SetActive(true); }},
        {"moving it back to the top", [&] { mid.transform().SetParent(nullptr); }},
        {"hiding a leaf, then its parent, then showing the parent",
         [&] {
             leaf.SetActive(false);
             mid.SetActive(false);
             mid.SetActive(true);
         }},
    };
    for (const Step& step : steps) {
        step.apply();
        ExpectKeptFlagsRight(s, step.name);
    }
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(mid.activeInHierarchy());
}

// A callback that hides an object further down sees the new state everywhere, as walking would.
class HidesOnEnable : public engine::Script {
  public:
    GameObject* target = nullptr;
    bool sawTargetActive = true;
    void OnEnable() override {
        if (!target) return;
        sawTargetActive = target->activeInHierarchy();
        target->SetActive(false);
    }
};

TEST(FrameLoopOrder, CallbacksDuringAShowSeeTheKeptFlags) {
    EngineFixture f;
    GameObject* top = nullptr;
    GameObject* below = nullptr;
    HidesOnEnable* script = nullptr;
    f.Load("A", [&](engine::Scene& s) {
        top = &s.CreateObject("Top");
        below = &s.CreateObject("Below", &s.CreateObject("Between", top));
        script = &top->AddComponent<HidesOnEnable>();
    });
    top->SetActive(false);
    script->target = below;
    top->SetActive(true);
    EXPECT_TRUE(script->sawTargetActive) << "the whole subtree is shown before any OnEnable runs";
    EXPECT_FALSE(below->activeInHierarchy());
    ExpectKeptFlagsRight(f.scene(), "a hide inside OnEnable");
}

// Each Update appends its name; some also change the scene as they run.
class Logs : public engine::Script {
  public:
    std::vector<std::string>* log = nullptr;
    std::function<void()> onUpdate;
    void Update() override {
        log->push_back(gameObject().name);
        if (onUpdate) {
            auto once = std::move(onUpdate);
            onUpdate = nullptr;
            once();
        }
    }
};

TEST(FrameLoopOrder, UpdatesRunInSceneOrderWhateverTheyAddOnTheWay) {
    EngineFixture f;
    std::vector<std::string> log;
    std::vector<GameObject*> objs;
    f.Load("A", [&](engine::Scene& s) {
        for (const char* n : {"A", "B", "C", "D"}) objs.push_back(&s.CreateObject(n));
    });
    engine::Scene& s = f.scene();
    const auto logs = [&](GameObject& o) -> Logs& {
        auto& l = o.AddComponent<Logs>();
        l.log = &log;
        return l;
    };
    // Scripts given in another order than the objects were made: still run in scene order.
    logs(*objs[3]);
    logs(*objs[1]);
    f.Frames(1);  // they start
    log.clear();
    f.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "D"}));

    // B gives A (before it) and C (after it) a script during its Update and makes a new object E with
    // one: new scripts start at the next frame, and then run in scene order; C's first Update hides D,
    // which comes after it and is skipped.
    objs[1]->GetComponent<Logs>()->onUpdate = [&] {
        logs(*objs[0]);
        logs(*objs[2]).onUpdate = [&] { objs[3]->SetActive(false); };
        logs(s.CreateObject("E"));
    };
    log.clear();
    f.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "D"})) << "scripts added in a pass start at the next frame";
    log.clear();
    f.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "E"}));

    // A destroyed object leaves the list at the frame's end; the others keep their order.
    engine::Destroy(*objs[0]);
    objs[3]->SetActive(true);
    f.Frames(1);
    log.clear();
    f.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "C", "D", "E"}));
}

// A script without a fixed update of its own, and one with.
class Plain : public engine::Script {};
class Fixed : public engine::Script {
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// The fixed step passes by objects found to have no fixed update; one that gains or switches on a
// script with one must be visited again.
TEST(FrameLoopOrder, FixedUpdatesReachScriptsAddedOrSwitchedOnLater) {
    EngineFixture f;
    GameObject* obj = nullptr;
    f.Load("A", [&](engine::Scene& s) {
        obj = &s.CreateObject("A");
        obj->AddComponent<Plain>();
    });
    Fixed* off = nullptr;
    const auto stepsOver = [&](int frames) {
        for (int i = 0; i < frames; ++i) f.app.RunFrame(engine::GameTime::kFixedStepTicks);
    };
    stepsOver(3);  // the object is found to have none
    Fixed& added = obj->AddComponent<Fixed>();
    off = &obj->AddComponent<Fixed>();
    off->enabled = false;
    stepsOver(3);
    EXPECT_GT(added.steps, 0) << "a script added later gets its fixed updates";
    EXPECT_EQ(off->steps, 0);
    const int before = added.steps;
    off->enabled = true;
    stepsOver(2);
    EXPECT_EQ(off->steps, 2) << "a script switched on later gets its fixed updates";
    EXPECT_EQ(added.steps, before + 2);
}

class WakeCounter : public engine::Script {
  public:
    static inline int awake = 0;
    static inline int destroyed = 0;
    void Awake() override { ++awake; }
    void OnDestroy() override { ++destroyed; }
};

TEST(FrameLoopOrder, BackgroundLoadBuildsAheadAndWakesOnlyAtTheSwitch) {
    EngineFixture f;
    int built = 0;
    f.eng().scenes.Register("Next", [&](engine::Scene& s) {
        ++built;
        s.CreateObject("InNext").AddComponent<WakeCounter>();
    });
    f.Load("First", [](engine::Scene& s) { s.CreateObject("InFirst"); });
    WakeCounter::awake = WakeCounter::destroyed = 0;

    auto op = f.eng().scenes.LoadSceneAsync("Next");
    op->allowSceneActivation = false;
    f.Frames(2);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(built, 1) << "built when the load reached 0.9";
    EXPECT_EQ(WakeCounter::awake, 0) << "nothing of it wakes before the switch";
    EXPECT_EQ(f.eng().scenes.Find("InNext"), nullptr) << "and nothing of it can be found";
    EXPECT_NE(f.eng().scenes.Find("InFirst"), nullptr);

    op->allowSceneActivation = true;
    f.Frames(1);
    EXPECT_EQ(f.scene().name(), "Next");
    EXPECT_EQ(built, 1) << "the switch does not build it again";
    EXPECT_EQ(WakeCounter::awake, 1);
    EXPECT_NE(f.eng().scenes.Find("InNext"), nullptr);

    // A load given up for an immediate switch leaves nothing behind and wakes nothing.
    auto dropped = f.eng().scenes.LoadSceneAsync("Next");
    dropped->allowSceneActivation = false;
    f.Frames(2);
    EXPECT_EQ(built, 2);
    f.eng().scenes.Register("Other", [](engine::Scene& s) { s.CreateObject("InOther"); });
    f.eng().scenes.LoadScene("Other");
    f.Frames(1);
    EXPECT_EQ(f.scene().name(), "Other");
    EXPECT_EQ(WakeCounter::awake, 1) << "the given-up scene never woke";
    EXPECT_EQ(WakeCounter::destroyed, 1) << "only the scene that was shown said goodbye";
    EXPECT_FALSE(dropped->isDone);
    EXPECT_EQ(f.eng().scenes.history(), (std::vector<std::string>{"First", "Next", "Other"}));
}

}  // namespace
