// Computer players in the empty seats: with the setting on, every match has six seats, the game's own
// bots play those no person takes through touches on their own pads, and the people's pads stay theirs.
#include "match/computer/ComputerSeatsScript.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "MatchTestKit.h"
#include "driver/GameCatalog.h"
#include "engine/Engine.h"
#include "engine/ui/PointerHandler.h"
#include "match/MatchUi.h"

namespace {

using match_test::FindAny;

constexpr int64_t kPersonFinger = 77;

void OpenWithComputers(harness::Harness& h, EN_GAME_MODE mode, int people, const char* strength = "normal") {
    std::ofstream(h.dataDir() + "/party.ini")
        << "computer_players=on\ncomputer_strength=" << strength << "\n";
    h.OpenMatch(mode, people);
}

bool ResultShown(harness::Harness& h) {
    DialogScript* d = FindAny<DialogScript>(h.scene());
    return d && d->gameObject().activeInHierarchy() && d->ResultObj && d->ResultObj->activeInHierarchy();
}

bool FingerHeld(harness::Harness& h, int64_t id) { return h.eng().events.IsHeld(id); }
int64_t BotFinger(int pnum) { return ComputerSeatsScript::kFingerBase + pnum; }

struct Seating {
    int people;
    std::array<bool, 6> computer;  // entry i: seat i + 1
};
const Seating kSeatings[] = {
    {1, {false, true, true, true, true, true}},
    {2, {false, true, true, true, true, false}},
    {5, {false, false, false, true, false, false}},
};

TEST(ComputerSeats, EveryGameReachesAResultWhileThePeoplesPadsStayTheirs) {
    for (const GameEntry& game : driver::Games()) {
        for (const Seating& seating : kSeatings) {
            // A Quick Draw round waits for a press after the star: with one computer seat among people
            // who never press, a false start of that seat leaves the round waiting, as it would at a table.
            if (game.mode == QuickDraw && seating.people == 5) continue;
            SCOPED_TRACE(std::string(game.commandName) + " with " + std::to_string(seating.people));
            harness::Harness h;
            OpenWithComputers(h, game.mode, seating.people);
            h.RunFrames(1);
            ControllerScript& ctl = match_test::Controller(h);
            TutorialScript& tut = match_test::Tutorial(h);
            for (int p = 1; p <= 6; ++p) {
                const size_t i = static_cast<size_t>(p - 1);
                EXPECT_TRUE(ctl.PlayerObj[i]->activeInHierarchy()) << "seat " << p;
                EXPECT_EQ(ctl.PlayerObj[i]->Child("ComputerChip") != nullptr, seating.computer[i])
                    << "seat " << p;
            }
            // The people confirm their own buttons; the computers confirm theirs.
            for (int p = 1; p <= 6; ++p)
                if (!seating.computer[static_cast<size_t>(p - 1)]) match_test::Confirm(h, p);
            ASSERT_TRUE(h.RunUntil([&] { return !tut.gameObject().activeInHierarchy(); }, 3));
            h.RunSeconds(match_test::kCountdownSeconds);

            // Player 1 holds their pad for the rest of the match.
            engine::GameObject& own = match_test::Pad(h, 1);
            h.Press(kPersonFinger, own);
            std::array<bool, 6> botPressed{};
            bool padsKept = true;
            const bool ended = h.RunUntil(
                [&] {
                    for (int p = 1; p <= 6; ++p) {
                        const bool held = FingerHeld(h, BotFinger(p));
                        botPressed[static_cast<size_t>(p - 1)] |= held;
                        if (held && !seating.computer[static_cast<size_t>(p - 1)]) padsKept = false;
                    }
                    if (!ResultShown(h) &&
                        (!FingerHeld(h, kPersonFinger) || !own.GetComponent<engine::Image>()->material))
                        padsKept = false;
                    return ResultShown(h);
                },
                600);
            EXPECT_TRUE(ended);
            EXPECT_TRUE(padsKept);
            EXPECT_EQ(botPressed, seating.computer);
        }
    }
}

TEST(ComputerSeats, GamepadsSitOnThePeoplesSeatsOnly) {
    // Two people take seats 1 and 6; the first two gamepads are theirs and no gamepad reaches a computer.
    harness::Harness h;
    OpenWithComputers(h, TapBattle, 2);
    h.RunFrames(2);
    const auto& fingers = h.scene().gamepadFingers;
    auto seatOf = [&](int gamepad) -> engine::GameObject* {
        auto it = fingers.find({gamepad, engine::GamepadButton::Face});
        return it == fingers.end() ? nullptr : it->second;
    };
    EXPECT_EQ(seatOf(0), &match_test::Pad(h, 1));
    EXPECT_EQ(seatOf(1), &match_test::Pad(h, 6));
    for (int gamepad = 2; gamepad < 6; ++gamepad) EXPECT_EQ(seatOf(gamepad), nullptr) << gamepad;
}

TEST(ComputerSeats, WithTheSettingOffTheMatchIsSetUpAsAlways) {
    harness::Harness h;
    h.OpenMatch(TapBattle, 1);
    h.RunFrames(1);
    EXPECT_EQ(FindAny<ComputerSeatsScript>(h.scene()), nullptr);
    ControllerScript& ctl = match_test::Controller(h);
    for (int p = 1; p <= 6; ++p) {
        engine::GameObject* pad = ctl.PlayerObj[static_cast<size_t>(p - 1)];
        EXPECT_EQ(pad->activeInHierarchy(), p == 1) << "seat " << p;  // the computer opponent has no pad
        EXPECT_EQ(pad->Child("ComputerChip"), nullptr) << "seat " << p;
    }
}

// Presses that reached the computer seats' pads in the first seconds of Tap Battle's play.
int BotPressesInTapBattle(const char* strength) {
    harness::Harness h;
    OpenWithComputers(h, TapBattle, 1, strength);
    h.RunFrames(1);
    match_test::Confirm(h, 1);
    h.RunSeconds(match_test::kCountdownSeconds);
    int presses = 0;
    std::array<bool, 6> was{};
    // Five seconds of play from the end of the countdown's cover, before either side can have won.
    for (int frame = 0; frame < 30 * 5; ++frame) {
        h.RunFrames(1);
        for (int p = 2; p <= 6; ++p) {
            const bool held = FingerHeld(h, BotFinger(p));
            presses += held && !was[static_cast<size_t>(p - 1)];
            was[static_cast<size_t>(p - 1)] = held;
        }
    }
    return presses;
}

TEST(ComputerSeats, StrongerComputersTapFaster) {
    const int easy = BotPressesInTapBattle("easy");
    const int normal = BotPressesInTapBattle("normal");
    const int hard = BotPressesInTapBattle("hard");
    EXPECT_LT(easy * 3, normal * 2);  // slower reactions and missed presses: well under two thirds
    EXPECT_LT(normal * 4, hard * 3);  // reactions in 0.6 of the time: well over a third more
}

TEST(ComputerSeats, ABotNeverTouchesAnythingButItsOwnPad) {
    // The pause view covers the pads: the bots' presses land nowhere while it is up.
    harness::Harness h;
    OpenWithComputers(h, TapBattle, 1);
    h.RunFrames(1);
    match_test::Confirm(h, 1);
    h.RunSeconds(match_test::kCountdownSeconds + 2);
    h.Tap(*match_test::Controller(h).pauseObj);
    ASSERT_FALSE(h.eng().time.timeScale > 0);
    h.RunSeconds(3);
    for (int p = 2; p <= 6; ++p) EXPECT_FALSE(FingerHeld(h, BotFinger(p))) << "seat " << p;
    EXPECT_FALSE(h.eng().time.timeScale > 0);  // nothing pressed resume or home for the players
    EXPECT_EQ(h.scene().name(), "TapBattleScene");
}

TEST(ComputerSeats, APressOnAnythingCoveringTheirPadIsNeverMade) {
    // Something that takes touches lies over computer seat 2's pad: the bot's presses must not land on it.
    harness::Harness h;
    OpenWithComputers(h, TapBattle, 1);
    h.RunFrames(1);
    engine::GameObject& pad = match_test::Pad(h, 2);
    engine::GameObject& cover = match_ui::Ui(h.scene(), "Cover", &pad, {0, 0}, {200, 160});
    match_ui::AddImage(cover, {}, {1, 1, 1, 0.5f}, true);
    int coverPresses = 0;
    cover.AddComponent<engine::PointerEvents>().onDown = [&coverPresses] { ++coverPresses; };
    match_test::Confirm(h, 1);
    h.RunSeconds(match_test::kCountdownSeconds);
    int othersHeld = 0;  // frames in which an uncovered computer seat was pressed: they play on
    for (int frame = 0; frame < 30 * 4; ++frame) {
        h.RunFrames(1);
        EXPECT_FALSE(FingerHeld(h, BotFinger(2)));
        for (int p = 3; p <= 6; ++p) othersHeld += FingerHeld(h, BotFinger(p));
    }
    EXPECT_EQ(coverPresses, 0);
    EXPECT_GT(othersHeld, 0);
}

}  // namespace
