// Gamepads in a match, through SDL's virtual controllers: which seat each one takes, its face buttons on
// the seat's confirm button and pad, its start button on the pause button, controllers plugged in and
// pulled out during play.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ProbeGame.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/VirtualGamepad.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchTestKit.h"

namespace {

using engine::ControllerButton;
using match_test::ConfirmAll;
using match_test::FindAny;
using match_test::Tutorial;

// Controllers plugged into the harness: what SDL reports about them reaches the game each frame as a
// window's platform would deliver it.
struct Gamepads {
    engine::GamepadInput input;
    std::vector<std::unique_ptr<engine::VirtualGamepad>> plugged;

    bool Attach(harness::Harness& h) {
        h.app().frameStartHooks.push_back([this, &h] {
            std::vector<engine::InputEvent> events;
            input.Poll(events);
            for (const auto& e : events) h.platform().Inject(e);
        });
        return input.Available();
    }
    // Plugs one more controller in and lets a frame pass so the game sees it.
    engine::VirtualGamepad& Plug(harness::Harness& h) {
        plugged.push_back(std::make_unique<engine::VirtualGamepad>("Pad " + std::to_string(plugged.size())));
        EXPECT_TRUE(plugged.back()->Connected());
        h.RunFrames(1);
        return *plugged.back();
    }
    void Unplug(harness::Harness& h, size_t i) {
        plugged[i].reset();
        h.RunFrames(1);
    }
};

void PressFace(harness::Harness& h, engine::VirtualGamepad& pad, ControllerButton b = ControllerButton::A) {
    pad.Press(b);
    h.RunFrames(1);
    pad.Release(b);
    h.RunFrames(1);
}

#define ATTACH_OR_SKIP(pads, h) \
    if (!(pads).Attach(h)) GTEST_SKIP() << "SDL's game controller part does not start here"

struct SeatCase {
    int players;
    std::vector<int> seats;  // the seat of the first, second, ... controller; fewer seats than controllers
};

class GamepadSeatsPerPlayerCount : public ::testing::TestWithParam<SeatCase> {};

TEST_P(GamepadSeatsPerPlayerCount, ControllersTakeTheSeatsInPlayInOrder) {
    const SeatCase& c = GetParam();
    Gamepads pads;
    harness::Harness h;
    ATTACH_OR_SKIP(pads, h);
    for (int i = 0; i < 6; ++i) pads.Plug(h);  // before the match: all six already connected
    ProbeGame& probe = OpenProbeMatch(h, c.players);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    probe.Calls.clear();

    std::vector<std::string> expected;
    for (size_t i = 0; i < 6; ++i) {
        PressFace(h, *pads.plugged[i], i % 2 ? ControllerButton::B : ControllerButton::Y);
        if (i < c.seats.size()) {
            expected.push_back("down" + std::to_string(c.seats[i]));
            expected.push_back("up" + std::to_string(c.seats[i]));
        }
    }
    EXPECT_EQ(probe.Taps(), expected) << "controllers beyond the seats in play do nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, GamepadSeatsPerPlayerCount,
                         ::testing::Values(SeatCase{1, {1}}, SeatCase{2, {1, 6}}, SeatCase{3, {1, 6, 2}},
                                           SeatCase{4, {1, 6, 2, 5}}, SeatCase{5, {1, 6, 2, 5, 3}},
                                           SeatCase{6, {1, 6, 2, 5, 3, 4}}),
                         [](const auto& p) { return "Players" + std::to_string(p.param.players); });

TEST(GamepadSeats, FaceButtonsConfirmTheirOwnSeatsDuringTheHowToPlay) {
    Gamepads pads;
    harness::Harness h;
    ATTACH_OR_SKIP(pads, h);
    ProbeGame& probe = OpenProbeMatch(h, 3);
    TutorialScript& tut = Tutorial(h);
    engine::VirtualGamepad& first = pads.Plug(h);  // plugged in while the overlay is shown
    engine::VirtualGamepad& second = pads.Plug(h);
    PressFace(h, second, ControllerButton::X);
    auto confirmed = [&] {
        return std::array<bool, 3>{tut.TutorialOkFlg[0], tut.TutorialOkFlg[1], tut.TutorialOkFlg[5]};
    };
    EXPECT_EQ(confirmed(), (std::array<bool, 3>{false, false, true})) << "seats 1, 2, 6";
    PressFace(h, first);
    EXPECT_EQ(confirmed(), (std::array<bool, 3>{true, false, true}));
    EXPECT_TRUE(probe.Taps().empty()) << "the overlay keeps the presses off the pads";

    engine::VirtualGamepad& third = pads.Plug(h);
    PressFace(h, third);
    h.RunFrames(2);
    EXPECT_EQ(std::count(probe.Calls.begin(), probe.Calls.end(), "TutorialEnd"), 1);
}

TEST(GamepadSeats, StartPausesOnceThePadsAreReachable) {
    Gamepads pads;
    harness::Harness h;
    ATTACH_OR_SKIP(pads, h);
    pads.Plug(h);
    engine::VirtualGamepad& blue = pads.Plug(h);
    h.OpenMatch(TapBattle, 2);
    h.RunFrames(1);
    TapBattleScript& game = *FindAny<TapBattleScript>(h.scene());

    PressFace(h, blue, ControllerButton::Start);
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 1) << "the overlay covers the pause button";
    PressFace(h, *pads.plugged[0]);
    PressFace(h, blue);
    h.RunSeconds(match_test::kCountdownSeconds);
    PressFace(h, blue);
    EXPECT_EQ(game.RedTileNum, 0);
    EXPECT_EQ(game.BlueTileNum, 13) << "Blue's controller plays seat 6 and pushes Blue's front";

