/*
 * Checks who may turn a car, and when: the player's held pad, the launch lock and the computer's
 * presses. A press first sets MoveFlg, and only after MoveCt has run down from 0.1 s does the
 * car's TapFlg follow and turn it clockwise; a release clears both flags and refills the wait.
 * Without a hold the car turns counter-clockwise, so the sign of TurnOver tells which state it is
 * in. Frames last 1/30 s, and the limits are counted in them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "RaceTestKit.h"

namespace {

using race_test::Car;
using race_test::OpenRace;

// Degrees the car turned over `frames` frames, counter-clockwise positive.
float TurnOver(harness::Harness& h, RacePlayerScript& car, int frames) {
    const float before = car.Rb->rotation();
    h.RunFrames(frames);
    return car.Rb->rotation() - before;
}

TEST(RaceSteering, APressTakesHoldOnlyAfterTheHoldDelayAndEndsAtRelease) {
    harness::Harness h;
    RaceBattleScript& game = OpenRace(h, 2);
    match_test::ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    RacePlayerScript& car = Car(game, 1);
    engine::GameObject& pad = match_test::Pad(h, 1);
    EXPECT_GT(TurnOver(h, car, 2), 0) << "left alone it turns counter-clockwise";

    // Released after two frames (1/15 s): nothing changes.
    h.Press(7, pad);
    h.RunFrames(2);
    EXPECT_TRUE(game.MoveFlg[0]);
    EXPECT_FALSE(car.TapFlg);
    h.Release(7, pad);
    h.RunFrames(1);
    EXPECT_FALSE(game.MoveFlg[0]);
    EXPECT_FLOAT_EQ(game.MoveCt[0], 0.1f);
    // Runs past the third frame, when the press would have taken hold had it not been dropped.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(car.TapFlg);
        EXPECT_GT(TurnOver(h, car, 1), 0);
    }

    // Held: clockwise from the frame the press has lasted 0.1 s, until the release.
    h.Press(7, pad);
    int frames = 0;
    while (!car.TapFlg && frames < 10) {
        h.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "0.1 s is three frames";
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(car.TapFlg);
        EXPECT_LT(TurnOver(h, car, 1), 0);
    }
    h.Release(7, pad);
    h.RunFrames(1);
    EXPECT_FALSE(car.TapFlg);
    EXPECT_FLOAT_EQ(game.MoveCt[0], 0.1f);
    EXPECT_GT(TurnOver(h, car, 2), 0);
}

// Pads are held from the start, so the test shows that the launch lock, and not a lack of input,
// keeps the cars in place.
TEST(RaceLaunch, NoCarMovesForTwoAndAHalfSecondsEvenWithHeldPads) {
    harness::Harness h;
    RaceBattleScript& game = OpenRace(h, 6);
    match_test::ConfirmAll(h);
    for (int pnum = 1; pnum <= 6; ++pnum) h.Press(10 + pnum, match_test::Pad(h, pnum));
    std::array<engine::Vec2, 6> start{};
    for (int pnum = 1; pnum <= 6; ++pnum)
        start[static_cast<size_t>(pnum - 1)] = Car(game, pnum).Rb->position();
    // The tutorial ended two frames ago (the last confirmation's press and release); the cars stand
    // for every frame up to 2.5 s after it, 74 frames, and drive off in the 75th.
    for (int frame = 2; frame <= 74; ++frame) {
        // The count starts at 2 to match the time since the tutorial ended, so a failure message
        // names the true frame.
        h.RunFrames(1);
        for (int pnum = 1; pnum <= 6; ++pnum) {
            RacePlayerScript& car = Car(game, pnum);
            ASSERT_EQ(car.Rb->position(), start[static_cast<size_t>(pnum - 1)]) << "frame " << frame;
            ASSERT_FLOAT_EQ(car.Rb->rotation(), 0) << "frame " << frame;
        }
    }
    // Runs to frame 80, which gives the cars six frames of driving to cover the distance checked
    // below.
    h.RunFrames(6);
    for (int pnum = 1; pnum <= 6; ++pnum) {
        RacePlayerScript& car = Car(game, pnum);
        EXPECT_FALSE(car.FixLockFlg);
        EXPECT_GT((car.Rb->position() - start[static_cast<size_t>(pnum - 1)]).Length(), 0.05f)
            << "car " << pnum;
    }
}

TEST(RaceComputer, FirstPressesAtFiveSecondsThenReleases) {
    harness::Harness h;
    RaceBattleScript& game = OpenRace(h, 1);
    match_test::ConfirmAll(h);
    RacePlayerScript& b1 = Car(game, 6);
    double t = 0;
    // All calls share `t`, so each returns the time since the first call and differences give the
    // length of a phase. The 20 s limit is shared too; when it is reached, the checks on the
    // returned time fail.
    auto runUntil = [&](auto pred) {
        while (!pred() && t < 20) {
            h.RunFrames(1);
            t += 1.0 / 30;
        }
        return t;
    };
    const double pressed = runUntil([&] { return game.MoveFlg[5]; });
    EXPECT_NEAR(pressed, 5, 0.04);
    EXPECT_FALSE(b1.TapFlg) << "its press waits out the hold delay too";
    const double steering = runUntil([&] { return b1.TapFlg; });
    EXPECT_NEAR(steering - pressed, 0.1, 0.04);
    const double released = runUntil([&] { return !b1.TapFlg; });
    // The computer holds for 0.5 to 2 s; 0.04 s is a little more than one frame.
    EXPECT_GE(released - pressed, 0.5 - 0.04);
    EXPECT_LE(released - pressed, 2.0 + 0.04);
    EXPECT_FALSE(game.MoveFlg[5]) << "that action was a release";
    EXPECT_FLOAT_EQ(game.MoveCt[5], 0.1f);
}

}  // namespace
