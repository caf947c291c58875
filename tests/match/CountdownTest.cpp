/*
 * Checks the countdown between the tutorial and open play, using a probe game that records the
 * calls it receives. The dialog's backdrop keeps taps from the pads for 2.5 s after the tutorial
 * ends; the numbers stay up until 3.5 s, when the whole dialog goes. Times are measured from the
 * tutorial's end in unscaled time, with about a frame and a half of tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeGame.h"
#include "engine/scene/TimelineAnimation.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace {

using match_test::ConfirmAll;
using match_test::Dialog;
using match_test::Pad;

double SinceTutorialEnd(harness::Harness& h) {
    return h.eng().time.unscaledTime() - MatchStats::Get().tutorialEndSeconds.value_or(0);
}

TEST(Countdown, PressesInTheFirstTwoAndAHalfSecondsReachNothingAndLaterOnesDo) {
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, 2);
    ConfirmAll(h);
    ASSERT_EQ(probe.Calls, (std::vector<std::string>{"TutorialEnd"}));
    // Each tap is handled in the frame after it is given, two frames a tap; the last one here lands
    // before 2.5 s.
    while (SinceTutorialEnd(h) + 2.0 / 30 < 2.5) {
        h.Tap(Pad(h, 1), 1);
        h.Tap(Pad(h, 6), 2);
    }
    EXPECT_TRUE(probe.Taps().empty());
    ASSERT_TRUE(h.RunUntil([&] { return !Dialog(h).BackObj->activeSelf(); }, 1));
    EXPECT_NEAR(SinceTutorialEnd(h), 2.5, 1.5 / 30);
    // The countdown is still up for another second, but the pads answer.
    EXPECT_TRUE(Dialog(h).countAnimObj[0]->activeInHierarchy());
    // Matching the whole list shows that the new tap arrived and that none of the blocked ones was
    // kept and delivered late.
    h.Tap(Pad(h, 6), 2);
    EXPECT_EQ(probe.Taps(), (std::vector<std::string>{"down6", "up6"}));
    ASSERT_TRUE(h.RunUntil([&] { return !Dialog(h).gameObject().activeSelf(); }, 1.2));
    EXPECT_NEAR(SinceTutorialEnd(h), 3.5, 1.5 / 30);
    EXPECT_FALSE(Dialog(h).countAnimObj[0]->activeSelf());
    EXPECT_FALSE(Dialog(h).countAnimObj[1]->activeSelf());
}

TEST(Countdown, EachStepSoundsOnceThoughBothAnimationsRaiseEveryEvent) {
    harness::Harness h;
    OpenProbeMatch(h, 2);
    ConfirmAll(h);
    // Cleared after the confirmations, so the list below holds the countdown's sounds alone: eight
    // events from two animations, but four sounds.
    h.ClearSounds();
    h.RunSeconds(match_test::kCountdownSeconds);
    const std::vector<std::string> steps{"Count3", "Count2", "Count1", "CountStart"};
    for (engine::GameObject* anim : Dialog(h).countAnimObj)
        EXPECT_EQ(anim->GetComponent<engine::TimelineAnimation>()->RaisedEvents(), steps) << anim->name;
    EXPECT_EQ(h.SoundsStarted(),
              (std::vector<std::string>{"SE_COUNT", "SE_COUNT", "SE_COUNT", "SE_COUNT_START"}));
}

TEST(Countdown, FacesBothSides) {
    harness::Harness h;
    OpenProbeMatch(h, 2);
    ConfirmAll(h);
    auto& d = Dialog(h);
    engine::Vec2 red = h.ScreenPos(*d.countAnimObj[0]), blue = h.ScreenPos(*d.countAnimObj[1]);
    // Screen y grows downwards, so the larger value is the lower one.
    EXPECT_GT(red.y, blue.y) << "Red's countdown lies on Red's (lower) half";
    EXPECT_NEAR(d.countAnimObj[0]->transform().rotation(), 0, 0.01);
    // A half turn may be reported as 180 or -180, so only its size is compared.
    EXPECT_NEAR(std::fabs(d.countAnimObj[1]->transform().rotation()), 180, 0.01);
}

}  // namespace
