#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "DomeTestKit.h"
#include "games/dome/DomeGoalScript.h"
#include "games/dome/DomeTamaScript.h"

namespace {

using dome_test::DropTowardsGoal;
using dome_test::OpenPlaying;
using dome_test::RunUntilGone;

constexpr int kRedEnd = 0;
constexpr int kBlueEnd = 1;

// Red's points come from balls in the goal at Blue's end: three gold ones and a silver one make 7.
void BringRedToSeven(harness::Harness& h, DomeBattleScript& game) {
    for (bool rare : {true, true, true, false})
        ASSERT_TRUE(RunUntilGone(h, DropTowardsGoal(game, kBlueEnd, rare)));
    ASSERT_EQ(game.TeamRedPoint, 7);
    ASSERT_EQ(game.ScoreTeamRedNowPoint->text, "7");
}

TEST(DomeGoals, EachGoalCreditsTheTeamAtTheOtherEnd) {
    harness::Harness h;
    DomeBattleScript& game = OpenPlaying(h, 2);
    EXPECT_EQ(game.ScoreTeamRedClearPoint->text, "8");
    EXPECT_EQ(game.ScoreTeamBlueClearPoint->text, "8");
    EXPECT_EQ(game.ScoreTeamBlueNowPoint->text, "0");

    h.ClearSounds();
    ASSERT_TRUE(RunUntilGone(h, DropTowardsGoal(game, kRedEnd, false)));
    EXPECT_EQ(game.TeamBluePoint, 1);
    EXPECT_EQ(game.TeamRedPoint, 0);
    EXPECT_EQ(game.ScoreTeamBlueNowPoint->text, "1");
    ASSERT_TRUE(RunUntilGone(h, DropTowardsGoal(game, kBlueEnd, true)));
    EXPECT_EQ(game.TeamRedPoint, 2);
    EXPECT_EQ(game.ScoreTeamRedNowPoint->text, "2");
    EXPECT_EQ(h.SoundCount(SE_DOME_GOAL), 2);

    // The gold ball's goal shows its own animation, the silver one's is hidden again at once.
    auto* blueEnd = h.Find("GoalBlueEnd")->GetComponent<DomeGoalScript>();
    EXPECT_EQ(blueEnd->Team, RedTeam);
    EXPECT_FALSE(blueEnd->goalAnime[0]->activeSelf());
    EXPECT_TRUE(blueEnd->goalAnime[1]->activeSelf());
    h.RunSeconds(DomeGoalScript::kAnimeSeconds + 0.1);
    EXPECT_FALSE(blueEnd->goalAnime[1]->activeSelf());
}

struct WinCase {
    bool rare;
    int finalPoints;
    const char* label;
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << (c.rare ? "gold" : "silver") << " ball"; }

class DomeWinFromSeven : public ::testing::TestWithParam<WinCase> {};

TEST_P(DomeWinFromSeven, TheBallThatReachesEightWinsWithAllItsPoints) {
    const WinCase& c = GetParam();
    harness::Harness h;
    DomeBattleScript& game = OpenPlaying(h, 2);
    BringRedToSeven(h, game);
    h.ClearSounds();
    const int resultViews = MatchStats::Get().resultViews;

    ASSERT_TRUE(RunUntilGone(h, DropTowardsGoal(game, kBlueEnd, c.rare)));
    EXPECT_TRUE(game.ClearFlg);
    EXPECT_EQ(game.TeamRedPoint, c.finalPoints);
    EXPECT_EQ(game.ScoreTeamRedNowPoint->text, c.label);
    EXPECT_EQ(h.SoundCount(SE_DOME_GOAL), 1);
    h.RunSeconds(2.1);
    DialogScript& dialog = match_test::Dialog(h);
    EXPECT_TRUE(dialog.ResultObj->activeInHierarchy());
    EXPECT_EQ(dialog.RedScoreText->text, c.label);
    EXPECT_EQ(dialog.BlueScoreText->text, "0");
    EXPECT_EQ(MatchStats::Get().lastWinner, RedTeam);
    EXPECT_EQ(MatchStats::Get().resultViews, resultViews + 1);

    // Over: presses do nothing, the goals still swallow balls but score nothing.
    engine::GameObject& pad = match_test::Pad(h, 1);
    h.Press(91, pad);
    h.RunSeconds(0.3);
    EXPECT_FALSE(game.Frip2Flg);
    EXPECT_NEAR(dome_test::JointAngle(game.Frip2Obj[0]), 0, 1);
    h.Release(91, pad);
    h.ClearSounds();
    ASSERT_TRUE(RunUntilGone(h, DropTowardsGoal(game, kRedEnd, true)));
    EXPECT_EQ(game.TeamBluePoint, 0);
    EXPECT_EQ(game.ScoreTeamBlueNowPoint->text, "0");
    EXPECT_EQ(h.SoundCount(SE_DOME_GOAL), 0);
    EXPECT_TRUE(h.Find("GoalRedEnd")->GetComponent<DomeGoalScript>()->goalAnime[1]->activeSelf());
    EXPECT_EQ(MatchStats::Get().resultViews, resultViews + 1);
}

INSTANTIATE_TEST_SUITE_P(Balls, DomeWinFromSeven,
                         ::testing::Values(WinCase{false, 8, "8"}, WinCase{true, 9, "9"}));

// Two balls fall into goals in the same physics step while Red has 7: the first wins the match, the
// second is swallowed without a point.
TEST(DomeGoals, SecondBallOfTheWinningStepScoresNothing) {
    harness::Harness h;
    DomeBattleScript& game = OpenPlaying(h, 2);
    BringRedToSeven(h, game);
    h.ClearSounds();
    const int resultViews = MatchStats::Get().resultViews;

    // Two drains of Blue's end, the same distance from the goal line: they cross it together.
    dome_test::Ball first = DropTowardsGoal(game, kBlueEnd, false, 0);
    dome_test::Ball second = DropTowardsGoal(game, kBlueEnd, false, dome_table::kPairCentreX[0]);
    ASSERT_TRUE(h.RunUntil([&] { return *first.dead || *second.dead; }, 3));
    EXPECT_TRUE(*first.dead);
    EXPECT_TRUE(*second.dead);
    EXPECT_TRUE(game.ClearFlg);
    EXPECT_EQ(game.TeamRedPoint, 8);
    EXPECT_EQ(game.ScoreTeamRedNowPoint->text, "8");
    EXPECT_EQ(h.SoundCount(SE_DOME_GOAL), 1);
    EXPECT_EQ(MatchStats::Get().resultViews, resultViews + 1);
}

// No ball before 4 s of play, then one every 1 to 2 s near the centre line, rolling away from it;
// none once the match is decided.
TEST(DomeSpawning, FirstBallAtFourSecondsThenEveryOneToTwo) {
    harness::Harness h;
    DomeBattleScript& game = OpenPlaying(h, 2, /*pastCountdown=*/false, /*quietTable=*/false);
    std::map<engine::GameObject*, std::shared_ptr<bool>> known;
    // The balls made in the last frame, each watched so that a freed one is forgotten.
    auto newBalls = [&] {
        std::vector<engine::GameObject*> out;
        std::erase_if(known, [](const auto& kv) { return *kv.second; });
        for (DomeTamaScript* t : h.scene().FindObjectsOfType<DomeTamaScript>()) {
            engine::GameObject* o = &t->gameObject();
            if (known.count(o)) continue;
            known[o] = o->AddComponent<dome_test::DeathWatch>().dead;
            out.push_back(o);
        }
        return out;
    };
    const double start = h.eng().time.time();
    std::vector<double> spawnTimes;
    std::vector<float> delays;
    float lastCt = game.TamaAddCt;
    while (spawnTimes.size() < 6 && h.eng().time.time() - start < 20) {
        h.RunFrames(1);
        const auto made = newBalls();
        const bool reset = game.TamaAddCt > lastCt;
        lastCt = game.TamaAddCt;
        ASSERT_EQ(made.size(), reset ? 1u : 0u);
        if (!reset) continue;
        spawnTimes.push_back(h.eng().time.time() - start);
        delays.push_back(game.TamaAddCt);
        engine::GameObject* ball = made.front();
        EXPECT_TRUE(ball->name == "DomeTamaNormalObj(Clone)" ||
                    ball->name == DomeBattleScript::kRareTamaName);
        EXPECT_EQ(ball->parent(), nullptr);
        const engine::Vec2 p = ball->transform().position().xy();
        EXPECT_LE(std::fabs(p.x), 1.6f);
        EXPECT_LE(std::fabs(p.y), 1.f);
        const engine::Vec2 v = ball->GetComponent<engine::Rigidbody2D>()->velocity();
        EXPECT_FLOAT_EQ(v.x, 0);
        EXPECT_FLOAT_EQ(v.y, p.y < 0 ? -4.f : 4.f);
    }
    ASSERT_EQ(spawnTimes.size(), 6u);
    EXPECT_NEAR(spawnTimes[0], DomeBattleScript::kFirstTamaDelay, 1.0 / 30);
    for (size_t i = 1; i < spawnTimes.size(); ++i) {
        EXPECT_GE(delays[i - 1], 1.f);
        EXPECT_LE(delays[i - 1], 2.f);
        EXPECT_NEAR(spawnTimes[i] - spawnTimes[i - 1], delays[i - 1], 1.0 / 30 + 1e-3);
    }

    game.Goal(RedTeam, 8);
    ASSERT_TRUE(game.ClearFlg);
    const float frozen = game.TamaAddCt;
    h.RunSeconds(3);
    EXPECT_TRUE(newBalls().empty());
    EXPECT_EQ(game.TamaAddCt, frozen);
}

}  // namespace
