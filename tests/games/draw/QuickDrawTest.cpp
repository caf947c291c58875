/*
 * Plays scripted rounds of the quick-draw game and checks its rules: false starts, decoys, ties
 * and head starts, the match to five rounds, the solo opponent, the pause and the texts. Most
 * tests get a running match from OpenPlaying, then press pads and run the harness until the game
 * reaches a phase. A round goes from Ready through Signal to Decided, or straight from Ready to
 * Decided when a team has fouled itself out. Random behaviour is covered by repeating matches over
 * fixed seeds and checking shares within wide bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "games/draw/QuickDrawScript.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace {

using match_test::ConfirmAll;
using match_test::FindAny;
using match_test::Pad;
using Phase = QuickDrawScript::Phase;

constexpr double kFrame = 1.0 / 30;

// The first round is already in Ready when this returns and part of its wait has passed, so that
// wait can't be timed from here. The script belongs to the harness's scene and must not be used
// after the harness is gone.
QuickDrawScript& OpenPlaying(harness::Harness& h, int players) {
    MatchStats::Get().Reset();
    h.OpenMatch(QuickDraw, players);
    h.RunFrames(1);
    ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    return *FindAny<QuickDrawScript>(h.scene());
}

// Puts the finger down on the pad; the press reaches the game in the next frame.
void Down(harness::Harness& h, int pnum) { h.Press(100 + pnum, Pad(h, pnum)); }
// Uses the same finger id as Down, so it lifts that very touch. Each pad has its own id, 101 for
// pad 1 and 106 for pad 6, which lets two pads be held at once.
void Up(harness::Harness& h, int pnum) { h.Release(100 + pnum, Pad(h, pnum)); }

// The frame between the two calls is what lets the game see the press, so a lock can be checked as
// soon as this returns. A win may need another frame or so, which is why callers wait for Decided.
void Press(harness::Harness& h, int pnum) {
    Down(h, pnum);
    h.RunFrames(1);
    Up(h, pnum);
}

// A failed ASSERT_TRUE leaves only this helper, not the test that called it, so the message names
// both the awaited phase and the one the game is stuck in.
void WaitFor(harness::Harness& h, QuickDrawScript& game, Phase phase, double seconds = 10) {
    ASSERT_TRUE(h.RunUntil([&] { return game.phase == phase; }, seconds))
        << "phase " << static_cast<int>(phase) << " never came; now " << static_cast<int>(game.phase);
}

// The round now starting is played out: Red's first pad presses after the star.
void RedTakesRound(harness::Harness& h, QuickDrawScript& game) {
    WaitFor(h, game, Phase::Signal);
    Press(h, 1);
    WaitFor(h, game, Phase::Decided);
}

// Pad 6 is on Blue's side at every player count these tests press it in. Waiting for Signal first
// matters, because an earlier press would be a foul and lock the pad.
void BlueTakesRound(harness::Harness& h, QuickDrawScript& game) {
    WaitFor(h, game, Phase::Signal);
    Press(h, 6);
    WaitFor(h, game, Phase::Decided);
}

// A null object counts as hidden, and so does an active one under an inactive parent.
bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

TEST(QuickDraw, APressBeforeTheStarLocksThatPadForTheRestOfTheRound) {
    harness::Harness h;
    QuickDrawScript& game = OpenPlaying(h, 4);
    ASSERT_EQ(game.phase, Phase::Ready);
    EXPECT_TRUE(Shown(game.ReadyObj[RedTeam]));
    EXPECT_FALSE(Shown(game.StarObj));
    h.ClearSounds();
    Press(h, 1);
    // Pads are numbered from 1 but the arrays start at 0, so pad 1 is Locked[0] and pad 5 is
    // PadGlowObj[4].
    EXPECT_TRUE(game.Locked[0]);
    EXPECT_TRUE(Shown(game.LockObj[0])) << "greyed with a cross";
    EXPECT_EQ(h.SoundCount(SE_DRAW_FOUL), 1);
    EXPECT_EQ(game.phase, Phase::Ready) << "Red still has player 2";

    WaitFor(h, game, Phase::Signal);
    EXPECT_EQ(h.SoundCount(SE_DRAW_GO), 1);
    EXPECT_TRUE(Shown(game.StarObj));
    // The locked pad is ignored, even after the star; Blue's press takes the round.
    Press(h, 1);
    // These frames give the round time to be decided for Red if the locked pad's press did count
    // after all.
    h.RunFrames(2);
    Press(h, 5);
    WaitFor(h, game, Phase::Decided);
    EXPECT_EQ(game.RoundWinner, BlueTeam);
    EXPECT_EQ(game.WinnerPad, 5);
    EXPECT_TRUE(Shown(game.PadGlowObj[4]));
    EXPECT_TRUE(Shown(game.PlusObj[BlueTeam]));
    EXPECT_EQ(h.SoundCount(SE_DRAW_WIN), 1);
    EXPECT_EQ(h.SoundCount(SE_DRAW_FOUL), 1) << "a locked pad makes no sound";
    EXPECT_EQ(game.TeamBluePoint, 1);

    // The next round frees the pad.
    WaitFor(h, game, Phase::Ready, 2);
    EXPECT_FALSE(game.Locked[0]);
    EXPECT_FALSE(Shown(game.LockObj[0]));
    EXPECT_FALSE(Shown(game.PadGlowObj[4]));
}

struct FoulOutCase {
    int players;
    std::vector<int> fouling;  // every pad of one team
    // The other team, which gets the round without pressing.
    EN_TEAM taker;
};

TEST(QuickDraw, ATeamWithEveryPadLockedGivesTheRoundAway) {
    // One case for each team size, one to three pads, so that a lock on part of a team is also
    // seen not to end the round.
    const FoulOutCase cases[] = {{2, {1}, BlueTeam}, {4, {5, 6}, RedTeam}, {6, {1, 2, 3}, BlueTeam}};
    for (const FoulOutCase& c : cases) {
        SCOPED_TRACE(c.players);
        harness::Harness h;
        QuickDrawScript& game = OpenPlaying(h, c.players);
        h.ClearSounds();
        for (size_t k = 0; k < c.fouling.size(); ++k) {
            EXPECT_EQ(game.phase, Phase::Ready) << "decided before the last pad fouled";
            Press(h, c.fouling[k]);
        }
        EXPECT_EQ(game.phase, Phase::Decided);
        EXPECT_EQ(game.RoundWinner, c.taker);
        // Zero stands for no pad: the round was given away, not won by a press.
        EXPECT_EQ(game.WinnerPad, 0);
        EXPECT_EQ(c.taker == RedTeam ? game.TeamRedPoint : game.TeamBluePoint, 1);
        EXPECT_EQ(h.SoundCount(SE_DRAW_FOUL), static_cast<int>(c.fouling.size()));
        EXPECT_EQ(h.SoundCount(SE_DRAW_GO), 0) << "no star in a round already decided";
        // 1.5 s later the next round begins.
        h.RunSeconds(QuickDrawScript::kNextRoundDelay - 2 * kFrame);
        // At 30 frames a second the delay of 1.5 s is 45 frames. The first run stops about frame
        // 43, still in round 1, and the second about frame 46, so the change has to fall between
        // them.
        EXPECT_EQ(game.Round, 1);
        h.RunSeconds(3 * kFrame);
        EXPECT_EQ(game.Round, 2);
        EXPECT_EQ(game.phase, Phase::Ready);
    }
}

// Rounds alternate between the teams so a match runs to 4-4 and then a ninth; several seeds.
TEST(QuickDraw, DecoysOnlyFromRoundThreeAboutOneRoundInThreeAndNeverWithASound) {
    int eligible = 0, decoys = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        harness::Options o;
        o.seed = seed;
        harness::Harness h(o);
        QuickDrawScript& game = OpenPlaying(h, 2);
        for (int round = 1; round <= 9 && !game.ClearFlg; ++round) {
            SCOPED_TRACE(round);
            WaitFor(h, game, Phase::Ready, 3);
            ASSERT_EQ(game.Round, round);
            const double readyFrom = game.Clock;
            // Negative means that no decoy has been seen in this round; the polling below fills in
            // the clock of the first frame that shows one.
            double decoyAt = -1;
            h.ClearSounds();
            ASSERT_TRUE(h.RunUntil(
                [&] {
                    if (decoyAt < 0 && Shown(game.DecoyObj)) decoyAt = game.Clock;
                    return game.phase == Phase::Signal;
                },
                8));
            if (round < QuickDrawScript::kFirstDecoyRound) {
                EXPECT_FALSE(game.DecoyRound);
            }
            // Rounds 3 to 9 can have a decoy, seven in each match that goes the full nine, so
            // eight matches give 56.
            if (round >= QuickDrawScript::kFirstDecoyRound) ++eligible;
            // The first round began during the countdown's tail, before this test looked.
            if (round > 1) {
                // The random wait ends at whichever comes first, the decoy or the star. With a
                // decoy, the time from it to the star is a second wait with its own limits,
                // checked below. Both get a frame of slack because the state is looked at once per
                // frame.
                const double wait = (decoyAt >= 0 ? decoyAt : game.SignalAt) - readyFrom;
                EXPECT_GE(wait, QuickDrawScript::kReadyMin - kFrame);
                EXPECT_LE(wait, QuickDrawScript::kReadyMax + kFrame);
            }
            // The flag and the picture have to agree in both directions: no decoy round without a
            // visible decoy, and no decoy in another round.
            EXPECT_EQ(decoyAt >= 0, game.DecoyRound);
            if (decoyAt >= 0) {
                ++decoys;
                const double lead = game.SignalAt - decoyAt;
                EXPECT_GE(lead, QuickDrawScript::kDecoyLeadMin - kFrame);
                EXPECT_LE(lead, QuickDrawScript::kDecoyLeadMax + kFrame);
            }
            EXPECT_EQ(h.SoundCount(SE_DRAW_GO), 1) << "only the real star sounds";
            EXPECT_FALSE(Shown(game.DecoyObj)) << "the star replaces the decoy";
            Press(h, round % 2 ? 1 : 6);
            WaitFor(h, game, Phase::Decided);
        }
    }
    ASSERT_GT(eligible, 40);
    const double share = static_cast<double>(decoys) / eligible;
    // With 56 eligible rounds these bounds accept 9 to 30 decoys, wide enough for chance around
    // one in three.
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.55);
}

TEST(QuickDraw, APressOnTheDecoyIsAFalseStart) {
    bool tested = false;
    for (uint64_t seed = 1; seed <= 20 && !tested; ++seed) {
        harness::Options o;
        o.seed = seed;
        harness::Harness h(o);
        // With three players Red has pads 1 and 2, so a foul by pad 1 leaves the round open and
        // the lock can be checked while the phase is still Ready.
        QuickDrawScript& game = OpenPlaying(h, 3);
        for (int round = 1; round <= 9 && !game.ClearFlg && !tested; ++round) {
            WaitFor(h, game, Phase::Ready, 3);
            ASSERT_TRUE(h.RunUntil([&] { return Shown(game.DecoyObj) || game.phase == Phase::Signal; }, 8));
            // The star came without a decoy. The round is played out with alternating winners so
            // that neither team reaches five early and the match offers up to nine rounds to find
            // a decoy in.
            if (game.phase == Phase::Signal) {
                Press(h, round % 2 ? 1 : 6);
                WaitFor(h, game, Phase::Decided);
                continue;
            }
            h.ClearSounds();
            Press(h, 1);
            EXPECT_TRUE(game.Locked[0]);
            EXPECT_EQ(h.SoundCount(SE_DRAW_FOUL), 1);
            EXPECT_EQ(game.phase, Phase::Ready) << "Red still has player 2";
            tested = true;
        }
    }
    EXPECT_TRUE(tested) << "no decoy in twenty seeds";
}

struct HandicapCase {
    const char* name;
    int players;
    int redAfter;  // frames after the star each team's first press reaches the game
    int blueAfter;
    EN_TEAM winner;
    // Left out in most cases, where it stays false. It matters only when redAfter equals
    // blueAfter, since otherwise the presses fall in different frames.
    bool blueTouchesFirst = false;  // in a frame where both press
};

TEST(QuickDraw, TheSmallerTeamsPressesCountEarlierAndATieWithinAFrameGoesToItElseToTheFirstTouch) {
    // Blue is one short at 3 and 5 players. Alone against two, its presses count a frame earlier; two
    // against three, it has the tie rule alone.
    const HandicapCase cases[] = {
        {"even, same frame, Red's touch first", 2, 0, 0, RedTeam},
        {"even, same frame, Blue's touch first", 6, 0, 0, BlueTeam, true},
        {"even, Blue a frame earlier", 2, 1, 0, BlueTeam},
        {"even, Red a frame earlier", 6, 0, 1, RedTeam},
        {"alone, same frame: counts earlier", 3, 0, 0, BlueTeam},
        {"alone, 1 frame later: within a frame", 3, 0, 1, BlueTeam},
        {"alone, 2 frames later: Red", 3, 0, 2, RedTeam},
        {"alone, Red late", 3, 3, 0, BlueTeam},
        {"two against three, same frame: a tie", 5, 0, 0, BlueTeam},
        {"two against three, 1 frame later: Red", 5, 0, 1, RedTeam},
        {"two against three, Red a frame later", 5, 1, 0, BlueTeam},
    };
    for (const HandicapCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Harness h;
        QuickDrawScript& game = OpenPlaying(h, c.players);
        WaitFor(h, game, Phase::Signal);
        // Frames are counted from the star, with 0 for the first one run after it. In the case
        // "alone, 1 frame later" Red presses at frame 0 and Blue at frame 1, so the loop runs
        // twice.
        const int last = std::max(c.redAfter, c.blueAfter);
        const int winnersPress = c.winner == RedTeam ? c.redAfter : c.blueAfter;
        for (int f = 0; f <= last && game.phase != Phase::Decided; ++f) {
            // Within one frame the order of the Down calls is the order of the touches. Blue's
            // call therefore stands both before and after Red's, and the flag picks which of the
            // two is made.
            if (c.blueTouchesFirst && f == c.blueAfter) Down(h, 6);
            if (f == c.redAfter) Down(h, 1);
            if (!c.blueTouchesFirst && f == c.blueAfter) Down(h, 6);
            h.RunFrames(1);
            // The round must not be settled before the winner has pressed. With Red at frame 0 and
            // a lone Blue at frame 1, it has to stay open after frame 0: Blue's press counts a
            // frame earlier, draws level with Red's and takes the tie.
            if (f < winnersPress) {
                EXPECT_NE(game.phase, Phase::Decided) << "decided before frame " << f;
            }
        }
        // The loop can end with the last press made but the round still open for a possible tie,
        // so a little more time is allowed.
        WaitFor(h, game, Phase::Decided, 1);
        EXPECT_EQ(game.RoundWinner, c.winner);
        EXPECT_EQ(game.WinnerPad, c.winner == RedTeam ? 1 : 6);
        Up(h, 1);
        Up(h, 6);
    }
}

TEST(QuickDraw, TheHandicapBadgeShowsOnTheSideWithAHeadStartOnly) {
    // Only three players give a head start. At five Blue is also a pad short, but two against
    // three has just the tie rule, so no badge is shown.
    const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, true},
                                          {4, false}, {5, false}, {6, false}};
    for (const auto& [players, blueBadge] : cases) {
        SCOPED_TRACE(players);
        harness::Harness h;
        QuickDrawScript& game = OpenPlaying(h, players);
        EXPECT_FALSE(Shown(game.BadgeObj[RedTeam]));
        EXPECT_EQ(Shown(game.BadgeObj[BlueTeam]), blueBadge);
        EXPECT_DOUBLE_EQ(game.HandicapOf(BlueTeam), blueBadge ? 1.0 / 30 : 0.0);
        EXPECT_DOUBLE_EQ(game.HandicapOf(RedTeam), 0.0);
        if (blueBadge) {
            // One frame is 0.0333 s, shown with two decimals.
            EXPECT_EQ(game.BadgeText[BlueTeam]->text, "+0.03s");
        }
    }
}

TEST(QuickDraw, TheFirstTeamToFiveRoundsWinsAndTheResultShowsTheRounds) {
    harness::Harness h;
    QuickDrawScript& game = OpenPlaying(h, 2);
    // Taking turns keeps either team from reaching five inside the loop: after k = 3 it stands 4
    // to 4 and the next round must decide the match.
    for (int k = 0; k < 4; ++k) {
        RedTakesRound(h, game);
        BlueTakesRound(h, game);
    }
    EXPECT_FALSE(game.ClearFlg) << "4 to 4";
    EXPECT_EQ(game.ScoreTeamRedNowPoint->text, "4");
    BlueTakesRound(h, game);
    EXPECT_TRUE(game.ClearFlg);
    EXPECT_EQ(game.TeamBluePoint, 5);
    EXPECT_EQ(game.TeamRedPoint, 4);
    h.RunSeconds(1);
    ASSERT_TRUE(MatchStats::Get().lastWinner.has_value());
    EXPECT_EQ(*MatchStats::Get().lastWinner, BlueTeam);
    EXPECT_EQ(game.Round, 9);
    // Twice the 1.5 s pause between rounds, so a tenth round would have begun by now if the match
    // were still going.
    h.RunSeconds(3);
    EXPECT_EQ(game.Round, 9) << "no round after the match";
}

TEST(QuickDraw, TheComputerPressesAHumanTimeAfterTheStarAndOnlyFallsForSomeDecoys) {
    int rounds = 0, decoyRounds = 0, decoyFouls = 0;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        harness::Options o;
        o.seed = seed;
        harness::Harness h(o);
        QuickDrawScript& game = OpenPlaying(h, 1);
        while (!game.ClearFlg) {
            WaitFor(h, game, Phase::Ready, 3);
            // The computer's press decides the round: Red never presses here.
            WaitFor(h, game, Phase::Decided, 8);
            ++rounds;
            if (game.DecoyRound) ++decoyRounds;
            // SignalAt below zero means the round ended before any star. Red never presses, so the
            // computer's own pad 6, Locked[5], must have fouled, and it may do that only on a
            // decoy. Such a round has no reaction time to check.
            if (game.SignalAt < 0) {
                ASSERT_TRUE(game.DecoyRound) << "a false start without a decoy";
                EXPECT_TRUE(game.Locked[5]);
                EXPECT_EQ(game.RoundWinner, RedTeam);
                ++decoyFouls;
                continue;
            }
            EXPECT_EQ(game.RoundWinner, BlueTeam);
            EXPECT_EQ(game.WinnerPad, 6);
            const double reaction = game.Clock - game.SignalAt;
            // Decided the frame after the press at the latest (Red cannot tie any more).
            EXPECT_GE(reaction, QuickDrawScript::kSoloReactionMin);
            EXPECT_LE(reaction, QuickDrawScript::kSoloReactionMax + 2 * kFrame);
        }
    }
    // Each match needs five rounds for one team, so 24 matches hold at least 120.
    EXPECT_GT(rounds, 100);
    ASSERT_GT(decoyRounds, 20);
    // The share is taken of the decoy rounds alone. The lower bound demands that the computer is
    // fooled now and then, the upper one that it mostly holds back.
    const double share = static_cast<double>(decoyFouls) / decoyRounds;
    EXPECT_GT(share, 0.03);
    EXPECT_LT(share, 0.4);
}

TEST(QuickDraw, BluesCentreTextAndMarksFaceBlue) {
    harness::Harness h;
    QuickDrawScript& game = OpenPlaying(h, 3);
    auto turn = [](const engine::GameObject* o) { return o->transform().localRotation(); };
    EXPECT_FLOAT_EQ(turn(game.ReadyObj[RedTeam]), 0);
    // The remainder by 360 accepts a turn stored with whole extra circles, such as 540, as the
    // same 180 degrees.
    EXPECT_FLOAT_EQ(std::fmod(turn(game.ReadyObj[BlueTeam]), 360.f), 180);
    // The half turn sits on the badge's parent, so that is the object to ask; localRotation
    // doesn't include what a parent adds.
    EXPECT_FLOAT_EQ(std::fmod(turn(&game.BadgeObj[BlueTeam]->transform().parent()->gameObject()), 360.f),
                    180);
}

TEST(QuickDraw, ThePauseStopsTheWaitAndTheStarComesOnlyAfterResuming) {
    harness::Harness h;
    QuickDrawScript& game = OpenPlaying(h, 2);
    ASSERT_EQ(game.phase, Phase::Ready);
    h.Tap(*match_test::Controller(h).gameObject().Child("PauseButton"));
    // Read after the tap, so that play up to the pause doesn't count; from here on the game's
    // clock must stand still while the harness runs on.
    const double clock = game.Clock;
    h.RunSeconds(6);
    EXPECT_EQ(game.phase, Phase::Ready) << "the wait ran on in the pause";
    EXPECT_DOUBLE_EQ(game.Clock, clock);
    // The sounds weren't cleared in this test, so zero also shows that no star came before the
    // pause.
    EXPECT_EQ(h.SoundCount(SE_DRAW_GO), 0);
}

struct LanguageCase {
    const char* language;
    std::vector<std::string> texts;  // title, then the three lines
};

TEST(QuickDraw, TheHowToPlayTextsInBothLanguagesFacingBothSides) {
    const LanguageCase cases[] = {
        {"English", {"QUICK DRAW", "Wait for the star,", "then tap first!", "Too early and you're out."}},
        {"Japanese", {"はやうち", "星が出たら", "いちばんに タップ！", "早すぎると アウト"}}};
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        harness::Options o;
        o.language = c.language;
        // The language goes in through the options, before the match is opened and its texts are
        // set.
        harness::Harness h(o);
        h.OpenMatch(QuickDraw, 2);
        // The tutorial is not confirmed here, so its text blocks are still up when they are read.
        h.RunFrames(1);
        for (const char* side : {"RedText", "BlueText"}) {
            engine::GameObject* block = h.Find(side);
            ASSERT_NE(block, nullptr) << side;
            // In the same order as the texts of a case, since one index picks both the child and
            // the words expected in it.
            const char* names[] = {"Title", "Line1", "Line2", "Line3"};
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(block->Child(names[i])->GetComponent<engine::Text>()->text, c.texts[i]) << side;
        }
    }
}

}  // namespace
