#pragma once
// The result rule of the games that can go on scoring after the match is decided (Race, Soccer): every
// further point that leaves its team at or past its target opens the result view again, and the view
// names the team that is further past its own target.
//
// Measuring each team against its own target matters when the targets differ (Race at three and five
// players): comparing raw points there would name Red, who needs more laps, as the winner at the very
// moment Blue reaches its smaller target. With equal targets it is a plain comparison of points. On a
// tie the team that was not the one to draw level is named: it reached that standing first.
#include "match/dialog/DialogView.h"

struct TeamPoints {
    int red = 0;
    int blue = 0;
    int clearRed = 0;
    int clearBlue = 0;
};

// The result view to open when `team` (an EN_TEAM) has just scored.
EN_DIALOG_VIEW PointsResultView(int team, const TeamPoints& points);
