/*
 * Checks a one-second animation with one value track and three timed events: when events are
 * raised, how the track is sampled, and what pausing and hiding do. The fixture builds the scene
 * and records the sampled value and the frame of each event, and the tests then step frames and
 * compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/TimelineAnimation.h"
#include "support/Harness.h"

namespace {

struct Timeline : ::testing::Test {
    harness::Harness h;
    engine::GameObject* obj = nullptr;
    engine::TimelineAnimation* anim = nullptr;
    std::vector<std::pair<std::string, int64_t>> raised;  // event and the frame it came in
    // Lies outside the track's 0 to 10, so a value of 0 proves the track was sampled.
    float value = -1;

    void SetUp() override {
        h.eng().scenes.Register("Timeline", [this](engine::Scene& s) {
            obj = &s.CreateObject("Anim");
            anim = &obj->AddComponent<engine::TimelineAnimation>();
            anim->duration = 1;
            anim->AddTrack({{0.2f, 0}, {0.6f, 10}}, [this](float v) { value = v; });
            // The names come from the time times ten: at0, at5 and at10.
            for (float t : {0.f, 0.5f, 1.f})
                anim->AddEvent(t, "at" + std::to_string(static_cast<int>(t * 10)), [this, t] {
                    raised.push_back(
                        {"at" + std::to_string(static_cast<int>(t * 10)), h.eng().time.frameCount()});
                });
        });
        h.OpenScene("Timeline");
    }
};

TEST_F(Timeline, RaisesEachEventOnceInTheFrameItsTimeIsReached) {
    const int64_t start = h.eng().time.frameCount();
    h.RunSeconds(2);
    // At 30 frames a second, 0.5 s is the 15th frame of play and 1 s the 30th.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0].second, start + 1);
    EXPECT_EQ(raised[1].second, start + 15);
    EXPECT_EQ(raised[2].second, start + 30);
    EXPECT_FALSE(anim->Playing());
}

TEST_F(Timeline, SamplesTracksBetweenKeysAndHoldsTheEnds) {
    EXPECT_FLOAT_EQ(value, 0) << "before the first key the first value holds";
    h.RunFrames(12);  // 0.4 s: half way between the keys
    EXPECT_NEAR(value, 5, 1e-4);
    // Frame 32 is past both the last key and the one-second duration.
    h.RunFrames(20);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(Timeline, StandsStillAtTimeScaleZeroAndStartsOverWhenShownAgain) {
    h.RunFrames(3);
    h.eng().time.timeScale = 0;
    // Sixty frames would be two seconds of play, yet only the event at 0 from the first three
    // frames is there.
    h.RunFrames(60);
    EXPECT_EQ(raised.size(), 1u);
    h.eng().time.timeScale = 1;
    obj->SetActive(false);
    obj->SetActive(true);
    raised.clear();
    h.RunSeconds(1.1);
    EXPECT_EQ(raised.size(), 3u);
    // The event at 0 was raised in both runs but is listed once, so showing the object again also
    // clears this list.
    EXPECT_EQ(anim->RaisedEvents(), (std::vector<std::string>{"at0", "at5", "at10"}));
}

}  // namespace
