#pragma once
// What happened in the current run's matches, for the headless driver's report and for tests.
// The framework scripts write it as things happen; nothing in the game reads it.
#include <functional>
#include <optional>
#include <utility>

#include "core/services/GameMode.h"

struct MatchStats {
    std::optional<double> tutorialEndSeconds;  // run time when the last tutorial ended
    std::optional<double> clearSeconds;        // run time when the first result view opened
    int resultViews = 0;                       // result views opened (RedWin or BlueWin)
    std::optional<EN_TEAM> lastWinner;         // team named by the last result view
    int32_t gameMode = -1;                     // the match scene's game, set when it starts
    // The running points of the match on screen (Tap Battle: the two front rows); set by the game.
    std::function<std::pair<int, int>()> scores;

    static MatchStats& Get();
    void Reset() { *this = MatchStats{}; }
    void NoteTutorialEnd();
    void NoteResultView(EN_TEAM winner);
};
