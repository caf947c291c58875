/*
 * Keeps two running totals and ends the match when one reaches its target. AddPoints updates a
 * total and its label, then hands over to GameOver, which opens the result view and fills in both
 * totals.
 */
#include "match/PointsMatchGame.h"

#include "match/MatchStats.h"
#include "match/PointsText.h"
#include "match/dialog/DialogScript.h"

void PointsMatchGame::GameOver(int team) {
    ClearFlg = true;
    ShowResult(ResultViewOf(team));
}

// The callback set by ReportPoints holds this object's address, so it must go before the object
// does.
void PointsMatchGame::OnDestroy() { MatchStats::Get().scores = nullptr; }

void PointsMatchGame::ResetPoints(int32_t clearPoint) {
    TeamRedPoint = 0;
    TeamBluePoint = 0;
    ClearRedPoint = clearPoint;
    ClearBluePoint = clearPoint;
}

void PointsMatchGame::ReportPoints() {
    MatchStats::Get().gameMode = ownMode;
    MatchStats::Get().scores = [this] { return std::pair<int, int>{TeamRedPoint, TeamBluePoint}; };
}

void PointsMatchGame::AddPoints(int team, int points) {
    // A team value other than BlueTeam counts as Red, here and in the two choices below.
    int32_t& total = team == BlueTeam ? TeamBluePoint : TeamRedPoint;
    total += points;
    SetPointLabel(team == BlueTeam ? ScoreTeamBlueNowPoint : ScoreTeamRedNowPoint, total);
    if (total >= (team == BlueTeam ? ClearBluePoint : ClearRedPoint)) {
        ClearFlg = true;
        GameOver(team);
    }
}

void PointsMatchGame::ShowResult(EN_DIALOG_VIEW view) {
    if (DialogScript* dialog = OpenDialog(view)) {
        SetPointLabel(dialog->RedScoreText, TeamRedPoint);
        SetPointLabel(dialog->BlueScoreText, TeamBluePoint);
    }
}