    PressFace(h, blue, ControllerButton::Start);
    EXPECT_FLOAT_EQ(h.eng().time.timeScale, 0);
    EXPECT_TRUE(match_test::Dialog(h).StartBtnObj->activeInHierarchy()) << "the pause view is up";
}

TEST(GamepadSeats, AControllerPluggedInLaterTakesTheNextFreeSeat) {
    Gamepads pads;
    harness::Harness h;
    ATTACH_OR_SKIP(pads, h);
    pads.Plug(h);
    pads.Plug(h);
    pads.Plug(h);
    ProbeGame& probe = OpenProbeMatch(h, 4);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);

    // Player 6's controller is pulled out while its button is down: the pad is let go.
    pads.plugged[1]->Press(ControllerButton::A);
    h.RunFrames(1);
    probe.Calls.clear();
    pads.Unplug(h, 1);
    EXPECT_EQ(probe.Taps(), std::vector<std::string>{"up6"});

    engine::VirtualGamepad& late = pads.Plug(h);   // seat 6 is the first free one again
    engine::VirtualGamepad& later = pads.Plug(h);  // then seat 5
    probe.Calls.clear();
    PressFace(h, late);
    PressFace(h, later);
    PressFace(h, *pads.plugged[2]);  // the third controller kept seat 2
    EXPECT_EQ(probe.Taps(), (std::vector<std::string>{"down6", "up6", "down5", "up5", "down2", "up2"}));
}

TEST(GamepadSeats, HeldFaceButtonsAreOneFingerOnThePad) {
    Gamepads pads;
    harness::Harness h;
    ATTACH_OR_SKIP(pads, h);
    engine::VirtualGamepad& pad = pads.Plug(h);
    ProbeGame& probe = OpenProbeMatch(h, 2);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    probe.Calls.clear();
    pad.Press(ControllerButton::A);
    h.RunFrames(1);
    pad.Press(ControllerButton::B);
    h.RunFrames(3);
    pad.Release(ControllerButton::A);
    h.RunFrames(1);
    EXPECT_EQ(probe.Taps(), std::vector<std::string>{"down1"}) << "held as long as one face button is";
    pad.Release(ControllerButton::B);
    h.RunFrames(1);
    EXPECT_EQ(probe.Taps(), (std::vector<std::string>{"down1", "up1"}));
}

}  // namespace
