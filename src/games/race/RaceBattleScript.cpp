#include "games/race/RaceBattleScript.h"

#include "core/services/MainManagerScript.h"
#include "engine/Engine.h"
#include "games/race/RacePlayerScript.h"
#include "match/MatchSound.h"
#include "match/PointsText.h"
#include "match/hold_steering/HoldSteeringFrame.h"
#include "match/hold_steering/PointsResult.h"
#include "match/hold_steering/SoloOpponent.h"

namespace {
RacePlayerScript* Show(engine::GameObject* car) {
    if (!car) return nullptr;
    car->SetActive(true);
    return car->GetComponent<RacePlayerScript>();
}
}  // namespace

void RaceBattleScript::Awake() {
    // Set up as the scene is created rather than on the first frame: the first frame's touches are
    // handled before any script starts, and a tutorial confirmed then must find the cars in place.
    ClearFlg = false;
    GameStartFlg = false;
    PlayerSet();
    SetUpController();
    ReportPoints();
}

void RaceBattleScript::PlayerSet() {
    TeamRedPoint = 0;
    TeamBluePoint = 0;
    ResetHoldInput();
    CheckNum.fill(0);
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

RacePlayerScript* RaceBattleScript::PlayerSc(int pnum) const { return hold_steering::PieceOf(*this, pnum); }

void RaceBattleScript::TutorialEnd() {
    MatchGame::TutorialEnd();
    for (RacePlayerScript* car : {PlayerR1Sc, PlayerR2Sc, PlayerR3Sc, PlayerB1Sc, PlayerB2Sc, PlayerB3Sc})
        if (car) car->GameStartFlg = true;
}

void RaceBattleScript::Update() {
    if (ClearFlg || !GameStartFlg) return;
    hold_steering::StepInput(*this, PlayerCt(), engine::Engine::Get().time.deltaTime());
}

void RaceBattleScript::PlayerTapDown(int pnum) { HoldTapDown(pnum, ClearFlg); }

void RaceBattleScript::PlayerTapUp(int pnum) {
    RacePlayerScript* car = PlayerSc(pnum);
    HoldTapUp(pnum, car ? &car->TapFlg : nullptr);
}

void RaceBattleScript::CheckPoint(int pnum, int poinno) {
    const size_t k = static_cast<size_t>(pnum - 1);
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
    if (team == BlueTeam) {
        ++TeamBluePoint;
        if (ScoreTeamBlueNowPoint) ScoreTeamBlueNowPoint->text = PointsText(TeamBluePoint);
        if (TeamBluePoint >= ClearBluePoint) {
            ClearFlg = true;
            GameOver(team);
        }
    } else {
        ++TeamRedPoint;
        if (ScoreTeamRedNowPoint) ScoreTeamRedNowPoint->text = PointsText(TeamRedPoint);
        if (TeamRedPoint >= ClearRedPoint) {
            ClearFlg = true;
            GameOver(team);
        }
    }
    if (GoalObj && GoalParticlePre) {
        engine::GameObject& fx = engine::Instantiate(GoalParticlePre, GoalObj);
        fx.transform().SetLocalPosition({0, 0, 0});
        StartCoroutine(GoalParticleDel(&fx));
    }
    PlayMatchSE(SE_RACE_GOAL);
}

engine::Routine RaceBattleScript::GoalParticleDel(engine::GameObject* pobj) {
    co_await engine::WaitForSeconds(kGoalEffectSeconds);
    engine::Destroy(pobj);
}

void RaceBattleScript::GameOver(int team) {
    if (ClearFlg)
        ShowResult(PointsResultView(team, {TeamRedPoint, TeamBluePoint, ClearRedPoint, ClearBluePoint}));
}
