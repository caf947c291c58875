/*
 * Drives the quick battle scene with simulated touches and checks its drops, grabs, scores,
 * cooldowns, computer player and result view. Open leaves the tutorial up, ConfirmAll ends it, and
 * OpenPlaying also runs out the countdown so that the pads answer. From there a test typically
 * waits for a drop of a given worth, presses, runs 0.1 s until the grab is judged and about 0.7 s
 * more until the hand is home. Tests also read and set the script's own fields to reach a score or
 * hold back a timer. MatchStats outlives a test, so it is reset before each match opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "games/quick/QuickBattleScript.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace {

using match_test::ConfirmAll;
using match_test::Dialog;
using match_test::FindAny;
using match_test::Pad;
using match_test::TapPad;

// Time is checked in whole frames, so most limits below allow one and a half of them, 0.05 s.
constexpr double kFrame = 1.0 / 30;

// Stops with the tutorial still up. The reset comes before the match opens, so that nothing
// recorded by an earlier test is read as this one's, and the single frame lets the scene's scripts
// start before their fields are read.
QuickBattleScript& Open(harness::Harness& h, int players) {
    MatchStats::Get().Reset();
    h.OpenMatch(QuickBattle, players);
    h.RunFrames(1);
    return *FindAny<QuickBattleScript>(h.scene());
}

// Past the tutorial and the countdown: the pads answer.
QuickBattleScript& OpenPlaying(harness::Harness& h, int players) {
    QuickBattleScript& game = Open(h, players);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    return game;
}

// Reads the recorded end of the tutorial without checking that there is one, so ConfirmAll has to
// come first.
double SinceTutorialEnd(harness::Harness& h) {
    return h.eng().time.unscaledTime() - *MatchStats::Get().tutorialEndSeconds;
}

// Runs drop after drop until one of `point` is on show, and returns at the frame it appeared.
void WaitForDrop(harness::Harness& h, QuickBattleScript& game, int point) {
    // Starts from the present state, so a drop that is already on show is passed over. The caller
    // thus gets the full 1.5 s of a new drop, which the timings after a press rely on.
    bool wasShown = game.ItemViewFlg;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            const bool fresh = game.ItemViewFlg && !wasShown;
            wasShown = game.ItemViewFlg;
            return fresh && game.ItemPoint == point;
        },
        120))
        << "no drop worth " << point;
}

// A press reaches the game in the next frame; the hand is judged in the middle 0.1 s later.
void Press(harness::Harness& h, int pnum) {
    // The finger number differs per player (101 for player 1, 106 for player 6), so presses by
    // different players are never taken for the same touch.
    h.Press(100 + pnum, Pad(h, pnum));
    h.RunFrames(1);
    h.Release(100 + pnum, Pad(h, pnum));
}

// Passes null through, so a missing object shows up as a failed comparison and not as a crash.
engine::GameObject* ParentOf(const engine::GameObject* o) { return o ? o->parent() : nullptr; }

const std::string& LabelText(engine::Text* t) { return t->text; }

struct Place {
    float x, y;
    float rotation;
};

// What one player count should give. The targets are three points per player on a team, with the
// computer counted as Blue's player in a solo match: five players are three Red and two Blue, so 9
// and 6. The number of items is one less than the number of players, but at least one.
struct CountCase {
    int players;
    int dropNum;
    int clearRed, clearBlue;
    float soloTapTime;
    // An index is the player number less one, so four players, who sit at 1, 2, 5 and 6, show
    // hands 0, 1, 4 and 5. Hand 5 is there even in a solo match, for the computer.
    std::vector<int> hands;  // hand indices shown
    std::vector<Place> places;
};

class PerPlayerCount : public ::testing::TestWithParam<CountCase> {};

// Checks the set-up while the tutorial is still up, then confirms it and checks the first drop in
// the frame it appears. The order matters: the scores, item flags and blocked pads in the first
// half are the state before play.
TEST_P(PerPlayerCount, SetsItemsTargetsHandsAndLaysOutTheFirstDrop) {
    const CountCase& c = GetParam();
    harness::Harness h;
    QuickBattleScript& game = Open(h, c.players);
    EXPECT_EQ(game.DropNum, c.dropNum);
    EXPECT_EQ(game.ClearRedPoint, c.clearRed);
    EXPECT_EQ(game.ClearBluePoint, c.clearBlue);
    EXPECT_FLOAT_EQ(game.SoloTapTime, c.soloTapTime);
    EXPECT_EQ(LabelText(game.ScoreTeamRedClearPoint), std::to_string(c.clearRed));
    EXPECT_EQ(LabelText(game.ScoreTeamBlueClearPoint), std::to_string(c.clearBlue));
    EXPECT_EQ(LabelText(game.ScoreTeamRedNowPoint), "0");
    EXPECT_EQ(LabelText(game.ScoreTeamBlueNowPoint), "0");
    for (int i = 0; i < 6; ++i) {
        const size_t k = static_cast<size_t>(i);
        const bool shown = std::find(c.hands.begin(), c.hands.end(), i) != c.hands.end();
        EXPECT_EQ(game.HandObj[k]->activeSelf(), shown) << "hand " << i;
        // handpos is where a hand belongs when it is home; later tests compare against it to tell
        // whether a hand is out.
        EXPECT_EQ(game.handpos[k], game.HandObj[k]->transform().localPosition());
        // Every hand's frame has the drop point at its origin: the hands share one parent there.
        EXPECT_EQ(game.HandObj[k]->parent()->transform().position(), game.DropOyaObj->transform().position());
    }
    // A set flag means the item can still be taken. Items beyond the count for these players start
    // out cleared, so no hand can be given one.
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(game.ItemListFlg[k], static_cast<int>(k) < c.dropNum);
    EXPECT_FALSE(game.TapOnFlg[0]) << "no press before play";

    ConfirmAll(h);
    ASSERT_TRUE(h.RunUntil([&] { return game.ItemViewFlg; }, 10));
    EXPECT_NEAR(SinceTutorialEnd(h), 5, 1.5 * kFrame) << "the first drop comes 5 s after the tutorial";
    EXPECT_FLOAT_EQ(game.ViewTime, 1.5f);
    // Picture 0 goes with a good drop and picture 1 with a bad one. The drop's worth is random
    // here, so the expected picture follows from it.
    const engine::Sprite& picture = game.PreItemSprite[game.ItemPoint > 0 ? 0 : 1];
    for (size_t k = 0; k < 5; ++k) {
        engine::GameObject* item = game.DropObj[k];
        if (static_cast<int>(k) >= c.dropNum) {
            EXPECT_FALSE(item->activeSelf()) << "item " << k;
            continue;
        }
        ASSERT_TRUE(item->activeInHierarchy()) << "item " << k;
        EXPECT_EQ(item->parent(), game.DropOyaObj);
        EXPECT_EQ(item->transform().localPosition(), (engine::Vec3{c.places[k].x, c.places[k].y, 0})) << k;
        // The angles are compared as plain numbers, without wrapping, so the table has to give -90
        // where the game reports -90, and 288 where it reports 288.
        EXPECT_FLOAT_EQ(item->transform().localRotation(), c.places[k].rotation) << k;
        EXPECT_EQ(item->GetComponent<engine::Image>()->sprite, picture);
    }
}

// The items are turned by equal shares of a full circle in the order of their index. Five items
// step by 72 degrees, to 288 for the last; four step by 90, with the last written as -90 in place
// of 270.
INSTANTIATE_TEST_SUITE_P(
    Table, PerPlayerCount,
    ::testing::Values(
        CountCase{1, 1, 3, 3, 6, {0, 5}, {{0, 0, 0}}}, CountCase{2, 1, 3, 3, 0, {0, 5}, {{0, 0, 0}}},
        CountCase{3, 2, 6, 3, 0, {0, 1, 5}, {{-20, 20, 0}, {20, -20, 180}}},
        CountCase{4, 3, 6, 6, 0, {0, 1, 4, 5}, {{0, 30, 0}, {-30, -30, 120}, {30, -30, -120}}},
        CountCase{5, 4, 9, 6, 0, {0, 1, 2, 4, 5}, {{0, 40, 0}, {-40, 0, 90}, {0, -40, 180}, {40, 0, -90}}},
        CountCase{6,
                  5,
                  9,
                  9,
                  0,
                  {0, 1, 2, 3, 4, 5},
                  {{0, 40, 0}, {-30, 20, 72}, {-10, -20, 144}, {10, -20, 216}, {30, 20, 288}}}),
    [](const auto& p) { return "Players" + std::to_string(p.param.players); });

TEST(QuickBattle, DropsShowForOneAndAHalfSecondsAndComeBackOneToFourSecondsLater) {
    harness::Harness h;
    QuickBattleScript& game = Open(h, 4);
    ConfirmAll(h);
    std::optional<double> shownAt, hiddenAt;
    bool was = false;
    int drops = 0;
    // The condition is looked at after each frame and compares with the frame before, so it sees
    // both edges of a drop. Eight drops give seven gaps. At the longest they need 5 + 7 * (1.5 +
    // 4) = 43.5 s, well within the 60 s allowed.
    h.RunUntil(
        [&] {
            const double now = h.eng().time.unscaledTime();
            if (game.ItemViewFlg && !was) {
                // The first drop has no earlier one to measure from; its delay is fixed at 5 s and
                // checked elsewhere.
                if (hiddenAt) {
                    const double gap = now - *hiddenAt;
                    EXPECT_GE(gap, 1 - kFrame);
                    EXPECT_LE(gap, 4 + 1.5 * kFrame);
                }
                shownAt = now;
                ++drops;
            }
            if (!game.ItemViewFlg && was) {
                EXPECT_NEAR(now - *shownAt, 1.5, 1.5 * kFrame);
                hiddenAt = now;
                for (engine::GameObject* item : game.DropObj) EXPECT_FALSE(item->activeSelf());
            }
            was = game.ItemViewFlg;
            return drops == 8;
        },
        60);
    // The result of RunUntil is not used, so this is what fails when time runs out before the
    // eighth drop.
    EXPECT_EQ(drops, 8);
}

TEST(QuickBattle, TwoDropsInThreeAreGood) {
    harness::Harness h;
    QuickBattleScript& game = Open(h, 6);
    int good = 0;
    constexpr int kDraws = 3000;
    for (int n = 0; n < kDraws; ++n) {
        // Draws a new drop directly, without running frames, which makes thousands of draws cheap.
        game.ItemReset();
        ASSERT_TRUE(game.ItemPoint == 1 || game.ItemPoint == -2);
        const engine::Sprite& want = game.PreItemSprite[game.ItemPoint == 1 ? 0 : 1];
        // Six players have five items, so index 4 is the last one; its picture shows that the draw
        // reached the end of the list.
        ASSERT_EQ(game.DropObj[4]->GetComponent<engine::Image>()->sprite, want);
        good += game.ItemPoint == 1;
    }
    // With 3000 draws the share has a standard deviation of about 0.009, so 0.03 leaves room for
    // more than three of them.
    EXPECT_NEAR(static_cast<double>(good) / kDraws, 2.0 / 3, 0.03);
}

// Follows one bad grab along its whole course: the score changes when the hand is judged in the
// middle, the sound, the mark and the shake come once the hand is home, and the mark stays
// longest. It also shows that a score may go below zero.
TEST(QuickBattle, ABadItemFromZeroLeavesMinusTwoAndShakesThePad) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 2);
    WaitForDrop(h, game, -2);
    h.ClearSounds();
    // Both rest positions are taken before the press, so the shake can be told from the layout and
    // pinned to one pad.
    const engine::Vec3 padRest = Pad(h, 1).transform().localPosition();
    const engine::Vec3 otherRest = Pad(h, 6).transform().localPosition();
    Press(h, 1);
    h.RunSeconds(0.1);
    EXPECT_EQ(game.TeamRedPoint, -2);
    EXPECT_EQ(LabelText(game.ScoreTeamRedNowPoint), "-2");
    EXPECT_EQ(LabelText(game.ScoreTeamBlueNowPoint), "0") << "written only on a grab";
    EXPECT_EQ(ParentOf(game.DropObj[0]), game.HandObj[0]);
    EXPECT_EQ(game.DropObj[0]->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(h.SoundCount(SE_SPEED_BAD), 0) << "the sound waits for the hand to come home";
    h.RunSeconds(0.7);
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 1);
    EXPECT_EQ(h.SoundCount(SE_SPEED_BAD), 1);
    EXPECT_EQ(h.SoundCount(SE_SPEED_GOOD), 0);
    EXPECT_TRUE(game.HandObj[0]->Child("SpeedMinus(Clone)"));
    EXPECT_EQ(game.HandObj[0]->transform().localPosition(), game.handpos[0]) << "the hand is home";
    h.RunFrames(2);
    EXPECT_NE(Pad(h, 1).transform().localPosition(), padRest) << "the pad shakes";
    EXPECT_EQ(Pad(h, 6).transform().localPosition(), otherRest) << "only the taker's";
    h.RunSeconds(0.3);
    EXPECT_EQ(Pad(h, 1).transform().localPosition(), padRest);
    // The frames since the hand came home add up to just under 5 s here and just over it after the
    // next 0.15 s, which brackets the end of the mark.
    h.RunSeconds(4.5);  // 4.9 s since the mark came
    EXPECT_TRUE(game.HandObj[0]->Child("SpeedMinus(Clone)"));
    h.RunSeconds(0.15);
    EXPECT_FALSE(game.HandObj[0]->Child("SpeedMinus(Clone)")) << "the mark goes after 5 s";
    EXPECT_FALSE(game.ClearFlg);
}

TEST(QuickBattle, TheComputerTakingABadItemShakesNoPad) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 1);
    game.SoloTapTime = 1000;  // the test presses for the computer
    // The computer has no pad; show it so a shake would be seen.
    engine::GameObject& pad6 = Pad(h, 6);
    pad6.SetActive(true);
    const engine::Vec3 rest = pad6.transform().localPosition();
    WaitForDrop(h, game, -2);
    // Called directly, since the computer's press does not come from a touch. The argument is the
    // player number, while its hand, flags and cooldown sit at index 5.
    game.PlayerTapDown(6);
    h.RunSeconds(0.1);
    ASSERT_EQ(game.TeamBluePoint, -2);
    bool moved = false;
    // The condition never holds on purpose, so the run lasts its full 1.2 s while the pad is
    // looked at in each frame. A single look at the end would miss a shake that had already
    // settled.
    h.RunUntil(
        [&] {
            moved = moved || !(pad6.transform().localPosition() == rest);
            return false;
        },
        1.2);
    // Shows that the bad grab did have its effects, so the still pad is not just a sign that
    // nothing happened.
    EXPECT_EQ(h.SoundCount(SE_SPEED_BAD), 1);
    EXPECT_TRUE(game.HandObj[5]->Child("SpeedMinus(Clone)"));
    EXPECT_FALSE(moved);
}

// Three players have two items, so one hand has to miss. Each Press runs a frame, so the hands go
// out one frame apart in the order 6, 1, 2. Items are handed out from index 0 to whichever hand
// reaches the middle first, whatever its player number.
TEST(QuickBattle, TwoItemsAndThreeHandsAreServedInArrivalOrder) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 3);
    WaitForDrop(h, game, 1);
    h.ClearSounds();
    Press(h, 6);
    Press(h, 1);
    Press(h, 2);
    h.RunSeconds(0.1);
    EXPECT_EQ(ParentOf(game.DropObj[0]), game.HandObj[5]) << "the first hand takes item 0";
    EXPECT_EQ(ParentOf(game.DropObj[1]), game.HandObj[0]);
    EXPECT_FALSE(game.ItemListFlg[0]);
    EXPECT_FALSE(game.ItemListFlg[1]);
    EXPECT_EQ(game.TeamRedPoint, 1);
    EXPECT_EQ(game.TeamBluePoint, 1);
    EXPECT_EQ(game.Itemcheck(2), 0) << "nothing is left";
    h.RunSeconds(0.8);
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 3) << "every hand went out";
    EXPECT_EQ(h.SoundCount(SE_SPEED_GOOD), 2);
    EXPECT_TRUE(game.HandObj[5]->Child("SpeedPlus(Clone)"));
    EXPECT_TRUE(game.HandObj[0]->Child("SpeedPlus(Clone)"));
    EXPECT_FALSE(game.HandObj[1]->Child("SpeedPlus(Clone)")) << "the third hand came back empty";
    EXPECT_EQ(game.TeamRedPoint, 1);
    EXPECT_EQ(LabelText(game.ScoreTeamRedNowPoint), "1");
    EXPECT_EQ(LabelText(game.ScoreTeamBlueNowPoint), "1");
}

// The cooldown belongs to the pad, not to the drop, and runs from an accepted press. The presses
// here come about 0.9 s and 1.1 s after the first one, on either side of the one-second limit.
TEST(QuickBattle, APressWithinOneSecondIsIgnoredWithoutSound) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 2);
    h.ClearSounds();
    Press(h, 1);
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 1);
    EXPECT_FALSE(game.TapOnFlg[0]);
    h.RunSeconds(0.85);
    // Taken just before the press that is to be ignored. The time left must be lower afterwards; a
    // cooldown started again would have put it back up to a full second.
    const float left = game.TapOnTime[0];
    Press(h, 1);
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 1) << "still cooling down";
    EXPECT_LT(game.TapOnTime[0], left) << "an ignored press does not start the cooldown again";
    EXPECT_EQ(game.HandObj[0]->transform().localPosition(), game.handpos[0]) << "the hand stays home";
    Press(h, 6);
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 2) << "the other player's cooldown is their own";
    h.RunSeconds(0.1);
    Press(h, 1);
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 3) << "a second on, the pad answers again";
    EXPECT_EQ(game.TeamRedPoint, 0) << "presses with nothing on show score nothing";
}

// Red takes the first of two items and goes from 5 to its target of 6; Blue then takes the other
// and goes from 2 to its target of 3. Both teams are now at their targets and the later grab
// decides. The winner is looked up when a hand comes home, so Red's returning hand already
// announces Blue.
TEST(QuickBattle, TheResultWaitsForTheWinningHandAndAnotherGrabCanChangeTheWinner) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 3);
    game.TeamRedPoint = 5;  // Red needs 6, Blue 3
    game.TeamBluePoint = 2;
    WaitForDrop(h, game, 1);
    Press(h, 1);
    // Press has already run the frame in which the game saw the touch, so one frame is taken off
    // to get the moment of the press.
    const double pressed = h.eng().time.unscaledTime() - kFrame;
    h.RunSeconds(0.1);
    ASSERT_TRUE(game.ClearFlg) << "set at the grab";
    EXPECT_EQ(game.ClearTeam, RedTeam);
    EXPECT_EQ(MatchStats::Get().resultViews, 0);
    // Read after the deciding grab, as the value at which the drop timer should stop.
    const float viewLeft = game.ViewTime;
    h.RunSeconds(0.2);
    Press(h, 6);  // Blue is out of cooldown and still served
    h.RunSeconds(0.1);
    EXPECT_EQ(game.TeamBluePoint, 3);
    EXPECT_EQ(game.ClearTeam, BlueTeam);
    EXPECT_FLOAT_EQ(game.ViewTime, viewLeft) << "the drop timer stands still once the match is decided";
    EXPECT_TRUE(game.DropObj[0]->activeSelf());

    ASSERT_TRUE(h.RunUntil([] { return MatchStats::Get().resultViews > 0; }, 2));
    EXPECT_NEAR(h.eng().time.unscaledTime() - pressed, 0.8, 1.5 * kFrame);
    EXPECT_EQ(MatchStats::Get().lastWinner, BlueTeam) << "Red's hand came home to a Blue win";
    DialogScript& d = Dialog(h);
    EXPECT_FLOAT_EQ(d.ResultObj->transform().localRotation(), 180);
    EXPECT_EQ(d.RedScoreText->text, "6");
    EXPECT_EQ(d.BlueScoreText->text, "3");
    // Each hand that scored at or after the end opens the view when it is home, so Blue's grab,
    // made about 0.3 s after Red's, opens it a second time.
    ASSERT_TRUE(h.RunUntil([] { return MatchStats::Get().resultViews > 1; }, 1));
    EXPECT_EQ(MatchStats::Get().lastWinner, BlueTeam) << "Blue's own grab opens the view again";
    h.RunSeconds(3);
    EXPECT_EQ(MatchStats::Get().resultViews, 2);
    EXPECT_FLOAT_EQ(game.ViewTime, viewLeft);
}

// A grabbed item becomes a child of the hand, so hiding the drop must reach it there, and the next
// drop must bring it back under the drop point with its place, size and flag restored.
TEST(QuickBattle, AnItemHeldWhenTheDropEndsVanishesAndComesBackWithTheNextDrop) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 2);
    WaitForDrop(h, game, 1);
    engine::GameObject* item = game.DropObj[0];
    // Kept in world coordinates, because the local position is measured from a parent that changes
    // with the grab.
    const engine::Vec3 dropPoint = item->transform().position();
    const engine::Vec3 scale = item->transform().localScale();
    Press(h, 1);
    h.RunSeconds(0.1);
    ASSERT_EQ(item->parent(), game.HandObj[0]);
    h.RunSeconds(0.4);
    EXPECT_NE(item->transform().position(), dropPoint) << "it rides home with the hand";
    ASSERT_TRUE(h.RunUntil([&] { return !game.ItemViewFlg; }, 2));
    EXPECT_FALSE(item->activeSelf());
    // Hiding does not move the item back; it stays with the hand until the next drop is laid out.
    EXPECT_EQ(item->parent(), game.HandObj[0]);
    ASSERT_TRUE(h.RunUntil([&] { return game.ItemViewFlg; }, 5));
    EXPECT_TRUE(item->activeInHierarchy());
    EXPECT_EQ(item->parent(), game.DropOyaObj);
    EXPECT_EQ(item->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_NEAR(item->transform().position().x, dropPoint.x, 1e-3);
    EXPECT_NEAR(item->transform().position().y, dropPoint.y, 1e-3);
    EXPECT_NEAR(item->transform().localScale().x, scale.x, 1e-4) << "the same size as before";
    EXPECT_TRUE(game.ItemListFlg[0]);
}

// Taking an item blocks a hand for the rest of that drop, which is a separate rule from the
// one-second cooldown. Three players are used so that a second item is left to be refused.
TEST(QuickBattle, AHandThatTookAnItemIsBlockedUntilTheDropEnds) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 3);
    Press(h, 6);  // nothing on show: the hand comes back empty and sets no flag
    h.RunSeconds(0.9);
    EXPECT_FALSE(game.HandItemFlg[5]);
    WaitForDrop(h, game, 1);
    h.ClearSounds();
    Press(h, 1);
    h.RunSeconds(0.1);
    EXPECT_TRUE(game.HandItemFlg[0]);
    EXPECT_FALSE(game.HandItemFlg[1]);
    // With the press and the 0.1 s before it this makes a little over 1 s since the press: past
    // the cooldown, but still inside the 1.5 s of the drop. Only the item flag can then stop the
    // next press.
    h.RunSeconds(0.95);
    ASSERT_TRUE(game.TapOnFlg[0]) << "the cooldown is over";
    ASSERT_TRUE(game.ItemViewFlg) << "and the drop is still on show";
    Press(h, 1);
    h.RunSeconds(0.1);
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 1) << "the second press is ignored without sound";
    EXPECT_TRUE(game.ItemListFlg[1]) << "the second item is left for the others";
    EXPECT_EQ(game.TeamRedPoint, 1);
    Press(h, 2);
    h.RunSeconds(0.1);
    EXPECT_EQ(ParentOf(game.DropObj[1]), game.HandObj[1]);
    EXPECT_EQ(game.TeamRedPoint, 2);

    ASSERT_TRUE(h.RunUntil([&] { return !game.ItemViewFlg; }, 1));
    for (bool f : game.HandItemFlg) EXPECT_FALSE(f);
    // Shorter than the least gap of 1 s between drops, so the press below comes while nothing is
    // on show.
    h.RunSeconds(0.9);
    Press(h, 1);
    // The three sounds are player 1's first press, player 2's press and this one; the refused
    // press added none.
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 3) << "free again once the drop has ended";
}

TEST(QuickBattle, TheComputerFirstPressesSixSecondsInThenEveryOneToFourSeconds) {
    harness::Harness h;
    QuickBattleScript& game = Open(h, 1);
    ConfirmAll(h);
    ASSERT_TRUE(h.RunUntil([&] { return h.SoundCount(SE_SPEED_TAP) > 0; }, 8));
    EXPECT_NEAR(SinceTutorialEnd(h), 6, 1.5 * kFrame);
    EXPECT_GE(game.SoloTapTime, 1 - kFrame);
    EXPECT_LE(game.SoloTapTime, 4);
    // The computer's press starts a cooldown on its own hand, just as a player's does.
    EXPECT_FALSE(game.TapOnFlg[5]);
    std::vector<float> delays;
    float last = game.SoloTapTime;
    h.RunUntil(
        [&] {
            // The timer only counts down between presses, so a rise means that a new delay has
            // just been drawn, and it is read before any time is taken off.
            if (game.SoloTapTime > last) delays.push_back(game.SoloTapTime);
            last = game.SoloTapTime;
            // The computer may win before ten delays are collected; those drawn until then are
            // still checked.
            return delays.size() == 10 || game.ClearFlg;
        },
        60);
    for (float d : delays) {
        EXPECT_GE(d, 1.f);
        EXPECT_LE(d, 4.f);
    }
}

// Open is not used here, because its one frame would start the scripts before the tutorial is
// confirmed. The game has to notice a tutorial that was already over when it started.
TEST(QuickBattle, ATutorialConfirmedInTheScenesFirstFrameStillStartsTheMatch) {
    harness::Harness h;
    MatchStats::Get().Reset();
    h.OpenMatch(QuickBattle, 1);
    ConfirmAll(h);  // its touch is handled before any script of the scene has started
    auto& game = *FindAny<QuickBattleScript>(h.scene());
    EXPECT_TRUE(game.GameStartFlg);
    ASSERT_TRUE(h.RunUntil([&] { return h.SoundCount(SE_SPEED_TAP) > 0; }, 8)) << "the computer plays";
    EXPECT_NEAR(SinceTutorialEnd(h), 6, 1.5 * kFrame);
}

TEST(QuickBattle, TwoOrMorePlayersNeverStartTheComputer) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 2);
    // Well past the 6 s at which a solo match has its first computer press.
    h.RunSeconds(10);
    EXPECT_FLOAT_EQ(game.SoloTapTime, 0);
    EXPECT_EQ(h.SoundCount(SE_SPEED_TAP), 0);
}

TEST(QuickBattle, DropTimerAndCooldownsStandStillWhilePaused) {
    harness::Harness h;
    QuickBattleScript& game = OpenPlaying(h, 2);
    // Starts a cooldown, so there are two running timers for the pause to stop.
    Press(h, 1);
    h.Tap(*match_test::Controller(h).gameObject().Child("PauseButton"));
    // Read after the tap on the pause button, since time still passes until that tap is handled.
    const float restart = game.RestartTime;
    const float cooldown = game.TapOnTime[0];
    // Long enough for the cooldown to end and the first drop to appear if either timer were still
    // running.
    h.RunSeconds(5);
    EXPECT_FLOAT_EQ(game.RestartTime, restart);
    EXPECT_FLOAT_EQ(game.TapOnTime[0], cooldown);
    EXPECT_FALSE(game.ItemViewFlg);
}

}  // namespace
