/*
 * Checks how laps are counted, what they score, which team the result names, and what the boost
 * and spin pads do to a car. Most tests open a race, get it into play and then stop the cars from
 * driving, so that only Pass, Lap and Place move them over lines and pads. A line counts only as
 * the next in order, a full lap scores for the driver's team, and a lap that brings a team to its
 * target or beyond opens the result view. The view and MatchStats keep their state between laps,
 * so the order of laps within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RaceTestKit.h"
#include "core/sound/SoundTypes.h"
#include "engine/physics/Collider2D.h"
#include "match/hold_steering/PointsResult.h"

namespace {

using race_test::Car;
using race_test::Lap;
using race_test::OpenRace;
using race_test::Pass;

// Laps need the dialog that the tutorial's end fetches, and cars that only the test moves.
RaceBattleScript& OpenRaceInPlay(harness::Harness& h, int players) {
    RaceBattleScript& game = OpenRace(h, players);
    match_test::ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    race_test::HoldCarsStill(game);
    return game;
}

struct CheckCase {
    const char* name;
    std::vector<const char*> lines;
    // How many lines have been passed in order; crossing the goal after the fourth sets it back to
    // 0.
    int checkNum;
    int redPoints;
    bool barrierB;  // B up (and A down) for the middle of the lap
};

class RaceCheckpoints : public ::testing::TestWithParam<CheckCase> {};

// Each line is passed on its own, so the sequence in the table is exactly what the car crosses. A
// line out of turn changes neither the count nor the barriers.
TEST_P(RaceCheckpoints, CountOnlyInOrder) {
    const CheckCase& c = GetParam();
    harness::Harness h;
    RaceBattleScript& game = OpenRaceInPlay(h, 2);
    RacePlayerScript& car = Car(game, 1);
    for (const char* line : c.lines) Pass(h, car, {line});
    EXPECT_EQ(game.CheckNum[0], c.checkNum);
    EXPECT_EQ(game.TeamRedPoint, c.redPoints);
    // Just one of the two barriers is up at a time. B replaces A at the second line and gives way
    // again at the fourth, so it is up while the count is 2 or 3.
    EXPECT_EQ(game.KabeAObj[0]->activeSelf(), !c.barrierB);
    EXPECT_EQ(game.KabeBObj[0]->activeSelf(), c.barrierB);
    // Index 5 belongs to player 6, whose count and barriers have to stay as they were at the
    // start.
    EXPECT_EQ(game.CheckNum[5], 0) << "the other car's lap is its own";
    EXPECT_TRUE(game.KabeAObj[5]->activeSelf());
}

// The cases cover a line too early, repeated, skipped and crossed backwards, then the goal with
// too few lines behind it. In LapThenFirst the count of 1 next to one point shows that a new lap
// starts cleanly after the goal.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RaceCheckpoints,
    ::testing::Values(
        CheckCase{"SecondBeforeFirst", {"check2"}, 0, 0, false},
        CheckCase{"FirstTwice", {"check1", "check1"}, 1, 0, false},
        CheckCase{"SkippedSecond", {"check1", "check3"}, 1, 0, false},
        CheckCase{"BackToFirstAfterSecond", {"check1", "check2", "check1"}, 2, 0, true},
        CheckCase{"GoalBeforeFourth", {"check1", "check2", "check3", "Goal"}, 3, 0, true},
        CheckCase{"GoalAtTheStart", {"Goal"}, 0, 0, false},
        CheckCase{"FourthRaisesABarrierAgain", {"check1", "check2", "check3", "check4"}, 4, 0, false},
        CheckCase{"FullLap", {"check1", "check2", "check3", "check4", "Goal"}, 0, 1, false},
        CheckCase{"LapThenFirst", {"check1", "check2", "check3", "check4", "Goal", "check1"}, 1, 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

class RaceLapTeam : public ::testing::TestWithParam<int> {};

TEST_P(RaceLapTeam, ScoresForTheDriversTeam) {
    const int pnum = GetParam();
    harness::Harness h;
    RaceBattleScript& game = OpenRaceInPlay(h, 6);
    h.ClearSounds();
    Lap(h, Car(game, pnum));
    // Players 1 to 3 drive for Red and 4 to 6 for Blue.
    const bool blue = pnum > 3;
    EXPECT_EQ(game.TeamRedPoint, blue ? 0 : 1);
    EXPECT_EQ(game.TeamBluePoint, blue ? 1 : 0);
    EXPECT_EQ((blue ? game.ScoreTeamBlueNowPoint : game.ScoreTeamRedNowPoint)->text, "1");
    EXPECT_EQ((blue ? game.ScoreTeamRedNowPoint : game.ScoreTeamBlueNowPoint)->text, "0");
    EXPECT_EQ(h.SoundCount(SE_RACE_GOAL), 1);
    EXPECT_NE(game.GoalObj->Child("GoalParticle(Clone)"), nullptr);
    // The effect is there right after the lap and has to be gone a moment after its set time.
    h.RunSeconds(RaceBattleScript::kGoalEffectSeconds + 0.1);
    EXPECT_EQ(game.GoalObj->Child("GoalParticle(Clone)"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Players, RaceLapTeam, ::testing::Range(1, 7));

struct TargetCase {
    int players;
    int clearRed;
    int clearBlue;
    std::vector<const char*> cars;
};

class RaceTargets : public ::testing::TestWithParam<TargetCase> {};

// Each team's target is twice the number of its cars. Five players put three cars on Red and two
// on Blue, so 6 and 4. In a solo match the computer's car counts as Blue's, so both need 2.
TEST_P(RaceTargets, TwoLapsPerCarInPlay) {
    const TargetCase& c = GetParam();
    harness::Harness h;
    RaceBattleScript& game = OpenRace(h, c.players);
    EXPECT_EQ(game.ClearRedPoint, c.clearRed);
    EXPECT_EQ(game.ClearBluePoint, c.clearBlue);
    EXPECT_EQ(game.ScoreTeamRedClearPoint->text, std::to_string(c.clearRed));
    EXPECT_EQ(game.ScoreTeamBlueClearPoint->text, std::to_string(c.clearBlue));
    std::vector<std::string> shown;
    // Names are looked up in a fixed order, so the list can be compared with the table as it
    // stands.
    for (const char* name : {"R1", "R2", "R3", "B1", "B2", "B3"})
        if (h.Find(name)) shown.emplace_back(name);
    EXPECT_EQ(shown, std::vector<std::string>(c.cars.begin(), c.cars.end()));
    for (int pnum = 1; pnum <= 6; ++pnum) {
        RacePlayerScript* car = game.PlayerSc(pnum);
        // The solo match is the one case where a car has no active pad: player 6's, which the
        // computer drives.
        const bool inPlay = match_test::Pad(h, pnum).activeInHierarchy() || (c.players == 1 && pnum == 6);
        EXPECT_EQ(car != nullptr, inPlay) << "player " << pnum;
        if (car) {
            EXPECT_EQ(car->gameObject().name, HoldSteeringInput::PieceNameOf(pnum));
        }
    }
    if (c.players == 1) {
        EXPECT_FLOAT_EQ(game.SoloTapTime, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, RaceTargets,
                         ::testing::Values(TargetCase{1, 2, 2, {"R1", "B1"}},
                                           TargetCase{2, 2, 2, {"R1", "B1"}},
                                           TargetCase{3, 4, 2, {"R1", "R2", "B1"}},
                                           TargetCase{4, 4, 4, {"R1", "R2", "B1", "B2"}},
                                           TargetCase{5, 6, 4, {"R1", "R2", "R3", "B1", "B2"}},
                                           TargetCase{6, 6, 6, {"R1", "R2", "R3", "B1", "B2", "B3"}}),
                         [](const auto& p) { return std::to_string(p.param.players) + "Players"; });

// The pads' effects are tried before the tutorial ends, while the cars stand locked where they are put.
TEST(RacePads, ASecondBoostRestartsItsTime) {
    harness::Harness h;
    RaceBattleScript& game = OpenRace(h, 2);
    RacePlayerScript& car = Car(game, 1);
    race_test::Place(h, car, race_layout::kBoostCentre);
    EXPECT_FLOAT_EQ(car.MoveSpeed, 2);
    h.RunSeconds(1);
    // The car has to leave the pad first, since the boost starts on entering it and not while
    // standing on it.
    race_test::Place(h, car, race_test::Parking(1));
    race_test::Place(h, car, race_layout::kBoostCentre);
    EXPECT_FLOAT_EQ(car.MoveSpeed, 2);
    // A boost lasts about 2 s. Had the second touch not started the time again, the speed would
    // have dropped back to 1 by now.
    h.RunSeconds(1.8);
    EXPECT_FLOAT_EQ(car.MoveSpeed, 2) << "2.8 s after the first boost, 1.8 s after the second";
    h.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(car.MoveSpeed, 1);
}

// Reads the car's velocity when the spin pad's touch has been handled by the car itself.
class SpinProbe : public engine::Script {
  public:
    // The test sets this before the first frame; the touch handler uses it without a check.
    engine::Rigidbody2D* Rb = nullptr;
    std::vector<engine::Vec2> AtSpin;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (other.gameObject().name == "spin") AtSpin.push_back(Rb->velocity());
    }
};

TEST(RacePads, TheSpinSetsSpeedTenAlongTheHeadingAndTurnsFastForOneSecond) {
    harness::Harness h;
    RaceBattleScript& game = OpenRace(h, 2);
    RacePlayerScript& car = Car(game, 1);
    auto& probe = car.gameObject().AddComponent<SpinProbe>();
    probe.Rb = car.Rb;
    // At rotation 0 the nose points up, which is 90 degrees, so a car turned by 30 heads along
    // 120.
    car.Rb->SetRotation(30);
    // A velocity that points away from the heading shows that the spin replaces the old motion and
    // does not add to it.
    car.Rb->SetVelocity({1, -1});
    car.Rb->SetPosition(race_layout::kSpinCentre);
    h.RunFrames(1);
    // One entry means one touch; it also makes the reads of the first element below valid.
    ASSERT_EQ(probe.AtSpin.size(), 1u);
    const float heading = 120 * engine::kDegToRad;
    // The expected velocity is about (-5, 8.66): 10 times the cosine and the sine of 120 degrees.
    EXPECT_NEAR(probe.AtSpin[0].x, 10 * std::cos(heading), 1e-3);
    EXPECT_NEAR(probe.AtSpin[0].y, 10 * std::sin(heading), 1e-3);
    EXPECT_FLOAT_EQ(car.RotationSpeed, 1500);
    h.RunSeconds(0.9);
    EXPECT_FLOAT_EQ(car.RotationSpeed, 1500);
    h.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(car.RotationSpeed, 150);
}

// The result view is open and names `team`. The picture is turned to face Blue at Blue's first win and
// stays turned for the rest of the scene, so only a first view shows which way it faces.
bool ResultNames(harness::Harness& h, EN_TEAM team) {
    // The last winner alone is not enough, since it stays recorded whether or not the view is
    // open.
    return match_test::Dialog(h).ResultObj->activeInHierarchy() && MatchStats::Get().lastWinner == team;
}

bool ResultFaces(harness::Harness& h, EN_TEAM team) {
    const float turn = match_test::Dialog(h).ResultObj->transform().localRotation();
    return std::fabs(turn - (team == BlueTeam ? 180.f : 0.f)) < 1e-3f;
}

// Red gets to its two laps first and opens the view. Blue's second lap then makes it 2 to 2 and
// opens the view again, but a tie goes to the team that did not just score, so Red keeps the win.
TEST(RaceResult, OpensAgainAtTwoToTwoAndStillNamesRed) {
    harness::Harness h;
    RaceBattleScript& game = OpenRaceInPlay(h, 2);
    Lap(h, Car(game, 1));
    Lap(h, Car(game, 6));
    Lap(h, Car(game, 1));
    EXPECT_TRUE(game.ClearFlg);
    EXPECT_TRUE(ResultNames(h, RedTeam));
    EXPECT_TRUE(ResultFaces(h, RedTeam));
    EXPECT_EQ(MatchStats::Get().resultViews, 1);
    EXPECT_EQ(match_test::Dialog(h).RedScoreText->text, "2");
    EXPECT_EQ(match_test::Dialog(h).BlueScoreText->text, "1");

    Lap(h, Car(game, 6));
    EXPECT_EQ(game.TeamBluePoint, 2) << "laps count after the end";
    EXPECT_EQ(MatchStats::Get().resultViews, 2);
    EXPECT_TRUE(ResultNames(h, RedTeam)) << "Red reached two first";
    EXPECT_TRUE(ResultFaces(h, RedTeam));
    EXPECT_EQ(match_test::Dialog(h).BlueScoreText->text, "2");
}

// At three players Red needs four laps and Blue two: Blue's second lap wins even though Red has as many.
TEST(RaceResult, TheTeamFurtherPastItsOwnTargetIsNamed) {
    harness::Harness h;
    RaceBattleScript& game = OpenRaceInPlay(h, 3);
    Lap(h, Car(game, 1));
    Lap(h, Car(game, 2));
    Lap(h, Car(game, 6));
    // Red has two of its four laps and Blue one of its two, so neither is at its target.
    EXPECT_FALSE(game.ClearFlg);
    Lap(h, Car(game, 6));
    EXPECT_TRUE(game.ClearFlg);
    EXPECT_TRUE(ResultNames(h, BlueTeam)) << "2 to 2, but Red is still two laps short";
    EXPECT_TRUE(ResultFaces(h, BlueTeam));

    // Red then makes its four: both teams just at their targets, and Blue got there first.
    Lap(h, Car(game, 1));
    Lap(h, Car(game, 2));
    // Red's third lap is still short of four and opens nothing; the fourth opens the second view.
    EXPECT_EQ(MatchStats::Get().resultViews, 2);
    EXPECT_TRUE(ResultNames(h, BlueTeam));
    // One more lap puts Red further past its target.
    Lap(h, Car(game, 1));
    // Red now has 5 of 4, one past its target, while Blue is just at its own with 2 of 2.
    EXPECT_TRUE(ResultNames(h, RedTeam));
}

struct RuleCase {
    // The team whose lap or point has just been counted; it matters only in a tie.
    int team;
    TeamPoints points;
    EN_DIALOG_VIEW view;
};
constexpr EN_DIALOG_VIEW kRed = EN_DIALOG_VIEW::RedWin;
constexpr EN_DIALOG_VIEW kBlue = EN_DIALOG_VIEW::BlueWin;

// With equal targets the rule is a plain comparison of points, ties going to the team not passed in.
TEST(RaceResult, WithEqualTargetsTheRuleComparesPoints) {
    // The last four cases go beyond equal targets, where the distance from each team's own target
    // decides: at targets of 4 and 2, a score of 5 to 2 goes to Red, 2 to 2 goes to Blue, and 4 to
    // 2 is a tie.
    const std::vector<RuleCase> cases{
        {RedTeam, {2, 1, 2, 2}, kRed},   {BlueTeam, {2, 2, 2, 2}, kRed},  {RedTeam, {2, 2, 2, 2}, kBlue},
        {BlueTeam, {1, 2, 2, 2}, kBlue}, {BlueTeam, {6, 7, 6, 6}, kBlue}, {RedTeam, {3, 4, 3, 3}, kBlue},
        {BlueTeam, {2, 2, 4, 2}, kBlue}, {RedTeam, {4, 2, 4, 2}, kBlue},  {RedTeam, {5, 2, 4, 2}, kRed},
        {BlueTeam, {6, 4, 6, 4}, kRed},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(PointsResultView(c.team, c.points), c.view)
            << "team " << c.team << " at " << c.points.red << "/" << c.points.clearRed << " to "
            << c.points.blue << "/" << c.points.clearBlue;
}

}  // namespace
