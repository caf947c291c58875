/*
 * Keeps the score of the race: it shows the cars in play, sets each team's lap target and turns
 * checkpoint reports into points. Cars call CheckPoint, which accepts only the next one due, swaps
 * that player's barriers on the way and calls Goal for a full lap. CheckNum and the barriers
 * describe the same progress, so they must change together.
 */
#include "games/race/RaceBattleScript.h"

#include "games/race/RacePlayerScript.h"
#include "match/MatchSound.h"
#include "match/PointsText.h"
#include "match/hold_steering/HoldSteeringGameImpl.h"
#include "match/hold_steering/SoloOpponent.h"

// The header declares this instantiation extern, so the member code is generated here, where both
// the template's bodies and the complete car class are visible.
template class HoldSteeringGame<RacePlayerScript>;

namespace {
RacePlayerScript* Show(engine::GameObject* car) {
    if (!car) return nullptr;
    car->SetActive(true);
    return car->GetComponent<RacePlayerScript>();
}
}  // namespace

void RaceBattleScript::PlayerSet() {
    TeamRedPoint = 0;
    TeamBluePoint = 0;
    ResetHoldInput();
    CheckNum.fill(0);
    // Matches progress 0: A closed behind the grid, B open ahead. All six pairs are reset,
    // including those of players not in play.
    for (engine::GameObject* a : KabeAObj)
        if (a) a->SetActive(true);
    for (engine::GameObject* b : KabeBObj)
        if (b) b->SetActive(false);

    // Two laps for every car a team has in play; alone, B1 is the computer's.
    const int ct = PlayerCt();
    PlayerR1Sc = Show(PlayerR1Obj);
    PlayerB1Sc = Show(PlayerB1Obj);
    if (ct == 1) {
        ClearRedPoint = 2;
        ClearBluePoint = 2;
        SoloTapTime = solo_opponent::kFirstDelay;
    } else if (ct == 2) {
        ClearRedPoint = 2;
        ClearBluePoint = 2;
    } else if (ct == 3) {
        PlayerR2Sc = Show(PlayerR2Obj);
        ClearRedPoint = 4;
        ClearBluePoint = 2;
    } else if (ct == 4) {
        PlayerR2Sc = Show(PlayerR2Obj);
        PlayerB2Sc = Show(PlayerB2Obj);
        ClearRedPoint = 4;
        ClearBluePoint = 4;
    } else if (ct == 5) {
        PlayerR2Sc = Show(PlayerR2Obj);
        PlayerR3Sc = Show(PlayerR3Obj);
        PlayerB2Sc = Show(PlayerB2Obj);
        ClearRedPoint = 6;
        ClearBluePoint = 4;
    } else {
        // Six players, and also any count not handled above.
        PlayerR2Sc = Show(PlayerR2Obj);
        PlayerR3Sc = Show(PlayerR3Obj);
        PlayerB2Sc = Show(PlayerB2Obj);
        PlayerB3Sc = Show(PlayerB3Obj);
        ClearRedPoint = 6;
        ClearBluePoint = 6;
    }
    if (ScoreTeamRedClearPoint) ScoreTeamRedClearPoint->text = PointsText(ClearRedPoint);
    if (ScoreTeamBlueClearPoint) ScoreTeamBlueClearPoint->text = PointsText(ClearBluePoint);
}

void RaceBattleScript::TutorialEnd() {
    MatchGame::TutorialEnd();
    // This only starts each car's launch lock running; the car drives off once its 2.5 s are over.
    for (RacePlayerScript* car : pieces)
        if (car) car->GameStartFlg = true;
}

void RaceBattleScript::CheckPoint(int pnum, int poinno) {
    const size_t k = static_cast<size_t>(pnum - 1);
    // Anything but the next checkpoint is ignored. Cars start below the finish line, so their
    // first crossing reports 5 while 1 is due and scores nothing. `pnum` must be 1 to 6, as it
    // indexes the arrays unchecked.
    if (poinno != CheckNum[k] + 1) return;
    CheckNum[k] = poinno;
    if (CheckNum[k] == 5) {
        CheckNum[k] = 0;
        Goal(pnum > 3 ? BlueTeam : RedTeam);
    } else if (CheckNum[k] == 2) {
        if (KabeAObj[k]) KabeAObj[k]->SetActive(false);
        if (KabeBObj[k]) KabeBObj[k]->SetActive(true);
    } else if (CheckNum[k] == 4) {
        if (KabeAObj[k]) KabeAObj[k]->SetActive(true);
        if (KabeBObj[k]) KabeBObj[k]->SetActive(false);
    }
}

void RaceBattleScript::Goal(int team) {
    AddPoints(team, 1);
    if (GoalObj && GoalParticlePre) {
        engine::GameObject& fx = engine::Instantiate(GoalParticlePre, GoalObj);
        fx.transform().SetLocalPosition({0, 0, 0});
        // Each burst gets its own timer, so laps finished close together don't cut each other's
        // effect short.
        StartCoroutine(GoalParticleDel(&fx));
    }
    PlayMatchSE(SE_RACE_GOAL);
}

engine::Routine RaceBattleScript::GoalParticleDel(engine::GameObject* pobj) {
    co_await engine::WaitForSeconds(kGoalEffectSeconds);
    engine::Destroy(pobj);
}
