#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ProbeGame.h"
#include "engine/ui/RectTransform.h"
#include "match/MatchSceneBuilder.h"
#include "match/MatchTestKit.h"
#include "match/controller/PlayerTapScript.h"

namespace {

using match_test::ConfirmAll;
using match_test::Controller;
using match_test::Pad;

// Gets a probe match past its tutorial and countdown, so nothing covers the pads.
ProbeGame& OpenPlaying(harness::Harness& h, int players) {
    ProbeGame& probe = OpenProbeMatch(h, players);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    probe.Calls.clear();
    return probe;
}

std::set<int> ShownPads(harness::Harness& h) {
    std::set<int> out;
    for (int p = 1; p <= 6; ++p)
        if (Pad(h, p).activeInHierarchy()) out.insert(p);
    return out;
}

struct SeatCase {
    int players;
    std::set<int> seats;
};

class PadsPerPlayerCount : public ::testing::TestWithParam<SeatCase> {};

TEST_P(PadsPerPlayerCount, ShowOnlyTheSeatsInPlayAndDeliverTheirNumbers) {
    const SeatCase& c = GetParam();
    harness::Harness h;
    ProbeGame& probe = OpenProbeMatch(h, c.players);
    EXPECT_EQ(ShownPads(h), c.seats);
    std::set<int> buttons;
    for (int p = 1; p <= 6; ++p)
        if (match_test::Tutorial(h).PlayerObj[static_cast<size_t>(p - 1)]->activeInHierarchy())
            buttons.insert(p);
    EXPECT_EQ(buttons, c.seats) << "the confirm buttons are exactly the pads";

    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    probe.Calls.clear();
    // Every seat's place is touched, in play or not; only the pads shown answer, with their own number.
    std::vector<std::string> expected;
    for (int p = 1; p <= 6; ++p) {
        h.Tap(Pad(h, p), 40 + p);
        if (c.seats.count(p)) {
            expected.push_back("down" + std::to_string(p));
            expected.push_back("up" + std::to_string(p));
        }
    }
    EXPECT_EQ(probe.Taps(), expected);

    // The desktop keys act as fingers on the same pads.
    probe.Calls.clear();
    for (int p = 1; p <= 6; ++p) {
        h.platform().KeyDown(kPadKeys[static_cast<size_t>(p - 1)]);
        h.RunFrames(1);
        h.platform().KeyUp(kPadKeys[static_cast<size_t>(p - 1)]);
        h.RunFrames(1);
    }
    EXPECT_EQ(probe.Taps(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PadsPerPlayerCount,
                         ::testing::Values(SeatCase{1, {1}}, SeatCase{2, {1, 6}}, SeatCase{3, {1, 2, 6}},
                                           SeatCase{4, {1, 2, 5, 6}}, SeatCase{5, {1, 2, 3, 5, 6}},
                                           SeatCase{6, {1, 2, 3, 4, 5, 6}}),
                         [](const auto& p) { return "Players" + std::to_string(p.param.players); });

TEST(Pads, SeatsLieAlongTheirTeamsEdgesAndBluesFaceBlue) {
    harness::Harness h;
    OpenProbeMatch(h, 6);
    for (int p = 1; p <= 6; ++p) {
        engine::GameObject& pad = Pad(h, p);
        engine::Vec2 at = h.ScreenPos(pad);
        const bool blue = p > 3;
        // Red along the bottom edge, Blue along the top (screen y grows downward).
        EXPECT_EQ(at.y > 1136 / 2, !blue) << "player " << p;
        EXPECT_NEAR(std::fabs(pad.transform().rotation()), blue ? 180.f : 0.f, 0.01f) << "player " << p;
        engine::Vec2 size = pad.rectTransform()->Size();
        EXPECT_GE(size.x, 180);
        EXPECT_GE(size.y, 150);
    }
    // Each side reads 1 2 3 (Red) or 4 5 6 (Blue) from its own left.
    EXPECT_LT(h.ScreenPos(Pad(h, 1)).x, h.ScreenPos(Pad(h, 3)).x);
    EXPECT_GT(h.ScreenPos(Pad(h, 4)).x, h.ScreenPos(Pad(h, 6)).x);
}

TEST(Pads, HeldLookLastsFromPressToRelease) {
    harness::Harness h;
    OpenPlaying(h, 2);
    engine::GameObject& pad = Pad(h, 1);
    auto& tap = *pad.GetComponent<PlayerTapScript>();
    h.Press(7, pad);
    h.RunFrames(1);
    EXPECT_EQ(tap.BottonImage->material, tap.ButtonMaterial);
    EXPECT_TRUE(tap.ButtonMaterial);
    EXPECT_FLOAT_EQ(pad.transform().localScale().x, PlayerTapScript::kHeldScale);
    h.Release(7, pad);
    h.RunFrames(1);
    EXPECT_FALSE(tap.BottonImage->material);
    EXPECT_FLOAT_EQ(pad.transform().localScale().x, 1.f);
}

struct EdgeCase {
    const char* name;
    int pad;
    engine::Vec2 offset;  // screen pixels from the pad's centre
    bool onPad;           // inside the pad as it rests (200 x 160; held, it is drawn at 192 x 153.6)
};

class PadEdges : public ::testing::TestWithParam<EdgeCase> {};

// A held pad is drawn a little smaller, but takes touches where it rests: a second finger near its edge
// presses it as a first finger there would.
TEST_P(PadEdges, ASecondFingerTakesTheHeldPadWhereALoneFingerWould) {
    const EdgeCase& c = GetParam();
    harness::Harness h;
    ProbeGame& probe = OpenPlaying(h, 6);
    engine::GameObject& pad = Pad(h, c.pad);
    const engine::Vec2 centre = h.ScreenPos(pad);
    const engine::Vec2 at{centre.x + c.offset.x, centre.y + c.offset.y};
    const std::string down = "down" + std::to_string(c.pad), up = "up" + std::to_string(c.pad);

    h.Press(1, at);
    h.RunFrames(1);
    h.Release(1, at);
    h.RunFrames(1);
    const std::vector<std::string> alone =
        c.onPad ? std::vector<std::string>{down, up} : std::vector<std::string>{};
    EXPECT_EQ(probe.Taps(), alone) << "a lone finger";

    probe.Calls.clear();
    h.Press(2, centre);
    h.RunFrames(1);
    ASSERT_FLOAT_EQ(pad.transform().localScale().x, PlayerTapScript::kHeldScale);
    h.Press(3, at);
    h.RunFrames(1);
    const std::vector<std::string> second =
        c.onPad ? std::vector<std::string>{down, down} : std::vector<std::string>{down};
    EXPECT_EQ(probe.Taps(), second) << "a second finger while the pad is held";
    h.Release(3, at);
    h.Release(2, centre);
    h.RunFrames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PadEdges,
    ::testing::Values(EdgeCase{"Pad2Right", 2, {97, 0}, true}, EdgeCase{"Pad2Left", 2, {-97, 0}, true},
                      EdgeCase{"Pad2Below", 2, {0, 78}, true}, EdgeCase{"Pad2Above", 2, {0, -78}, true},
                      EdgeCase{"Pad2Corner", 2, {97, -78}, true}, EdgeCase{"Pad5Right", 5, {97, 0}, true},
                      EdgeCase{"Pad5Corner", 5, {-96.5f, 77.5f}, true},
                      EdgeCase{"Pad2GapOutside", 2, {103, 0}, false},
                      EdgeCase{"Pad5BelowOutside", 5, {0, 82}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The tap effects shown on a pad (those whose time is up are hidden, to be shown again by a later press).
int EffectCount(engine::GameObject& pad) {
    int n = 0;
    for (auto* c : pad.transform().children())
        if (c->gameObject().name.find("(Clone)") != std::string::npos && !c->gameObject().IsDestroyed() &&
            c->gameObject().activeSelf())
            ++n;
    return n;
}

TEST(Pads, EveryPressThrowsTwoEffectsThatLastOneAndAHalfSecondsOfGameTime) {
    harness::Harness h;
    ProbeGame& probe = OpenPlaying(h, 2);
    engine::GameObject& pad = Pad(h, 1);
    match_test::TapPad(h, 1);
    match_test::TapPad(h, 1);
    EXPECT_EQ(EffectCount(pad), 4) << "fast presses overlap their effects";
    // Paused, game time stands still and so do the effects.
    probe.Pause(true);
    h.RunSeconds(3);
    EXPECT_EQ(EffectCount(pad), 4);
    h.Tap(*match_test::Dialog(h).StartBtnObj);
    h.RunSeconds(1.5 - 6.0 / 30 - 0.1);
    EXPECT_EQ(EffectCount(pad), 4);
    h.RunSeconds(0.2);
    EXPECT_EQ(EffectCount(pad), 2) << "the first press's pair has gone";
    h.RunSeconds(0.1);
    EXPECT_EQ(EffectCount(pad), 0);
}

TEST(Pads, APadShowsTheEffectsOfItsLatestSixteenPressesAtMost) {
    harness::Harness h;
    OpenPlaying(h, 2);
    engine::GameObject& pad = Pad(h, 1);
    // `n` fingers come down on the pad in one frame and go up in the next.
    int64_t finger = 1000;
    auto crowd = [&](size_t n) {
        const int64_t first = finger;
        for (size_t i = 0; i < n; ++i) h.Press(finger++, pad);
        h.RunFrames(1);
        for (int64_t f = first; f < finger; ++f) h.Release(f, pad);
        h.RunFrames(1);
    };
    const size_t most = PlayerTapScript::kMostPressesShown;
    crowd(most);
    EXPECT_EQ(EffectCount(pad), static_cast<int>(2 * most)) << "up to the most, every press shows";
    const size_t objects = h.scene().LiveObjectCount();
    crowd(30);
    EXPECT_EQ(EffectCount(pad), static_cast<int>(2 * most)) << "a crowd's presses: the latest only";
    EXPECT_EQ(h.scene().LiveObjectCount(), objects) << "the oldest presses' objects shown again";
    h.RunSeconds(1.6);
    EXPECT_EQ(EffectCount(pad), 0);
}

// The shown effects of a pad, in drawing order, with their scale and alpha.
struct EffectLook {
    const engine::GameObject* object;
    float scale;
    float alpha;
    bool operator==(const EffectLook&) const = default;
};
std::vector<EffectLook> ShownEffects(engine::GameObject& pad) {
    std::vector<EffectLook> out;
    for (auto* c : pad.transform().children()) {
        engine::GameObject& o = c->gameObject();
        if (o.name.find("(Clone)") == std::string::npos || o.IsDestroyed() || !o.activeSelf()) continue;
        out.push_back({&o, o.transform().localScale().x, o.GetComponent<engine::Image>()->color.a});
    }
    return out;
}

// Once a press's effects are over, a later press shows the same two objects again rather than making
// new ones, on top of the pad's other children and going through the same looks frame by frame.
TEST(Pads, ALaterPressShowsTheEndedEffectsAgainAsNew) {
    harness::Harness h;
    OpenPlaying(h, 2);
    engine::GameObject& pad = Pad(h, 1);
    auto pressAndWatch = [&] {
        std::vector<std::vector<EffectLook>> frames;
        h.Press(7, pad);
        for (int i = 0; i < 16; ++i) {
            h.RunFrames(1);
            if (i == 0) h.Release(7, pad);
            frames.push_back(ShownEffects(pad));
        }
        return frames;
    };
    const auto first = pressAndWatch();
    ASSERT_EQ(first.front().size(), 2u);
    h.RunSeconds(1.5);
    ASSERT_TRUE(ShownEffects(pad).empty());
    const size_t objects = h.scene().LiveObjectCount();

    const auto again = pressAndWatch();
    EXPECT_EQ(again, first) << "the same objects, looking the same frame by frame";
    EXPECT_EQ(h.scene().LiveObjectCount(), objects) << "no new objects";
    EXPECT_EQ(&pad.transform().children().back()->gameObject(), again.front().back().object)
        << "drawn over the pad's number";

    // Two presses in a row while one pair is free: one pair is shown again, the other made.
    h.RunSeconds(1.5);
    match_test::TapPad(h, 1);
    match_test::TapPad(h, 1);
    EXPECT_EQ(EffectCount(pad), 4);
    EXPECT_EQ(h.scene().LiveObjectCount(), objects + 2);
}

TEST(Pads, AShakeSwingsThePadAndLeavesItWhereItWas) {
    harness::Harness h;
    OpenPlaying(h, 6);
    engine::GameObject& pad = Pad(h, 5);
    const engine::Vec3 rest = pad.transform().localPosition();
    Controller(h).ControllerYurasu(5);
    float highest = rest.y, lowest = rest.y;
    // Six steps of 0.04 s, each waiting for the first frame at or after its time: two frames apiece.
    for (int i = 0; i < 14; ++i) {
        h.RunFrames(1);
        highest = std::max(highest, pad.transform().localPosition().y);
        lowest = std::min(lowest, pad.transform().localPosition().y);
        EXPECT_FLOAT_EQ(pad.transform().localPosition().x, rest.x);
    }
    EXPECT_GT(highest, rest.y + 10);
    EXPECT_LT(lowest, rest.y - 10);
    EXPECT_EQ(pad.transform().localPosition(), rest);
    EXPECT_EQ(Pad(h, 4).transform().localPosition().y, rest.y) << "only the pad asked for shakes";
}

TEST(Pads, APressHeldAcrossTheEndOfTheMatchStillReportsItsRelease) {
    harness::Harness h;
    ProbeGame& probe = OpenPlaying(h, 2);
    h.Press(7, Pad(h, 6));
    h.RunFrames(1);
    probe.GameOver(BlueTeam);
    h.RunFrames(2);
    h.Release(7, Pad(h, 6));
    h.RunFrames(1);
    EXPECT_EQ(probe.Taps(), (std::vector<std::string>{"down6", "up6"}));
}

}  // namespace
