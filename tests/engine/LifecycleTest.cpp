/*
 * Checks the order of script hooks by having a script write each hook call into one log and
 * comparing that log with the exact list expected. The log outlives a test, so both tests that use
 * it clear it before building a scene, and again between steps so that a comparison covers only
 * what happened since. The timed destroy counts live objects instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Script.h"

namespace {

std::vector<std::string> g_log;

class Recorder : public engine::Script {
  public:
    std::string tag;
    int wired = 0;  // set by the builder after AddComponent, before Awake
    // The value of wired goes into the entry: A.Awake7 shows the builder's assignment came first,
    // whereas a 0 would mean Awake ran inside AddComponent.
    void Awake() override { g_log.push_back(tag + ".Awake" + std::to_string(wired)); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_log.push_back(tag + ".FixedUpdate"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

TEST(Lifecycle, BuilderWiresFieldsBeforeAwakeAndHooksRunInOrder) {
    g_log.clear();
    EngineFixture f;
    f.Load("S", [](engine::Scene& s) {
        auto& r = s.CreateObject("A").AddComponent<Recorder>();
        r.tag = "A";
        r.wired = 7;
    });
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake7", "A.OnEnable"}));
    g_log.clear();
    f.Frames(1);  // 1/30 s holds one fixed step of 0.02 s
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update"}));
    g_log.clear();
    engine::Destroy(f.scene().Find("A"));
    f.Frames(1);
    // Destroyed objects no longer update; they say goodbye at the end of the frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(f.scene().LiveObjectCount(), 0u);
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstShownAndChildrenFollowParent) {
    g_log.clear();
    EngineFixture f;
    engine::GameObject* parent = nullptr;
    f.Load("S", [&](engine::Scene& s) {
        parent = &s.CreateObject("P");
        auto& child = s.CreateObject("C", parent);
        child.AddComponent<Recorder>().tag = "C";
        parent->SetActive(false);
    });
    EXPECT_TRUE(g_log.empty());
    f.Frames(2);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.Awake0", "C.OnEnable"}));
    g_log.clear();
    parent->SetActive(false);
    // No frame ran while it was shown, so Start is missing from the list too.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable"}));
}

TEST(Lifecycle, TimedDestroyHappensAfterItsGameTime) {
    EngineFixture f;
    engine::GameObject* fx = nullptr;
    f.Load("S", [&](engine::Scene& s) { fx = &s.CreateObject("Fx"); });
    engine::Destroy(*fx, 0.5f);
    // At 1/30 s a frame, 14 frames make 0.467 s and the object still stands. The 15th reaches 0.5
    // s, so the timer must be due at equality, not one frame later.
    f.Frames(14);
    EXPECT_EQ(f.scene().LiveObjectCount(), 1u);
    f.Frames(1);
    EXPECT_EQ(f.scene().LiveObjectCount(), 0u);
}

}  // namespace
