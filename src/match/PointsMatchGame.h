#pragma once
// The match games that keep a running score (all but Tap Battle): the points each team has and needs,
// the labels that show them, and the result that writes both teams' points into the dialog.
#include <cstdint>

#include "match/MatchGame.h"

namespace engine {
class Text;
}

class PointsMatchGame : public MatchGame {
  public:
    engine::Text* ScoreTeamRedNowPoint = nullptr;
    engine::Text* ScoreTeamBlueNowPoint = nullptr;
    engine::Text* ScoreTeamRedClearPoint = nullptr;
    engine::Text* ScoreTeamBlueClearPoint = nullptr;
    int32_t TeamRedPoint = 0;
    int32_t TeamBluePoint = 0;
    int32_t ClearRedPoint = 0;
    int32_t ClearBluePoint = 0;

    // The match is decided: the result view names `team`, with both teams' points.
    void GameOver(int team) override;
    void OnDestroy() override;

  protected:
    // No points yet; each team needs `clearPoint`.
    void ResetPoints(int32_t clearPoint);
    // From the set-up: the run report follows this game and its points.
    void ReportPoints();
    // `team` (an EN_TEAM) scores `points`; reaching its target decides the match for it.
    void AddPoints(int team, int points);
    // Opens the result `view` and writes both teams' points into the dialog.
    void ShowResult(EN_DIALOG_VIEW view);
};
